#pragma once
// The globe's image layers made from the map selection of the project: one
// base layer, up to three additional layers and the mask overlay (the
// boundaries, city names and city lights and the water mask of the sun
// reflection). Each layer's tile folder gets a fresh "tms.xml" descriptor
// before the layer reads it. Main thread only, between frames.
#include <osg/ref_ptr>

#include <string>

#include "engine/project_records.h"
#include "globe/color_filter.h"
#include "globe/image_layer.h"
#include "globe/map.h"

namespace MRV {

// What the map layers drive in the view. The scene manager provides it;
// tests record the calls.
class MapLayerHost {
 public:
  virtual globe::Map* getMap() = 0;
  // The graphics-card class the view was attached with (2 shifts the grid).
  virtual int getRendererClass() const = 0;
  // Texture slots of the mask overlay's three parts; 16 means no layer.
  virtual void setBoundariesLayer(int slot) = 0;
  virtual void setCityNamesLayer(int slot) = 0;
  virtual void setCityLightsLayer(int slot) = 0;
  // The "WaterShininess" and "WaterSpecular" uniforms of the terrain.
  virtual void setWaterHighlight(float shininess, float specular) = 0;
  virtual void setNormalMapLayer(globe::ImageLayer* layer) = 0;
  virtual void setCitiesBoundariesLightsLayer(globe::ImageLayer* layer) = 0;
  virtual void clearPostDrawCallbacks() = 0;

 protected:
  ~MapLayerHost() = default;
};

constexpr int kNoLayerSlot = 16;
constexpr int kExtraMapLayerCount = 3;
constexpr int kMapFolderUnits = 256;
constexpr int kMaxTileLevel = 19;
// The mask overlay's entry in the project's map layers, and its map.
constexpr int kMaskOverlayEntry = 4;
extern const char16_t* const MASK_OVERLAY_MAP_NAME;  // "CBLM"

extern osg::ref_ptr<globe::ImageLayer> baseMapLayer;
extern osg::ref_ptr<globe::ImageLayer> extraMapLayers[kExtraMapLayerCount];
extern osg::ref_ptr<globe::ImageLayer> maskOverlayLayer;
extern osg::ref_ptr<globe::RGBColorFilter> singleColorClearFilter;
extern osg::ref_ptr<globe::RGBColorFilter> singleColorTintFilter;
// Result of findMapFolder: the folder holding the map's folder, ending in '/'.
extern char16_t mapFolderBuffer[kMapFolderUnits];
// Result of scanTileLevels; -1 when no level folder exists.
extern int tileLevelMin;
extern int tileLevelMax;
// The current layer's descriptor path and tile extension.
extern std::string tileMapPath;
extern std::string tileFormat;

// Builds and adds the layers selected in the project, first taking out the
// ones an earlier build made. Writes the overlay layer numbers and, when it
// makes a mask overlay, entry 4 of the map layers into the project. Missing
// maps are skipped. 0, or -1 when a descriptor could not be written (the
// layers are built all the same and read the old descriptor, if any).
int buildMapLayers(ProjectHeader& project, const Preferences& preferences, MapLayerHost& host);
// Takes every layer of the last build out of the map.
void removeMapLayers(MapLayerHost& host);

// The folder that holds the installed map `mapName`, from the MapDir value of
// its key under the program's "Kartorium" key. 0 with the folder in
// mapFolderBuffer; -1 when the key or value is missing, the value does not
// name a folder inside another, or the name is not a plain folder name.
int findMapFolder(const char16_t* mapName);
// The lowest and highest level folder "0" to "19" in the tile folder that
// tileMapPath names while a layer is being made, into tileLevelMin and
// tileLevelMax.
void scanTileLevels();
// Writes the descriptor for the scanned levels to tileMapPath through a
// temporary file. 0, or -1 when it could not be written (the old file stays).
int writeTileMapXml(int tileSize, bool gridShifted);

}  // namespace MRV
