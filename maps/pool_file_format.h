#pragma once
// The stored forms of the object library's own files below the data root's
// 3dpool/info folder, shared by the readers (pool_catalogue.cpp,
// pool_resources.cpp) and the tool that writes the sample library.
//
// Category files ({category}.mrv): UTF-16LE text without a byte-order mark,
// every unit combined with POOL_SCRAMBLE by exclusive or (its own inverse).
//
// Text files (locales/{NAME}.texts), little-endian:
//   0   8   "MRVTEXTS"
//   8   4   entry count n
//   12  n x 36  entry: int32 id, then for German, English, French and
//               Italian a uint32 offset and a uint32 length, both in units
//               of the payload
//   ..  the payload: UTF-16LE units
// Ids strictly ascending; every text is followed by a zero unit in the
// payload (texts may share units). A text of length 0 falls back to the
// English one.
//
// Thumbnail files (images/{NAME}.thumbs), little-endian:
//   0   8   "MRVTHUMB"
//   8   4   entry count n
//   12  4   width (112)
//   16  4   height (84)
//   20  n x 4   int32 ids, strictly ascending
//   ..  n pictures in id order, width x height pixels of red, green, blue,
//       alpha, rows from the top
// The file holds exactly these bytes.
#include <cstddef>
#include <cstdint>

constexpr char16_t POOL_SCRAMBLE = 0x7B2D;
constexpr char16_t scramblePoolUnit(char16_t unit) { return char16_t(unit ^ POOL_SCRAMBLE); }

constexpr char POOL_TEXTS_MAGIC[8] = {'M', 'R', 'V', 'T', 'E', 'X', 'T', 'S'};
constexpr char POOL_THUMBS_MAGIC[8] = {'M', 'R', 'V', 'T', 'H', 'U', 'M', 'B'};
constexpr char POOL_TEXTS_EXTENSION[] = ".texts";
constexpr char POOL_THUMBS_EXTENSION[] = ".thumbs";

// The languages of a text entry, in stored order.
enum PoolTextLanguage {
  POOL_TEXT_GERMAN = 0,
  POOL_TEXT_ENGLISH = 1,
  POOL_TEXT_FRENCH = 2,
  POOL_TEXT_ITALIAN = 3,
  POOL_TEXT_LANGUAGE_COUNT
};

constexpr std::size_t POOL_TEXTS_HEADER_BYTES = 12;
constexpr std::size_t POOL_TEXTS_ENTRY_BYTES = 4 + POOL_TEXT_LANGUAGE_COUNT * 8;
constexpr std::size_t POOL_THUMBS_HEADER_BYTES = 20;

constexpr int POOL_THUMB_WIDTH = 112;
constexpr int POOL_THUMB_HEIGHT = 84;
constexpr std::size_t POOL_THUMB_BYTES = std::size_t(POOL_THUMB_WIDTH) * POOL_THUMB_HEIGHT * 4;
// The image library is asked for a type's thumbnail id plus this.
constexpr std::int32_t POOL_THUMB_ID_OFFSET = 0x10000;
