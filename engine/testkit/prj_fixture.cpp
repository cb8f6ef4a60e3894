/*
 * Builds project and style files byte by byte, so tests can hand the reader each stored layout. A
 * Project holds every record at its full size; layOut then writes the part of each that the asked
 * version stores, in the order header, objects, texts, slots and thumbnails. Values are copied in
 * the byte order of the machine.
 */
#include "engine/testkit/prj_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace fixture {

namespace {

// Copies with memcpy, so the offset need not be aligned. The value must fit: offset plus its size
// may not pass the end of data.
template <typename T>
void put(std::vector<std::uint8_t>& data, std::size_t offset, T v) {
  std::memcpy(data.data() + offset, &v, sizeof v);
}

template <typename T>
T get(const std::vector<std::uint8_t>& data, std::size_t offset) {
  T v;
  std::memcpy(&v, data.data() + offset, sizeof v);
  return v;
}

// Writes as many bytes as the type of v has, so that type fixes the file layout; hence the
// explicit casts at the calls.
template <typename T>
void append(std::vector<std::uint8_t>& out, T v) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

void appendBytes(std::vector<std::uint8_t>& out, const Bytes& record, std::size_t from, std::size_t count) {
  out.insert(out.end(), record.data.begin() + long(from), record.data.begin() + long(from + count));
}

// Header spans of each stored version: file bytes and where they belong.
struct Span {
  // Bytes the span takes in the file, whether or not they are copied from the header.
  std::size_t bytes;
  long offset;  // -1: bytes that the reader skips
};
// Spans begin at 8 because layOut writes magic and version itself. From 1024 on, the header
// reaches 8 + 13232 = 13240 in one piece, or in two that end at 5864 and at 8184 + 5056 = 13240,
// with the bytes between them not stored.
std::vector<Span> headerSpans(std::int32_t version, std::int32_t magic) {
  const bool mpn5 = magic == MAGIC_MPN5;
  if (version >= 1024) return mpn5 ? std::vector<Span>{{13232, 8}} : std::vector<Span>{{5856, 8}, {5056, 8184}};
  if (version >= 512)
    return mpn5 ? std::vector<Span>{{48, 8}, {40, 60}, {12736, 104}} : std::vector<Span>{{5848, 8}, {4656, 8184}};
  // In the MPN5 layouts below 1024, bytes 56 to 59 and 100 to 103 are not stored: the first span
  // ends at 8 + 48 = 56, the second at 60 + 40 = 100.
  return mpn5 ? std::vector<Span>{{48, 8}, {40, 60}, {12728, 104}} : std::vector<Span>{{5848, 8}, {4648, -1}};
}

std::size_t objectBytes(std::int32_t version) { return version <= 512 ? 872 : 904; }
std::size_t textBytes(std::int32_t version) { return version <= 512 ? 496 : 528; }
// Older versions store only the beginning of a point. A value at offset 2250 is left out in
// version 512, which ends at 2200, but written in 768, which ends at 2296.
std::size_t pointBytes(std::int32_t version) {
  switch (version) {
    case 256: return 2192;
    case 512: return 2200;
    case 768: return 2296;
    default: return 2304;
  }
}
int slotCount(std::int32_t version) { return version >= 1024 ? 11 : 10; }

}  // namespace

Bytes& Bytes::u8(std::size_t o, std::uint8_t v) { put(data, o, v); return *this; }
Bytes& Bytes::i16(std::size_t o, std::int16_t v) { put(data, o, v); return *this; }
Bytes& Bytes::i32(std::size_t o, std::int32_t v) { put(data, o, v); return *this; }
Bytes& Bytes::u32(std::size_t o, std::uint32_t v) { put(data, o, v); return *this; }
Bytes& Bytes::f64(std::size_t o, double v) { put(data, o, v); return *this; }
// Writes a closing zero too, so a text of two units takes six bytes from o.
Bytes& Bytes::text(std::size_t o, const std::u16string& v) {
  for (std::size_t i = 0; i <= v.size(); ++i) put<char16_t>(data, o + 2 * i, i < v.size() ? v[i] : u'\0');
  return *this;
}
Bytes& Bytes::fill(std::size_t o, std::size_t count, std::uint8_t v) {
  std::memset(data.data() + o, v, count);
  return *this;
}
std::int16_t Bytes::getI16(std::size_t o) const { return get<std::int16_t>(data, o); }
std::int32_t Bytes::getI32(std::size_t o) const { return get<std::int32_t>(data, o); }
std::uint32_t Bytes::getU32(std::size_t o) const { return get<std::uint32_t>(data, o); }
double Bytes::getF64(std::size_t o) const { return get<double>(data, o); }

