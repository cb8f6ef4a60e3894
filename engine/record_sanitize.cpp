/*
 * Repairs records in place, field by field, and makes the handle-free copies that are written out.
 * The functions for whole records are built from a few small helpers for text ends, ranges, frame
 * counts and doubles, and a record that holds others passes them to their own function. No record
 * is refused and nothing is reported: a bad field just takes its replacement. The fields are
 * repaired independently of each other, so the order of the calls within a record does not matter.
 * The one piece of shared state is a default header, built once and then only read.
 */
#include "engine/record_sanitize.h"

#include <cmath>
#include <iterator>

#include "engine/camera_track.h"
#include "engine/document_ops.h"
#include "engine/track_eval.h"

namespace {

// Choice ranges of the header without a table of their own here.
constexpr int PIXEL_ASPECT_LAST = 5;  // HDV
constexpr int EDITOR_MODE_LAST = 5;   // tools

// N is deduced from the field itself, so a pointer cannot be passed by mistake. Text that fills
// all N units loses its last one; shorter text stays as it was.
template <std::size_t N>
void terminate(char16_t (&field)[N]) {
  field[N - 1] = 0;
}

template <std::size_t Lines, std::size_t Units>
void terminateLines(char16_t (&lines)[Lines][Units]) {
  for (auto& line : lines) terminate(line);
}

// Replaces rather than clamps, both limits being allowed: with 0 to 5, a stored 6 becomes the
// fallback, not 5. T is deduced from the field and the fallback alike, so a 16-bit field with a
// plain int fallback has to name T.
template <typename T>
void keepWithin(T& value, long low, long high, T fallback) {
  if (long(value) < low || long(value) > high) value = fallback;
}

// Frame counts are counted unsigned: a stored negative one means nothing.
void notNegative(std::int32_t& frames) {
  if (frames < 0) frames = 0;
}

double bounded(double value, double low, double high, double forNaN) {
  // NaN compares false with both limits and would pass through below, so it is caught first.
  // Infinities end at the nearer limit.
  if (std::isnan(value)) return forNaN;
  return value < low ? low : value > high ? high : value;
}

const ProjectHeader& newProjectHeader() {
  static const ProjectHeader header = [] {
    ProjectHeader h;
    fillHeaderDefaults(h);
    return h;
  }();
  return header;
}

void boundHeaderNumbers(ProjectHeader& h) {
  const ProjectHeader& fresh = newProjectHeader();
  if (h.frameCount < 0) h.frameCount = fresh.frameCount;
  // At least a frame a second: a second of frames is never 0 frames.
  if (!(std::isfinite(h.frameRate) && h.frameRate >= 1.0)) h.frameRate = fresh.frameRate;
  keepWithin(h.currentRoute, 0, ROUTE_COUNT - 1, 0);
  // -1 is kept as stored, but a bad index becomes 0 here, while the object and text below fall
  // back to -1.
  for (std::int32_t& point : h.currentPoint) keepWithin(point, -1, MAX_POINTS - 1, 0);
  keepWithin<std::int16_t>(h.currentObject, -1, MAX_OBJECTS - 1, -1);
  keepWithin<std::int16_t>(h.currentText, -1, MAX_TEXTS - 1, -1);
  keepWithin<std::int16_t>(h.currentFontSlot, 0, FONT_SLOT_COUNT - 1, 0);
  keepWithin<std::int16_t>(h.currentLineStyleRoute, 0, ROUTE_COUNT - 1, 0);
  keepWithin(h.autoCameraPreset, 0, PRESET_COUNT - 1, fresh.autoCameraPreset);
  keepWithin(h.pixelAspect, 0, PIXEL_ASPECT_LAST, fresh.pixelAspect);
  keepWithin(h.editorMode, 0, EDITOR_MODE_LAST, fresh.editorMode);
  keepWithin(h.cameraMode, 0, CAMERA_SIMPLE, fresh.cameraMode);
  // The view switch is a toggle; parts of the program test it for 1, others for not 0.
  keepWithin<std::int16_t>(h.viewSwitch, 0, 1, fresh.viewSwitch);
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
  boundHeaderNumbers(header);
}

// The line style and dash kind stay as stored; the line builder checks them when it reads them.
void sanitizeRoutePoint(RoutePoint& point) {
  point.stopObject = 0;
  point.headObject = 0;
  point.stopText = 0;
  sanitizePoolObjectRef(point.stopObjectRef);
  sanitizePoolObjectRef(point.headObjectRef);
  terminate(point.stopObjectPicture);
  terminate(point.headObjectPicture);
  terminateLines(point.stopTextLines);
  notNegative(point.stopFrames);
  notNegative(point.headFadeInFrames);
  notNegative(point.headFadeOutFrames);
  notNegative(point.travelFrames);
  keepWithin<std::int16_t>(point.stopTextFontSlot, 0, FONT_SLOT_COUNT - 1, 0);
}

void sanitizeObjectRecord(ObjectRecord& record) {
  record.sceneObject = 0;
  terminate(record.picture);
  sanitizePoolObjectRef(record.libraryRef);
}

void sanitizeTextRecord(TextRecord& record) {
  record.sceneText = 0;
  terminateLines(record.lines);
  keepWithin<std::int16_t>(record.fontSlot, 0, FONT_SLOT_COUNT - 1, 0);
}

// Each key is bounded alone and the keys are not sorted, so code that searches them by time must
// test their order itself.
void sanitizeTrackKey(TrackKey& key) {
  key.time = bounded(key.time, 0.0, ROUTE_UNITS_END, 0.0);
  key.value = bounded(key.value, -KEY_VALUE_LIMIT, KEY_VALUE_LIMIT, 0.0);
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

// The handles cleared here are the ones sanitizeRoutePoint clears; a new handle field belongs in
// both. The caller's point keeps its own.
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
