/*
 * Holds the storage of the four layer tables and ties each one's records, source files, count and
 * capacity into one row a reader can fill.
 */
#include "maps/map_layer_info.h"

MapLayerInfo baseLayers[BASE_LAYER_CAPACITY];
MapLayerInfo imageLayers[IMAGE_LAYER_CAPACITY];
MapLayerInfo heightfieldLayers[HEIGHTFIELD_LAYER_CAPACITY];
MapLayerInfo extraLayers[EXTRA_LAYER_CAPACITY];
int baseLayerCount = 0;
int imageLayerCount = 0;
int heightfieldLayerCount = 0;
int extraLayerCount = 0;

namespace {

std::string baseLayerFiles[BASE_LAYER_CAPACITY];
std::string imageLayerFiles[IMAGE_LAYER_CAPACITY];
std::string heightfieldLayerFiles[HEIGHTFIELD_LAYER_CAPACITY];
std::string extraLayerFiles[EXTRA_LAYER_CAPACITY];

}  // namespace

// Rows follow the order of MapLayerSection, so a section value can serve as index; the count
// pointers reach the live counters.
const MapLayerTable mapLayerTables[MAP_SECTION_COUNT] = {
    {u"BaseLayer", baseLayers, baseLayerFiles, &baseLayerCount, BASE_LAYER_CAPACITY},  // SECTION_BASE
    {u"ImageLayer", imageLayers, imageLayerFiles, &imageLayerCount, IMAGE_LAYER_CAPACITY},  // SECTION_IMAGE
    {u"HeightfieldLayer", heightfieldLayers, heightfieldLayerFiles, &heightfieldLayerCount,
     HEIGHTFIELD_LAYER_CAPACITY},                                                      // SECTION_HEIGHTFIELD
    {u"ExtraLayer", extraLayers, extraLayerFiles, &extraLayerCount, EXTRA_LAYER_CAPACITY},  // SECTION_EXTRA
};

// An index outside 0 .. imageLayerCount - 1 yields the static empty string, so the reference stays
// valid.
const std::string& imageLayerSource(int index) {
  static const std::string none;
  return index >= 0 && index < imageLayerCount ? imageLayerFiles[index] : none;
}

