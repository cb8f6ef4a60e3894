/*
 * Turns the bytes of a category's resource file into a module in memory and answers ids with
 * pointers into it. loadPoolResourceModule reads the file and hands the bytes to
 * parsePoolResourceModule, which picks the parser by kind. The parsers do all the checking of
 * counts, offsets and id order, so DLLApplyEffect can search and index without repeating it. A
 * module's contents are not changed after parsing, which keeps the returned pointers good until
 * freePoolResourceModule.
 */
#include "maps/pool_resources.h"

#include "gui/ui_text.h"
#include "maps/pool_file_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// An entry's position in ids is the key to the rest: entry i has its texts at textStarts[i *
// POOL_TEXT_LANGUAGE_COUNT + language] and its picture at pixels[i * POOL_THUMB_BYTES]. Only the
// vectors of the module's own kind are filled.
struct PoolResourceModule {
  PoolResourceKind kind = POOL_TEXT_RESOURCES;
  std::vector<std::int32_t> ids;
  // Texts: POOL_TEXT_LANGUAGE_COUNT starts into units for each id.
  std::vector<std::uint32_t> textStarts;
  std::vector<char16_t> units;
  // Thumbnails: one picture after the other in id order.
  std::vector<std::uint8_t> pixels;
};

namespace {

// A category's thumbnails fill about 37 KB an object, its texts far less;
// a file beyond this is no resource file of a category of 4,000 objects.
constexpr long long RESOURCE_FILE_MAX_BYTES = 256LL << 20;

// The caller must make sure that four bytes exist at this place. They are read as unsigned, as a
// negative char would spread its sign over the higher bytes. Bytes 10 02 00 00 (hex) give 0x210,
// or 528.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
         std::uint32_t(b[3]) << 24;
}

bool hasMagic(const std::string& bytes, const char (&magic)[8]) {
  return bytes.size() >= sizeof magic && std::memcmp(bytes.data(), magic, sizeof magic) == 0;
}

// Reads the ids of a table at `at`; false unless they rise strictly.
bool readIds(const std::string& bytes, std::size_t at, std::size_t count, std::size_t stride,
             std::vector<std::int32_t>& ids) {
  // Nothing here checks the size of the file; callers first prove that count entries fit.
  ids.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    ids[i] = std::int32_t(le32(bytes, at + i * stride));
    // Strict order is what the binary search in DLLApplyEffect needs, and it also rules out
    // duplicate ids.
    if (i > 0 && ids[i] <= ids[i - 1]) return false;
  }
  return true;
}

bool parseTexts(const std::string& bytes, PoolResourceModule& module) {
  if (!hasMagic(bytes, POOL_TEXTS_MAGIC) || bytes.size() < POOL_TEXTS_HEADER_BYTES) return false;
  const std::size_t count = le32(bytes, 8);
  // Dividing the remaining size, rather than multiplying the count, keeps a huge count from
  // overflowing. The header check above keeps the subtraction from wrapping.
  if (count > (bytes.size() - POOL_TEXTS_HEADER_BYTES) / POOL_TEXTS_ENTRY_BYTES) return false;
  const std::size_t payload = POOL_TEXTS_HEADER_BYTES + count * POOL_TEXTS_ENTRY_BYTES;
  if (!readIds(bytes, POOL_TEXTS_HEADER_BYTES, count, POOL_TEXTS_ENTRY_BYTES, module.ids)) return false;
  // An odd last byte is half a unit and is left out.
  const std::size_t unitCount = (bytes.size() - payload) / 2;
  module.units.resize(unitCount);
  for (std::size_t i = 0; i < unitCount; ++i)
    module.units[i] = char16_t(std::uint8_t(bytes[payload + 2 * i]) | std::uint8_t(bytes[payload + 2 * i + 1]) << 8);
  module.textStarts.resize(count * POOL_TEXT_LANGUAGE_COUNT);
  for (std::size_t i = 0; i < count; ++i) {
    for (int language = 0; language < POOL_TEXT_LANGUAGE_COUNT; ++language) {
      // An entry is its id in 4 bytes, then an offset and a length of 4 bytes each per language.
      // Language 2 thus starts 4 + 2 * 8 = 20 bytes into the entry.
      const std::size_t field = POOL_TEXTS_HEADER_BYTES + i * POOL_TEXTS_ENTRY_BYTES + 4 + language * 8;
      // Both count units, not bytes. They are widened to 64 bits because 0xFFFFFFFF + 1 would wrap
      // to 0 in 32 bits and pass the check. The length serves only that check; readers stop at the
      // terminator.
      const std::uint64_t offset = le32(bytes, field), length = le32(bytes, field + 4);
      // The text and its terminator lie inside the payload.
      if (offset + length >= unitCount || module.units[offset + length] != 0) return false;
      module.textStarts[i * POOL_TEXT_LANGUAGE_COUNT + language] = std::uint32_t(offset);
    }
  }
  return true;
}

