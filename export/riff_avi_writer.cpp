/*
 * Appends an AVI file to a sink chunk by chunk, then goes back to patch the sizes, counts and
 * indexes known only later. Before a chunk goes out, the writer checks that it fits the current
 * RIFF together with the indexes it will need; if not, it closes that RIFF and opens an AVIX one.
 * Index entries gather in memory per stream, go out as a standard index when the RIFF closes, and
 * leave one super index entry for the headers. The write position moves only after a successful
 * append, so a failed one can be cut back to it.
 */
#include "export/riff_avi_writer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

// File layout:
//
//   RIFF 'AVI '
//     LIST 'hdrl'
//       avih
//       LIST 'strl' (a stream)   strh, strf, indx
//       LIST 'odml'              dmlh
//     LIST 'movi'                chunks, then ix## of each stream
//     idx1
//   RIFF 'AVIX'                  (as many as needed)
//     LIST 'movi'                chunks, then ix## of each stream

namespace {

constexpr std::size_t MAIN_HEADER_BYTES = 56;
constexpr std::size_t STREAM_HEADER_BYTES = 56;
constexpr std::size_t SUPER_INDEX_HEADER_BYTES = 24;
constexpr std::size_t SUPER_INDEX_ENTRY_BYTES = 16;
constexpr std::size_t SUPER_INDEX_BYTES =
    SUPER_INDEX_HEADER_BYTES + SUPER_INDEX_ENTRY_BYTES * AVI_SUPER_INDEX_ENTRIES;
constexpr std::size_t STANDARD_INDEX_HEADER_BYTES = 24;
constexpr std::size_t STANDARD_INDEX_ENTRY_BYTES = 8;
constexpr std::size_t LEGACY_INDEX_ENTRY_BYTES = 16;
constexpr std::size_t DMLH_BYTES = 248;
constexpr std::size_t CHUNK_HEADER_BYTES = 8;
constexpr std::size_t LIST_HEADER_BYTES = 12;

constexpr std::uint64_t MIN_RIFF_LIMIT = 64 * 1024;
// RIFF sizes are 32-bit fields, so no larger limit could be recorded.
constexpr std::uint64_t MAX_RIFF_LIMIT = 0xFFFFFFFFull;

constexpr std::uint32_t AVIF_HASINDEX = 0x10;
constexpr std::uint32_t AVIF_ISINTERLEAVED = 0x100;
constexpr std::uint32_t AVIIF_KEYFRAME = 0x10;
constexpr std::uint32_t NOT_A_KEY_FRAME = 0x80000000u;  // in a standard index entry
constexpr std::uint8_t AVI_INDEX_OF_INDEXES = 0;
constexpr std::uint8_t AVI_INDEX_OF_CHUNKS = 1;

// Offsets inside the main and stream headers of the fields patched at close.
constexpr std::size_t AVIH_MAX_BYTES_PER_SEC = 4;
constexpr std::size_t AVIH_TOTAL_FRAMES = 16;
constexpr std::size_t AVIH_SUGGESTED_BUFFER = 28;
constexpr std::size_t STRH_LENGTH = 32;
constexpr std::size_t STRH_SUGGESTED_BUFFER = 36;

// Here the offset leads to the chunk's header, counted from the `movi` form type; a StandardEntry
// leads to the data, 8 bytes further on.
struct LegacyEntry {
  std::uint32_t id, flags, offset, size;
};
struct StandardEntry {
  // The top bit of size marks a chunk that is not a key frame; the bits below it hold the byte
  // count without header or padding.
  std::uint32_t offset, size;
};
// Locates one standard index: its absolute file offset, its size including the 8-byte chunk
// header, and the stream's units it covers.
struct SuperEntry {
  std::uint64_t offset;
  std::uint32_t size, duration;
};

struct Stream {
  AviStreamInfo info;
  std::uint8_t format[AVI_MAX_FORMAT_BYTES] = {};
  std::uint32_t chunkId = 0, indexId = 0;
  // File offsets of the chunks' contents, past their 8-byte headers, set by aviWriterBegin and
  // used for patching later.
  std::uint64_t strhOffset = 0, strfOffset = 0, indxOffset = 0;
  std::uint64_t units = 0, chunks = 0;
  std::uint64_t riffUnits = 0;  // units in the current RIFF
  std::uint32_t largestChunk = 0;
  // Emptied once the standard index is written, so an empty vector means the stream has no chunks
  // in the current RIFF.
  std::vector<StandardEntry> riffEntries;
  std::vector<SuperEntry> superEntries;
};

// Little-endian bytes built in memory.
struct Bytes {
  std::vector<std::uint8_t> b;
  void u8(std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); }
  void u16(std::uint32_t v) { u8(v), u8(v >> 8); }
  void u32(std::uint32_t v) { u16(v), u16(v >> 16); }
  void u64(std::uint64_t v) { u32(static_cast<std::uint32_t>(v)), u32(static_cast<std::uint32_t>(v >> 32)); }
  void zeros(std::size_t n) { b.insert(b.end(), n, 0); }
  void raw(const void* p, std::size_t n) {
    const std::uint8_t* q = static_cast<const std::uint8_t*>(p);
    b.insert(b.end(), q, q + n);
  }
  std::size_t size() const { return b.size(); }
  // A chunk or list whose size is filled in by close(start).
  std::size_t open(std::uint32_t id) {
    u32(id);
    const std::size_t at = size();
    u32(0);
    return at;
  }
  // sizeAt is the offset of the size field itself, so the 4 subtracted is that field; the id lies
  // before it and is not counted. No padding is added here: a caller with odd contents adds the
  // byte after closing.
  void close(std::size_t sizeAt) {
    const std::uint32_t n = static_cast<std::uint32_t>(size() - sizeAt - 4);
    for (int i = 0; i < 4; ++i) b[sizeAt + i] = static_cast<std::uint8_t>(n >> (8 * i));
  }
};

