#pragma once
// The state of the one AVI recording through AviFileWriter, in the one
// process-wide LumenAVI instance, with C-style entry points acting on it.
// Frames come as the recording loop hands them on (blue, green, red
// triples, the top row first, rows not padded) and are stored as DIB
// pictures of the recording's size.
#include <cstdint>

#include "export/avi_file_writer.h"
#include "export/riff_formats.h"

class LumenAVI {
 public:
  LumenAVI() = default;
  virtual ~LumenAVI();
  LumenAVI(const LumenAVI&) = delete;
  LumenAVI& operator=(const LumenAVI&) = delete;

  bool open(int width, int height, const AviRate& rate, GuiWindow* owner);
  bool addFrame(const std::uint8_t* frame);
  bool close();

 private:
  void release();
  // After a failure: lastAviError = the failure, the writer closed.
  void closeAfter(std::uint32_t failure);

  AviFileWriter* writer_ = nullptr;
  bool firstFrame_ = false;
  GuiWindow* owner_ = nullptr;
  std::uint8_t format_[BITMAP_INFO_HEADER_BYTES] = {};
  AviBitmap bitmap_;  // the picture handed to the writer, reused for every frame
};

extern LumenAVI lumenAvi;

// A file at recordingPath of width x height pictures at the rate, with the
// compressor the user picks (the dialog over the owner window) opened on a
// black picture. False with lastAviError set: AVIERR_USERABORT when the
// user cancelled.
bool aviOpen(int width, int height, const AviRate& rate, GuiWindow* owner);
// The next frame. False with lastAviError set; the file is then closed.
bool aviAddFrame(const std::uint8_t* frame);
// Closes the file if it is open; false with lastAviError keeping the close's
// error.
bool aviClose();
std::uint32_t getLastAviError();
void setLastAviError(std::uint32_t code);
