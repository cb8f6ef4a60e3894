/*
 * Lower-cases UTF-16 text unit by unit through a table of 65,536 entries, which is built from the
 * runs at the first call and only read afterwards.
 */
#include "maps/place_lower_case.h"

#include <cstdint>

namespace {
struct LowerCaseRun {
  std::uint16_t first, last;
  std::uint8_t step;
  std::int32_t delta;
};

constexpr LowerCaseRun LOWER_CASE_RUNS[] = {
#include "maps/lower_case_runs.inc"
};

// One unit a code point, filled from the runs on first use.
struct LowerCaseTable {
  char16_t unit[0x10000];
  LowerCaseTable() {
    // Starts as the identity, so units outside the runs stay unchanged.
    for (std::uint32_t c = 0; c < 0x10000; ++c) unit[c] = char16_t(c);
    for (const LowerCaseRun& run : LOWER_CASE_RUNS)
      for (std::uint32_t c = run.first; c <= run.last; c += run.step)
        unit[c] = char16_t(std::int32_t(c) + run.delta);
  }
};

const LowerCaseTable& lowerCaseTable() {
  static const LowerCaseTable table;
  return table;
}
}  // namespace

char16_t placeLowerCase(char16_t unit) { return lowerCaseTable().unit[unit]; }

// Returns the position after the copied zero, where a next text can follow directly.
char16_t* lowerCasePlaceText(char16_t* destination, const char16_t* source) {
  const LowerCaseTable& table = lowerCaseTable();
  for (;;) {
    char16_t c = *source++;
    *destination++ = table.unit[c];
    if (c == 0) return destination;
  }
}
