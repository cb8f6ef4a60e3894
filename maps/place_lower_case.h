#pragma once
// Lower-casing for the place search: every letter of the Basic Multilingual
// Plane by its simple Unicode mapping, independent of the process locale
// (place names and typed words come from every script).

char16_t placeLowerCase(char16_t unit);
// Copies source into destination (terminator included) with every letter
// lower-cased; the destination must hold as many units as the source.
// Returns the position just behind the copied terminator.
char16_t* lowerCasePlaceText(char16_t* destination, const char16_t* source);
