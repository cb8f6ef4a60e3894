#pragma once
// The program's own .clw 3-D object format in memory: points, triangles with
// colours and texture references, up to 20 parts carrying particle-emitter
// settings, and morph-animation frames. readClwObject fills a ClwModel from a
// file; buildClwNode (clw_builder.h) turns it into scene nodes.
//
// The polygon, texture and part records are read from files as they stand,
// so their layouts are fixed to the byte.
#include <cstddef>
#include <cstdint>

enum : int {
  CLW_POLYGON_SIZE = 152,
  CLW_TEXTURE_SIZE = 452,
  CLW_PART_SIZE = 204,
  CLW_PART_COUNT = 20,
  CLW_TEXTURE_SLOTS = 100,  // the last live slot is always the -1 end marker
  CLW_MAX_TEXTURES = CLW_TEXTURE_SLOTS - 1,
  CLW_ANIMATED_PARTS = 50,
  CLW_MAX_FRAMES = 600,
  CLW_TEXTURE_NAME_SIZE = 260,
};

struct ClwPolygon {
  std::int32_t index[3];        // points a, b, c; a = -1 ends the list
  std::int32_t fourthIndex;     // -1 from compact records; not used
  std::int32_t texture;         // -1 = untextured
  std::int32_t reserved20;      // as read; not used
  float faceNormal[3];
  std::uint8_t unused36[12];
  std::int16_t colour[3];       // r, g, b, stored inverted (shown as 1 - value/255)
  std::uint8_t unused54[2];
  float uv[6];                  // u, v of a, b and c
  float vertexNormal[9];        // x, y, z of a, b and c
  std::uint8_t unused116[36];
};
static_assert(sizeof(ClwPolygon) == CLW_POLYGON_SIZE);
static_assert(offsetof(ClwPolygon, texture) == 16);
static_assert(offsetof(ClwPolygon, faceNormal) == 24);
static_assert(offsetof(ClwPolygon, colour) == 48);
static_assert(offsetof(ClwPolygon, uv) == 56);
static_assert(offsetof(ClwPolygon, vertexNormal) == 80);

struct ClwTexture {
  std::int32_t marker;          // 0 for a texture, -1 after the last one
  std::int32_t firstValue;
  std::int32_t secondValue;     // 0 in a file means "same as the first"
  std::uint8_t unused12[180];
  char fileName[CLW_TEXTURE_NAME_SIZE];  // bare name, zero-terminated
};
static_assert(sizeof(ClwTexture) == CLW_TEXTURE_SIZE);
static_assert(offsetof(ClwTexture, fileName) == 192);

// Little-endian in files, copied as it stands.
struct ClwPart {
  std::int32_t particleType;    // -1 none, else a row of the particle table
  std::uint8_t unused4[12];
  std::int32_t marker16;        // -1 after reading
  float emitterScale;
  std::int32_t particleTile;    // -1 = cycle through the atlas, else one tile
  std::int32_t zero28;
  std::int32_t zero32;
  std::uint8_t unused36[80];
  float emitterCentre[3];       // model units, scaled by emitterScale
  std::uint8_t unused128[76];
};
static_assert(sizeof(ClwPart) == CLW_PART_SIZE);
static_assert(offsetof(ClwPart, emitterScale) == 20);
static_assert(offsetof(ClwPart, particleTile) == 24);
static_assert(offsetof(ClwPart, emitterCentre) == 116);

struct ClwAnimation {
  // Each frame holds at least pointCount points and ends with (-1, -1, -1).
  float* frames[CLW_MAX_FRAMES];
  std::int32_t frameCount;
  std::int32_t durationMs;
};

// A plain record: zero-fill it before the first read (`ClwModel m{}`), and
// give it back with releaseClwModel. It is large; keep it off the stack.
struct ClwModel {
  float* points;                // pointCount triples, then (-1, -1, -1)
  ClwPolygon* polygons;         // polygonCount records, then one with index[0] = -1
  ClwTexture* textures;         // CLW_TEXTURE_SLOTS records
  std::uint8_t* normals;        // the raw NMLS bytes; nothing reads them
  ClwAnimation animation[CLW_ANIMATED_PARTS];
  std::int32_t polygonCount;
  float extent[3];              // 0, height, 0
  ClwPart parts[CLW_PART_COUNT];
  std::int32_t pointCount;
  std::int32_t textureCount;
  bool hasNormals;              // the file gave vertex normals of its own
};

// 1 on success, 0 on failure. Releases the record first, so it must be
// zero-filled or valid. A file with a wrong header leaves it untouched; any
// other failure leaves it released.
int readClwObject(const char16_t* path, ClwModel* model);

// Frees every buffer the record owns and zero-fills it.
void releaseClwModel(ClwModel* model);

// Gives every polygon whose r, g and b each lie within 1 of the source colour
// the target colour (both in the stored, inverted form).
void recolourClwPolygons(ClwModel* model, std::int16_t sourceR, std::int16_t sourceG,
                         std::int16_t sourceB, std::int16_t targetR, std::int16_t targetG,
                         std::int16_t targetB);

// The point a polygon's corner k draws from: a negative first index means
// point 0, a negative second or third repeats the corner before it.
inline std::int32_t clwCornerPoint(const ClwPolygon& polygon, int k) {
  std::int32_t point = 0;
  for (int i = 0; i <= k; ++i)
    if (polygon.index[i] >= 0) point = polygon.index[i];
  return point;
}
