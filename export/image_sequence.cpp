#include "export/image_sequence.h"

#include <FreeImage.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "export/output_paths.h"
#include "export/recording.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_NOT_ENOUGH_MEMORY = 5;
constexpr int TEXT_FILE_NOT_CREATED = 25;
constexpr int WHOLE_FRAMES = 1;
constexpr int PROGRESSIVE = 0, UPPER_FIELD_FIRST = 2;

struct ImageFormat {
  FREE_IMAGE_FORMAT type;
  int (*forceExtension)();
};
// By imageFormat: 0 BMP, 1 PPM, 2 TGA, any other JPEG.
constexpr ImageFormat IMAGE_FORMATS[] = {
    {FIF_BMP, forceBmpExtension},
    {FIF_PPM, forcePpmExtension},
    {FIF_TARGA, forceTgaExtension},
    {FIF_JPEG, forceJpgExtension},
};
const ImageFormat& imageFormatOf(int value) {
  return IMAGE_FORMATS[value >= 0 && value < 3 ? value : 3];
}

struct SeriesWriter {
  ImageFormat format{};
  int saveFlags = 0;
  long long next = 1;  // the next image's number
  int failureText = 0;
};

// A new empty file beside the target, made with the permissions the
// user's umask gives any new file (mkstemp's would be the owner's alone,
// and the image keeps them after the rename).
bool createTemporary(const std::string& target, std::string* temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Writes the image to a temporary file beside the target and renames it
// over the target; a failed save leaves an older image of that name alone.
bool saveImage(const ImageFormat& format, FIBITMAP* image, int flags, const std::string& target) {
  std::string temporary;
  if (!createTemporary(target, &temporary)) return false;
  const bool saved = FreeImage_Save(format.type, image, temporary.c_str(), flags) &&
                     std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!saved) std::remove(temporary.c_str());
  return saved;
}

// Rows first, first + step, ... of the frame into the image, top row first
// (FreeImage's scan line 0 is the bottom one).
bool writeImage(SeriesWriter& w, const RecordedFrame& frame, int first, int step, int rows) {
  if (numberedImageName(w.next) != 0) {
    w.failureText = TEXT_FILE_NOT_CREATED;
    return false;
  }
  FIBITMAP* image = FreeImage_Allocate(frame.width, rows, 24, 0, 0, 0);
  if (!image) {
    w.failureText = TEXT_NOT_ENOUGH_MEMORY;
    return false;
  }
  const std::size_t rowBytes = std::size_t(frame.width) * 3;
  for (int k = 0; k < rows; ++k)
    std::memcpy(FreeImage_GetScanLine(image, rows - 1 - k),
                frame.pixels + std::size_t(first + std::int64_t(k) * step) * rowBytes, rowBytes);
  const bool saved = saveImage(w.format, image, w.saveFlags, utf16ToUtf8(recordingPath));
  FreeImage_Unload(image);
  if (!saved) {
    w.failureText = TEXT_FILE_NOT_CREATED;
    return false;
  }
  ++w.next;
  return true;
}

int setUpSeries(void* context, const RecordingFormat&) {
  SeriesWriter& w = *static_cast<SeriesWriter*>(context);
  w.format = imageFormatOf(preferences.imageFormat);
  // The quality is FreeImage's 1-100 (0 its default); beyond that the bits
  // would read as other flags.
  w.saveFlags = w.format.type == FIF_JPEG ? std::clamp(preferences.jpegQuality, 0, 100) | JPEG_PROGRESSIVE : 0;
  w.next = 1;
  if (w.format.forceExtension() != 0 || copyRecordingPath() != 0) {
    w.failureText = TEXT_FILE_NOT_CREATED;
    return -1;
  }
  return 0;
}

int writeSeriesFrame(void* context, const RecordedFrame& frame) {
  SeriesWriter& w = *static_cast<SeriesWriter*>(context);
  if (preferences.imageFields == WHOLE_FRAMES) return writeImage(w, frame, 0, 1, frame.height) ? 0 : -1;
  // Two field images, the one shown first first.
  const int rows = frame.height / 2;
  const int order = projectHeader.fieldOrder;
  const int first = order != PROGRESSIVE && order != UPPER_FIELD_FIRST ? 1 : 0;
  return writeImage(w, frame, first, 2, rows) && writeImage(w, frame, 1 - first, 2, rows) ? 0 : -1;
}

void showSeriesMessage(void* context) {
  SeriesWriter& w = *static_cast<SeriesWriter*>(context);
  if (w.failureText) engineMessage(w.failureText);
}

}  // namespace

int recordImageSequence() {
  SeriesWriter series;
  FrameWriter writer;
  writer.context = &series;
  writer.setUp = setUpSeries;
  writer.writeFrame = writeSeriesFrame;
  writer.message = showSeriesMessage;
  return recordFrames(writer);
}
