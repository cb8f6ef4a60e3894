#pragma once
// The country name table: the English name that a place line's country
// field gives, and the German name shown for it. Generated at build time
// from data/places/country_names.tsv.

constexpr int COUNTRY_NAME_COUNT = 242;
constexpr int COUNTRY_NAME_UNITS = 40;  // 39 characters and the terminator

struct CountryNameRow {
  char16_t english[COUNTRY_NAME_UNITS];
  char16_t german[COUNTRY_NAME_UNITS];
};

extern const CountryNameRow countryNameTable[COUNTRY_NAME_COUNT];

// The German name of the first row whose English name equals the text
// exactly, or the text itself when no row does.
const char16_t* germanCountryName(const char16_t* englishName);
