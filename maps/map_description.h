#pragma once
// The reader of map package descriptions (<name>.mvm). Anyone can drop such a
// file into the map folders, so the reader takes any bytes: it never fails,
// never reads or writes past a buffer, and cuts what does not fit.
//
// The format: UTF-16LE; the first code unit (the byte-order mark) is dropped
// whatever it is; lines end with CR LF. A line is either a section name
// ("BaseLayer", "ImageLayer", "HeightfieldLayer", "ExtraLayer"), which
// chooses the table of the record, or KEY=value. Blanks, tabs and CRs before
// a key or value are skipped; a value runs to the next TAB or CR. Keys are
// compared exactly; an unknown key and its value are ignored; a value equal
// to a section name is a section line. LF alone does not end a token, so a
// line ended by LF alone runs into the next one.
#include <cstdio>
#include <string>

constexpr int LAYER_TOKEN_UNITS = 512;
// The last token read, zero-terminated; a longer token keeps its first 511
// units (the rest is read and dropped).
extern char16_t layerToken[LAYER_TOKEN_UNITS];

enum LayerTokenResult {
  TOKEN_END_OF_FILE = -1,  // the file ended (a token read up to there is in layerToken)
  TOKEN_TEXT = 0,          // a section name or a value, ended by TAB or CR
  TOKEN_KEY = 1,           // a key, ended by "="
  TOKEN_LINE_END = 2,      // an LF before any token
};

// Reads the next token of an open description into layerToken.
int readLayerToken(std::FILE* file);

// Reads a description opened for binary reading to its end, adds its record
// to the table of the last section it named (base maps when it names none)
// and closes the file. Values given while an earlier section was current
// are dropped. A description whose table is full is skipped. sourceFile is
// remembered with the record (the removal of own maps deletes that file).
// Always 0.
int readLayerDescription(std::FILE* file, const std::string& sourceFile = std::string());

// Numbers as the descriptions write them: an optional sign, digits, a
// decimal point and an exponent; leading white space is skipped and reading
// stops at the first character that does not fit. Text that is no number,
// and a real that is not finite, gives 0; an integer beyond the int range
// gives the nearest end of the range.
double parseDescriptionReal(const char16_t* text);
int parseDescriptionInt(const char16_t* text);
