#pragma once
// The fonts that stored projects and styles name by their Windows file names
// ("arial.ttf", "fonts/tahoma.ttf") map here to metric-compatible free fonts,
// so that texts keep their widths and line breaks.
#include <string>
#include <vector>

// The free font file that stands in for a font file name, matched on the name
// behind the last slash or backslash, ignoring case ("ARIAL.TTF" is arial).
// Returns "" for a name the map does not know.
std::string freeFontFileFor(const std::string& fontName);

// The roots fonts are searched in, in order: the known folders' fontRoots()
// and Wine's font folder.
std::vector<std::string> fontSearchRoots();

// Finds the font file to load for a name: an existing path as it stands;
// else a path relative to one of roots (as the font list stores the fonts it
// found: "truetype/dejavu/DejaVuSans.ttf"), matched without regard to case
// and never leaving the root; else the stand-in of the map, or else the name
// itself, searched recursively below each of roots in turn without regard to
// case. Returns "" when nothing is found.
std::string resolveFontFile(const std::string& fontName, const std::vector<std::string>& roots);
// The same over fontSearchRoots(), remembering what it found for each name.
std::string resolveFontFile(const std::string& fontName);
