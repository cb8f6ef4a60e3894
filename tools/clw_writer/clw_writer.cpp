/*
 * Assembles a chunked binary model file in memory and writes it out in one go. Each chunk method
 * encodes its records into a string and appends it behind a twelve-byte header, so the chunks
 * stand in the file in the order of the calls. The form header is added only when the bytes are
 * asked for, which leaves the writer usable for further chunks. Numbers are big-endian except in
 * the part records and the triangles' normals, which are little-endian.
 */
#include "tools/clw_writer/clw_writer.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <cstring>

namespace clwfile {

namespace {
constexpr std::size_t kFullRecord = 152;
constexpr std::size_t kTextureRecord = 452;
constexpr std::size_t kTextureNameAt = 192;
constexpr std::size_t kTextureNameSize = 260;
constexpr std::size_t kPartRecord = 204;
constexpr std::size_t kPartCount = 20;
constexpr std::int32_t kCompactWithNormals = 72;

// Copying the bytes gives the float's bit pattern without an aliasing violation; 1.0f gives
// 0x3f800000.
std::uint32_t floatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Overwrites four bytes in place, so the record must already reach to at + 4 or it would grow.
void putLeFloatAt(std::string& record, std::size_t at, float value) {
  std::string bytes;
  putLeFloat(bytes, value);
  record.replace(at, 4, bytes);
}
void putLe32At(std::string& record, std::size_t at, std::uint32_t value) {
  std::string bytes;
  putLe32(bytes, value);
  record.replace(at, 4, bytes);
}
}  // namespace

// Shifting makes the order independent of the machine: 0x01020304 goes out as 01 02 03 04, and
// from putLe32 as 04 03 02 01.
void putBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xff));
}
void putBe16(std::string& out, std::uint16_t value) {
  out.push_back(char(value >> 8));
  out.push_back(char(value & 0xff));
}
void putBeFloat(std::string& out, float value) { putBe32(out, floatBits(value)); }
void putLe32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift <= 24; shift += 8) out.push_back(char((value >> shift) & 0xff));
}
void putLeFloat(std::string& out, float value) { putLe32(out, floatBits(value)); }

// The declared size is written as given, even when it differs from the data's length, so a caller
// can produce a header that disagrees with its content.
Writer& Writer::chunkWithSize(const std::string& id, std::int32_t declaredSize,
                              std::int32_t elementSize, const std::string& data) {
  // Pads a short id with spaces and cuts a long one, since the header has exactly four bytes for
  // it.
  std::string name = id;
  name.resize(4, ' ');
  chunks_ += name;
  putBe32(chunks_, std::uint32_t(declaredSize));
  putBe32(chunks_, std::uint32_t(elementSize));
  chunks_ += data;
  return *this;
}

Writer& Writer::chunk(const std::string& id, std::int32_t elementSize, const std::string& data) {
  return chunkWithSize(id, std::int32_t(data.size()), elementSize, data);
}

namespace {
void putPoints(std::string& out, const std::vector<Point>& points) {
  for (const Point& p : points) {
    putBeFloat(out, p.x);
    putBeFloat(out, p.y);
    putBeFloat(out, p.z);
  }
}
}  // namespace

Writer& Writer::points(const std::vector<Point>& points) {
  std::string data;
  putPoints(data, points);
  return chunk("PNTS", 12, data);
}

Writer& Writer::triangles(const std::vector<Triangle>& triangles, std::int32_t recordLength,
                          bool terminator) {
  std::string data;
  auto record = [&](const Triangle& t) {
    std::string r;
    for (std::int16_t index : t.point) putBe16(r, std::uint16_t(index));
    putBe16(r, std::uint16_t(t.texture));
    for (float uv : t.uv) putBeFloat(r, uv);
    for (std::uint8_t c : t.colour) r.push_back(char(c));
    r.push_back('\0');
    // Normals are added only when the record has room for them; shorter layouts end before them.
    if (recordLength >= kCompactWithNormals)
      for (float n : t.normals) putLeFloat(r, n);
    // Cuts or zero-fills the record to the asked length. A negative length yields empty records,
    // while the header still carries the number as passed.
    r.resize(std::size_t(std::max<std::int32_t>(recordLength, 0)), '\0');
    data += r;
  };
  for (const Triangle& t : triangles) record(t);
  if (terminator) {
    // The end mark is an ordinary record with -1 (ff ff) in all three point indices.
    Triangle end;
    end.point[0] = end.point[1] = end.point[2] = -1;
    record(end);
  }
  return chunk("POL2", recordLength, data);
}

