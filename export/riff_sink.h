#pragma once
// Where a video writer's bytes go. The writers append chunks, patch sizes
// and headers written earlier, and cut a chunk that failed half-way back
// off the end, so the output always ends on a whole chunk.
//
// The file sink writes a temporary file (".video-" and six characters) in
// the target's folder and renames it
// over the target when the output is finished, so an old file of the same
// name stays as it was until then; discarding it (a failed set-up) removes
// the temporary file and leaves the target untouched.
#include <cstddef>
#include <cstdint>
#include <string>

struct RiffPiece {
  const void* data;
  std::size_t size;
};

struct RiffSink {
  void* context = nullptr;
  // Appends the pieces, one after another, as one write. 0 or -1; after a
  // failure any part of the pieces may have reached the end.
  int (*append)(void* context, const RiffPiece* pieces, int count) = nullptr;
  // Writes over bytes appended earlier. 0 or -1.
  int (*patch)(void* context, std::uint64_t offset, const void* data, std::size_t size) = nullptr;
  // Drops everything from offset on. 0 or -1.
  int (*cutBack)(void* context, std::uint64_t offset) = nullptr;
  // Closes the output and puts it in place under the target's name. 0, or -1
  // when the close or the rename failed (the bytes then stay in the
  // temporary file). Frees the context either way.
  int (*finish)(void* context) = nullptr;
  // Drops the output: the temporary file is removed. Frees the context.
  void (*discard)(void* context) = nullptr;
};

// Opens a file sink for the target path (UTF-8). 0, or -1 when the
// temporary file cannot be created (the sink is then left empty).
int openFileSink(const std::string& target, RiffSink* sink);

// How the recorders open their sinks; tests put a failing one here.
using RiffSinkOpener = int (*)(const std::string& target, RiffSink* sink);
extern RiffSinkOpener riffSinkOpener;

// Appends one piece.
int sinkAppend(const RiffSink& sink, const void* data, std::size_t size);
