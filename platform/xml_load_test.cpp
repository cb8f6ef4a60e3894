#include "platform/xml_load.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "platform/testkit/xml_depth.h"

namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

TEST(XmlLoad, RefusesInvalidUtf8BeforeTinyXmlReadsIt) {
  const std::string cases[] = {
      std::string("\n<lemap   >\n000\xD3", 16),  // a lead byte at the very end
      "<a>\xE2\x82</a>",                         // a sequence cut short
      "<a>\x80</a>",                             // a lone continuation byte
      "<a>\xC0\xAF</a>",                         // an overlong '/'
      "<a>\xED\xA0\x80</a>",                     // a surrogate
      "<a>\xF4\x90\x80\x80</a>",                 // beyond U+10FFFF
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF</a>",
  };
  for (const std::string& text : cases) {
    TiXmlDocument doc;
    std::string error;
    EXPECT_EQ(loadXmlText(text, doc, error), -1) << text;
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
    EXPECT_EQ(doc.FirstChild(), nullptr);
  }
}

TEST(XmlLoad, ReadsUtf8AndWesternTextAsUtf8) {
  struct Case {
    const char* what;
    std::string text;
    const char* name;  // the <name> text expected, in UTF-8
  } cases[] = {
      {"UTF-8 without declaration", "<gpx><trk><name>Z\xC3\xBCrich \xE2\x82\xAC</name></trk></gpx>",
       "Z\xC3\xBCrich \xE2\x82\xAC"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<gpx><trk><name>\xC3\xA9t\xC3\xA9</name></trk></gpx>",
       "\xC3\xA9t\xC3\xA9"},
      {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx><trk><name>Z\xFCrich</name></trk></gpx>",
       "Z\xC3\xBCrich"},
      {"windows-1252, single quotes", "<?xml version='1.0' encoding='windows-1252'?><gpx><trk><name>\x80 \x93"
                                      "a\x94</name></trk></gpx>",
       "\xE2\x82\xAC \xE2\x80\x9C" "a\xE2\x80\x9D"},
      {"another declared encoding, a byte a character",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><gpx><trk><name>\xA4\xD3</name></trk></gpx>", "\xA4\xD3"},
      {"nothing behind a zero byte counts", std::string("<gpx><trk><name>n</name></trk></gpx>\0\xD3", 38), "n"},
  };
  for (const Case& c : cases) {
    TiXmlDocument doc;
    std::string error;
    ASSERT_EQ(loadXmlText(c.text, doc, error), 0) << c.what << ": " << error;
    const TiXmlElement* name = TiXmlHandle(&doc).FirstChild("gpx").FirstChild("trk").FirstChild("name").ToElement();
    ASSERT_NE(name, nullptr) << c.what;
    EXPECT_STREQ(name->GetText(), c.name) << c.what;
  }
}

TEST(XmlLoad, ALatin1TrackFileLoadsWithItsNumbers) {
  const std::string gpx =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
      "<gpx version=\"1.1\" creator=\"H\xE4ndler\">\n"
      " <trk><name>Stra\xDF" "e nach G\xF6teborg</name>\n"
      "  <trkseg>\n"
      "   <trkpt lat=\"57.7089\" lon=\"11.9746\"><ele>12.5</ele><time>2009-06-01T10:00:00Z</time></trkpt>\n"
      "   <trkpt lat=\"57.7100\" lon=\"11.9800\"><ele>13</ele></trkpt>\n"
      "  </trkseg>\n"
      " </trk>\n"
      "</gpx>\n";
  TiXmlDocument doc;
  std::string error;
  ASSERT_EQ(loadXmlText(gpx, doc, error), 0) << error;
  TiXmlElement* root = doc.RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Attribute("creator"), "H\xC3\xA4ndler");
  const TiXmlElement* point = TiXmlHandle(root).FirstChild("trk").FirstChild("trkseg").FirstChild("trkpt").ToElement();
  ASSERT_NE(point, nullptr);
  EXPECT_STREQ(point->Attribute("lat"), "57.7089");
  EXPECT_STREQ(point->Attribute("lon"), "11.9746");
  ASSERT_NE(point->NextSiblingElement("trkpt"), nullptr);
  EXPECT_STREQ(point->NextSiblingElement("trkpt")->Attribute("lat"), "57.7100");
}

TEST(XmlLoad, NestingIsBoundedBeforeTinyXmlRecurses) {
  // 37,500 open elements (110 KB) overflow TinyXML's stack.
  TiXmlDocument doc;
  std::string error;
  EXPECT_EQ(loadXmlText(repeated("<a>", 37500), doc, error), -1);
  EXPECT_NE(error.find("nested"), std::string::npos) << error;

  const std::string atLimit = repeated("<a>", kMaxXmlDepth) + repeated("</a>", kMaxXmlDepth);
  ASSERT_EQ(loadXmlText(atLimit, doc, error), 0) << error;
  EXPECT_EQ(xmlElementDepth(&doc), kMaxXmlDepth);
  // One level more, as a whole element, an empty one or one cut off inside
  // its start tag (TinyXML has made it a node by then).
  const std::string open = repeated("<a>", kMaxXmlDepth);
  const std::string close = repeated("</a>", kMaxXmlDepth);
  for (const std::string& beyond : {open + "<a></a>" + close, open + "<b/>" + close, open + "<a</a>" + close}) {
    EXPECT_EQ(loadXmlText(beyond, doc, error), -1);
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
    TiXmlDocument direct;
    direct.Parse(beyond.c_str(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_EQ(xmlElementDepth(&direct), kMaxXmlDepth + 1);
  }
}

TEST(XmlLoad, NestingHiddenFromASimpleCountIsFound) {
  // Each piece opens one element as TinyXML reads it, though it holds text
  // that looks like an end. TinyXML itself, at a depth it survives, gives
  // the expected depth; the loader must refuse the text before that.
  const char* pieces[] = {
      "<a>",
      "<a x=\"/>\">",                      // "/>" inside a value
      "<a x='</a>'>",                      // an end tag inside a value
      "<a t=\"&#x\"></a>x0;\">",           // a numeric entity running over the quote
      "<a>&#x</a>x0;",                     // ... and over an end tag in text
      "<a>&#12</a>#3;",                    // the decimal form
      "<a><!-- </a> -->",                  // an end tag in a comment
      "<a><![CDATA[</a>]]>",               // ... in CDATA
      "<a><?xml version=\"</a>\"?>",       // ... in a declaration's value
      "<a><!DOCTYPE x>",                   // an unknown tag
      "<a\n\tb = c\n>",                    // an unquoted value and white space
  };
  for (const char* piece : pieces) {
    const std::string text = repeated(piece, kMaxXmlDepth + 1);
    TiXmlDocument direct;
    direct.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_EQ(xmlElementDepth(&direct), kMaxXmlDepth + 1) << piece;
    TiXmlDocument doc;
    std::string error;
    EXPECT_EQ(loadXmlText(text, doc, error), -1) << piece;
    EXPECT_NE(error.find("nested"), std::string::npos) << piece << ": " << error;
  }
}

TEST(XmlLoad, MalformedTextIsReportedAndLeavesNoTree) {
  TiXmlDocument doc;
  std::string error;
  ASSERT_EQ(loadXmlText("<a><b/></a>", doc, error), 0);
  EXPECT_EQ(loadXmlText("<a><b></a>", doc, error), -1);
  EXPECT_NE(error.find("not well-formed"), std::string::npos) << error;
  EXPECT_EQ(doc.FirstChild(), nullptr);
  EXPECT_EQ(loadXmlText("", doc, error), -1);
}
