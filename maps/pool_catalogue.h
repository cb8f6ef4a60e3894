#pragma once
// The 3-D object library's catalogue: the categories (products) found below
// the data root's 3dpool/info folder, each with its objects, type groups,
// styles and resource files. Built once at start-up (loadObjectLibrary) and
// read by the selection dialog, the loader and the free-object commands.
//
//   3dpool/info/{category}.mrv                category file (scrambled text)
//   3dpool/info/{category}gps.xml             optional position file
//   3dpool/info/locales/{NAME}.texts          the category's texts
//   3dpool/info/images/{NAME}.thumbs          the category's thumbnails
//   3dpool/objects/{PATH}/{object}/{object}.clw          the model
//   3dpool/objects/{PATH}/{object}/style{n}/             style n (textures, info.txt)
//   3dpool/objects/{PATH}/{stem}style{n}/                shared style n (flag 0x80000)
//   3dpool/objects/{PATH}/{object}/style0/color.bin      paint colour of a colourable object
//
// The readers report nothing: a missing or unreadable file leaves its part
// empty and the program goes on.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/pool_object_ref.h"

struct PoolResourceModule;

constexpr int POOL_CATEGORY_CAPACITY = 50;
constexpr int POOL_OBJECT_CAPACITY = 4000;
constexpr int POOL_TOKEN_UNITS = 512;  // 511 and the terminator
constexpr int POOL_NAME_UNITS = 32;    // 31 and the terminator
constexpr int POOL_COLUMN_COUNT = 16;
// Style folders are counted up to this many (what a choice shows).
constexpr int POOL_STYLE_LIMIT = 256;
// The joined product names: every name (cut to a choice entry's length) and
// its "|".
constexpr int POOL_PRODUCT_CHOICES_UNITS = POOL_CATEGORY_CAPACITY * 248 + 1;

// Object flags.
enum PoolObjectFlag : std::uint32_t {
  POOL_COLOURABLE = 0x1 | 0x2,
  POOL_BACK_FACES = 0x4,
  POOL_FIXED_SIDE = 0x10,
  POOL_PARTICLES = 0x4000,
  POOL_PARTICLES_ON = 0x8000,
  POOL_OWN_POSITION = 0x20000,
  POOL_IMPORT_ALL = 0x40000,
  POOL_SHARED_STYLES = 0x80000,
};

struct PoolCategory {
  std::int16_t description;  // 1: style counts and names from the catalogue
  char16_t fileName[POOL_NAME_UNITS];
  char16_t path[POOL_NAME_UNITS];  // folder below 3dpool/objects
  char16_t name[POOL_NAME_UNITS];  // base name of both resource files
  std::int32_t objectCount;        // object lines after #TYPE, at most 4,000
  std::int32_t productNameId;
  PoolResourceModule* localesModule;
  PoolResourceModule* imagesModule;
  std::int32_t productNumber;
  std::int32_t typeGroupCount;  // never negative
};

struct PoolObjectType {
  std::int32_t group;  // column 1
  char16_t name[POOL_NAME_UNITS];  // column 0
  std::int32_t nameId;       // column 3
  std::int32_t thumbnailId;  // column 2
  std::int32_t styleNameId;  // column 4
  std::int32_t flags;        // column 5
  float longitude;           // column 6
  float latitude;            // column 7
  float values[4];           // columns 8-11
  std::int32_t styleCount;   // column 12, or the style folders counted
  float value5;              // column 13
  float value6, value7;      // columns 14, 15
};

extern PoolCategory poolCategories[POOL_CATEGORY_CAPACITY];
extern int poolCategoryCount;
// The row the type reader and the selection dialog work on.
extern int currentPoolCategory;
extern char16_t poolProductChoices[POOL_PRODUCT_CHOICES_UNITS];
// The data root the library lies below; ends in a slash.
extern std::string poolDataRoot;

// The start-up sequence: scanPoolCategories, loadPoolResources, the product
// names, loadPoolTypes for every row with currentPoolCategory set to it,
// then currentPoolCategory = 0. A slash is added to dataRoot when it has
// none.
void loadObjectLibrary(const std::string& dataRoot);
// Frees every type table and resource module; the catalogue is empty.
void unloadObjectLibrary();

void scanPoolCategories();
int readPoolCategory(PoolCategory* category, const char16_t* fileName);
void loadPoolResources();
// The product names of every row joined by "|" into poolProductChoices.
void buildPoolProductChoices();
int loadPoolTypes(const char16_t* fileName);

// Tokens of a category file and of a style description file: 1 keyword,
// 0 value, 2 line end, -1 end of file (the token read with it still
// counts). The buffer holds POOL_TOKEN_UNITS; longer tokens are cut.
int readPoolToken(char16_t* buffer, std::FILE* file);
int readStyleToken(char16_t* buffer, std::FILE* file);
// The style name of an open style description file in the interface
// language (German, French, else English; English where it is empty).
// Owned by the catalogue until the next call.
const char16_t* readStyleName(std::FILE* file);

// ---- reading the catalogue (every index checked; none outside the tables)
// The row's object table (objectCount rows), or none.
const PoolCategory* poolCategoryAt(int row);
const PoolObjectType* poolObjectTypeAt(int row, int objectIndex);
// A text of the row's text file, or the empty text.
const char16_t* poolText(int row, std::int32_t id);
// The product name of a row: its text, or its #NAME when it has none.
const char16_t* poolProductName(int row);
// The thumbnail of a type, or none.
const std::uint8_t* poolThumbnail(int row, const PoolObjectType& type);
// The row whose path equals the folder (read to 32 units); -1 when none.
int findPoolCategoryByPath(const char16_t* folder);

// Fills a reference from the catalogue: category folder, object name, flags,
// the placement values of columns 6-11, 14 and 15, and the display name
// (the text of nameId). Group, object and style indexes are the caller's.
void fillPoolObjectRef(PoolObjectRef& ref, int row, int objectIndex);

// The folder of style `styleIndex` (0-based) of an object: its own
// style{n}/, or with shared styles {stem}style{n}/ beside it; ends in a
// slash. Below poolDataRoot.
std::string poolStyleFolder(const char16_t* categoryFolder, const char16_t* objectName,
                            std::uint32_t flags, int styleIndex);
