/*
 * Walks font folders, keeps one node for each usable face in a sorted, doubly linked list, and
 * turns a stored name back into a path. Collecting records the roots, then runs a recursive search
 * over one path buffer, whose callback filters, names and inserts each file found. Looking a name
 * up goes through a cache over those recorded roots, so both collecting and freeing clear that
 * cache. The list, roots and cache are plain globals without a lock, so calls must not overlap
 * between threads.
 */
#include "gui/font_files.h"

#include "gui/gui_font.h"
#include "platform/aligned_memory.h"
#include "platform/file_search.h"
#include "platform/font_names.h"
#include "platform/utf16.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

FontFileList fontFiles;

namespace {

constexpr const char* FONT_PATTERN = "*.ttf";
constexpr const char16_t* NAME_SEPARATOR = u" - ";

using FolderId = std::pair<dev_t, ino_t>;

// The roots the list was made from, and the files their names resolved to.
std::vector<std::string> listRoots;
// A name that resolved to nothing is remembered too, as an empty path, until the next collect or
// free.
std::map<std::u16string, std::string> resolvedNames;

// The entries of a folder, sorted by name ("." and ".." left out).
std::vector<std::string> folderEntries(const char* folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder);
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// All levels of the walk share path. Each level appends an entry at its own length and then writes
// the terminator back there, so its caller finds its folder unchanged.
void searchFolder(char* path, std::size_t capacity, std::size_t rootLength, const char* pattern,
                  int recurse, FoundFileCallback callback, std::set<FolderId>& visited) {
  struct stat folder;
  // stat follows symbolic links, so a link and its target give the same device and inode pair. The
  // second insert fails, which ends a loop of links.
  if (::stat(path, &folder) != 0 || !visited.insert({folder.st_dev, folder.st_ino}).second) return;
  const std::size_t length = std::strlen(path);
  const std::vector<std::string> names = folderEntries(path);
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    // Room for the name and the terminator, and for a folder its slash.
    if (length + name.size() + 1 > capacity) continue;
    std::memcpy(path + length, name.c_str(), name.size() + 1);
    struct stat entry;
    const bool directory = ::stat(path, &entry) == 0 && S_ISDIR(entry.st_mode);
    // A folder needs a byte more than a file. With capacity 10 and length 3, a six-byte name takes
    // exactly 10 as a file but 11 with its slash, so as a folder it is neither reported nor
    // entered.
    if (directory && length + name.size() + 2 > capacity) {
      path[length] = 0;
      continue;
    }
    // The pattern decides about reporting alone: "sub" does not match "*.ttf" but is still
    // descended into. Both path and the name are borrowed, so a callback must copy what it keeps.
    if (wildcardMatch(pattern, name) && callback) callback(path, FoundFile{name.c_str(), directory, rootLength});
    if (directory) folders.push_back(name);
    path[length] = 0;
  }
  if (!recurse) return;
  for (const std::string& name : folders) {
    std::memcpy(path + length, name.c_str(), name.size());
    path[length + name.size()] = '/';
    path[length + name.size() + 1] = 0;
    searchFolder(path, capacity, rootLength, pattern, recurse, callback, visited);
    path[length] = 0;
  }
}

// The length of a text cut to at most maxCharacters whole characters (a
// surrogate pair is one character).
std::size_t wholeCharacters(const std::u16string& text, int maxCharacters) {
  // Counts characters but returns units: "a" and a surrogate pair cut to 2 characters give 3. A
  // lone surrogate counts as one character.
  std::size_t i = 0;
  for (int n = 0; n < maxCharacters && i < text.size(); ++n) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    i += pair ? 2 : 1;
  }
  return i;
}

// The round trip rejects bytes that the conversion would change, since such a name could not lead
// back to its file. *name is overwritten even when the result is false.
bool storableName(const std::string& utf8, std::u16string* name) {
  *name = utf8ToUtf16(utf8);
  return !name->empty() && name->size() < FONT_FILE_UNITS && utf16ToUtf8(*name) == utf8;
}

// The name a node stores: the path relative to the root, or the bare name
// when that is too long.
bool storedFileName(const char* fullPath, const FoundFile& found, std::u16string* name) {
  const std::size_t total = std::strlen(fullPath);
  // With the root "/f/" (3 bytes), "/f/sub/a.ttf" is stored as "sub/a.ttf".
  const std::string relative = found.rootLength < total ? fullPath + found.rootLength : found.name;
  return storableName(relative, name) || storableName(found.name, name);
}

bool listed(const std::u16string& fileName) {
  for (const FontNode* n = fontFiles.head; n; n = n->next)
    if (fileName == n->fileName) return true;
  return false;
}

