#pragma once
// The sample object library: three categories with their objects, type
// groups, styles, texts in four languages and thumbnails, written below a
// data root's 3dpool folder in the library's stored forms.
#include <string>
#include <vector>

#include "tools/pool_library/sample_models.h"

namespace poolsample {

// German, English, French, Italian.
struct Names {
  const char* german;
  const char* english;
  const char* french;
  const char* italian;
};

struct SampleStyle {
  Names names;
  TextureImage (*texture)();  // none: the style has no texture
};

struct SampleObject {
  const char* name;
  int group;
  unsigned flags;
  float longitude, latitude;  // the catalogue's default place
  Names names;
  Mesh (*model)();
  const char* textureFile;  // the styles' texture, or none
  std::vector<SampleStyle> styles;
  bool ownPosition;  // listed in the position file at (gpsLongitude, gpsLatitude)
  double gpsLongitude, gpsLatitude;
};

struct SampleCategory {
  const char* fileName;  // below 3dpool/info
  const char* name;      // #NAME: the resource files' base name
  int description;
  const char* path;      // #PATH: the folder below 3dpool/objects
  int productNumber;
  Names product;
  std::vector<Names> groups;
  std::vector<SampleObject> objects;
};

// Text ids of a category's text file.
constexpr int PRODUCT_NAME_ID = 1000;
constexpr int OBJECT_NAME_ID = 100;   // + object index
constexpr int STYLE_NAME_ID = 500;    // + 10 x object index + style
constexpr int THUMBNAIL_ID = 1;       // + object index

// By file name, the order of the catalogue's rows.
const std::vector<SampleCategory>& sampleCategories();

// Writes the whole library below dataRoot (ending in a slash); 0 or -1.
int writeSampleLibrary(const std::string& dataRoot);

}  // namespace poolsample
