#pragma once
// Writes .clw model files for tests and data tools. The byte layouts here are
// typed from the format's own tables (big-endian except the part table and
// the compact-record normals), independently of the reader's records, so a
// fault on either side shows up as a mismatch.
//
// Chunks are written in the order they are added; the FORM header gets the
// real size of all chunks unless a test asks for another one.
#include <cstdint>
#include <string>
#include <vector>

namespace clwfile {

struct Point {
  float x = 0, y = 0, z = 0;
};

// One compact triangle record ("POL2"): 36 bytes, 72 with normals.
struct Triangle {
  std::int16_t point[3] = {0, 0, 0};
  std::int16_t texture = -1;
  float uv[6] = {};
  std::uint8_t colour[3] = {0, 0, 0};  // inverted: 0 is shown as full intensity
  float normals[9] = {};               // written only in records of 72 bytes or more
};

// One full polygon record ("POLS"): only the fields the format defines.
struct Polygon {
  std::int32_t point[3] = {0, 0, 0};
  std::int32_t fourth = -1;
  std::int32_t texture = -1;
  std::int32_t word20 = 0;
  std::int16_t colour[3] = {0, 0, 0};
  float uv[6] = {};
};

struct Texture {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::string fileName;
};

struct Part {
  std::int32_t particleType = -1;
  float scale = 1;
  std::int32_t tile = -1;
  float centre[3] = {0, 0, 0};
};

class Writer {
 public:
  // Any chunk as it stands: id, element size and data bytes; dataSize is the
  // data's length unless declaredSize is given.
  Writer& chunk(const std::string& id, std::int32_t elementSize, const std::string& data);
  Writer& chunkWithSize(const std::string& id, std::int32_t declaredSize,
                        std::int32_t elementSize, const std::string& data);

  Writer& points(const std::vector<Point>& points);
  // recordLength >= 36; the -1 terminator record follows unless told not to.
  Writer& triangles(const std::vector<Triangle>& triangles, std::int32_t recordLength = 36,
                    bool terminator = true);
  // recordLength 1..152; the record is cut (or zero-padded) to that length.
  Writer& polygons(const std::vector<Polygon>& polygons, std::int32_t recordLength = 152,
                   bool terminator = true);
  // A TIMG chunk with the first recordLength bytes of the 452-byte record.
  Writer& texture(const Texture& texture, std::int32_t recordLength = 452);
  // The whole part table, 20 records of 204 bytes (missing parts have type -1).
  Writer& parts(const std::vector<Part>& parts);
  Writer& normals(const std::string& bytes);
  Writer& frame(std::int32_t part, std::int32_t frame, std::int32_t frameCount,
                std::int32_t durationMs, const std::vector<Point>& points);

  // The whole file; formSize < 0 means the real size of the chunks.
  std::string bytes(std::int32_t formSize = -1) const;
  // 0, or -1 when the file cannot be written.
  int write(const std::string& path, std::int32_t formSize = -1) const;

 private:
  std::string chunks_;
};

// Byte helpers shared with the tests' own hand-made chunks.
void putBe32(std::string& out, std::uint32_t value);
void putBe16(std::string& out, std::uint16_t value);
void putBeFloat(std::string& out, float value);
void putLe32(std::string& out, std::uint32_t value);
void putLeFloat(std::string& out, float value);

}  // namespace clwfile
