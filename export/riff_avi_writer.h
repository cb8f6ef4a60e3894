#pragma once
// The program's own AVI writer: a main header, a stream list per stream, the
// chunks in `movi`, the legacy `idx1` index, and the OpenDML extension that
// lets files grow past one RIFF: a super index (`indx`) in every stream list,
// a standard index (`ix##`) per stream at the end of every RIFF's `movi`,
// further RIFF chunks of form `AVIX`, and the total frame count in `dmlh`.
//
// The RIFF limit is a parameter. Each RIFF, indexes included, stays within
// it: a chunk that would cross it opens the next RIFF first. Legacy readers
// see the first RIFF (its `idx1` and the main header's frame count cover that
// one); OpenDML readers see every frame.
//
//   AviWriter* w = aviWriterCreate(sink, AVI_RIFF_LIMIT);
//   int video = aviWriterAddStream(w, videoInfo);
//   aviWriterBegin(w, rate, width, height);
//   aviWriterWrite(w, video, frame, size, true);   // ... for every chunk
//   aviWriterClose(w);                              // indexes, counts, rename
#include <cstddef>
#include <cstdint>

#include "export/avi_rate.h"
#include "export/riff_sink.h"

// Little more than 1 GB a RIFF, as OpenDML readers expect.
constexpr std::uint64_t AVI_RIFF_LIMIT = 1ull << 30;
// The limit the program's AVI writers use; tests lower it to cross it with
// small files.
extern std::uint64_t aviRiffLimit;
constexpr int AVI_MAX_STREAMS = 2;
// Entries reserved in each super index: RIFFs a file can have.
constexpr int AVI_SUPER_INDEX_ENTRIES = 256;
constexpr std::size_t AVI_MAX_FORMAT_BYTES = 128;

constexpr std::uint32_t fourcc(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
         std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// What the caller says of one stream.
struct AviStreamInfo {
  std::uint32_t type = 0;        // fourcc("vids"), "auds" or "iavs"
  std::uint32_t handler = 0;     // fourcc("dvsd"), "MJPG", ... or 0
  AviRate rate;                  // units a second: frames, or audio samples
  std::uint32_t sampleSize = 0;  // 0: a chunk is one unit; else bytes of a unit
  std::uint16_t width = 0, height = 0;  // the frame rectangle (0 for audio)
  char chunkKind[3] = "dc";      // the chunk ids' letters: "dc", "db", "wb"
  const void* format = nullptr;  // the `strf` bytes
  std::size_t formatBytes = 0;
};

struct AviWriter;

// A writer over the sink, which it owns from here on (also when this
// fails). Limits below 64 KB or above 4 GB - 1 are refused. nullptr when
// memory is short or the limit is refused.
AviWriter* aviWriterCreate(const RiffSink& sink, std::uint64_t riffLimit);
// Adds a stream before aviWriterBegin. Its number (0, 1), or -1.
int aviWriterAddStream(AviWriter* writer, const AviStreamInfo& info);
// Writes the headers: the frame rate and frame size go into the main header.
// 0 or -1.
int aviWriterBegin(AviWriter* writer, const AviRate& frameRate, int width, int height);
// One chunk of a stream. A chunk that fails is cut off again, so the file
// keeps every chunk before it whole. 0 or -1.
int aviWriterWrite(AviWriter* writer, int stream, const void* data, std::size_t size,
                   bool keyFrame);
// Replaces a stream's `strf` bytes (of the same size) in the headers, for a
// format known only once the first chunk is there. 0 or -1.
int aviWriterReplaceFormat(AviWriter* writer, int stream, const void* format, std::size_t bytes);
// Writes the indexes and counts and finishes the sink. 0, or -1 when any of
// it (or any cut-back before) failed. Frees the writer; nullptr does nothing
// and gives -1.
int aviWriterClose(AviWriter* writer);
// Frees the writer and discards its output (an old target stays).
void aviWriterDiscard(AviWriter* writer);

// Units written to a stream so far: chunks, or audio samples.
std::uint64_t aviWriterUnits(const AviWriter* writer, int stream);
