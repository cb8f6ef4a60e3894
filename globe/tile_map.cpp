/*
 * Turns a tile map descriptor into a TileMap. readTileMap() loads the file and hands its text to
 * parseTileMap(), which checks the root, spatial reference, bounds, tile format and tilesets in
 * turn and stops at the first problem with -1 and a message. Values collect in a local map that is
 * moved to `out` only at the end, so a failed parse leaves the caller's map as it was.
 */
#include "globe/tile_map.h"

#include <strings.h>
#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "globe/tile_key.h"
#include "platform/atomic_file.h"
#include "platform/xml_load.h"

namespace globe {

namespace {

// Descriptors may put an element's text on a line of its own, so the line breaks and indentation
// around it have to go. Null or blank text gives an empty string.
std::string trimmed(const char* text) {
  if (!text) return "";
  std::string s(text);
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

bool parseInt(const char* text, int& out) {
  if (!text || !*text) return false;
  // strtol sets errno on overflow but does not clear it, so an old value would look like a
  // failure.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // A character left at `end` refuses text such as "256px". The range limit makes the cast to int
  // lossless, and `out` is untouched on failure.
  if (errno || *end || v < -1000000 || v > 1000000) return false;
  out = int(v);
  return true;
}

bool parseDouble(const char* text, double& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // strtod accepts "nan" and "inf" as numbers, so they need a test of their own.
  if (errno || *end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Optional numeric attribute: absent leaves the value, malformed fails.
bool optionalDouble(const TiXmlElement* e, const char* name, double& out) {
  // A missing element counts as one with all its attributes absent, so the caller's default stays.
  if (!e) return true;
  const char* text = e->Attribute(name);
  return !text || parseDouble(text, out);
}

}  // namespace

int parseTileMap(const std::string& text, TileMap& out, std::string& error) {
  if (text.size() > kMaxTileMapBytes) {
    error = "tile map descriptor is too large";
    return -1;
  }
  TiXmlDocument doc;
  if (loadXmlText(text, doc, error) != 0) {
    error = "tile map descriptor: " + error;
    return -1;
  }
  const TiXmlElement* root = doc.RootElement();
  if (!root || root->ValueStr() != "tilemap") {
    error = "tile map descriptor has no <tilemap> element";
    return -1;
  }
  TileMap map;
  if (const TiXmlElement* srs = root->FirstChildElement("srs")) map.srs = trimmed(srs->GetText());
  // A missing or empty srs is accepted, and letter case does not matter, so "EPSG:4326" passes
  // too.
  if (!map.srs.empty() && strcasecmp(map.srs.c_str(), "epsg:4326") != 0) {
    error = "tile map uses spatial reference \"" + map.srs + "\"; only epsg:4326 is drawn";
    return -1;
  }
  const TiXmlElement* box = root->FirstChildElement("boundingbox");
  const TiXmlElement* origin = root->FirstChildElement("origin");
  if (!optionalDouble(box, "minx", map.minX) || !optionalDouble(box, "miny", map.minY) ||
      !optionalDouble(box, "maxx", map.maxX) || !optionalDouble(box, "maxy", map.maxY) ||
      !optionalDouble(origin, "x", map.originX) || !optionalDouble(origin, "y", map.originY)) {
    error = "tile map bounds or origin are not numbers";
    return -1;
  }
  const TiXmlElement* format = root->FirstChildElement("tileformat");
  if (!format || !format->Attribute("extension") ||
      !parseInt(format->Attribute("width"), map.tileWidth) ||
      !parseInt(format->Attribute("height"), map.tileHeight)) {
    error = "tile map has no complete <tileformat> (extension, width, height)";
    return -1;
  }
  map.extension = format->Attribute("extension");
  // A bare "png" passes; ".png", "a/b", an empty name and anything over 8 characters are refused.
  // The case is kept as written.
  if (map.extension.empty() || map.extension.find_first_of("/\\.") != std::string::npos ||
      map.extension.size() > 8) {
    error = "tile map names an unusable tile extension \"" + map.extension + "\"";
    return -1;
  }
  if (map.tileWidth < 1 || map.tileHeight < 1 || map.tileWidth > kMaxTilePixels ||
      map.tileHeight > kMaxTilePixels) {
    error = "tile map tile size is out of range";
    return -1;
  }
  const TiXmlElement* sets = root->FirstChildElement("tilesets");
  // Without a tilesets element the map is still accepted, with no tilesets and its default level
  // range.
  if (sets) {
    if (const char* profile = sets->Attribute("profile")) map.profile = profile;
    if (!map.profile.empty() && map.profile != "global-geodetic") {
      error = "tile map profile \"" + map.profile + "\" is not global-geodetic";
      return -1;
    }
    for (const TiXmlElement* set = sets->FirstChildElement("tileset"); set;
         set = set->NextSiblingElement("tileset")) {
      TileSet ts;
      if (!parseInt(set->Attribute("order"), ts.order) || ts.order < 0 || ts.order > kMaxTileLevel) {
        error = "tile map has a tileset without a level order from 0 to 19";
        return -1;
      }
      if (!optionalDouble(set, "units-per-pixel", ts.unitsPerPixel)) {
        error = "tile map tileset resolution is not a number";
        return -1;
      }
      // The first tileset sets both limits whatever their defaults; later ones only widen them, so
      // orders 3, 1, 5 give 1 to 5. The push_back has to stay after these tests, as they use the
      // empty list to recognise the first. Gaps and repeated orders are accepted.
      if (map.tileSets.empty() || ts.order < map.minLevel) map.minLevel = ts.order;
      if (map.tileSets.empty() || ts.order > map.maxLevel) map.maxLevel = ts.order;
      map.tileSets.push_back(ts);
    }
  }
  out = std::move(map);
  return 0;
}

int readTileMap(const std::string& path, TileMap& out, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Refuses an oversized file before it is read into memory. If the size cannot be found, the read
  // below decides and reports the failure.
  if (!ec && size > kMaxTileMapBytes) {
    error = path + ": tile map descriptor is too large";
    return -1;
  }
  std::string bytes;
  if (readWholeFile(path, bytes) != 0) {
    error = "cannot read tile map descriptor " + path;
    return -1;
  }
  if (parseTileMap(bytes, out, error) != 0) {
    error = path + ": " + error;
    return -1;
  }
  return 0;
}

}  // namespace globe
