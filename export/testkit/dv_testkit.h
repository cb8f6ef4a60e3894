#pragma once
// Helpers for testing and measuring the DV encoder against independent code:
// FFmpeg's filter sources make the pictures, FFmpeg and libdv decode the
// frames, FFmpeg's own DV encoder is the reference.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dvtest {

// Y'CbCr planes in the encoder's layout: Y, then Cr, then Cb.
struct Planes {
  int lines = 576;
  std::vector<uint8_t> data;
  std::size_t ySize() const { return 720u * lines; }
  std::size_t chromaSize() const { return ySize() / 4; }
  const uint8_t* y() const { return data.data(); }
  const uint8_t* cr() const { return data.data() + ySize(); }
  const uint8_t* cb() const { return data.data() + ySize() + chromaSize(); }
};

Planes makePlanes(int lines);

// Frames of an FFmpeg source filter (e.g. "testsrc2", "mandelbrot",
// "smptebars", or any filter chain starting with a source) at 720 x lines in
// the DV chroma layout of that line count.
class FilterSource {
 public:
  FilterSource(const std::string& filters, int lines);
  ~FilterSource();
  bool ok() const;
  // The next frame; false at the end or on error.
  bool next(Planes& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes one DV frame with FFmpeg's decoder; false when it fails.
bool decodeWithFfmpeg(const uint8_t* frame, std::size_t size, Planes& out);
// Decodes one DV frame with libdv into its luminance plane; false when it fails.
bool decodeLumaWithLibdv(const uint8_t* frame, std::size_t size, std::vector<uint8_t>& y);

double psnr(const uint8_t* a, const uint8_t* b, std::size_t n);

// FFmpeg's DV encoder on one thread.
class FfmpegDvEncoder {
 public:
  explicit FfmpegDvEncoder(int lines);
  ~FfmpegDvEncoder();
  bool ok() const;
  // Encodes the planes; the frame bytes are kept until the next call.
  bool encode(const Planes& in, std::vector<uint8_t>& frame);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs a program without a shell and returns its standard output and error.
int runCapture(const std::vector<std::string>& argv, std::string& out, std::string& err);

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace dvtest
