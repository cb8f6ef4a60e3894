#pragma once
// What every GPS track reader shares: the two-pass filling of the point list
// (engine/point_editing.h), the file the import reads, and the conversion of
// numbers, dates and times from the texts of the files.
//
// Pass 0 counts the points into gpsTrackPointCount; importGpsFile then
// allocates that many records (and two more) and pass 1 reads the file again,
// storing point k into record k. A file may change between the passes, so
// pass 1 never stores at or beyond pass 0's count.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/point_editing.h"

// The most points one import holds: the block of count + 2 records stays
// within int and within what alignedAlloc takes.
constexpr std::int64_t GPS_MAX_POINTS = 0x7FFFFFFF - 2;

class GpsPointList {
 public:
  explicit GpsPointList(int pass);

  // The next point: counted in pass 0, stored at the next index in pass 1.
  // False when it was not taken: pass 0 has counted GPS_MAX_POINTS, or pass 1
  // has filled every record pass 0 counted. Pass 1 leaves out (and goes on
  // after) a point whose latitude is beyond +-90 or longitude beyond +-180.
  bool add(const GpsTrackPoint& point);
  // Pass 0: n points at once, counted from the structure of a file.
  void countPoints(std::int64_t n);
  // Pass 1 has filled what pass 0 counted (or there is no block to fill).
  bool full() const { return pass_ != 0 && count_ >= room_; }
  int pass() const { return pass_; }
  // Sets gpsTrackPointCount to the points taken. 0, or -1 when pass 0 met
  // more points than one import can hold.
  int finish();

 private:
  int pass_;
  std::int64_t count_ = 0;
  std::int64_t room_ = 0;
  bool overflow_ = false;
};

// The file of the import: the path in the file dialog's buffer, opened for
// reading bytes. Null when it cannot be opened.
std::FILE* openGpsFile();
std::string gpsFilePath();

// Numbers as the C library's atof and atoi read them, with "." as the decimal
// point whatever the locale: leading white space, a sign, the longest number
// that follows; 0 when none does. A value that is not finite reads as 0.
double gpsNumber(const char* text);
int gpsInteger(const char* text);

// The integer in characters from .. from + count - 1 of a text of the given
// length (through the small field buffer); characters beyond the text are
// missing, and a field with none left reads as 0.
int gpsDigitField(const char* text, std::size_t length, std::size_t from, std::size_t count);

// Date fields hold 16 bits; a value that does not fit reads as 0.
std::int16_t gpsDateField(int value);

// Month names of the files: "Jan" ... "Nov" (mixed case) or "JAN" ... "NOV"
// (upper case) give 1 to 11, anything else 12. name need not be terminated:
// exactly length characters are compared.
int gpsMonthMixedCase(const char* name, std::size_t length);
int gpsMonthUpperCase(const char* name, std::size_t length);

// hh:mm:ss from position from of a text: hours, minutes and seconds as
// seconds of the day.
double gpsSecondsOfDay(const char* text, std::size_t length, std::size_t from);

// YYYY-MM-DDThh:mm:ss as the XML formats write times; anything after the
// seconds is ignored and no time zone applied. A shorter text (or none)
// leaves the date and time of the point untouched.
void readGpsIsoTime(const char* text, GpsTrackPoint& point);
