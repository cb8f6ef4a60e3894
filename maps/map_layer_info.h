#pragma once
// One installed map layer as its package description (<name>.mvm) gives it,
// and the four process-wide tables the map store keeps of them.
//
// The first 1,160 bytes of a record are the project's map layer entry: the
// map dialogs copy them unchanged into the project header, so they are a
// stored format byte for byte. The rest says to which map mode the layer
// belongs and, for a map of the simple mode, where it lies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/project_records.h"

struct MapLayerInfo {
  MapLayerEntry entry;         // 0: kind written 0; further = Filename, the source image of an own map
  std::int32_t simple;         // 1160: 1 simple map mode, 0 advanced
  std::int32_t reserved1164;
  double mapMinLon;            // 1168: the map's edges in degrees
  double mapMaxLon;
  double mapMinLat;
  double mapMaxLat;
};
static_assert(sizeof(MapLayerInfo) == 1200);
static_assert(offsetof(MapLayerInfo, entry) == 0);
static_assert(offsetof(MapLayerInfo, entry.kind) == 0);
static_assert(offsetof(MapLayerInfo, entry.name) == 4);
static_assert(offsetof(MapLayerInfo, entry.format) == 68);
static_assert(offsetof(MapLayerInfo, entry.further) == 84);
static_assert(offsetof(MapLayerInfo, entry.cachePath) == 604);
static_assert(offsetof(MapLayerInfo, entry.width) == 1128);
static_assert(offsetof(MapLayerInfo, entry.height) == 1136);
static_assert(offsetof(MapLayerInfo, entry.minLevel) == 1144);
static_assert(offsetof(MapLayerInfo, entry.maxLevel) == 1148);
static_assert(offsetof(MapLayerInfo, entry.tileSize) == 1152);
static_assert(offsetof(MapLayerInfo, entry.mode) == 1156);
static_assert(offsetof(MapLayerInfo, simple) == 1160);
static_assert(offsetof(MapLayerInfo, reserved1164) == 1164);
static_assert(offsetof(MapLayerInfo, mapMinLon) == 1168);
static_assert(offsetof(MapLayerInfo, mapMaxLon) == 1176);
static_assert(offsetof(MapLayerInfo, mapMinLat) == 1184);
static_assert(offsetof(MapLayerInfo, mapMaxLat) == 1192);

// Field widths of the record's texts, terminator included.
enum MapLayerTextUnits {
  MAP_NAME_UNITS = 32,
  MAP_FORMAT_UNITS = 8,
  MAP_PATH_UNITS = 260,
};

// The four tables, one for each section a description can name.
enum MapLayerSection {
  SECTION_BASE = 0,         // "BaseLayer": the globe's ground texture
  SECTION_IMAGE = 1,        // "ImageLayer": additional maps, own maps among them
  SECTION_HEIGHTFIELD = 2,  // "HeightfieldLayer" (the globe shows no elevation)
  SECTION_EXTRA = 3,        // "ExtraLayer"
  MAP_SECTION_COUNT
};

enum MapLayerCapacity {
  BASE_LAYER_CAPACITY = 50,
  IMAGE_LAYER_CAPACITY = 1000,
  HEIGHTFIELD_LAYER_CAPACITY = 10,
  EXTRA_LAYER_CAPACITY = 20,
};

// Records 0 .. count - 1 are valid, in the order their descriptions were
// read. Only loadMapPackages writes them.
extern MapLayerInfo baseLayers[BASE_LAYER_CAPACITY];
extern MapLayerInfo imageLayers[IMAGE_LAYER_CAPACITY];
extern MapLayerInfo heightfieldLayers[HEIGHTFIELD_LAYER_CAPACITY];
extern MapLayerInfo extraLayers[EXTRA_LAYER_CAPACITY];
extern int baseLayerCount;
extern int imageLayerCount;
extern int heightfieldLayerCount;
extern int extraLayerCount;

// One table as the reader addresses it: its records, the description file
// each record came from, its count and capacity.
struct MapLayerTable {
  const char16_t* section;  // the section line that selects it
  MapLayerInfo* records;
  std::string* sourceFiles;
  int* count;
  int capacity;
};
extern const MapLayerTable mapLayerTables[MAP_SECTION_COUNT];

// The description file an image layer was read from ("" when it was read
// from an open file without a name).
const std::string& imageLayerSource(int index);
