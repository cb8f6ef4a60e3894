// The plain-text formats. They never fail on content: lines they do not
// know are skipped and numbers that do not parse read as 0; only a file that
// cannot be opened gives -1.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "maps/gps_import.h"
#include "maps/gps_point_list.h"
#include "maps/gps_text_tokens.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using GpsFile = std::unique_ptr<std::FILE, FileCloser>;

// A number behind a hemisphere letter: the letter becomes "-" when it is
// the negative one, else "+".
double hemisphereNumber(char negative) {
  if (gpsTokenLength == 0) return 0.0;
  gpsToken[0] = gpsToken[0] == negative ? '-' : '+';
  return gpsNumber(gpsToken);
}

// .g7t: T, latitude, longitude, weekday, month name, day, hh:mm:ss, year,
// elevation.
constexpr int kG7tFields = 8;
void readG7tField(int field, GpsTrackPoint& point) {
  switch (field) {
    case 0: point.latitude = hemisphereNumber('S'); break;
    case 1: point.longitude = hemisphereNumber('W'); break;
    case 3: point.month = gpsDateField(gpsMonthMixedCase(gpsToken, gpsTokenLength)); break;
    case 4: point.day = gpsDateField(gpsInteger(gpsToken)); break;
    case 5: point.secondsOfDay = gpsSecondsOfDay(gpsToken, gpsTokenLength, 0); break;
    case 6: point.year = gpsDateField(gpsInteger(gpsToken)); break;
    case 7: point.elevation = gpsNumber(gpsToken); break;  // ";" when there is none: 0
    default: break;
  }
}

// .trk: T, latitude, longitude, DD-MMM-YY, hh:mm:ss, elevation. Characters
// a short date lacks read as 0: a missing month or year stays 0.
constexpr int kTrkFields = 5;
void readTrkField(int field, GpsTrackPoint& point) {
  const std::size_t n = gpsTokenLength;
  switch (field) {
    case 0: point.latitude = gpsNumber(gpsToken); break;
    case 1: point.longitude = gpsNumber(gpsToken); break;
    case 2:
      point.day = gpsDateField(gpsDigitField(gpsToken, n, 0, 2));
      point.month = gpsDateField(n > 3 ? gpsMonthUpperCase(gpsToken + 3, std::min<std::size_t>(3, n - 3)) : 0);
      point.year = gpsDateField(n > 7 ? gpsDigitField(gpsToken, n, 7, 2) + 2000 : 0);
      break;
    case 3: point.secondsOfDay = gpsSecondsOfDay(gpsToken, n, 0); break;
    case 4: point.elevation = gpsNumber(gpsToken); break;
    default: break;
  }
}

// Lines that begin with a "T" token, its fields read by readGpsToken. A line
// that ends before its last field adds no point. With restOfLine, what
// follows the last field is skipped; without, a further "T" on the same
// line starts another point.
int readTLines(int pass, int fieldCount, void (*readField)(int, GpsTrackPoint&), bool restOfLine) {
  GpsFile file(openGpsFile());
  if (!file) return -1;
  GpsTextInput in(file.get());
  GpsPointList list(pass);
  for (int start; (start = readGpsLineStart(in)) != -1;) {
    if (start != 3) continue;
    GpsTrackPoint point = {};
    int field = 0, read = 0;
    for (; field < fieldCount && (read = readGpsToken(in)) == 0; ++field) readField(field, point);
    if (field < fieldCount) {
      if (read == -1) break;
      continue;  // the line ended: the next one starts
    }
    if (!list.add(point)) break;
    if (restOfLine && skipGpsLine(in) == -1) break;
  }
  return list.finish();
}

// Lines of comma- or blank-separated fields: readFields takes field k of the
// current line and returns true when the point is complete.
int readFieldLines(int pass, int (*readToken)(GpsTextInput&), bool (*readField)(int, GpsTrackPoint&)) {
  GpsFile file(openGpsFile());
  if (!file) return -1;
  GpsTextInput in(file.get());
  GpsPointList list(pass);
  GpsTrackPoint point = {};
  int field = 0;
  bool taken = false;  // the line's point is in the list
  for (int read; (read = readToken(in)) != -1;) {
    if (read == 2) {  // a line end (or a comment)
      point = GpsTrackPoint();
      field = 0;
      taken = false;
      continue;
    }
    if (taken) continue;
    if (readField(field++, point)) {
      taken = true;
      if (!list.add(point)) break;
    }
  }
  return list.finish();
}

// .txt: latitude, longitude, elevation, YYYYMMDD.
bool readTxtField(int field, GpsTrackPoint& point) {
  switch (field) {
    case 0: point.latitude = gpsNumber(gpsToken); return false;
    case 1: point.longitude = gpsNumber(gpsToken); return false;
    case 2: point.elevation = gpsNumber(gpsToken); return false;
    default:
      point.year = gpsDateField(gpsDigitField(gpsToken, gpsTokenLength, 0, 4));
      point.month = gpsDateField(gpsDigitField(gpsToken, gpsTokenLength, 4, 2));
      point.day = gpsDateField(gpsDigitField(gpsToken, gpsTokenLength, 6, 2));
      return true;
  }
}

// .tk: latitude, longitude.
bool readTkField(int field, GpsTrackPoint& point) {
  if (field == 0) {
    point.latitude = gpsNumber(gpsToken);
    return false;
  }
  point.longitude = gpsNumber(gpsToken);
  return true;
}

// The next token that is not a line end; false at the end of the file.
bool nextOvlValue(GpsTextInput& in) {
  for (int read; (read = readOvlToken(in)) != -1;)
    if (read != 2) return true;
  return false;
}

}  // namespace

int readG7tFile(int pass) { return readTLines(pass, kG7tFields, readG7tField, true); }
int readTrkFile(int pass) { return readTLines(pass, kTrkFields, readTrkField, false); }
int readTxtFile(int pass) { return readFieldLines(pass, readTxtToken, readTxtField); }
int readTkFile(int pass) { return readFieldLines(pass, readTkToken, readTkField); }

// .ovl: key=value pairs; point n is XKoord<n> (its longitude) and YKoord<n>
// (its latitude, which completes it), n counting from 0.
int readOvlFile(int pass) {
  GpsFile file(openGpsFile());
  if (!file) return -1;
  GpsTextInput in(file.get());
  GpsPointList list(pass);
  GpsTrackPoint point = {};
  long long n = 0;
  char xKey[32], yKey[32];
  std::snprintf(xKey, sizeof xKey, "XKoord%lld", n);
  std::snprintf(yKey, sizeof yKey, "YKoord%lld", n);
  for (int read; (read = readOvlToken(in)) != -1;) {
    if (read == 2) continue;
    const bool x = std::strcmp(gpsToken, xKey) == 0;
    if (!x && std::strcmp(gpsToken, yKey) != 0) continue;
    if (!nextOvlValue(in)) break;
    if (x) {
      point.longitude = gpsNumber(gpsToken);
      continue;
    }
    point.latitude = gpsNumber(gpsToken);
    if (!list.add(point)) break;
    point = GpsTrackPoint();
    ++n;
    std::snprintf(xKey, sizeof xKey, "XKoord%lld", n);
    std::snprintf(yKey, sizeof yKey, "YKoord%lld", n);
  }
  return list.finish();
}
