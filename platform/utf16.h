#pragma once
// UTF-16 texts as the program stores and shows them (char16_t), and their
// conversion to and from the UTF-8 that file names and the system use.
#include <cstddef>
#include <string>
#include <string_view>

using Text16 = std::u16string;

// Length of a zero-terminated UTF-16 text; 0 for nullptr.
std::size_t u16len(const char16_t* text);
// Length, reading at most maxUnits (for fixed fields of stored records).
std::size_t u16nlen(const char16_t* text, std::size_t maxUnits);
// Copies a zero-terminated text into dest of capacity units, always
// terminating. Returns 0 when all fitted, -1 when the copy was cut.
int u16copy(char16_t* dest, std::size_t capacity, const char16_t* source);
// Appends source behind the text in dest (same rules as u16copy).
int u16append(char16_t* dest, std::size_t capacity, const char16_t* source);
// Code-unit comparison as unsigned 16-bit numbers (shorter prefix first).
int u16cmp(const char16_t* a, const char16_t* b);
// The same with both sides lower-cased by lowerCaseUnit.
int u16casecmp(const char16_t* a, const char16_t* b);

// Conversions. Invalid input (lone surrogates, bad UTF-8 bytes) becomes
// U+FFFD; nothing is dropped silently.
std::string utf16ToUtf8(std::u16string_view text);
std::string utf16ToUtf8(const char16_t* text);
Text16 utf8ToUtf16(std::string_view text);

// Converts into a fixed buffer. Returns 0 when it fitted whole, -1 when it did
// not: then nothing usable is in dest (it holds an empty text), so a path is
// refused rather than cut.
int utf16ToUtf8Buffer(const char16_t* text, char* dest, std::size_t capacity);
int utf8ToUtf16Buffer(const char* text, char16_t* dest, std::size_t capacity);

// Lower-casing of one unit for sort keys and case-insensitive names: ASCII,
// Latin-1 and Latin Extended-A, independent of the process locale.
char16_t lowerCaseUnit(char16_t unit);