bool parseThumbs(const std::string& bytes, PoolResourceModule& module) {
  if (!hasMagic(bytes, POOL_THUMBS_MAGIC) || bytes.size() < POOL_THUMBS_HEADER_BYTES) return false;
  const std::size_t count = le32(bytes, 8);
  if (le32(bytes, 12) != std::uint32_t(POOL_THUMB_WIDTH) || le32(bytes, 16) != std::uint32_t(POOL_THUMB_HEIGHT))
    return false;
  const std::size_t entryBytes = 4 + POOL_THUMB_BYTES;
  // The first test bounds count, so the multiplication in the second cannot overflow. Unlike a
  // text file, a thumbnail file must have exactly the computed size.
  if (count > (bytes.size() - POOL_THUMBS_HEADER_BYTES) / entryBytes ||
      bytes.size() != POOL_THUMBS_HEADER_BYTES + count * entryBytes)
    return false;
  // The ids stand together ahead of all pictures, hence a stride of 4 and not of a whole entry.
  if (!readIds(bytes, POOL_THUMBS_HEADER_BYTES, count, 4, module.ids)) return false;
  const std::size_t pictures = POOL_THUMBS_HEADER_BYTES + 4 * count;
  module.pixels.assign(bytes.begin() + std::ptrdiff_t(pictures), bytes.end());
  return true;
}

int languageIndex() {
  switch (currentLanguage()) {
    case LANGUAGE_GERMAN: return POOL_TEXT_GERMAN;
    case LANGUAGE_FRENCH: return POOL_TEXT_FRENCH;
    case LANGUAGE_ITALIAN: return POOL_TEXT_ITALIAN;
    default: return POOL_TEXT_ENGLISH;
  }
}

// Reads a whole file of at most RESOURCE_FILE_MAX_BYTES; false when it
// cannot be opened, is too large or cannot be read.
bool readResourceFile(std::FILE* file, std::string& bytes) {
  long long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || size > RESOURCE_FILE_MAX_BYTES || std::fseek(file, 0, SEEK_SET) != 0) return false;
  bytes.resize(std::size_t(size));
  // An empty file counts as read; the parsers then refuse it for its missing magic.
  return size == 0 || std::fread(&bytes[0], 1, std::size_t(size), file) == std::size_t(size);
}

}  // namespace

// Gives a complete module or null. Running out of memory while parsing is treated like a bad file,
// and a half-filled module is deleted before returning.
PoolResourceModule* parsePoolResourceModule(const std::string& bytes, PoolResourceKind kind) {
  auto* module = new (std::nothrow) PoolResourceModule;
  if (!module) return nullptr;
  module->kind = kind;
  bool ok = false;
  try {
    ok = kind == POOL_TEXT_RESOURCES ? parseTexts(bytes, *module) : parseThumbs(bytes, *module);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    delete module;
    return nullptr;
  }
  return module;
}

PoolResourceModule* loadPoolResourceModule(const std::string& path, PoolResourceKind kind) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  std::string bytes;
  bool read = false;
  try {
    read = readResourceFile(file, bytes);
  } catch (const std::bad_alloc&) {
    read = false;
  }
  // Reached on failure too, since bad_alloc is caught above, so the file does not stay open.
  std::fclose(file);
  PoolResourceModule* module = read ? parsePoolResourceModule(bytes, kind) : nullptr;
  if (!module) std::fprintf(stderr, "object library: %s is not a resource file of ours\n", path.c_str());
  return module;
}

void freePoolResourceModule(PoolResourceModule* module) { delete module; }

const void* DLLApplyEffect(const PoolResourceModule* module, std::int32_t id) {
  if (!module) return nullptr;
  const auto found = std::lower_bound(module->ids.begin(), module->ids.end(), id);
  // lower_bound finds the first id not below the one asked. With ids 3, 7, 9 a search for 5 stops
  // at 7, so equality must be tested as well.
  if (found == module->ids.end() || *found != id) return nullptr;
  const std::size_t entry = std::size_t(found - module->ids.begin());
  if (module->kind == POOL_THUMB_RESOURCES) return module->pixels.data() + entry * POOL_THUMB_BYTES;
  const std::uint32_t* starts = &module->textStarts[entry * POOL_TEXT_LANGUAGE_COUNT];
  const char16_t* text = module->units.data() + starts[languageIndex()];
  // The language is looked up on each call, so a change of language needs no reload. If the
  // English text is empty too, the result points to an empty text and is not null.
  return *text ? text : module->units.data() + starts[POOL_TEXT_ENGLISH];
}
