#pragma once
// Folding of texts for sort and search keys.

// Copies source into destination (terminator included) with the German
// letters folded: Ä Ö Ü ä ö ü to A O U a o u, ß to "ss". The destination must
// hold twice the source's length plus one. Returns the position just behind
// the copied terminator.
char16_t* foldUmlauts(char16_t* destination, const char16_t* source);
// Copies source into destination (terminator included), replacing the hyphen
// by a space and accented lower-case Latin letters by their plain letters.
// Callers lower-case first.
void foldDiacritics(const char16_t* source, char16_t* destination);
