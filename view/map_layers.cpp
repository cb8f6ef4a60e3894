#include "view/map_layers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "globe/tms_source.h"
#include "platform/atomic_file.h"
#include "platform/map_dir.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "view/tile_map_xml.h"

namespace MRV {

const char16_t* const MASK_OVERLAY_MAP_NAME = u"CBLM";

osg::ref_ptr<globe::ImageLayer> baseMapLayer;
osg::ref_ptr<globe::ImageLayer> extraMapLayers[kExtraMapLayerCount];
osg::ref_ptr<globe::ImageLayer> maskOverlayLayer;
osg::ref_ptr<globe::RGBColorFilter> singleColorClearFilter;
osg::ref_ptr<globe::RGBColorFilter> singleColorTintFilter;
char16_t mapFolderBuffer[kMapFolderUnits];
int tileLevelMin = -1;
int tileLevelMax = -1;
std::string tileMapPath;
std::string tileFormat;

namespace {
// The descriptor of the last writeTileMapXml when its file could not be
// written: the layer is built from it instead.
std::string unwrittenTileMapText;
}  // namespace

namespace {

constexpr int kMapNameUnits = 32;
constexpr int kFormatUnits = 8;
constexpr int kCachePathUnits = 260;
constexpr int kBaseTileSize = 512;

// A fixed text field of a stored record as UTF-8, read up to its end even
// when the terminator is missing.
std::string fieldText(const char16_t* field, std::size_t units) {
  return utf16ToUtf8(std::u16string_view(field, u16nlen(field, units)));
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Sets the layer's tile folder, scans it and writes its descriptor.
int prepareTileFolder(const std::string& folder, const std::string& format, int tileSize, bool shifted) {
  tileMapPath = folder;
  scanTileLevels();
  tileMapPath = joinPath(folder, "tms.xml");
  tileFormat = format;
  return writeTileMapXml(tileSize, shifted);
}

globe::TmsOptions tmsOptions(bool northFirst, int tileSize) {
  globe::TmsOptions options;
  options.url = tileMapPath;
  options.descriptorText = unwrittenTileMapText;
  if (northFirst) options.tmsType = "google";
  options.format = tileFormat;
  options.tileSize = tileSize;
  return options;
}

void setEntryName(char16_t* field, std::size_t units, const char16_t* text) {
  std::memset(field, 0, units * sizeof(char16_t));
  u16copy(field, units, text);
}

// Entry 4 as every build that makes a mask overlay leaves it.
void writeMaskOverlayEntry(MapLayerEntry& entry) {
  entry.kind = 3;
  setEntryName(entry.name, kMapNameUnits, MASK_OVERLAY_MAP_NAME);
  setEntryName(entry.format, kFormatUnits, u"PNG");
  entry.width = 65536.0;
  entry.height = 32768.0;
  entry.minLevel = 0;
  entry.maxLevel = 6;
  entry.tileSize = kBaseTileSize;
  entry.mode = 1;
}

void setWaterHighlight(const ProjectHeader& project, MapLayerHost& host) {
  if (project.mapMode != 0) {
    host.setWaterHighlight(100.0f, 0.0f);
    return;
  }
  switch (project.sunReflection) {
    case 0: host.setWaterHighlight(100.0f, 0.0f); break;
    case 1: host.setWaterHighlight(100.0f, 1.0f); break;
    case 2: host.setWaterHighlight(50.0f, 1.0f); break;
    default: break;  // an unknown value leaves the highlight as it is
  }
}

}  // namespace

int findMapFolder(const char16_t* mapName) {
  mapFolderBuffer[0] = 0;
  std::string folder;
  if (readMapDir(mapName, folder) != 0) return -1;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  const std::size_t cut = folder.rfind('/');
  if (cut == std::string::npos) return -1;  // names no folder inside another
  folder.resize(cut + 1);
  if (utf8ToUtf16Buffer(folder.c_str(), mapFolderBuffer, kMapFolderUnits) != 0) {
    mapFolderBuffer[0] = 0;
    return -1;
  }
  return 0;
}

void scanTileLevels() {
  tileLevelMin = -1;
  tileLevelMax = -1;
  for (int level = 0; level <= kMaxTileLevel; ++level) {
    if (!folderExists(joinPath(tileMapPath, std::to_string(level)))) continue;
    if (tileLevelMin < 0) tileLevelMin = level;
    tileLevelMax = level;
  }
}

int writeTileMapXml(int tileSize, bool gridShifted) {
  const std::string text = tileMapXmlText(tileSize, tileFormat, tileLevelMin, tileLevelMax, gridShifted);
  unwrittenTileMapText.clear();
  // A descriptor that already says the same is left alone: the staged map of
  // an install may be read by several programs at once and never changes.
  // The tile extension's case says nothing (tile paths lower-case it), so a
  // project naming the format "JPG" and one naming it "jpg" share one file.
  std::string present;
  if (readWholeFile(tileMapPath, present) == 0 && sameIgnoringCase(present, text)) return 0;
  if (writeFileAtomically(tileMapPath, text.data(), text.size()) != 0) {
    unwrittenTileMapText = text;
    std::fprintf(stderr, "map layers: cannot write %s\n", tileMapPath.c_str());
    return -1;
  }
  return 0;
}

void removeMapLayers(MapLayerHost& host) {
  host.setNormalMapLayer(nullptr);
  host.setCitiesBoundariesLightsLayer(nullptr);
  globe::Map* map = host.getMap();
  auto removeLayer = [map](osg::ref_ptr<globe::ImageLayer>& layer) {
    if (!layer) return;
    if (map) map->removeImageLayer(layer.get());
    layer = nullptr;
  };
  removeLayer(baseMapLayer);
  for (auto& layer : extraMapLayers) removeLayer(layer);
  removeLayer(maskOverlayLayer);
  singleColorClearFilter = nullptr;
  singleColorTintFilter = nullptr;
  host.clearPostDrawCallbacks();
}

int buildMapLayers(ProjectHeader& project, const Preferences& preferences, MapLayerHost& host) {
  // A second build replaces the first one's layers instead of piling up.
  removeMapLayers(host);
  globe::Map* map = host.getMap();
  const bool shifted = tileGridShifted(preferences.graphicsMode, host.getRendererClass());
  int result = 0;

  host.setBoundariesLayer(kNoLayerSlot);
  host.setCityNamesLayer(kNoLayerSlot);
  host.setCityLightsLayer(kNoLayerSlot);
  setWaterHighlight(project, host);

  std::int16_t* overlayNumbers = project.overlayVisibility[0];
  for (int k = 0; k < kExtraMapLayerCount; ++k) overlayNumbers[k] = -1;
  int layerCount = 0;

  const MapLayerEntry& base = project.mapLayers[0];
  if (base.name[0] != 0 && findMapFolder(std::u16string(base.name, u16nlen(base.name, kMapNameUnits)).c_str()) == 0) {
    const std::string name = fieldText(base.name, kMapNameUnits);
    const std::string folder = utf16ToUtf8(mapFolderBuffer) + name;
    if (prepareTileFolder(folder, fieldText(base.format, kFormatUnits), kBaseTileSize, shifted) != 0) result = -1;
    baseMapLayer = new globe::ImageLayer(name, tmsOptions(base.mode == 1, kBaseTileSize));
    if (project.mapMode == 1) {
      // Clear to black, then add the map colour: the layer shows it everywhere.
      const std::uint32_t colour = project.mapBackgroundColor;  // bytes blue, green, red
      singleColorClearFilter = new globe::RGBColorFilter(osg::Vec3f(-1.0f, -1.0f, -1.0f));
      singleColorTintFilter = new globe::RGBColorFilter(osg::Vec3f(float((colour >> 16) & 0xff) / 255.0f,
                                                                   float((colour >> 8) & 0xff) / 255.0f,
                                                                   float(colour & 0xff) / 255.0f));
      baseMapLayer->addColorFilter(singleColorClearFilter.get());
      baseMapLayer->addColorFilter(singleColorTintFilter.get());
    }
    if (map) map->addImageLayer(baseMapLayer.get());
    layerCount = 1;
  }

  int added = 0;
  for (int entryIndex = 1; entryIndex <= kExtraMapLayerCount; ++entryIndex) {
    const MapLayerEntry& entry = project.mapLayers[entryIndex];
    if (entry.name[0] == 0) continue;
    const std::string name = fieldText(entry.name, kMapNameUnits);
    if (!isPlainName(name)) continue;
    const std::string folder = nativePath(fieldText(entry.cachePath, kCachePathUnits)) + name;
    if (prepareTileFolder(folder, fieldText(entry.format, kFormatUnits), entry.tileSize, shifted) != 0) result = -1;
    osg::ref_ptr<globe::ImageLayer> layer = new globe::ImageLayer(name, tmsOptions(entry.mode == 1, entry.tileSize));
    extraMapLayers[entryIndex - 1] = layer;
    if (map) map->addImageLayer(layer.get());
    overlayNumbers[added++] = std::int16_t(layerCount++);
  }

  const bool anyOverlay = project.boundariesShown != 0 || project.cityNamesShown != 0 || project.cityLightsShown != 0;
  if (project.mapMode == 0 && (project.sunReflection != 0 || anyOverlay)) {
    if (project.boundariesShown != 0) host.setBoundariesLayer(layerCount);
    if (project.cityNamesShown != 0) host.setCityNamesLayer(layerCount);
    if (project.cityLightsShown != 0) host.setCityLightsLayer(layerCount);
    writeMaskOverlayEntry(project.mapLayers[kMaskOverlayEntry]);
    if (findMapFolder(MASK_OVERLAY_MAP_NAME) == 0) {
      const std::string name = utf16ToUtf8(MASK_OVERLAY_MAP_NAME);
      if (prepareTileFolder(utf16ToUtf8(mapFolderBuffer) + name, "PNG", kBaseTileSize, shifted) != 0) result = -1;
      globe::ImageLayerOptions options;
      options.name = name;
      options.driver = tmsOptions(true, kBaseTileSize);
      // Sampled by the terrain's mask functions, not blended as imagery.
      options.shared = true;
      options.visible = false;
      maskOverlayLayer = new globe::ImageLayer(options);
      if (map) map->addImageLayer(maskOverlayLayer.get());
      host.setCitiesBoundariesLightsLayer(maskOverlayLayer.get());
    }
  }
  return result;
}

}  // namespace MRV
