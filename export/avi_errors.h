#pragma once
// The result codes of an AVI library turned into the program's texts.
#include <cstdint>

// The result of the last AVI call of a writer (0 success).
extern std::uint32_t lastAviError;

// The text id of a result: 608 "Success" for 0, 629 "unknown avi result
// code" for a code the table does not hold.
int aviErrorText(std::uint32_t code);
