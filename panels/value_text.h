#pragma once
// The texts of the panels' value labels and the coordinates the user types:
// latitude and longitude in the coordinate format of the preferences (0
// degrees, minutes and seconds; 1 degrees and decimal minutes; 2 decimal
// degrees; any other value as 0) with the letters of the interface
// language, a frame count as a timecode and a day of the year as a date.
#include <cstddef>

// Writes the value (degrees) into text, capacity units with the terminator
// (15 suffice for values within 180 degrees). A value that is not finite
// shows as 0.
void formatLatitude(char16_t* text, std::size_t capacity, double latitude);
void formatLongitude(char16_t* text, std::size_t capacity, double longitude);

// The degrees a typed text gives: up to three numbers (degrees, minutes,
// seconds) among the first 16 characters, made southern (western) by an
// "S", "s" or "-" ("W", "w" or "-") outside a number, held to -90 ... 90
// (-180 ... 180).
double parseLatitude(const char16_t* text);
double parseLongitude(const char16_t* text);

// The timecode "mmm:ss.ff" of a frame count at the project's frame rate
// (taken to the nearest whole rate, a rate below 0.5 as 1), written into
// labelTextBuffer. A negative count shows 000:00.00; minutes past 999 and
// frames at 100 a second or more take the digits they need.
void formatTimecode(int frames);
// The same, returning labelTextBuffer (the thumbnail strip's caption).
const char16_t* timecodeText(int frames);

// The date "d. Month" of a day of the year (0-364, no leap day; a day
// outside is held to that range) with the month names of text 311, written
// into labelTextBuffer.
void formatDayOfYear(int day);

// Entry `index` (from 0) of a "|"-separated text, copied into name
// (capacity units with the terminator, cut to fit); empty when the text has
// fewer entries.
void copyListEntry(const char16_t* text, int index, char16_t* name, int capacity);
