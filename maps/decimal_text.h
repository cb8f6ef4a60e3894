#pragma once
// Numbers written as decimal text in the files of the maps and libraries:
// blanks, an optional sign, digits (and for fractions one point); anything
// after them is ignored. A text without a digit, or whose number runs longer
// than 63 characters, reads as 0.
#include <cstdint>

// A decimal integer, saturated to the 32-bit range.
std::int32_t parseDecimalInteger(const char16_t* text);
// A decimal fraction (no exponent, so always finite).
double parseDecimalFraction(const char16_t* text);
