// The object library's catalogue: the category scan, the category file's
// header and its type table, the position files, the resource files and
// the start-up sequence.
//
// Sections: the tables; text fields and numbers; the category header; the
// type table; the position file; resources and product names; start-up;
// reading the catalogue.
#include "maps/pool_catalogue.h"

#include "gui/sorted_choice.h"
#include "maps/decimal_text.h"
#include "maps/pool_file_format.h"
#include "maps/pool_resources.h"
#include "maps/pool_tokens.h"
#include "platform/atomic_file.h"
#include "platform/file_search.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "platform/xml_load.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// ------------------------------------------------------------------ the tables

PoolCategory poolCategories[POOL_CATEGORY_CAPACITY];
// Rows from 0 up to this count are in use. A row number means the same category in poolCategories
// and in poolObjectTypes.
int poolCategoryCount = 0;
// loadPoolTypes fills the table of this row, so it must be set before that call.
int currentPoolCategory = 0;
char16_t poolProductChoices[POOL_PRODUCT_CHOICES_UNITS] = {};
std::string poolDataRoot;

namespace {

// Every row its own type table of objectCount rows.
std::vector<PoolObjectType> poolObjectTypes[POOL_CATEGORY_CAPACITY];

// The scan's paths stay below this many characters.
constexpr std::size_t POOL_PATH_LIMIT = 520;
// A position file larger than this is no position file.
constexpr std::size_t POSITION_FILE_MAX_BYTES = 64u << 20;
constexpr std::size_t POSITION_ID_UNITS = 512;

std::string infoFolder() { return poolDataRoot + "3dpool/info/"; }

// The modules are released before the row is overwritten, since the assignment drops the only
// pointers to them here. Swapping with a temporary vector gives the table's memory back, which
// clear() need not do.
void freeRow(int row) {
  PoolCategory& category = poolCategories[row];
  freePoolResourceModule(category.localesModule);
  freePoolResourceModule(category.imagesModule);
  category = PoolCategory{};
  std::vector<PoolObjectType>().swap(poolObjectTypes[row]);
}

// --------------------------------------------------------- text fields and numbers

// Copies a value into a 32-unit field; a value that does not fit leaves the
// field as it was (a cut name could name another folder).
void storeName(char16_t (&field)[POOL_NAME_UNITS], const char16_t* value, const char* what) {
  // One unit is needed for the terminator, so 31 characters fit and 32 are refused.
  if (u16len(value) >= POOL_NAME_UNITS) {
    std::fprintf(stderr, "object library: %s \"%s\" is longer than %d characters\n", what,
                 utf16ToUtf8(value).c_str(), POOL_NAME_UNITS - 1);
    return;
  }
  u16copy(field, POOL_NAME_UNITS, value);
}

// A decimal fraction as a float; beyond the float range it is held at the
// largest float.
float fractionValue(const double value) {
  const double limit = std::numeric_limits<float>::max();
  // Clamping comes before the conversion because converting a double outside the float range is
  // undefined.
  return float(std::max(-limit, std::min(value, limit)));
}

float parseFloat(const char16_t* text) { return fractionValue(parseDecimalFraction(text)); }

// ---------------------------------------------------------------- the category header

enum HeaderState { STATE_NONE, STATE_NAME, STATE_DESCRIPTION, STATE_PRODNAME, STATE_PRODNUM,
                   STATE_PATH, STATE_TYPE, STATE_MAXTYPES };

struct HeaderKeyword {
  const char16_t* keyword;
  HeaderState state;
};
constexpr HeaderKeyword HEADER_KEYWORDS[] = {
    {u"#NAME", STATE_NAME},         {u"#DESCRIPTION", STATE_DESCRIPTION}, {u"#PRODNAME", STATE_PRODNAME},
    {u"#PRODNUM", STATE_PRODNUM},   {u"#PATH", STATE_PATH},               {u"#TYPE", STATE_TYPE},
    {u"#MAXTYPES", STATE_MAXTYPES},
};

// The state a keyword selects; other keywords keep the current one.
HeaderState stateOfKeyword(const char16_t* token, HeaderState current) {
  for (const HeaderKeyword& k : HEADER_KEYWORDS)
    if (u16cmp(token, k.keyword) == 0) return k.state;
  // An unknown keyword inside the #TYPE section therefore does not end it, and object lines after
  // it are still counted.
  return current;
}

void storeHeaderValue(PoolCategory& category, HeaderState state, const char16_t* value) {
  switch (state) {
    case STATE_NAME: storeName(category.name, value, "#NAME"); break;
    case STATE_PATH: storeName(category.path, value, "#PATH"); break;
    case STATE_DESCRIPTION: {
      const std::int32_t v = parseDecimalInteger(value);
      // Held at the 16-bit limits instead of wrapping: 70000 becomes 32767, where plain narrowing
      // would give 4464 and could by chance yield the meaningful value 1.
      category.description = std::int16_t(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
      break;
    }
    case STATE_PRODNAME: category.productNameId = parseDecimalInteger(value); break;
    case STATE_PRODNUM: category.productNumber = parseDecimalInteger(value); break;
    // Negative counts become 0, so readers need not check the sign.
    case STATE_MAXTYPES: category.typeGroupCount = std::max(0, parseDecimalInteger(value)); break;
    default: break;
  }
}

std::string categoryFilePath(const char16_t* fileName) { return infoFolder() + utf16ToUtf8(fileName); }

// ------------------------------------------------------------------ the type table

void storeColumn(PoolObjectType& type, int column, const char16_t* value) {
  switch (column) {
    case 0: storeName(type.name, value, "object name"); break;
    case 1: type.group = parseDecimalInteger(value); break;
    case 2: type.thumbnailId = parseDecimalInteger(value); break;
    case 3: type.nameId = parseDecimalInteger(value); break;
    case 4: type.styleNameId = parseDecimalInteger(value); break;
    case 5: type.flags = parseDecimalInteger(value); break;
    case 6: type.longitude = parseFloat(value); break;
    case 7: type.latitude = parseFloat(value); break;
    case 8:
    case 9:
    case 10:
    case 11: type.values[column - 8] = parseFloat(value); break;
    case 12: type.styleCount = parseDecimalInteger(value); break;
    case 13: type.value5 = parseFloat(value); break;
    case 14: type.value6 = parseFloat(value); break;
    case 15: type.value7 = parseFloat(value); break;
    default: break;
  }
}

// The style folders 1, 2, ... of a type whose info.txt can be opened, up to
// the first that cannot.
int countStyleFolders(const PoolCategory& category, const PoolObjectType& type) {
  int count = 0;
  // count is both the number found and the 0-based index of the next folder to try. With style1,
  // style2 and style4 present the result is 2, because the missing style3 ends the search.
  while (count < POOL_STYLE_LIMIT) {
    const std::string info =
        resolvePath(poolStyleFolder(category.path, type.name, std::uint32_t(type.flags), count) + "info.txt");
    std::FILE* file = info.empty() ? nullptr : std::fopen(info.c_str(), "rb");
    if (!file) break;
    std::fclose(file);
    ++count;
  }
  return count;
}

// ------------------------------------------------------------------ the position file

// The position file of a category file: its path with the last four
// characters (".mrv") replaced by "gps.xml".
std::string positionFilePath(const char16_t* fileName) {
  std::u16string path = utf8ToUtf16(categoryFilePath(fileName));
  // Without this check, size() - 4 would wrap around for a shorter path. As an example, cars.mrv
  // becomes carsgps.xml.
  if (path.size() < 4) return std::string();
  path.replace(path.size() - 4, 4, u"gps.xml");
  return utf16ToUtf8(path);
}

// Overrides the catalogue position of objects named in the optional XML file. A file that is
// missing, too large or malformed changes nothing, and a point lacking one of its three attributes
// is skipped.
void readPositionFile(const std::string& path, std::vector<PoolObjectType>& types, int filledRows) {
  std::string text;
  const std::string found = resolvePath(path);
  if (found.empty() || readWholeFile(found, text) != 0 || text.size() > POSITION_FILE_MAX_BYTES) return;
  TiXmlDocument document;
  std::string error;
  if (loadXmlText(text, document, error) != 0) return;
  const TiXmlElement* points = document.FirstChildElement("Points");
  if (!points) return;
  for (const TiXmlElement* point = points->FirstChildElement("Point"); point;
       point = point->NextSiblingElement("Point")) {
    const char* id = point->Attribute("id");
    const char* lon = point->Attribute("lon");
    const char* lat = point->Attribute("lat");
    if (!id || !lon || !lat) continue;
    std::u16string name = utf8ToUtf16(id);
    // A cut id is still far longer than the 31 characters an object name can have, so it matches
    // no row.
    if (name.size() > POSITION_ID_UNITS) name.resize(POSITION_ID_UNITS);
    // Only completed rows are searched; the blank rows after them have empty names, which an empty
    // id would match.
    for (int row = 0; row < filledRows; ++row) {
      PoolObjectType& type = types[std::size_t(row)];
      if (u16cmp(type.name, name.c_str()) != 0) continue;
      type.longitude = parseFloat(utf8ToUtf16(lon).c_str());
      type.latitude = parseFloat(utf8ToUtf16(lat).c_str());
      // The flag records that the position came from this file; the other flag bits are kept.
      type.flags = std::int32_t(std::uint32_t(type.flags) | POOL_OWN_POSITION);
      // When several rows share a name, only the first takes the position. A later point with the
      // same id overwrites that same row.
      break;
    }
  }
}

}  // namespace

// ------------------------------------------------------------- the category readers

int readPoolCategory(PoolCategory* category, const char16_t* fileName) {
  // The result is 0 whether or not the file opens; an unreadable file leaves the category as the
  // caller passed it.
  const std::string path = resolvePath(categoryFilePath(fileName));
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  char16_t buffer[POOL_TOKEN_UNITS];
  HeaderState state = STATE_NONE;
  int lineTokens = 0;
  std::int32_t objects = 0;
  // First pass over the file: it stores the header values and only counts the objects.
  // loadPoolTypes reads the file again for the columns, using this count as its table size.
  for (;;) {
    const PoolToken token = readPoolTextToken(buffer, file, POOL_CATEGORY_TOKENS);
    if (token.result == POOL_TOKEN_LINE_END) {
      // A header keyword waits for its value only to the end of its line, whereas the #TYPE
      // section spans lines until another known keyword.
      if (state != STATE_TYPE) state = STATE_NONE;
      lineTokens = 0;
      continue;
    }
    if (token.present && token.keyword) {
      lineTokens = 0;
      state = stateOfKeyword(buffer, state);
    } else if (token.present) {
      if (state == STATE_TYPE) {
        // Only the first value of a line counts as an object, so three lines of 16 columns give 3,
        // not 48. An empty first value is not counted, and counting stops at the capacity.
        if (lineTokens == 0 && buffer[0] && objects < POOL_OBJECT_CAPACITY) ++objects;
      } else if (state != STATE_NONE) {
        storeHeaderValue(*category, state, buffer);
        // Further values on the same line are ignored, so a keyword takes one value.
        state = STATE_NONE;
      }
      ++lineTokens;
    }
    // Tested last because the final token can arrive together with the end of the file and must be
    // handled first.
    if (token.result == POOL_TOKEN_END) break;
  }
  category->objectCount = objects;
  // The pointers are overwritten without being released, so the category must not hold modules on
  // entry. scanPoolCategories ensures this by freeing every row beforehand.
  category->localesModule = nullptr;
  category->imagesModule = nullptr;
  std::fclose(file);
  return 0;
}

void scanPoolCategories() {
  // All rows are cleared, not just those in use, because readPoolCategory sets only what the file
  // contains and relies on zeroed fields for the rest.
  for (int row = 0; row < POOL_CATEGORY_CAPACITY; ++row) freeRow(row);
  poolCategoryCount = 0;
  const std::string folder = infoFolder();
  if (folder.size() + 5 >= POOL_PATH_LIMIT) return;
  for (const std::string& entry : findFiles(folder, "*.mrv")) {
    const std::u16string name = utf8ToUtf16(entry);
    if (folder.size() + entry.size() >= POOL_PATH_LIMIT) continue;
    // The limit counts UTF-16 units and includes the extension, leaving 27 characters before
    // ".mrv".
    if (name.size() >= POOL_NAME_UNITS) {
      std::fprintf(stderr, "object library: the file name %s is too long for the catalogue\n", entry.c_str());
      continue;
    }
    if (poolCategoryCount == POOL_CATEGORY_CAPACITY) {
      std::fprintf(stderr, "object library: %s left out, the catalogue holds %d categories\n", entry.c_str(),
                   POOL_CATEGORY_CAPACITY);
      // Continues instead of stopping so that each further file left out is reported too.
      continue;
    }
    PoolCategory& category = poolCategories[poolCategoryCount];
    // The result is not needed: a file that cannot be opened still takes a row, with no objects
    // and an empty name.
    readPoolCategory(&category, name.c_str());
    u16copy(category.fileName, POOL_NAME_UNITS, name.c_str());
    ++poolCategoryCount;
  }
}

// Second pass over a category file, filling the table of currentPoolCategory. It depends on the
// objectCount that the scan stored and returns 0 in every case.
int loadPoolTypes(const char16_t* fileName) {
  if (currentPoolCategory < 0 || currentPoolCategory >= poolCategoryCount) return 0;
  const PoolCategory& category = poolCategories[currentPoolCategory];
  std::vector<PoolObjectType>& types = poolObjectTypes[currentPoolCategory];
  const std::string path = resolvePath(categoryFilePath(fileName));
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  // The table gets its full size at once and old contents are dropped, so pointers from
  // poolObjectTypeAt for this row become invalid. If the file could not be opened, the old table
  // stays.
  types.assign(std::size_t(std::max(0, category.objectCount)), PoolObjectType{});
  char16_t buffer[POOL_TOKEN_UNITS];
  bool inTypes = false;
  int column = 0, row = 0;
  for (;;) {
    const PoolToken token = readPoolTextToken(buffer, file, POOL_CATEGORY_TOKENS);
    if (token.result == POOL_TOKEN_LINE_END) {
      column = 0;
      continue;
    }
    if (token.present && token.keyword) {
      column = 0;
      if (u16cmp(buffer, u"#TYPE") == 0) inTypes = true;
    } else if (token.present && inTypes && row < int(types.size())) {
      // Values beyond the sixteenth are passed over until the line ends. The row advances only on
      // the sixteenth value, so a shorter line is overwritten by the next one.
      if (column < POOL_COLUMN_COUNT) {
        PoolObjectType& type = types[std::size_t(row)];
        storeColumn(type, column, buffer);
        // Counting needs the object's name and flags to build the folder path; columns 0 and 5
        // have been stored by now. With description 1 the number from the file stands.
        if (column == 12 && category.description != 1) type.styleCount = countStyleFolders(category, type);
        if (column == POOL_COLUMN_COUNT - 1) ++row;
      }
      ++column;
    }
    if (token.result == POOL_TOKEN_END) break;
  }
  std::fclose(file);
  // Runs after the table is filled, because it looks objects up by name and replaces the longitude
  // and latitude read from columns 6 and 7.
  readPositionFile(positionFilePath(fileName), types, row);
  return 0;
}

// -------------------------------------------------------- resources and product names

void loadPoolResources() {
  for (int row = 0; row < poolCategoryCount; ++row) {
    PoolCategory& category = poolCategories[row];
    const std::string name = utf16ToUtf8(category.name);
    // Both files are named after the category's #NAME, not after its file name. An unresolved path
    // gives a null module.
    auto load = [&](const char* folder, const char* extension, PoolResourceKind kind) {
      const std::string path = resolvePath(infoFolder() + folder + name + extension);
      return path.empty() ? nullptr : loadPoolResourceModule(path, kind);
    };
    // Releasing the old modules first lets this be called again for the same rows.
    freePoolResourceModule(category.localesModule);
    freePoolResourceModule(category.imagesModule);
    category.localesModule = load("locales/", POOL_TEXTS_EXTENSION, POOL_TEXT_RESOURCES);
    category.imagesModule = load("images/", POOL_THUMBS_EXTENSION, POOL_THUMB_RESOURCES);
  }
}

void buildPoolProductChoices() {
  // length is the position of the next unit to write, and the terminator is set there again after
  // each row.
  std::size_t length = 0;
  poolProductChoices[0] = 0;
  for (int row = 0; row < poolCategoryCount; ++row) {
    // The separator depends on the row and not on the text, so an empty name still makes an entry
    // and entry n stays row n.
    if (row > 0) poolProductChoices[length++] = u'|';
    // A "|" inside a name would split it into two entries.
    const char16_t* name = poolProductName(row);
    for (std::size_t i = 0; name[i] && i < std::size_t(CHOICE_ENTRY_MAX); ++i)
      poolProductChoices[length++] = name[i] == u'|' ? u'\u00A6' : name[i];
    poolProductChoices[length] = 0;
  }
}

// ------------------------------------------------------------------------ start-up

void loadObjectLibrary(const std::string& dataRoot) {
  poolDataRoot = dataRoot;
  // An empty root stays empty, which makes the library paths relative to the working directory
  // instead of the file system's root.
  if (!poolDataRoot.empty() && poolDataRoot.back() != '/') poolDataRoot += '/';
  scanPoolCategories();
  loadPoolResources();
  buildPoolProductChoices();
  for (int row = 0; row < poolCategoryCount; ++row) {
    currentPoolCategory = row;
    loadPoolTypes(poolCategories[row].fileName);
  }
  // Set even for an empty catalogue; loadPoolTypes checks the row against the count before using
  // it.
  currentPoolCategory = 0;
}

// The data root is kept; only the tables, modules and product choices are emptied. Records and
// texts handed out earlier must not be used afterwards.
void unloadObjectLibrary() {
  for (int row = 0; row < POOL_CATEGORY_CAPACITY; ++row) freeRow(row);
  poolCategoryCount = 0;
  currentPoolCategory = 0;
  poolProductChoices[0] = 0;
}

// ---------------------------------------------------------------- reading the catalogue

const PoolCategory* poolCategoryAt(int row) {
  return row >= 0 && row < poolCategoryCount ? &poolCategories[row] : nullptr;
}

const PoolObjectType* poolObjectTypeAt(int row, int objectIndex) {
  if (!poolCategoryAt(row) || objectIndex < 0) return nullptr;
  // The limit is the table's real size and not objectCount, because the table is empty when
  // loadPoolTypes could not open the file.
  const std::vector<PoolObjectType>& types = poolObjectTypes[row];
  return std::size_t(objectIndex) < types.size() ? &types[std::size_t(objectIndex)] : nullptr;
}

const char16_t* poolText(int row, std::int32_t id) {
  const PoolCategory* category = poolCategoryAt(row);
  const void* text = category ? DLLApplyEffect(category->localesModule, id) : nullptr;
  // The result is never null, so poolProductName can look at its first character without a check.
  return text ? static_cast<const char16_t*>(text) : u"";
}

const char16_t* poolProductName(int row) {
  const PoolCategory* category = poolCategoryAt(row);
  if (!category) return u"";
  const char16_t* text = poolText(row, category->productNameId);
  return *text ? text : category->name;
}

const std::uint8_t* poolThumbnail(int row, const PoolObjectType& type) {
  const PoolCategory* category = poolCategoryAt(row);
  // Compared by subtraction so that an addition which would overflow the 32-bit id is never
  // carried out.
  if (!category || type.thumbnailId > INT32_MAX - POOL_THUMB_ID_OFFSET) return nullptr;
  return static_cast<const std::uint8_t*>(
      DLLApplyEffect(category->imagesModule, type.thumbnailId + POOL_THUMB_ID_OFFSET));
}

int findPoolCategoryByPath(const char16_t* folder) {
  // Reads at most 32 units, so the folder field need not be terminated. The comparison is exact,
  // and the first matching row wins.
  const std::u16string wanted(folder, u16nlen(folder, POOL_NAME_UNITS));
  for (int row = 0; row < poolCategoryCount; ++row)
    if (wanted == poolCategories[row].path) return row;
  return -1;
}

void fillPoolObjectRef(PoolObjectRef& ref, int row, int objectIndex) {
  const PoolCategory* category = poolCategoryAt(row);
  const PoolObjectType* type = poolObjectTypeAt(row, objectIndex);
  // An invalid row or object leaves the reference untouched, so the caller cannot tell from the
  // call itself whether it was filled.
  if (!category || !type) return;
  u16copy(ref.categoryFolder, POOL_NAME_UNITS, category->path);
  u16copy(ref.objectName, POOL_NAME_UNITS, type->name);
  ref.flags = std::uint32_t(type->flags);
  ref.longitude = type->longitude;
  ref.latitude = type->latitude;
  std::copy(std::begin(type->values), std::end(type->values), ref.values);
  ref.value6 = type->value6;
  ref.value7 = type->value7;
  // The display name is shown only: a longer text is cut to the field.
  u16copy(ref.displayName, POOL_NAME_UNITS, poolText(row, type->nameId));
}

// Object bus_01 in folder cars with index 0 gives 3dpool/objects/cars/bus_01/style1/, or
// 3dpool/objects/cars/busstyle1/ when its styles are shared.
std::string poolStyleFolder(const char16_t* categoryFolder, const char16_t* objectName, std::uint32_t flags,
                            int styleIndex) {
  const std::u16string folder(categoryFolder, u16nlen(categoryFolder, POOL_NAME_UNITS));
  std::u16string object(objectName, u16nlen(objectName, POOL_NAME_UNITS));
  const std::string style = "style" + std::to_string(styleIndex + 1) + "/";
  const std::string base = poolDataRoot + "3dpool/objects/" + utf16ToUtf8(folder) + "/";
  if (!(flags & POOL_SHARED_STYLES)) return base + utf16ToUtf8(object) + "/" + style;
  // Shared styles lie beside the object folders, named by the object's name
  // without its last three characters; the stem never reaches into the
  // category's folder name.
  object.resize(object.size() > 3 ? object.size() - 3 : 0);
  // No slash separates stem and style here. A name of three characters or fewer leaves an empty
  // stem, so the folder is simply style1/ and so on inside the category folder.
  return base + utf16ToUtf8(object) + style;
}
