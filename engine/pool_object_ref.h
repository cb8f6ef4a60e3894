#pragma once
// The reference from a placed 3-D object to the object library. It lives as
// raw bytes inside the project's point and free-object records, so its layout
// is part of the project file.
#include <cstddef>
#include <cstdint>

// A plain record (zeroed where it is made, copied raw).
struct PoolObjectRef {
  std::int16_t reserved;       // the object library neither reads nor writes it
  std::uint16_t typeGroup;
  std::uint16_t objectIndex;   // in the category's type table
  std::uint16_t styleIndex;    // 0-based: folder "style{index + 1}"
  std::uint32_t flags;
  float longitude;
  float latitude;
  float values[4];
  float value6;
  float value7;
  std::uint32_t userColor;     // 0xAARRGGBB
  char16_t categoryFolder[32];
  char16_t objectName[32];    // empty: no object chosen yet
  char16_t displayName[32];
};

static_assert(sizeof(PoolObjectRef) == 240);
static_assert(offsetof(PoolObjectRef, typeGroup) == 2);
static_assert(offsetof(PoolObjectRef, objectIndex) == 4);
static_assert(offsetof(PoolObjectRef, styleIndex) == 6);
static_assert(offsetof(PoolObjectRef, flags) == 8);
static_assert(offsetof(PoolObjectRef, longitude) == 12);
static_assert(offsetof(PoolObjectRef, latitude) == 16);
static_assert(offsetof(PoolObjectRef, values) == 20);
static_assert(offsetof(PoolObjectRef, value6) == 36);
static_assert(offsetof(PoolObjectRef, value7) == 40);
static_assert(offsetof(PoolObjectRef, userColor) == 44);
static_assert(offsetof(PoolObjectRef, categoryFolder) == 48);
static_assert(offsetof(PoolObjectRef, objectName) == 112);
static_assert(offsetof(PoolObjectRef, displayName) == 176);
