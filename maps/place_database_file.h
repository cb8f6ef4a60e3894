#pragma once
// The stored form of the place database, "popdata.mrv": UTF-16LE text whose
// first unit is a byte-order mark, every later unit scrambled by two fixed
// values. Unscrambled it holds one place a line: eleven fields, each
// followed by a tab, and a carriage return and line feed before the next
// line's first field.
//
//   1 place id           5 (not used)           9 country, English name
//   2 name               6 population          10 region
//   3 alternative names  7 latitude x 100     11 (not used)
//     (", " between)     8 longitude x 100
//
// The reader (place_database.cpp) and the tool that writes the file share
// these values.

constexpr char PLACE_DATABASE_FILE_NAME[] = "popdata.mrv";
constexpr int PLACE_FIELD_COUNT = 11;
constexpr char16_t PLACE_FILE_BYTE_ORDER_MARK = 0xFEFF;

enum PlaceField {
  FIELD_ID = 0,
  FIELD_NAME = 1,
  FIELD_ALTERNATIVE_NAMES = 2,
  FIELD_POPULATION = 5,
  FIELD_LATITUDE = 6,
  FIELD_LONGITUDE = 7,
  FIELD_COUNTRY = 8,
  FIELD_REGION = 9,
};

// A unit is combined with the first value and then with the second, both
// ways: scrambling is its own inverse.
constexpr char16_t PLACE_SCRAMBLE_FIRST = 0x5A3C;
constexpr char16_t PLACE_SCRAMBLE_SECOND = 0x0E97;
constexpr char16_t scramblePlaceUnit(char16_t unit) {
  return char16_t(char16_t(unit ^ PLACE_SCRAMBLE_FIRST) ^ PLACE_SCRAMBLE_SECOND);
}
