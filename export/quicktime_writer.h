#pragma once
// The QuickTime writer: a movie with one video track, each frame compressed
// by the chosen codec (quicktime_codecs.h) and added as one sample, written
// by libavformat's QuickTime container. The track's time scale is 600; frame
// n starts at round(n x 600 / rate) with the rate as an exact fraction, so a
// movie keeps its length whatever the rate. The track header carries the
// width at which the pixels show square, the sample description the pixel
// aspect and the field order.
//
// States: 0 not ready, 1 movie made (output, encoder and header), 2 editing
// (frames added). The append entry of the state is called for every frame:
// 0 fails, 1 begins the edits and adds the first frame, 2 adds a frame.
#include <cstdint>
#include <string>

#include "export/ffmpeg_timing.h"
#include "export/ffmpeg_video_file.h"
#include "export/quicktime_codecs.h"

constexpr int QUICKTIME_ERROR_TEXT_UNITS = 256;
constexpr int QUICKTIME_TIME_SCALE = 600;

enum QuickTimeWriterState { QUICKTIME_NOT_READY, QUICKTIME_MOVIE_MADE, QUICKTIME_EDITING, QUICKTIME_STATE_COUNT };

struct QuickTimeWriter;
// Adds one frame: rows top first, stride bytes apart. 0 or -1.
using QuickTimeAppend = int (*)(QuickTimeWriter* writer, const uint8_t* pixels, int stride);

// The frames a movie is made of.
struct QuickTimeFrameFormat {
  int width = 0;
  int height = 0;
  double frameRate = 0;
  int pixelAspect = 0;  // 0-5, see ffmpeg_aspect.h
  int fieldOrder = 0;   // 0 progressive, 2 upper field first, other values lower first
};

struct QuickTimeWriter {
  FfmpegVideoFile file;
  QuickTimeFrameFormat format;
  int trackWidth = 0;   // the track rectangle: display width ...
  int trackHeight = 0;  // ... and the frame's height
  RateFraction rate;
  uint32_t codecType = fourCc('m', 'p', '4', 'v');
  int codecQuality = QUICKTIME_DEFAULT_QUALITY;
  const QuickTimeEncoder* encoder = nullptr;
  char16_t lastError[QUICKTIME_ERROR_TEXT_UNITS] = {};
  bool failed = false;          // lastError holds a failure
  bool encoderFailed = false;   // ... and it is the encoder's
  int state = QUICKTIME_NOT_READY;
  const QuickTimeAppend* append = nullptr;  // QUICKTIME_STATE_COUNT entries
  bool runtimeInitialised = false;
};

// Sets the defaults ('mp4v', quality 768, state 0) and readies the libraries.
QuickTimeWriter* quickTimeWriterInit(QuickTimeWriter* writer);
// Makes the movie at path (UTF-8; a relative path is taken from the current
// folder): the temporary output file, the encoder of the codec index at the
// quality index, the track and the header. 0, or -1 after the system message
// box titled "Error" with the writer's text (for a codec that cannot take
// the frame size or is missing, text 26 with the reason); the writer is then
// released.
int quickTimeCreate(int codecIndex, QuickTimeWriter* writer, const QuickTimeFrameFormat& format, int qualityIndex,
                    const std::string& path);
// The append entry of the writer's state. A failure leaves the movie to be
// finished, so the frames before it play.
int quickTimeAppend(QuickTimeWriter* writer, const uint8_t* pixels, int stride);
// Adds the frames the encoder holds back, writes the movie's index, puts the
// display width into the track header and renames the file over the
// target; then releases everything. 0, or -1 (the last error says why).
int quickTimeFinish(QuickTimeWriter* writer);
// Releases the movie's objects (an unfinished file is removed); state 0.
void quickTimeRelease(QuickTimeWriter* writer);
