#pragma once
// Coordinates as the user reads and types them: latitude and longitude in
// the coordinate format of the preferences (0 degrees, minutes and seconds;
// 1 degrees and decimal minutes; 2 decimal degrees; any other value as 0),
// with the letters of the interface language.
#include <cstddef>

// Writes the value (degrees) into text, capacity units with the terminator
// (15 suffice for values within 180 degrees).
void formatLatitude(char16_t* text, std::size_t capacity, double latitude);
void formatLongitude(char16_t* text, std::size_t capacity, double longitude);

// The degrees a typed text gives: up to three numbers (degrees, minutes,
// seconds) among the first 16 characters, made southern (western) by an
// "S", "s" or "-" ("W", "w" or "-") outside a number, held to -90 ... 90
// (-180 ... 180).
double parseLatitude(const char16_t* text);
double parseLongitude(const char16_t* text);