void putU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Saturates instead of wrapping: 0x100000005 becomes 0xFFFFFFFF, where a plain cast would give 5.
std::uint32_t clampU32(std::uint64_t v) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, 0xFFFFFFFFull));
}

// "00dc", "01wb", ...: the stream's number in two digits and the kind.
std::uint32_t streamChunkId(int stream, const char* kind) {
  const char id[5] = {char('0' + stream / 10), char('0' + stream % 10), kind[0], kind[1], 0};
  return fourcc(id);
}

std::uint32_t streamIndexId(int stream) {
  const char id[5] = {'i', 'x', char('0' + stream / 10), char('0' + stream % 10), 0};
  return fourcc(id);
}

// Turns a failed allocation into false, so callers can undo their bookkeeping and return -1
// instead of letting an exception through.
template <typename T>
bool pushBack(std::vector<T>& v, const T& item) {
  try {
    v.push_back(item);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// An open writer does not follow changes to this: it keeps the limit handed to aviWriterCreate.
std::uint64_t aviRiffLimit = AVI_RIFF_LIMIT;

struct AviWriter {
  RiffSink sink;
  std::uint64_t limit = 0;
  Stream streams[AVI_MAX_STREAMS];
  int streamCount = 0;
  bool begun = false;
  bool broken = false;  // a write or cut-back failed for good
  // Bytes appended successfully so far, which is both the offset of the next chunk and the length
  // to cut back to after a failure.
  std::uint64_t position = 0;
  std::uint64_t avihOffset = 0, dmlhOffset = 0;
  AviRate frameRate;
  // The RIFF being written.
  int riffNumber = 0;
  std::uint64_t riffStart = 0, moviListStart = 0, moviStart = 0;
  std::vector<LegacyEntry> legacyEntries;  // first RIFF only
  std::uint64_t framesInFirstRiff = 0;
  bool firstRiffClosed = false;
  std::uint64_t dataBytes = 0;  // of every chunk written
};

namespace {

// Overwrites a field already in the file; the append position is not affected.
int patch(AviWriter* w, std::uint64_t offset, std::uint32_t value) {
  std::uint8_t b[4];
  putU32(b, value);
  return w->sink.patch(w->sink.context, offset, b, 4);
}

// Bytes the indexes of the current RIFF will take with one more entry for
// the stream.
std::uint64_t indexBytesWith(const AviWriter* w, int stream) {
  std::uint64_t n = 0;
  for (int s = 0; s < w->streamCount; ++s) {
    const std::uint64_t entries = w->streams[s].riffEntries.size() + (s == stream ? 1 : 0);
    if (entries > 0)
      n += CHUNK_HEADER_BYTES + STANDARD_INDEX_HEADER_BYTES + STANDARD_INDEX_ENTRY_BYTES * entries;
  }
  if (w->riffNumber == 0)
    n += CHUNK_HEADER_BYTES + LEGACY_INDEX_ENTRY_BYTES * (w->legacyEntries.size() + 1);
  return n;
}

bool riffHoldsChunks(const AviWriter* w) {
  for (int s = 0; s < w->streamCount; ++s)
    if (!w->streams[s].riffEntries.empty()) return true;
  return false;
}

int appendBytes(AviWriter* w, const Bytes& bytes) {
  if (sinkAppend(w->sink, bytes.b.data(), bytes.size()) != 0) {
    // The position has not moved yet, so it still names the end of the last whole piece. Only a
    // failed cut-back breaks the writer, as the file's end is then unknown.
    if (w->sink.cutBack(w->sink.context, w->position) != 0) w->broken = true;
    return -1;
  }
  w->position += bytes.size();
  return 0;
}

// The standard index of each stream that has chunks in this RIFF, entered
// into its super index.
int writeStandardIndexes(AviWriter* w) {
  for (int s = 0; s < w->streamCount; ++s) {
    Stream& st = w->streams[s];
    if (st.riffEntries.empty()) continue;
    Bytes ix;
    const std::size_t at = ix.open(st.indexId);
    ix.u16(2);  // longs per entry
    ix.u8(0);   // sub-type: chunks
    ix.u8(AVI_INDEX_OF_CHUNKS);
    ix.u32(static_cast<std::uint32_t>(st.riffEntries.size()));
    ix.u32(st.chunkId);
    // The entries are 32-bit offsets from this 64-bit base, which is how chunks beyond 4 GB stay
    // reachable.
    ix.u64(w->moviStart);  // base of the entries' offsets
    ix.u32(0);
    for (const StandardEntry& e : st.riffEntries) ix.u32(e.offset), ix.u32(e.size);
    ix.close(at);
    // Must be taken before the append, while the position is still the start of this index chunk.
    const SuperEntry entry{w->position, static_cast<std::uint32_t>(ix.size()),
                           clampU32(st.riffUnits)};
    // Entered before writing, so a full super index or a failed allocation is noticed before any
    // bytes go out; the entry is taken back if the append fails.
    if (st.superEntries.size() >= AVI_SUPER_INDEX_ENTRIES || !pushBack(st.superEntries, entry))
      return -1;
    if (appendBytes(w, ix) != 0) {
      st.superEntries.pop_back();
      return -1;
    }
    st.riffEntries.clear();
    st.riffUnits = 0;
  }
  return 0;
}

// Ends the RIFF being written: its standard indexes, the movi list, for the
// first RIFF the legacy index, and the sizes.
int closeRiff(AviWriter* w) {
  if (writeStandardIndexes(w) != 0) return -1;
  if (patch(w, w->moviListStart + 4, clampU32(w->position - w->moviListStart - CHUNK_HEADER_BYTES)) != 0)
    return -1;
  if (w->riffNumber == 0) {
    Bytes idx1;
    const std::size_t at = idx1.open(fourcc("idx1"));
    for (const LegacyEntry& e : w->legacyEntries) idx1.u32(e.id), idx1.u32(e.flags), idx1.u32(e.offset), idx1.u32(e.size);
    idx1.close(at);
    if (appendBytes(w, idx1) != 0) return -1;
    // The chunk that made this RIFF close is not counted yet, because aviWriterWrite raises the
    // count only after its append.
    w->framesInFirstRiff = w->streams[0].chunks;
    w->firstRiffClosed = true;
    // Swapping with an empty vector gives the memory back, which clear() need not do; later RIFFs
    // add no legacy entries.
    std::vector<LegacyEntry>().swap(w->legacyEntries);
  }
  return patch(w, w->riffStart + 4, clampU32(w->position - w->riffStart - CHUNK_HEADER_BYTES));
}

int openExtensionRiff(AviWriter* w) {
  Bytes b;  // the sizes are patched when the RIFF closes
  b.open(fourcc("RIFF"));
  b.u32(fourcc("AVIX"));
  b.open(fourcc("LIST"));
  b.u32(fourcc("movi"));
  // The fields below change only once the header is in the file. moviStart ends up at start + 20,
  // the `movi` form type, and the first chunk at start + 24.
  const std::uint64_t start = w->position;
  if (appendBytes(w, b) != 0) return -1;
  w->riffNumber += 1;
  w->riffStart = start;
  w->moviListStart = start + LIST_HEADER_BYTES;
  w->moviStart = w->moviListStart + CHUNK_HEADER_BYTES;
  return 0;
}

}  // namespace

AviWriter* aviWriterCreate(const RiffSink& sink, std::uint64_t riffLimit) {
  if (riffLimit < MIN_RIFF_LIMIT || riffLimit > MAX_RIFF_LIMIT) {
    if (sink.discard) sink.discard(sink.context);
    return nullptr;
  }
  AviWriter* w = new (std::nothrow) AviWriter;
  if (!w) {
    if (sink.discard) sink.discard(sink.context);
    return nullptr;
  }
  w->sink = sink;
  w->limit = riffLimit;
  return w;
}

int aviWriterAddStream(AviWriter* w, const AviStreamInfo& info) {
  if (!w || w->begun || w->streamCount >= AVI_MAX_STREAMS) return -1;
  if (info.formatBytes > AVI_MAX_FORMAT_BYTES || (info.formatBytes > 0 && !info.format)) return -1;
  if (info.rate.rate == 0 || info.rate.scale == 0) return -1;
  // The number is taken only after all checks, so a refused stream uses none up. It is also the
  // array index and the digits in the chunk ids.
  const int n = w->streamCount++;
  Stream& s = w->streams[n];
  s.info = info;
  if (info.formatBytes > 0) std::memcpy(s.format, info.format, info.formatBytes);
  // Points at the writer's own copy, so the caller's buffer may go after this call. The copy sits
  // in the writer's fixed array and does not move.
  s.info.format = s.format;
  s.chunkId = streamChunkId(n, info.chunkKind);
  s.indexId = streamIndexId(n);
  return n;
}

int aviWriterBegin(AviWriter* w, const AviRate& frameRate, int width, int height) {
  if (!w || w->begun || w->streamCount == 0 || frameRate.rate == 0 || width < 0 || height < 0)
    return -1;
  w->frameRate = frameRate;
  // All headers are built in memory and written in one append at file offset 0, so each h.size()
  // saved below is also a file offset.
  Bytes h;
  const std::size_t riff = h.open(fourcc("RIFF"));
  h.u32(fourcc("AVI "));
  const std::size_t hdrl = h.open(fourcc("LIST"));
  h.u32(fourcc("hdrl"));

  const std::size_t avih = h.open(fourcc("avih"));
  w->avihOffset = h.size();
  h.u32(aviMicrosecondsPerFrame(frameRate));
  h.u32(0);  // bytes a second, at close
  h.u32(0);  // padding granularity
  h.u32(AVIF_HASINDEX | AVIF_ISINTERLEAVED);
  h.u32(0);  // frames in the first RIFF, at close
  h.u32(0);  // initial frames
  h.u32(static_cast<std::uint32_t>(w->streamCount));
  h.u32(0);  // suggested buffer, at close
  h.u32(static_cast<std::uint32_t>(width));
  h.u32(static_cast<std::uint32_t>(height));
  h.zeros(16);
  h.close(avih);

  for (int n = 0; n < w->streamCount; ++n) {
    Stream& s = w->streams[n];
    const std::size_t strl = h.open(fourcc("LIST"));
    h.u32(fourcc("strl"));
    const std::size_t strh = h.open(fourcc("strh"));
    s.strhOffset = h.size();
    h.u32(s.info.type);
    h.u32(s.info.handler);
    h.u32(0);     // flags
    h.u16(0);     // priority
    h.u16(0);     // language
    h.u32(0);     // initial frames
    h.u32(s.info.rate.scale);
    h.u32(s.info.rate.rate);
    h.u32(0);     // start
    h.u32(0);     // length, at close
    h.u32(0);     // suggested buffer, at close
    h.u32(0xFFFFFFFFu);  // quality: the default
    h.u32(s.info.sampleSize);
    h.u16(0), h.u16(0), h.u16(s.info.width), h.u16(s.info.height);
    h.close(strh);
    const std::size_t strf = h.open(fourcc("strf"));
    s.strfOffset = h.size();
    h.raw(s.format, s.info.formatBytes);
    h.close(strf);
    // Chunks start on even offsets. The byte comes after close(strf), so strf's size leaves it out
    // while the enclosing strl list counts it.
    if (s.info.formatBytes & 1) h.u8(0);
    const std::size_t indx = h.open(fourcc("indx"));
    s.indxOffset = h.size();
    h.u16(4);  // longs per entry
    h.u8(0);
    h.u8(AVI_INDEX_OF_INDEXES);
    h.u32(0);  // entries in use, at close
    h.u32(s.chunkId);
    h.zeros(12);
    // Reserves all 256 entries, 16 * 256 = 4096 bytes, because the headers cannot grow once chunks
    // follow them. Unused entries stay zero.
    h.zeros(SUPER_INDEX_ENTRY_BYTES * AVI_SUPER_INDEX_ENTRIES);
    h.close(indx);
    h.close(strl);
  }

  const std::size_t odml = h.open(fourcc("LIST"));
  h.u32(fourcc("odml"));
  const std::size_t dmlh = h.open(fourcc("dmlh"));
  w->dmlhOffset = h.size();
  // Only the first field, the total frame count, is filled in at close.
  h.zeros(DMLH_BYTES);
  h.close(dmlh);
  h.close(odml);
  h.close(hdrl);

  w->moviListStart = h.size();
  // This list's size stays 0 until closeRiff patches it through moviListStart.
  h.open(fourcc("LIST"));
  h.u32(fourcc("movi"));
  w->moviStart = w->moviListStart + CHUNK_HEADER_BYTES;
  h.close(riff);  // corrected at close; a file cut short still reads as RIFF
  w->riffStart = 0;
  w->riffNumber = 0;
  w->position = 0;
  if (appendBytes(w, h) != 0) return -1;
  w->begun = true;
  return 0;
}

int aviWriterWrite(AviWriter* w, int stream, const void* data, std::size_t size, bool keyFrame) {
  if (!w || !w->begun || w->broken || stream < 0 || stream >= w->streamCount) return -1;
  if (size > 0 && !data) return -1;
  Stream& s = w->streams[stream];
  // A chunk must hold whole units. With a sampleSize of 4, 1024 bytes count as 256 units and 1023
  // are refused.
  if (s.info.sampleSize > 0 && size % s.info.sampleSize != 0) return -1;
  // Odd data gets a pad byte that the chunk's size field does not count: 5 bytes of data take 8 +
  // 5 + 1 = 14 in the file.
  const std::uint64_t chunkBytes = CHUNK_HEADER_BYTES + size + (size & 1);
  if (chunkBytes > MAX_RIFF_LIMIT) return -1;
  const std::uint64_t riffBytes = w->position - w->riffStart;
  // A RIFF without chunks takes the chunk whatever its size; otherwise an outsized one would close
  // an empty RIFF just to open another.
  if (riffHoldsChunks(w) && riffBytes + chunkBytes + indexBytesWith(w, stream) > w->limit) {
    if (closeRiff(w) != 0 || openExtensionRiff(w) != 0) {
      // A RIFF may be left half closed here, with some indexes written and their entries cleared,
      // so no further chunk is accepted.
      w->broken = true;
      return -1;
    }
  }

  const std::uint64_t chunkStart = w->position;
  // The first chunk of a RIFF lies 4 bytes past moviStart, so its legacy offset is 4 and its
  // standard offset 12.
  const std::uint64_t relative = chunkStart - w->moviStart;
  const StandardEntry entry{static_cast<std::uint32_t>(relative + CHUNK_HEADER_BYTES),
                            static_cast<std::uint32_t>(size) | (keyFrame ? 0 : NOT_A_KEY_FRAME)};
  // Entries are stored before the append, so running out of memory is noticed while the file is
  // untouched; taking them back after a failed append cannot fail.
  if (!pushBack(s.riffEntries, entry)) return -1;
  if (w->riffNumber == 0 &&
      !pushBack(w->legacyEntries, LegacyEntry{s.chunkId, keyFrame ? AVIIF_KEYFRAME : 0,
                                              static_cast<std::uint32_t>(relative),
                                              static_cast<std::uint32_t>(size)})) {
    s.riffEntries.pop_back();
    return -1;
  }
  std::uint8_t header[CHUNK_HEADER_BYTES];
  putU32(header, s.chunkId);
  putU32(header + 4, static_cast<std::uint32_t>(size));
  const std::uint8_t pad = 0;
  const RiffPiece pieces[3] = {{header, sizeof header}, {data, size}, {&pad, size & 1}};
  if (w->sink.append(w->sink.context, pieces, 3) != 0) {
    s.riffEntries.pop_back();
    if (w->riffNumber == 0) w->legacyEntries.pop_back();
    // If the cut-back works the writer stays usable and only this chunk is lost, since the
    // position and counters have not moved.
    if (w->sink.cutBack(w->sink.context, chunkStart) != 0) w->broken = true;
    return -1;
  }
  w->position += chunkBytes;
  const std::uint64_t units = s.info.sampleSize > 0 ? size / s.info.sampleSize : 1;
  s.units += units;
  s.riffUnits += units;
  s.chunks += 1;
  w->dataBytes += size;
  s.largestChunk = std::max(s.largestChunk, static_cast<std::uint32_t>(size));
  return 0;
}

int aviWriterReplaceFormat(AviWriter* w, int stream, const void* format, std::size_t bytes) {
  if (!w || stream < 0 || stream >= w->streamCount || !format) return -1;
  Stream& s = w->streams[stream];
  // The size must match because other headers follow strf directly and cannot move. Before
  // aviWriterBegin updating the copy is enough; afterwards the bytes in the file are overwritten
  // too.
  if (bytes != s.info.formatBytes) return -1;
  std::memcpy(s.format, format, bytes);
  if (!w->begun) return 0;
  return w->sink.patch(w->sink.context, s.strfOffset, format, bytes);
}

namespace {

// The counts and super indexes in the headers.
int patchHeaders(AviWriter* w) {
  const Stream& first = w->streams[0];
  // Stream 0 sets the file's frame count, so the order in which streams are added matters.
  const std::uint64_t totalFrames = first.info.sampleSize == 0 ? first.chunks : first.units;
  std::uint32_t largest = 0;
  // The mean data rate over the file's frames.
  const long double seconds =
      static_cast<long double>(totalFrames) * w->frameRate.scale / w->frameRate.rate;
  // 200 frames of 57600 bytes at 25/1 last 8 seconds, giving 11520000 / 8 = 1440000. A file
  // without frames has no duration and gets 0 instead of a division by zero.
  const std::uint64_t bytesPerSecond =
      seconds > 0 ? static_cast<std::uint64_t>(w->dataBytes / seconds) : 0;
  for (int n = 0; n < w->streamCount; ++n) {
    const Stream& s = w->streams[n];
    largest = std::max(largest, s.largestChunk);
    if (patch(w, s.strhOffset + STRH_LENGTH, clampU32(s.units)) != 0 ||
        patch(w, s.strhOffset + STRH_SUGGESTED_BUFFER, s.largestChunk + CHUNK_HEADER_BYTES) != 0)
      return -1;
    Bytes indx;
    indx.u32(static_cast<std::uint32_t>(s.superEntries.size()));
    for (const SuperEntry& e : s.superEntries) indx.u64(e.offset), indx.u32(e.size), indx.u32(e.duration);
    const std::uint64_t entriesInUse = s.indxOffset + 4;
    // The count and the entries go out in two patches because the chunk id and reserved fields
    // between them must stay as written. With no entries the second patch is skipped.
    if (w->sink.patch(w->sink.context, entriesInUse, indx.b.data(), 4) != 0) return -1;
    if (indx.size() > 4 &&
        w->sink.patch(w->sink.context, s.indxOffset + SUPER_INDEX_HEADER_BYTES, indx.b.data() + 4,
                      indx.size() - 4) != 0)
      return -1;
  }
  const std::uint64_t framesFirst = w->firstRiffClosed ? w->framesInFirstRiff : totalFrames;
  if (patch(w, w->avihOffset + AVIH_TOTAL_FRAMES, clampU32(framesFirst)) != 0 ||
      patch(w, w->avihOffset + AVIH_SUGGESTED_BUFFER, largest + CHUNK_HEADER_BYTES) != 0 ||
      patch(w, w->avihOffset + AVIH_MAX_BYTES_PER_SEC, clampU32(bytesPerSecond)) != 0 ||
      patch(w, w->dmlhOffset, clampU32(totalFrames)) != 0)
    return -1;
  return 0;
}

}  // namespace

int aviWriterClose(AviWriter* w) {
  if (!w) return -1;
  bool ok = w->begun && !w->broken;
  if (ok) ok = closeRiff(w) == 0 && patchHeaders(w) == 0;
  // finish comes first in the condition so that it runs even after an earlier failure; with ok
  // first, && would skip it.
  ok = w->sink.finish(w->sink.context) == 0 && ok;
  delete w;
  return ok ? 0 : -1;
}

void aviWriterDiscard(AviWriter* w) {
  if (!w) return;
  w->sink.discard(w->sink.context);
  delete w;
}

std::uint64_t aviWriterUnits(const AviWriter* w, int stream) {
  if (!w || stream < 0 || stream >= w->streamCount) return 0;
  return w->streams[stream].units;
}
