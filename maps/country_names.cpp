/*
 * Scans the table linearly; an unmatched name returns the caller's own pointer.
 */
#include "maps/country_names.h"

#include "platform/utf16.h"

const char16_t* germanCountryName(const char16_t* englishName) {
  for (const CountryNameRow& row : countryNameTable)
    if (u16cmp(row.english, englishName) == 0) return row.german;
  return englishName;
}
