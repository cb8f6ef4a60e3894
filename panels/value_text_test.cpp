#include "panels/value_text.h"

#include "engine/document.h"
#include "gui/ui_text.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CoordinateText : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFormat = preferences.gpsFormat;
    savedLanguage = languageSetting;
    languageSetting = LANGUAGE_ENGLISH;
  }
  void TearDown() override {
    preferences.gpsFormat = savedFormat;
    languageSetting = savedLanguage;
  }
  std::int16_t savedFormat = 0;
  int savedLanguage = 0;
};

TEST_F(CoordinateText, FormatsInTheChosenFormat) {
  struct Case {
    int format;
    bool latitude;
    double value;
    const char16_t* text;
  } cases[] = {
      {0, true, 0.0, u"0° 00' 00\" N"},
      {0, true, -0.0000001, u"0° 00' 00\" S"},
      {2, true, -0.0000001, u"-0.000001°"},
      {0, true, 12.9999999, u"13° 00' 00\" N"},
      {1, true, 48.5, u"N 48° 30.0000"},
      {7, false, -8.55, u"8° 33' 00\" W"},  // an unknown format counts as 0
      {1, false, 120.25, u"E 120° 15.0000"},
  };
  for (const Case& c : cases) {
    preferences.gpsFormat = std::int16_t(c.format);
    char16_t text[32];
    if (c.latitude) {
      formatLatitude(text, 32, c.value);
    } else {
      formatLongitude(text, 32, c.value);
    }
    EXPECT_EQ(std::u16string(text), c.text) << c.value;
  }
}

TEST_F(CoordinateText, ReadsTypedCoordinates) {
  struct Case {
    const char16_t* text;
    bool latitude;
    double value;
  } cases[] = {
      {u"48 30 N", true, 48.5},
      {u"48.5S", true, -48.5},
      {u"-12 30 15", true, -(12 + 30 / 60.0 + 15 / 3600.0)},
      {u"95", true, 90.0},
      {u"200 W", false, -180.0},
      {u"", true, 0.0},
      {u"1234567890123456", true, 0.0},  // the number never ends within 16 characters
      {u"10 20 30 40", false, 10 + 20 / 60.0 + 40 / 3600.0},
  };
  for (const Case& c : cases) {
    double value = c.latitude ? parseLatitude(c.text) : parseLongitude(c.text);
    EXPECT_DOUBLE_EQ(value, c.value) << utf16ToUtf8(c.text);
  }
}

}  // namespace
