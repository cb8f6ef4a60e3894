#pragma once
// Helpers for testing the movie writers with independent tools: Debian's
// ffmpeg makes the input pictures and decodes the movies, ffprobe reads
// their streams, packets and frames, and ffmpeg's psnr filter compares them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace movietest {

// Packed BGR24 frames, rows top first without padding.
struct Frames {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;
  int count() const { return width > 0 && height > 0 ? int(bytes.size() / (std::size_t(width) * height * 3)) : 0; }
  const uint8_t* frame(int i) const { return bytes.data() + std::size_t(i) * width * height * 3; }
};

// count frames of an ffmpeg source filter ("testsrc2", "mandelbrot", ...) at
// width x height, 25 frames a second.
Frames sourceFrames(const std::string& source, int width, int height, int count);
// Every frame of a movie as ffmpeg decodes it, converted to BGR24.
Frames decodeMovie(const std::string& path);
// The raw frames written to a file (for ffmpeg's psnr filter).
bool writeRawFrames(const Frames& frames, const std::string& path);
// The average luma PSNR of a movie against the frames (ffmpeg's psnr filter
// in 4:4:4); -1 when it cannot be measured. 99 stands for identical.
double moviePsnrY(const std::string& path, const Frames& reference);

// ffprobe's values of one stream (the first video stream), "key=value" per
// line as ffprobe prints them; empty when ffprobe fails.
std::map<std::string, std::string> probeStream(const std::string& path);
std::map<std::string, std::string> probeFormat(const std::string& path);
// One entry of every video packet or frame, in file order: e.g.
// probePackets(path, "pts") or probeFrames(path, "interlaced_frame").
std::vector<std::string> probePackets(const std::string& path, const std::string& entry);
std::vector<std::string> probeFrames(const std::string& path, const std::string& entry);

// The sample durations of the first track's 'stts' table, one per sample,
// read from the file's atoms.
std::vector<uint32_t> movieSampleDurations(const std::string& path);
// The width and height of the first track header ('tkhd'), in pixels.
bool movieTrackSize(const std::string& path, double& width, double& height);
// The first 'fiel' atom's two bytes (field count, detail); false when the
// file has none.
bool movieFieldInfo(const std::string& path, int& count, int& detail);

// The bytes of a whole file ("" when it cannot be read).
std::string fileBytes(const std::string& path);

}  // namespace movietest
