#pragma once
// The TrueType fonts text labels can use: every "*.ttf" file below the fonts
// roots that the outline font engine can open, in one list sorted by display
// name ("family - style") without regard to case. Built once at start-up, it
// lives until the process ends.
//
// A font is stored (in its node and in a project's font slot) by its path
// relative to the root it was found in, "truetype/dejavu/DejaVuSans.ttf", so
// that resolveFontFile opens that very file again; a relative path longer
// than a slot holds is stored as the bare file name, which the resolver then
// searches for.
#include <cstddef>
#include <string>
#include <vector>

constexpr int FONT_FILE_UNITS = 80;      // 79 units and the terminator, as a font slot
constexpr int FONT_DISPLAY_UNITS = 255;  // 127 characters of up to two units
constexpr int FONT_FAMILY_CHARACTERS = 80;
constexpr int FONT_STYLE_CHARACTERS = 40;
constexpr std::size_t FONT_PATH_CAPACITY = 4096;  // bytes of a search path with its terminator

struct FontNode {
  FontNode* next;
  FontNode* previous;
  char16_t fileName[FONT_FILE_UNITS];
  char16_t displayName[FONT_DISPLAY_UNITS];
};

struct FontFileList {
  FontNode* head = nullptr;
  int count = 0;
};
extern FontFileList fontFiles;

// What the folder search hands its callback with each entry.
struct FoundFile {
  const char* name;        // the entry's own name
  bool directory;
  std::size_t rootLength;  // bytes of the folder the search started in
};
using FoundFileCallback = void (*)(const char* fullPath, const FoundFile& found);

// Calls back for every entry of the folder in path (which ends in "/") whose
// name matches the pattern without regard to case ("." and ".." never),
// names sorted; with recurse it then descends into every sub-folder. Each
// real folder is visited once, so a symbolic link that leads back ends the
// walk there. An entry whose path would not fit the buffer (capacity bytes,
// the terminator included) is skipped, never cut. path is the working
// buffer; it holds the folder again on return. Returns 1.
int findFilesRecursive(char* path, std::size_t capacity, const char* pattern, int recurse,
                       FoundFileCallback callback);

// The search's callback: a node for a font the engine can open that has a
// family and a style name, faces and glyphs. Directories, fonts already
// listed under the same name (from an earlier root) and fonts whose name
// cannot be stored are left out.
void addFontFile(const char* fullPath, const FoundFile& found);

// Lists the fonts below every root (fontSearchRoots() by default), adding to
// the list.
void collectFontFiles();
void collectFontFiles(const std::vector<std::string>& roots);
// Empties the list.
void freeFontFiles();
// The file a font name opens: the resolver (resolveFontFile) over the roots
// the list was made from, remembered for each name. "" when none is found.
std::string listedFontPath(const char16_t* fileName);
// The node at an index of the list; null outside it.
const FontNode* fontNodeAt(int index);

// A name as the font engine gives it, as the list shows it: UTF-8 when the
// bytes are valid UTF-8, else Latin-1; at most maxCharacters characters,
// cut between characters.
std::u16string fontNameText(const char* bytes, int maxCharacters);
