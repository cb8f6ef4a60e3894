#pragma once
// The video writers' tests: a project of a given number of frames at a
// given video format, a fake view that draws a picture of its own for every
// field (no GL, no waits), and the messages and error boxes the recorders
// showed, recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "export/export_view.h"
#include "export/recording.h"
#include "export/riff_avi_writer.h"
#include "export/riff_sink.h"
#include "export/testkit/avi_testkit.h"
#include "export/testkit/dv_testkit.h"
#include "export/testkit/failing_sink.h"
#include "gui/file_dialog.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

namespace writertest {

// Draws field f of the animation: a pattern that moves with the simulation
// time, onto the rows the field mode asks for. Logs the field modes.
class FakeView : public ExportView {
 public:
  int renderFrame(unsigned char* buffer, int width, int height, int fieldMode, int rowFlag,
                  bool) override {
    ++renders;
    if (!buffer) return 1;
    captures.push_back(fieldMode);
    const int t = static_cast<int>(field);
    for (int y = 0; y < height; ++y) {
      if (fieldMode != 0 && y % 2 != rowFlag) continue;
      std::uint8_t* row = buffer + static_cast<std::size_t>(y) * width * 3;
      for (int x = 0; x < width; ++x) {
        const bool square = x / 40 == t % (width / 40 + 1) && y / 40 == (t / 3) % (height / 40 + 1);
        row[3 * x] = static_cast<std::uint8_t>(square ? 30 : x + 2 * t);
        row[3 * x + 1] = static_cast<std::uint8_t>(square ? 220 : y + t);
        row[3 * x + 2] = static_cast<std::uint8_t>(square ? 240 : (x ^ y) + 3 * t);
      }
    }
    return 1;
  }
  void setSimulationTime(double seconds) override { field = std::llround(seconds * 2 * frameRate); }
  void setPixelAspect(float) override {}
  void setStereoMode(int mode) override { stereoModes.push_back(mode); }
  void setOffscreen(bool) override {}
  MRV::ObjectSelection* selection() override { return nullptr; }

  double frameRate = 25;
  long long field = 0;
  int renders = 0;
  std::vector<int> captures;  // field modes of the read-back renders
  std::vector<int> stereoModes;
};

struct Shown {
  std::vector<int> messages;            // text ids of the message boxes
  std::vector<std::vector<int>> errorBoxes;
};
inline Shown shown;

// What a recording test puts in place and takes back: the fake view, the
// recorded boxes, a quick try policy, an empty project and preferences.
class RecordingStage {
 public:
  void begin() {
    ASSERT_FALSE(dir.path().empty());
    blocksAtStart = liveBlockCount();
    shown = Shown{};
    avitest::sinkFailure = avitest::SinkFailure{};
    riffSinkOpener = openFileSink;
    aviRiffLimit = AVI_RIFF_LIMIT;
    savedHooks = engineHooks;
    engineHooks.showMessageBox = [](int text, int) {
      shown.messages.push_back(text);
      return 1;
    };
    engineHooks.showErrorBox = [](const int ids[4]) { shown.errorBoxes.push_back({ids[0], ids[1], ids[2], ids[3]}); };
    engineHooks.openProgressWindow = nullptr;
    savedEvaluate = evaluateExportField;
    evaluateExportField = [](int, int) {};
    setExportView(&view);
    savedTries = recordingTries;
    recordingTries.firstTries = 1;
    recordingTries.laterTries = 0;
    recordingTries.sleep = [](int) {};
    std::memset(&projectHeader, 0, sizeof projectHeader);
    std::memset(&preferences, 0, sizeof preferences);
    std::memset(&cameraPoint, 0, sizeof cameraPoint);
  }

  void end() {
    routeSlots[CAMERA_SLOT].tracks[0].keyCount = 0;
    routePoints[CAMERA_SLOT][0] = nullptr;
    setExportView(nullptr);
    evaluateExportField = savedEvaluate;
    recordingTries = savedTries;
    engineHooks = savedHooks;
    riffSinkOpener = openFileSink;
    aviRiffLimit = AVI_RIFF_LIMIT;
    EXPECT_EQ(liveBlockCount(), blocksAtStart) << "a recording left blocks behind";
  }

  // A project of the given frames at the video format.
  void project(int frames, int width, int height, double rate, int pixelAspect = 1, int fieldOrder = 0) {
    ProjectHeader& h = projectHeader;
    h.videoWidth = width;
    h.videoHeight = height;
    h.frameRate = rate;
    h.pixelAspect = pixelAspect;
    h.fieldOrder = fieldOrder;
    h.cameraMode = 1;  // manual: the camera points time the animation
    cameraPoint.travelFrames = frames;
    routeSlots[CAMERA_SLOT].tracks[0].keyCount = 1;
    routePoints[CAMERA_SLOT][0] = &cameraPoint;
    view.frameRate = rate;
  }
  // The path the file dialog gave: a name in the temporary folder.
  void target(const std::string& name) {
    path = dir.path() + "/" + name;
    ASSERT_EQ(utf8ToUtf16Buffer(path.c_str(), fileDialogPath, FILE_DIALOG_PATH_LENGTH), 0);
  }
  std::vector<std::string> folder() const {
    std::string out, err;
    dvtest::runCapture({"ls", "-A", dir.path()}, out, err);
    std::vector<std::string> names;
    std::size_t at = 0;
    for (std::size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
      names.push_back(out.substr(at, nl - at));
    return names;
  }
  // Frame n of a progressive recording as the loop hands it on.
  std::string frameOf(int n, int width, int height) {
    FakeView v;
    v.frameRate = view.frameRate;
    v.field = 2 * n;
    std::string pixels(static_cast<std::size_t>(width) * height * 3, '\0');
    v.renderFrame(reinterpret_cast<unsigned char*>(&pixels[0]), width, height, 0, 0, false);
    return pixels;
  }

  dvtest::TempDir dir;
  std::string path;
  FakeView view;
  RoutePoint cameraPoint;

 private:
  int blocksAtStart = 0;
  EngineHooks savedHooks;
  void (*savedEvaluate)(int, int) = nullptr;
  TryPolicy savedTries;
};

class WriterTest : public ::testing::Test, public RecordingStage {
 protected:
  void SetUp() override { begin(); }
  void TearDown() override { end(); }
};

}  // namespace writertest
