#include "engine/record_sanitize.h"

#include <iterator>

namespace {

template <std::size_t N>
void terminate(char16_t (&field)[N]) {
  field[N - 1] = 0;
}

template <std::size_t Lines, std::size_t Units>
void terminateLines(char16_t (&lines)[Lines][Units]) {
  for (auto& line : lines) terminate(line);
}

}  // namespace

void sanitizePoolObjectRef(PoolObjectRef& ref) {
  terminate(ref.categoryFolder);
  terminate(ref.objectName);
  terminate(ref.displayName);
}

void sanitizeFontSlot(FontSlot& slot) { terminate(slot.fontFile); }

void sanitizeMapLayer(MapLayerEntry& entry) {
  terminate(entry.name);
  terminate(entry.format);
  terminate(entry.further);
  terminate(entry.cachePath);
}

void sanitizeHeader(ProjectHeader& header) {
  header.extraObject = 0;
  sanitizePoolObjectRef(header.extraObjectRef);
  for (FontSlot& slot : header.fontSlots) sanitizeFontSlot(slot);
  for (MapLayerEntry& entry : header.mapLayers) sanitizeMapLayer(entry);
}

void sanitizeRoutePoint(RoutePoint& point) {
  point.stopObject = 0;
  point.headObject = 0;
  point.stopText = 0;
  sanitizePoolObjectRef(point.stopObjectRef);
  sanitizePoolObjectRef(point.headObjectRef);
  terminate(point.stopObjectPicture);
  terminate(point.headObjectPicture);
  terminateLines(point.stopTextLines);
}

void sanitizeObjectRecord(ObjectRecord& record) {
  record.sceneObject = 0;
  terminate(record.picture);
  sanitizePoolObjectRef(record.libraryRef);
}

void sanitizeTextRecord(TextRecord& record) {
  record.sceneText = 0;
  terminateLines(record.lines);
}

void sanitizePreferences(Preferences& p) {
  terminate(p.videoFolder);
  terminate(p.projectPath);
  terminate(p.imageFolder);
  terminate(p.mapCacheFolder);
  terminate(p.mapFolder);
  terminate(p.fontStylePath);
  terminate(p.shellPath);
  terminate(p.lineStylePath);
}

ProjectHeader headerForWriting(const ProjectHeader& header) {
  ProjectHeader copy = header;
  copy.extraObject = 0;
  return copy;
}

RoutePoint pointForWriting(const RoutePoint& point) {
  RoutePoint copy = point;
  copy.stopObject = 0;
  copy.headObject = 0;
  copy.stopText = 0;
  return copy;
}

ObjectRecord objectForWriting(const ObjectRecord& record) {
  ObjectRecord copy = record;
  copy.sceneObject = 0;
  return copy;
}

TextRecord textForWriting(const TextRecord& record) {
  TextRecord copy = record;
  copy.sceneText = 0;
  return copy;
}
