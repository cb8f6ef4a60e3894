#pragma once
// The fields the selector rows name, as FieldOf accessors of the current
// item: fieldOf<&RoutePoint::lineKind> is the line change of the current
// point, fieldOf<&ProjectHeader::cameraMode> the project's camera mode.
#include <type_traits>

#include "app/current_items.h"
#include "app/selector_rows.h"
#include "engine/document.h"

namespace selector_fields {

template <typename T>
int readAs(const void* at) {
  return int(*static_cast<const T*>(at));
}
template <typename T>
void writeAs(void* at, int value) {
  *static_cast<T*>(at) = T(value);
}
template <typename T>
FieldSlot slotOf(T* at) {
  if (!at) return {};
  return {at, readAs<T>, writeAs<T>};
}

template <typename Record>
Record* currentRecord();
template <>
inline RoutePoint* currentRecord<RoutePoint>() { return currentPointRecord(); }
template <>
inline ObjectRecord* currentRecord<ObjectRecord>() { return currentObjectRecord(); }
template <>
inline TextRecord* currentRecord<TextRecord>() { return currentTextRecord(); }
template <>
inline FontSlot* currentRecord<FontSlot>() { return currentFontSlotRecord(); }
template <>
inline ProjectHeader* currentRecord<ProjectHeader>() { return &projectHeader; }

template <typename>
struct MemberOf;
template <typename Record, typename T>
struct MemberOf<T Record::*> {
  using RecordType = Record;
  using FieldType = T;
};

}  // namespace selector_fields

// The field Member of the current item of its record type.
template <auto Member>
FieldSlot fieldOf() {
  using Record = typename selector_fields::MemberOf<decltype(Member)>::RecordType;
  Record* record = selector_fields::currentRecord<Record>();
  return record ? selector_fields::slotOf(&(record->*Member)) : FieldSlot{};
}