Writer& Writer::polygons(const std::vector<Polygon>& polygons, std::int32_t recordLength,
                         bool terminator) {
  std::string data;
  auto record = [&](const Polygon& p) {
    std::string r;
    for (std::int32_t index : p.point) putBe32(r, std::uint32_t(index));
    putBe32(r, std::uint32_t(p.fourth));
    putBe32(r, std::uint32_t(p.texture));
    putBe32(r, std::uint32_t(p.word20));
    // The zero fill fixes the offsets: colours start at byte 48 and texture coordinates at 56,
    // whatever comes before them.
    r.resize(48, '\0');
    for (std::int16_t c : p.colour) putBe16(r, std::uint16_t(c));
    r.resize(56, '\0');
    for (float uv : p.uv) putBeFloat(r, uv);
    r.resize(kFullRecord, '\0');
    // A length of 100 keeps the first 100 of the 152 bytes; 160 adds eight zeros.
    r.resize(std::size_t(std::max<std::int32_t>(recordLength, 0)), '\0');
    data += r;
  };
  for (const Polygon& p : polygons) record(p);
  if (terminator) {
    Polygon end;
    // Here only the first index marks the end, unlike the triangles' terminator.
    end.point[0] = -1;
    record(end);
  }
  return chunk("POLS", recordLength, data);
}

Writer& Writer::texture(const Texture& texture, std::int32_t recordLength) {
  std::string r;
  putBe32(r, 0);
  putBe32(r, std::uint32_t(texture.first));
  putBe32(r, std::uint32_t(texture.second));
  r.resize(kTextureNameAt, '\0');
  // At most 259 bytes of the name are kept, so its 260-byte field, which ends the 452-byte record,
  // holds at least one closing zero.
  r += texture.fileName.substr(0, kTextureNameSize - 1);
  r.resize(kTextureRecord, '\0');
  r.resize(std::size_t(std::max<std::int32_t>(recordLength, 0)), '\0');
  std::string data;
  putBe32(data, 0);  // the word before the record is not used
  data += r;
  // The chunk's size counts the leading word but the element size doesn't: 456 and 452 for a full
  // record.
  return chunk("TIMG", recordLength, data);
}

Writer& Writer::parts(const std::vector<Part>& parts) {
  std::string data;
  // The table has 20 records of 204 bytes, 4080 in all. Missing parts are filled with a default
  // Part, and those past the twentieth are dropped.
  for (std::size_t i = 0; i < kPartCount; ++i) {
    Part part = i < parts.size() ? parts[i] : Part{};
    std::string r(kPartRecord, '\0');
    putLe32At(r, 0, std::uint32_t(part.particleType));
    putLeFloatAt(r, 20, part.scale);
    putLe32At(r, 24, std::uint32_t(part.tile));
    for (int k = 0; k < 3; ++k) putLeFloatAt(r, 116 + 4 * std::size_t(k), part.centre[k]);
    data += r;
  }
  return chunk("PART", 0, data);
}

Writer& Writer::normals(const std::string& bytes) { return chunk("NMLS", 0, bytes); }

// Four words precede the points, so a frame of two points takes 16 + 24 = 40 bytes. The part and
// frame numbers aren't checked against other chunks.
Writer& Writer::frame(std::int32_t part, std::int32_t frame, std::int32_t frameCount,
                      std::int32_t durationMs, const std::vector<Point>& points) {
  std::string data;
  putBe32(data, std::uint32_t(part));
  putBe32(data, std::uint32_t(frame));
  putBe32(data, std::uint32_t(frameCount));
  putBe32(data, std::uint32_t(durationMs));
  putPoints(data, points);
  return chunk("ANIM", 0, data);
}

std::string Writer::bytes(std::int32_t formSize) const {
  std::string out = "FORM";
  // A negative formSize stands for the total length of the chunks, without the COBJ word; zero or
  // more is written unchanged.
  putBe32(out, std::uint32_t(formSize < 0 ? std::int32_t(chunks_.size()) : formSize));
  out += "COBJ";
  out += chunks_;
  return out;
}

// Returns the result of the atomic write as it is.
int Writer::write(const std::string& path, std::int32_t formSize) const {
  const std::string data = bytes(formSize);
  return writeFileAtomically(path, data.data(), data.size());
}

}  // namespace clwfile