// Adds one key to each of the 15 tracks along with the point, which keeps both counts equal as the
// file layout needs. Track t gets the value t, so mixed-up tracks show.
Bytes& Slot::addPoint(double time) {
  points.emplace_back(POINT_BYTES);
  for (int t = 0; t < 15; ++t) keys[t].push_back({time, double(t), 0});
  return points.back();
}

Project::Project() : header(HEADER_BYTES) {
  header.i32(0, MAGIC_MPN5).i32(4, 1280);
  header.i16(178, -1).i16(182, -1);  // no current free object or text
  header.i16(3338, 1000);            // zoom correction
}

Bytes& Project::addObject() {
  objects.emplace_back(OBJECT_BYTES);
  return objects.back();
}

Bytes& Project::addText() {
  texts.emplace_back(TEXT_BYTES);
  return texts.back();
}

std::vector<std::uint8_t> layOut(const Project& project, std::int32_t version, std::int32_t magic) {
  // The counts are set in a copy, so they match the lists whatever the project's own header holds
  // at these places.
  Bytes header = project.header;
  header.i16(174, std::int16_t(project.objects.size()));
  header.i16(176, std::int16_t(project.texts.size()));
  header.i32(3408, std::int32_t(project.thumbnails.size()));
  std::vector<std::uint8_t> out;
  append(out, magic);
  append(out, version);
  for (const Span& span : headerSpans(version, magic)) {
    if (span.offset < 0)
      out.insert(out.end(), span.bytes, 0xEE);  // skipped by the reader
    else
      appendBytes(out, header, std::size_t(span.offset), span.bytes);
  }
  for (const Bytes& record : project.objects) appendBytes(out, record, 0, objectBytes(version));
  for (const Bytes& record : project.texts) appendBytes(out, record, 0, textBytes(version));
  // Below version 1024 the eleventh slot is not written, even if it has points.
  for (int s = 0; s < slotCount(version); ++s) {
    const Slot& slot = project.slots[s];
    append(out, std::int32_t(slot.points.size()));
    for (const Bytes& point : slot.points) appendBytes(out, point, 0, pointBytes(version));
    // The keys go out track by track, with no count of their own; only the number of points is
    // stored, so each track must hold just as many keys.
    for (const std::vector<Key>& keys : slot.keys)
      for (const Key& key : keys) {
        append(out, key.time);
        append(out, key.value);
        append(out, key.type);
        append(out, std::int32_t(0));
      }
  }
  for (const Thumbnail& thumbnail : project.thumbnails) {
    append(out, thumbnail.index);
    out.insert(out.end(), THUMBNAIL_BYTES, thumbnail.fill);
  }
  return out;
}

std::vector<std::uint8_t> fontStyleFile(std::int32_t magic, std::int32_t version, const Bytes& slot188) {
  std::vector<std::uint8_t> out;
  append(out, magic);
  append(out, version);
  appendBytes(out, slot188, 0, 188);
  return out;
}

// Packs the values without gaps into 4 + 4 + 2 + 2 + 18 * 2 = 48 bytes.
std::vector<std::uint8_t> lineStyleFile(std::int32_t magic, std::int32_t version, std::int16_t styleA,
                                        std::int16_t lineKind, const std::int16_t entries[18]) {
  std::vector<std::uint8_t> out;
  append(out, magic);
  append(out, version);
  append(out, styleA);
  append(out, lineKind);
  for (int i = 0; i < 18; ++i) append(out, entries[i]);
  return out;
}

// If the file cannot be opened, the stream is already in a failed state, the write does nothing
// and the result is -1.
int writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return out ? 0 : -1;
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fixture
