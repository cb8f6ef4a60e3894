#pragma once
// Edits the five lines of a text label at once.

constexpr int TEXT_INPUT_LINES = 5;
constexpr int TEXT_INPUT_LINE_LENGTH = 40;  // characters a line holds

// Each line is a caller's buffer of 41 units (40 characters and the
// terminator). 0 for Ok (the five lines written back), 1 for Cancel (the
// lines as they were), -1 when the dialog cannot be built.
int showTextInput(char16_t* line1, char16_t* line2, char16_t* line3, char16_t* line4,
                  char16_t* line5, int windowWidth, int windowHeight);