// The display name of a loadable face; false for a face the list leaves out.
bool displayNameOf(const char* fullPath, std::u16string* display) {
  FT_Library engine = fontEngine();
  FT_Face face = nullptr;
  if (!engine || FT_New_Face(engine, fullPath, 0, &face) != 0) return false;
  const bool usable = face->family_name && *face->family_name && face->style_name &&
                      *face->style_name && face->num_faces > 0 && face->num_glyphs > 0;
  // Fits the node's array: at most 80 + 40 characters of two units and a separator of 3 make 243
  // units, below 255.
  if (usable)
    *display = fontNameText(face->family_name, FONT_FAMILY_CHARACTERS) + NAME_SEPARATOR +
               fontNameText(face->style_name, FONT_STYLE_CHARACTERS);
  // The family and style strings belong to the face, so the display name has to be built before it
  // is closed.
  FT_Done_Face(face);
  return usable;
}

void insertSorted(FontNode* node) {
  FontNode* before = fontFiles.head;
  FontNode* last = nullptr;
  // Passing over equal names keeps fonts with the same display name in the order they were found.
  while (before && u16casecmp(before->displayName, node->displayName) <= 0) {
    last = before;
    before = before->next;
  }
  node->previous = last;
  node->next = before;
  if (before) before->previous = node;
  if (last) last->next = node;
  else fontFiles.head = node;
  ++fontFiles.count;
}

}  // namespace

int findFilesRecursive(char* path, std::size_t capacity, const char* pattern, int recurse,
                       FoundFileCallback callback) {
  if (!path || !pattern || capacity == 0) return 1;
  const std::size_t rootLength = std::strlen(path);
  if (rootLength + 1 > capacity) return 1;
  std::set<FolderId> visited;
  searchFolder(path, capacity, rootLength, pattern, recurse, callback, visited);
  path[rootLength] = 0;
  return 1;
}

std::u16string fontNameText(const char* bytes, int maxCharacters) {
  if (!bytes) return u"";
  const std::string text = bytes;
  std::u16string name = utf8ToUtf16(text);
  // The byte FC in "Gr\xFCn" is no valid UTF-8, so the round trip differs and each byte becomes
  // the code point of equal value, here ü.
  if (utf16ToUtf8(name) != text) {  // not UTF-8: one character a byte
    name.clear();
    for (unsigned char c : text) name += static_cast<char16_t>(c);
  }
  name.resize(wholeCharacters(name, maxCharacters));
  return name;
}

void addFontFile(const char* fullPath, const FoundFile& found) {
  if (!fullPath || found.directory) return;
  std::u16string fileName, display;
  // The name checks come before the face is opened, which spares loading a font that is already
  // listed.
  if (!storedFileName(fullPath, found, &fileName) || listed(fileName)) return;
  if (!displayNameOf(fullPath, &display)) return;
  auto* node = static_cast<FontNode*>(alignedAlloc(sizeof(FontNode)));
  if (!node) return;  // left out
  // No constructor runs on this memory; zeroing gives the links and both texts their first values.
  std::memset(node, 0, sizeof(FontNode));
  u16copy(node->fileName, FONT_FILE_UNITS, fileName.c_str());
  u16copy(node->displayName, FONT_DISPLAY_UNITS, display.c_str());
  insertSorted(node);
}

void collectFontFiles(const std::vector<std::string>& roots) {
  listRoots.insert(listRoots.end(), roots.begin(), roots.end());
  // A name remembered as missing may exist below the new roots.
  resolvedNames.clear();
  char path[FONT_PATH_CAPACITY];
  for (std::string root : roots) {
    if (root.empty()) continue;
    // The search appends names directly to the root and counts its length with the slash, so
    // without it relative names would go wrong.
    if (root.back() != '/') root += '/';
    if (root.size() + 1 > sizeof path) continue;
    std::memcpy(path, root.c_str(), root.size() + 1);
    findFilesRecursive(path, sizeof path, FONT_PATTERN, 1, addFontFile);
  }
}

void collectFontFiles() { collectFontFiles(fontSearchRoots()); }

// Pointers obtained from fontNodeAt dangle after this, and lookups go back to the default search
// roots.
void freeFontFiles() {
  FontNode* node = fontFiles.head;
  while (node) {
    FontNode* next = node->next;
    alignedFree(node);
    node = next;
  }
  fontFiles = FontFileList{};
  listRoots.clear();
  resolvedNames.clear();
}

std::string listedFontPath(const char16_t* fileName) {
  const std::u16string name(fileName ? fileName : u"", fileName ? u16nlen(fileName, FONT_FILE_UNITS) : 0);
  auto known = resolvedNames.find(name);
  if (known != resolvedNames.end()) return known->second;
  const std::string path = resolveFontFile(utf16ToUtf8(name), listRoots.empty() ? fontSearchRoots() : listRoots);
  resolvedNames[name] = path;
  return path;
}

const FontNode* fontNodeAt(int index) {
  // Without this check a negative index would skip the loop and return the head.
  if (index < 0) return nullptr;
  const FontNode* node = fontFiles.head;
  for (int i = 0; node && i < index; ++i) node = node->next;
  return node;
}
