/*
 * Turns a table row into the address of the value it names and moves that value in and out as a
 * double. The address depends on what is current at the time of the call, so it should be fetched
 * again after the current point, object, text or font slot changes. Reading and writing need a
 * non-null address and the same row that produced it, since the row's width decides how many bytes
 * are touched.
 */
#include "app/arrow_values.h"

#include <algorithm>
#include <cstring>

#include "app/current_items.h"
#include "engine/document.h"
#include "engine/document_ops.h"

namespace {

std::uint8_t* bytes(void* record) { return static_cast<std::uint8_t*>(record); }

template <typename T>
double readAs(const void* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return double(value);
}

// Integer targets drop the fraction towards zero, so 12.9 is stored as 12. The caller has to keep
// the value within the range of T.
template <typename T>
void writeAs(void* at, double value) {
  const T stored = T(value);
  std::memcpy(at, &stored, sizeof stored);
}

}  // namespace

void* arrowValueAddress(const ArrowValueRow& row) {
  switch (row.item) {
    case ARROW_ITEM_HEADER:
      return bytes(&projectHeader) + row.offset;
    case ARROW_ITEM_GLOBAL:
      return row.global;
    case ARROW_ITEM_MARKER_SCALE:
      return projectHeader.editorMode == EDITOR_MODE_CAMERA ? &projectHeader.cameraMarkerScale
                                                            : &projectHeader.routeMarkerScale;
    case ARROW_ITEM_POINT: {
      RoutePoint* point = currentPointRecord();
      return point ? bytes(point) + row.offset : nullptr;
    }
    case ARROW_ITEM_HEAD_KEY: {
      // The offset is a track number in this case and is checked before it indexes the tracks.
      if (!currentPointRecord() || row.offset >= TRACK_COUNT) return nullptr;
      const int route = projectHeader.currentRoute;
      Track& track = routeSlots[route].tracks[row.offset];
      const int point = projectHeader.currentPoint[route];
      // A track can hold fewer keys than the route has points: with two keys, point 2 has no value
      // to step.
      return point < track.keyCount ? &track.keys[point].value : nullptr;
    }
    case ARROW_ITEM_OBJECT: {
      ObjectRecord* record = currentObjectRecord();
      return record ? bytes(record) + row.offset : nullptr;
    }
    case ARROW_ITEM_TEXT: {
      TextRecord* record = currentTextRecord();
      return record ? bytes(record) + row.offset : nullptr;
    }
    case ARROW_ITEM_FONT_SLOT: {
      FontSlot* slot = currentFontSlotRecord();
      return slot ? bytes(slot) + row.offset : nullptr;
    }
    case ARROW_ITEM_CAMERA_VALUE:
      // The offset is an index into the six camera values, not a byte count.
      return row.offset < 6 ? &cameraValues[row.offset] : nullptr;
  }
  return nullptr;
}

double readArrowValue(const ArrowValueRow& row, const void* at) {
  switch (row.width) {
    case VALUE_I16: return readAs<std::int16_t>(at);
    case VALUE_U16: return readAs<std::uint16_t>(at);
    case VALUE_I32: return readAs<std::int32_t>(at);
    case VALUE_F64: return readAs<double>(at);
  }
  return 0.0;
}

void writeArrowValue(const ArrowValueRow& row, void* at, double value) {
  switch (row.width) {
    case VALUE_I16: writeAs<std::int16_t>(at, value); break;
    case VALUE_U16: writeAs<std::uint16_t>(at, value); break;
    case VALUE_I32: writeAs<std::int32_t>(at, value); break;
    case VALUE_F64: writeAs<double>(at, value); break;
  }
}

// A missing record counts as not static.
bool arrowItemIsStatic(const ArrowValueRow& row) {
  if (row.item == ARROW_ITEM_OBJECT) {
    const ObjectRecord* record = currentObjectRecord();
    return record && record->isStatic == 1;
  }
  if (row.item == ARROW_ITEM_TEXT) {
    const TextRecord* record = currentTextRecord();
    return record && record->isStatic == 1;
  }
  return false;
}
