#pragma once
// Test files of the stored formats, laid out byte by byte from the file
// layouts of each stored version. Nothing here uses the engine's records:
// a fixture says what the file holds at which offset, so the reader is
// checked against the layout rather than against itself.
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

constexpr std::int32_t MAGIC_MPN5 = 0x4D504E35;
constexpr std::int32_t MAGIC_MRV5 = 0x4D725635;

constexpr std::size_t HEADER_BYTES = 13240;
constexpr std::size_t POINT_BYTES = 2304;
constexpr std::size_t OBJECT_BYTES = 904;
constexpr std::size_t TEXT_BYTES = 528;
constexpr std::size_t THUMBNAIL_BYTES = 57600;

// A record as bytes, written at given offsets (little-endian).
struct Bytes {
  explicit Bytes(std::size_t size = 0) : data(size, 0) {}
  std::vector<std::uint8_t> data;

  Bytes& u8(std::size_t offset, std::uint8_t v);
  Bytes& i16(std::size_t offset, std::int16_t v);
  Bytes& i32(std::size_t offset, std::int32_t v);
  Bytes& u32(std::size_t offset, std::uint32_t v);
  Bytes& f64(std::size_t offset, double v);
  Bytes& text(std::size_t offset, const std::u16string& v);  // with its terminator
  Bytes& fill(std::size_t offset, std::size_t count, std::uint8_t v);

  std::int16_t getI16(std::size_t offset) const;
  std::int32_t getI32(std::size_t offset) const;
  std::uint32_t getU32(std::size_t offset) const;
  double getF64(std::size_t offset) const;
};

struct Key {
  double time = 0;
  double value = 0;
  std::int32_t type = 0;
};

struct Slot {
  std::vector<Bytes> points;         // full 2304-byte logical records
  std::vector<Key> keys[15];         // one a point in every track
  // Adds a point with the same key time in every track; value = track number.
  Bytes& addPoint(double time);
};

struct Thumbnail {
  std::int32_t index;
  std::uint8_t fill;
};

// The logical content of a project; layOut writes it as a given version
// stores it (records cut to the version's sizes, header in its spans).
struct Project {
  Project();
  Bytes header;                      // 13240 bytes, offsets of the current layout
  std::vector<Bytes> objects;        // 904 bytes each
  std::vector<Bytes> texts;          // 528 bytes each
  Slot slots[11];
  std::vector<Thumbnail> thumbnails;

  Bytes& addObject();
  Bytes& addText();
};

// The file bytes of a project as the version and magic store it. The counts
// of the header (objects 174, texts 176, thumbnails 3408) are taken from the
// project's lists.
std::vector<std::uint8_t> layOut(const Project& project, std::int32_t version, std::int32_t magic);

std::vector<std::uint8_t> fontStyleFile(std::int32_t magic, std::int32_t version, const Bytes& slot188);
std::vector<std::uint8_t> lineStyleFile(std::int32_t magic, std::int32_t version, std::int16_t styleA,
                                        std::int16_t lineKind, const std::int16_t entries[18]);

int writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readFile(const std::string& path);

}  // namespace fixture
