// Reads .clw files. Models come from the object library and from users, so
// every count, size and index in a file is checked before it is used: a file
// that breaks a limit is refused as a whole and leaves nothing allocated.
#include "scene/clw_model.h"
#include "scene/clw_normals.h"
#include "scene/clw_parse.h"

#include "platform/paths.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

enum : std::int32_t {
  kHeaderSize = 12,         // "FORM", formSize, "COBJ"
  kChunkHeaderSize = 12,    // id, dataSize, elementSize
  kMinFormSize = 101,
  kCompactIndicesEnd = 6,   // a compact record holds at least its three point indices
  kFullIndicesEnd = 12,     // and a full one its three
  kCompactNormalsEnd = 72,  // the nine normals end here
  kPolsConvertedEnd = 80,
  kAnimHeaderSize = 16,
  kPointBytes = 12,
  kTextureNameOffset = 192,
};

// The bytes are joined by shifts, so the result does not depend on the host's byte order and p
// needs no alignment.
std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
// FF FF FF FF becomes -1, and a size with its top bit set becomes negative, which the range checks
// then refuse.
std::int32_t beInt32(const std::uint8_t* p) { return std::int32_t(be32(p)); }
std::int16_t beInt16(const std::uint8_t* p) { return std::int16_t(std::uint16_t(p[0] << 8 | p[1])); }
float beFloat(const std::uint8_t* p) {
  const std::uint32_t bits = be32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
// Serves only the vertex normals of compact records, which are little-endian while the other
// numbers in those records are big-endian.
float leFloat(const std::uint8_t* p) {
  const std::uint32_t bits =
      std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// In-place conversions of a record slot that holds file bytes.
void swap32At(void* record, std::size_t offset) {
  std::uint8_t* p = static_cast<std::uint8_t*>(record) + offset;
  // Reads the field as big-endian and writes it back in host order. It must run once per field: on
  // a little-endian machine a second call would undo the first.
  const std::uint32_t value = be32(p);
  std::memcpy(p, &value, 4);
}
void swap16At(void* record, std::size_t offset) {
  std::uint8_t* p = static_cast<std::uint8_t*>(record) + offset;
  const std::uint16_t value = std::uint16_t(p[0] << 8 | p[1]);
  std::memcpy(p, &value, 2);
}

// Points: count triples from big-endian bytes, then the (-1, -1, -1) end.
float* readPointList(const std::uint8_t* data, std::int32_t count) {
  // The count is a 32-bit byte size divided by 12, so 3 * count and 4 * i below stay within 32
  // bits. A count of 0 still yields a list, holding the end marker alone.
  float* points = static_cast<float*>(std::malloc((std::size_t(count) + 1) * kPointBytes));
  if (!points) return nullptr;
  for (std::int32_t i = 0; i < 3 * count; ++i) points[i] = beFloat(data + 4 * i);
  for (int k = 0; k < 3; ++k) points[3 * count + k] = -1.0f;
  return points;
}

// One chunk header in host order. The data pointer borrows from the caller's byte buffer, so
// whatever must outlive the read is copied into the model.
struct Chunk {
  char id[4];
  std::int32_t dataSize;
  std::int32_t elementSize;
  const std::uint8_t* data;
};

// ClwAnimation does not store how many points a frame holds, so the count is kept here for
// framesCoverPoints and modelHeight.
struct FrameInfo {
  std::int32_t part, frame, pointCount;
};

// What the chunks have delivered so far, for the checks that need more than
// one chunk.
struct ReadState {
  // Each flag admits its chunk once. A second one would overwrite a pointer the model already
  // owns, or data already taken over. POLS and POL2 share havePolygons, so a file may hold one or
  // the other but not both.
  bool havePoints = false, havePolygons = false, haveParts = false, haveNormals = false;
  std::int32_t pointDataSize = 0;
  // The part of the ANIM chunk read last, not the highest part number; modelHeight measures this
  // part.
  std::int32_t lastAnimatedPart = -1;
  std::vector<FrameInfo> frames;
};

bool isId(const Chunk& chunk, const char* id) { return std::memcmp(chunk.id, id, 4) == 0; }

int readPoints(const Chunk& chunk, ClwModel* model, ReadState& state) {
  if (state.havePoints) return -1;
  state.havePoints = true;
  state.pointDataSize = chunk.dataSize;
  // Bytes beyond the last whole triple are dropped: 40 bytes give 3 points.
  model->pointCount = chunk.dataSize / kPointBytes;
  model->points = readPointList(chunk.data, model->pointCount);
  // Allocated here and not in readNormals, so the buffer exists, zero-filled, even when the file
  // has no NMLS chunk.
  model->normals = static_cast<std::uint8_t*>(std::calloc(std::size_t(chunk.dataSize) + 14, 1));
  return model->points && model->normals ? 0 : -1;
}

// Records after the -1 terminator are ignored; the terminator is always
// written behind the last real record. Records are at least as long as their
// point indices, so a chunk cannot ask for more polygons than it can hold.
ClwPolygon* allocatePolygons(std::int32_t records) {
  return static_cast<ClwPolygon*>(std::calloc(std::size_t(records) + 1, sizeof(ClwPolygon)));
}

// Keeps the index inside the 100 allocated slots, not inside textureCount, because TIMG chunks may
// still follow the polygons. Negative values pass, as -1 means untextured.
bool textureIndexFits(std::int32_t texture) { return texture < CLW_TEXTURE_SLOTS; }

int readFullPolygons(const Chunk& chunk, ClwModel* model, ReadState& state) {
  const std::int32_t length = chunk.elementSize;
  // The upper limit keeps the copy below inside one slot. A shorter record leaves the rest of its
  // slot zero from calloc, so a 12-byte record has texture 0, not -1.
  if (state.havePolygons || length < kFullIndicesEnd || length > CLW_POLYGON_SIZE) return -1;
  state.havePolygons = true;
  const std::int32_t records = chunk.dataSize / length;
  model->polygons = allocatePolygons(records);
  if (!model->polygons) return -1;
  std::int32_t count = 0;
  for (; count < records; ++count) {
    ClwPolygon& slot = model->polygons[count];
    std::memcpy(&slot, chunk.data + std::size_t(count) * length, std::size_t(length));
    // Converts the six integers at 0 to 20, the three colours at 48 to 52 and the six texture
    // coordinates at 56 to 76. The normals stay unconverted because this path leaves hasNormals
    // unset, so readModel computes them afresh and overwrites these bytes.
    for (std::size_t offset = 0; offset <= 20; offset += 4) swap32At(&slot, offset);
    for (std::size_t offset = 48; offset <= 52; offset += 2) swap16At(&slot, offset);
    for (std::size_t offset = 56; offset < kPolsConvertedEnd; offset += 4) swap32At(&slot, offset);
    if (slot.index[0] == -1) break;
    if (!textureIndexFits(slot.texture)) return -1;
  }
  // The slot may hold the raw bytes of the file's own end record, so it is cleared before the
  // marker is set. If no end record came, count equals records and this is the extra slot.
  model->polygons[count] = ClwPolygon{};
  model->polygons[count].index[0] = -1;
  model->polygonCount = count;
  return 0;
}

int readCompactTriangles(const Chunk& chunk, ClwModel* model, ReadState& state) {
  const std::int32_t length = chunk.elementSize;
  if (state.havePolygons || length < kCompactIndicesEnd) return -1;
  state.havePolygons = true;
  const std::int32_t records = chunk.dataSize / length;
  model->polygons = allocatePolygons(records);
  if (!model->polygons) return -1;
  // Decided once from the element size, so either all triangles bring their normals or none do.
  const bool withNormals = length >= kCompactNormalsEnd;
  std::int32_t count = 0;
  for (; count < records; ++count) {
    // Short records read as if zero-padded to the full compact layout.
    std::uint8_t record[kCompactNormalsEnd] = {};
    std::memcpy(record, chunk.data + std::size_t(count) * length,
                std::size_t(std::min<std::int32_t>(length, kCompactNormalsEnd)));
    // Tested before the slot is touched, so the slot at count is still zero from calloc and needs
    // only its marker after the loop.
    if (beInt16(record) == -1) break;
    ClwPolygon& polygon = model->polygons[count];
    for (int k = 0; k < 3; ++k) polygon.index[k] = beInt16(record + 2 * k);
    polygon.fourthIndex = -1;
    polygon.texture = beInt16(record + 6);
    if (!textureIndexFits(polygon.texture)) return -1;
    // Record layout: three indices at 0, texture at 6, six coordinates at 8, three colour bytes at
    // 32, normals from 36. An 8-byte record thus gets zero coordinates and colour 0, 0, 0, which
    // is shown as white because colours are stored inverted.
    for (int k = 0; k < 6; ++k) polygon.uv[k] = beFloat(record + 8 + 4 * k);
    for (int k = 0; k < 3; ++k) polygon.colour[k] = record[32 + k];
    if (withNormals)
      for (int k = 0; k < 9; ++k) polygon.vertexNormal[k] = -leFloat(record + 36 + 4 * k);
  }
  model->polygons[count].index[0] = -1;
  model->polygonCount = count;
  // Makes readModel skip both the sorting and the normal computation, so these triangles keep the
  // file's order and their face normals stay zero.
  if (withNormals) model->hasNormals = true;
  return 0;
}

// Keeps what follows the last separator: "maps\wood.bmp" becomes "wood.bmp", and a name ending in
// a separator becomes empty. The ranges overlap, hence memmove; the + 1 takes the terminator
// along.
void stripFolder(char* name) {
  const char* start = name;
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') start = p + 1;
  std::memmove(name, start, std::strlen(start) + 1);
}

int readTexture(const Chunk& chunk, ClwModel* model) {
  const std::int32_t length = chunk.elementSize;
  // The record starts 4 bytes into the data, so the chunk must hold those 4 bytes as well as the
  // record.
  if (length <= 0 || length > CLW_TEXTURE_SIZE || chunk.dataSize < 4 + length) return -1;
  // Leaves room for the end marker: the 99th texture goes into slot 98 and the marker into slot
  // 99, the last one.
  if (model->textureCount >= CLW_MAX_TEXTURES) return -1;
  ClwTexture& texture = model->textures[model->textureCount];
  texture = ClwTexture{};
  std::memcpy(&texture, chunk.data + 4, std::size_t(length));
  texture.marker = 0;
  swap32At(&texture, 4);
  swap32At(&texture, 8);
  if (texture.secondValue == 0) texture.secondValue = texture.firstValue;
  // A name that fills all 260 bytes has no terminator of its own, and stripFolder scans until it
  // finds one.
  texture.fileName[CLW_TEXTURE_NAME_SIZE - 1] = 0;
  stripFolder(texture.fileName);
  ++model->textureCount;
  model->textures[model->textureCount].marker = -1;
  return 0;
}

// Rows of the particle table a part may name (see clw_particles.h).
constexpr std::int32_t kParticleTypes = 15;

int readParts(const Chunk& chunk, ClwModel* model, ReadState& state) {
  if (state.haveParts || chunk.dataSize > std::int32_t(sizeof model->parts)) return -1;
  state.haveParts = true;
  // A chunk may cover fewer than 20 parts. Those it does not reach keep the particle type -1 that
  // readModel gave them before the chunks were read.
  std::memcpy(model->parts, chunk.data, std::size_t(chunk.dataSize));
  for (ClwPart& part : model->parts) {
    // The type is used as a table row, so 15 and above are refused; negative types pass, -1
    // meaning no emitter.
    if (part.particleType >= kParticleTypes) return -1;
    part.marker16 = -1;
    part.zero28 = 0;
    part.zero32 = 0;
  }
  return 0;
}

int readNormals(const Chunk& chunk, ClwModel* model, ReadState& state) {
  // The buffer was allocated by readPoints at the size of the point data, so NMLS must come after
  // PNTS and may not be larger.
  if (!state.havePoints || state.haveNormals || chunk.dataSize > state.pointDataSize) return -1;
  state.haveNormals = true;
  std::memcpy(model->normals, chunk.data, std::size_t(chunk.dataSize));
  return 0;
}

// The data is a 16-byte header of part, frame, frame count and duration, then the points: 52 bytes
// hold 3 points. Frames may arrive in any order, and even before PNTS.
int readFrame(const Chunk& chunk, ClwModel* model, ReadState& state) {
  if (chunk.dataSize < kAnimHeaderSize) return -1;
  const std::int32_t part = beInt32(chunk.data);
  const std::int32_t frame = beInt32(chunk.data + 4);
  const std::int32_t frameCount = beInt32(chunk.data + 8);
  const std::int32_t durationMs = beInt32(chunk.data + 12);
  if (part < 0 || part >= CLW_ANIMATED_PARTS || frame < 0 || frame >= CLW_MAX_FRAMES) return -1;
  if (frameCount < 0 || frameCount > CLW_MAX_FRAMES || durationMs < 0) return -1;
  ClwAnimation& animation = model->animation[part];
  // A repeated frame is refused, since storing it would lose the pointer to the first buffer.
  if (animation.frames[frame]) return -1;
  const std::int32_t points = (chunk.dataSize - kAnimHeaderSize) / kPointBytes;
  animation.frames[frame] = readPointList(chunk.data + kAnimHeaderSize, points);
  if (!animation.frames[frame]) return -1;
  // Each frame repeats the count and duration of its part, and the last one read wins. Nothing
  // requires all frames below frameCount to be present, so users of the list must expect null
  // entries.
  animation.frameCount = frameCount;
  animation.durationMs = durationMs;
  state.lastAnimatedPart = part;
  state.frames.push_back({part, frame, points});
  return 0;
}

int readChunk(const Chunk& chunk, ClwModel* model, ReadState& state) {
  if (isId(chunk, "PNTS")) return readPoints(chunk, model, state);
  if (isId(chunk, "POLS")) return readFullPolygons(chunk, model, state);
  if (isId(chunk, "POL2")) return readCompactTriangles(chunk, model, state);
  if (isId(chunk, "TIMG")) return readTexture(chunk, model);
  if (isId(chunk, "PART")) return readParts(chunk, model, state);
  if (isId(chunk, "NMLS")) return readNormals(chunk, model, state);
  if (isId(chunk, "ANIM")) return readFrame(chunk, model, state);
  return 0;  // chunks of other kinds are skipped
}

// Walks the chunks from one declared size to the next; a chunk that reaches
// past the form is refused.
int readChunks(const std::uint8_t* form, std::int32_t formSize, ClwModel* model, ReadState& state) {
  // 64 bits wide, so that adding a header and a data size near the 32-bit limit cannot overflow.
  std::int64_t at = 0;
  while (at < formSize) {
    if (formSize - at < kChunkHeaderSize) return -1;
    Chunk chunk;
    std::memcpy(chunk.id, form + at, 4);
    chunk.dataSize = beInt32(form + at + 4);
    chunk.elementSize = beInt32(form + at + 8);
    chunk.data = form + at + kChunkHeaderSize;
    // Compares with the bytes left instead of adding to the offset. In a form of 101 bytes the
    // first chunk may hold at most 101 - 0 - 12 = 89 bytes.
    if (chunk.dataSize < 0 || chunk.dataSize > formSize - at - kChunkHeaderSize) return -1;
    if (readChunk(chunk, model, state) != 0) return -1;
    // The next header follows directly; no padding is skipped after an odd size.
    at += kChunkHeaderSize + std::int64_t(chunk.dataSize);
  }
  return 0;
}

// Only the upper bound matters here, because clwCornerPoint maps negative indices to another
// point. It runs after all chunks, since polygons may come before the points.
bool pointIndicesFit(const ClwModel& model) {
  for (std::int32_t i = 0; i < model.polygonCount; ++i)
    for (std::int32_t index : model.polygons[i].index)
      if (index >= model.pointCount) return false;
  return true;
}

// Polygon indices are checked against the base points only, yet they also select points within a
// frame, so no frame may be shorter than the base list.
bool framesCoverPoints(const ClwModel& model, const ReadState& state) {
  for (const FrameInfo& frame : state.frames)
    if (frame.pointCount < model.pointCount) return false;
  return true;
}

// Takes the largest y of frame 0 of the part animated last, or of the base points if that part has
// no frame 0 or a frame count of 0.
float modelHeight(const ClwModel& model, const ReadState& state) {
  const float* points = model.points;
  std::int32_t count = model.pointCount;
  if (state.lastAnimatedPart >= 0) {
    const ClwAnimation& animation = model.animation[state.lastAnimatedPart];
    if (animation.frameCount != 0 && animation.frames[0]) {
      points = animation.frames[0];
      // The frame may hold more points than the base list, so its own count is looked up.
      for (const FrameInfo& frame : state.frames)
        if (frame.part == state.lastAnimatedPart && frame.frame == 0) count = frame.pointCount;
    }
  }
  // Starting from 0 means a model wholly below the origin has height 0; y values of -2, 1.5 and
  // 0.5 give 1.5.
  float height = 0.0f;
  for (std::int32_t i = 0; i < count; ++i) height = std::max(height, points[3 * i + 1]);
  return height;
}

int readModel(const std::uint8_t* form, std::int32_t formSize, ClwModel* model) {
  // Textures and parts get their empty state before any chunk is read, so a file without TIMG or
  // PART chunks still yields a texture list with an end marker and parts without emitters. On
  // failure the caller frees what was allocated.
  model->textures = static_cast<ClwTexture*>(std::calloc(CLW_TEXTURE_SLOTS, sizeof(ClwTexture)));
  if (!model->textures) return -1;
  model->textures[0].marker = -1;
  for (ClwPart& part : model->parts) {
    part.particleType = -1;
    part.marker16 = -1;
  }
  ReadState state;
  if (readChunks(form, formSize, model, state) != 0) return -1;
  if (model->pointCount == 0 || model->polygonCount == 0) return -1;
  // Must come before the normals, which read points through these indices.
  if (!pointIndicesFit(*model) || !framesCoverPoints(*model, state)) return -1;
  if (!model->hasNormals) {
    // The order matters: vertex normals are summed from the face normals in list order, so the
    // list must be sorted and the face normals computed first.
    sortClwPolygons(model);
    computeClwFaceNormals(model);
    if (computeClwVertexNormals(model) != 0) return -1;
  }
  const float height = modelHeight(*model, state);
  model->extent[0] = 0.0f;
  model->extent[1] = height;
  model->extent[2] = 0.0f;
  return 0;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The form size of a valid header, or -1.
std::int32_t formSizeOf(const std::uint8_t* header) {
  // The size is signed, so one with the top bit set is negative and falls below the minimum too.
  const std::int32_t formSize = beInt32(header + 4);
  if (std::memcmp(header, "FORM", 4) != 0 || std::memcmp(header + 8, "COBJ", 4) != 0 ||
      formSize < kMinFormSize)
    return -1;
  return formSize;
}

}  // namespace

int readClwBytes(const std::uint8_t* bytes, std::size_t size, ClwModel* model) {
  if (!model || !bytes || size < std::size_t(kHeaderSize)) return 0;
  const std::int32_t formSize = formSizeOf(bytes);
  if (formSize < 0) return 0;
  // Done only once the header has proved valid, so a caller's model survives a file of another
  // kind. Bytes after the declared form are ignored.
  releaseClwModel(model);
  // A file that ends before its declared size is refused.
  if (size - kHeaderSize < std::size_t(formSize)) return 0;
  if (readModel(bytes + kHeaderSize, formSize, model) != 0) {
    releaseClwModel(model);
    return 0;
  }
  return 1;
}

int readClwObject(const char16_t* path, ClwModel* model) {
  if (!model || !path || !*path) return 0;
  const std::string stored = utf16ToUtf8(path);
  std::string found = resolvePath(stored);
  // If resolvePath finds nothing, the path is tried in its native form, and fopen decides.
  if (found.empty()) found = nativePath(stored);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(found.c_str(), "rb"));
  if (!file) return 0;

  // The header, then the form it declares, but never more than the file holds.
  std::vector<std::uint8_t> bytes(kHeaderSize);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return 0;
  const std::int32_t formSize = formSizeOf(bytes.data());
  if (formSize > 0) {
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return 0;
    const long fileSize = std::ftell(file.get());
    if (fileSize < 0 || std::fseek(file.get(), kHeaderSize, SEEK_SET) != 0) return 0;
    // The buffer is sized by what the file really holds, not by its claim. A 1000-byte file that
    // declares 5000 yields 988 bytes here; readClwBytes then finds the form too short, releases
    // the model and returns 0.
    const std::size_t wanted =
        std::min<std::size_t>(std::size_t(formSize), std::size_t(fileSize) - kHeaderSize);
    try {
      bytes.resize(kHeaderSize + wanted);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    if (std::fread(bytes.data() + kHeaderSize, 1, wanted, file.get()) != wanted) return 0;
  }
  return readClwBytes(bytes.data(), bytes.size(), model);
}

void releaseClwModel(ClwModel* model) {
  if (!model) return;
  std::free(model->points);
  std::free(model->polygons);
  std::free(model->textures);
  std::free(model->normals);
  // Walks every frame slot and not just frameCount of them, as readFrame accepts frames numbered
  // at or above the count. Empty slots are null, which free ignores.
  for (ClwAnimation& animation : model->animation)
    for (float* frame : animation.frames) std::free(frame);
  // Zeroing the pointers makes a second release harmless and leaves the record ready for the next
  // read.
  std::memset(static_cast<void*>(model), 0, sizeof *model);
}

void recolourClwPolygons(ClwModel* model, std::int16_t sourceR, std::int16_t sourceG,
                         std::int16_t sourceB, std::int16_t targetR, std::int16_t targetG,
                         std::int16_t targetB) {
  if (!model || !model->polygons) return;
  const std::int16_t source[3] = {sourceR, sourceG, sourceB};
  const std::int16_t target[3] = {targetR, targetG, targetB};
  // Each polygon is tested once, so a new colour close to the source is not matched again. The
  // list is not sorted again, so its order still follows the old colours.
  for (std::int32_t i = 0; i < model->polygonCount; ++i) {
    std::int16_t* colour = model->polygons[i].colour;
    bool near = true;
    // With source 10, 20, 30 the colour 11, 19, 30 matches and 12, 20, 30 does not. The
    // subtraction is done in int, so 16-bit extremes cannot overflow.
    for (int k = 0; k < 3; ++k) near = near && std::abs(colour[k] - source[k]) <= 1;
    if (near) std::copy(target, target + 3, colour);
  }
}
