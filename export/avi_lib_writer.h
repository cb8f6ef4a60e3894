#pragma once
// The AVI library of the DirectShow-style recorder: uncompressed 24-bit
// pictures at the rate given, on the program's own AVI writer. Frames come
// as the recording loop hands them on (blue, green, red triples, the top
// row first, rows not padded).
#include <cstdint>

struct LibAviFile;
using LibAviHandle = LibAviFile*;

// A file at the path (UTF-16) for width x height frames at framesPerSecond
// (taken to its exact fraction: 29.97 gives 30000/1001). 0 when the file
// cannot be created.
LibAviHandle LibAVIOpen(const char16_t* path, int width, int height, float framesPerSecond);
// 0 when the frame is written, else an AVI result code: AVIERR_BADHANDLE,
// AVIERR_BADSIZE for another size, AVIERR_FILEWRITE.
std::uint32_t LibAVIAddFrame(LibAviHandle handle, const std::uint8_t* frame, int width, int height);
// Finishes and closes the file and frees the handle: 0, or AVIERR_FILEWRITE
// when the file could not be finished (it then stays under a temporary
// name beside its target).
std::uint32_t LibAVIClose(LibAviHandle handle);
