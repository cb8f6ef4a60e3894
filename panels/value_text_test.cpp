/*
 * Checks the value texts in both directions, each test running a table of cases through one loop.
 * The formatters read the coordinate format, language and frame rate from globals, so the fixture
 * saves these before a test and restores them afterwards, and the tests may set them freely. The
 * list entry test needs no fixture, because copyListEntry works on its arguments alone.
 */
#include "panels/value_text.h"

#include "app/zoom_knob.h"

#include "engine/document.h"
#include "gui/ui_text.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

namespace {

class CoordinateText : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFormat = preferences.gpsFormat;
    savedLanguage = languageSetting;
    savedRate = projectHeader.frameRate;
    // The expected letters N, S, E and W belong to the English texts; the date test picks its
    // language for each case.
    languageSetting = LANGUAGE_ENGLISH;
  }
  void TearDown() override {
    projectHeader.frameRate = savedRate;
    preferences.gpsFormat = savedFormat;
    languageSetting = savedLanguage;
  }
  std::int16_t savedFormat = 0;
  int savedLanguage = 0;
  double savedRate = 0.0;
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
      // Values a file can hold: not finite shows 0, huge ones are held
      // before they become whole degrees.
      {0, true, std::numeric_limits<double>::quiet_NaN(), u"0° 00' 00\" N"},
      {1, false, -std::numeric_limits<double>::infinity(), u"E 0° 0.0000"},
      {0, true, 1e300, u"2147483647° 00' 00\" N"},
      {0, false, -1e300, u"2147483647° 00' 00\" W"},
  };
  for (const Case& c : cases) {
    preferences.gpsFormat = std::int16_t(c.format);
    // The longest expected texts, those with 2147483647 degrees, take 21 units, so 32 leave room
    // for the terminator.
    char16_t text[32];
    if (c.latitude) {
      formatLatitude(text, 32, c.value);
    } else {
      formatLongitude(text, 32, c.value);
    }
    EXPECT_EQ(std::u16string(text), c.text) << c.value;
  }
}

// A letter ends a number just as a blank does, so "48.5S" needs no space. In the last case the 40
// replaces the 30 as the seconds.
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
    // Allows for the last few bits, since the divisions by 60 and 3600 are not exact.
    EXPECT_DOUBLE_EQ(value, c.value) << utf16ToUtf8(c.text);
  }
}

using PanelTexts = CoordinateText;

// The largest count at 25 a second: 2147483647 / 1500 is 1431655 minutes with 1147 frames over,
// which are 45 seconds and 22 frames.
TEST_F(PanelTexts, TimecodeCountsWholeFramesOfTheRoundedRate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double rate;
    int frames;
    const char16_t* text;
  } cases[] = {
      {25.0, 1524, u"001:00.24"},
      {25.0, 0, u"000:00.00"},
      {29.97, 1800, u"001:00.00"},   // counts 30 a second
      {12.5, 100, u"000:08.04"},     // counts 12 a second
      {23.976, 1440, u"001:00.00"},  // counts 24 a second
      {59.94, 3599, u"000:59.59"},
      // Mended: a negative count, a rate below one half or not a number, and
      // values past the three minute digits or the two frame digits.
      {25.0, -5, u"000:00.00"},
      {0.0, 75, u"001:15.00"},
      {0.4, 75, u"001:15.00"},
      {nan, 75, u"001:15.00"},
      {25.0, 1500000, u"1000:00.00"},
      {120.0, 119, u"000:00.119"},
      {25.0, INT_MAX, u"1431655:45.22"},
  };
  for (const Case& c : cases) {
    projectHeader.frameRate = c.rate;
    formatTimecode(c.frames);
    EXPECT_EQ(std::u16string(labelTextBuffer), c.text) << c.rate << " " << c.frames;
  }
}

// Days 58 and 59 lie on either side of the end of February: 58 - 31 is 27, still inside its 28
// days, while 59 - 31 is 28 and moves on to March.
TEST_F(PanelTexts, DayOfYearIsADateWithoutLeapDay) {
  struct Case {
    int language, day;
    const char16_t* text;
  } cases[] = {
      {LANGUAGE_ENGLISH, 0, u"1. January"},     {LANGUAGE_ENGLISH, 58, u"28. February"},
      {LANGUAGE_ENGLISH, 59, u"1. March"},      {LANGUAGE_ENGLISH, 364, u"31. December"},
      {LANGUAGE_GERMAN, 59, u"1. März"},
      // Held to the year: nothing runs off the month table.
      {LANGUAGE_ENGLISH, -5, u"1. January"},    {LANGUAGE_ENGLISH, 365, u"31. December"},
      {LANGUAGE_ENGLISH, INT_MAX, u"31. December"},
  };
  for (const Case& c : cases) {
    languageSetting = c.language;
    formatDayOfYear(c.day);
    EXPECT_EQ(std::u16string(labelTextBuffer), c.text) << c.day;
  }
}

TEST(PanelListEntry, AMissingEntryIsEmptyAndALongOneIsCut) {
  // Room for four letters and the terminator. The buffer is not cleared between cases, so an
  // expected empty text also proves that the entry before it was wiped.
  char16_t name[5];
  struct Case {
    const char16_t* text;
    int index;
    const char16_t* entry;
  } cases[] = {
      {u"Jan|Feb|Mar", 1, u"Feb"}, {u"Jan|Feb|Mar", 2, u"Mar"}, {u"Jan|Feb", 11, u""},
      {u"Jan|", 1, u""},           {u"", 0, u""},               {u"Septembre|x", 0, u"Sept"},
      {u"a|b", -1, u""},
  };
  for (const Case& c : cases) {
    copyListEntry(c.text, c.index, name, 5);
    EXPECT_EQ(std::u16string(name), c.entry) << c.index;
  }
}

}  // namespace
