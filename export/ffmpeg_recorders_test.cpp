// The Windows Media and QuickTime recorders on the recording loop's fake
// view: what their movies hold as ffmpeg decodes them, and one message for
// each failure, a set-up failure before anything renders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/export_test_fixture.h"
#include "export/ffmpeg_video_file.h"
#include "export/output_paths.h"
#include "export/quicktime_codecs.h"
#include "export/quicktime_recorder.h"
#include "export/testkit/dv_testkit.h"
#include "export/testkit/movie_testkit.h"
#include "export/wmv_recorder.h"
#include "gui/dialog_script.h"
#include "gui/message_box.h"
#include "gui/ui_text.h"
#include "platform/error_box.h"
#include "platform/utf16.h"

namespace {

namespace fs = std::filesystem;
using exporttest::FakeView;

// Filled by recordSystemBox, one entry for each box; a plain function can serve as the error sink
// only if its result goes to a global. SetUp empties it for each test.
std::vector<std::string> systemBoxes;

// Joins the caption and the lines with "|", so a box titled "Error" with one line reads
// "Error|line" and one comparison covers the title, the lines and their number.
void recordSystemBox(const char16_t* caption, const char16_t* const* lines, int count) {
  std::string text = utf16ToUtf8(caption);
  for (int i = 0; i < count; ++i) text += "|" + utf16ToUtf8(lines[i]);
  systemBoxes.push_back(text);
}

// The values also index the expected texts in AFailedFrameKeepsTheFramesBefore, so the order
// matters.
enum Recorder { WMV, QUICKTIME };

// Sets up a small project, four frames of 64 x 48, and catches both kinds of message box, so that
// a test can compare the whole movie and everything the user was told.
class MovieRecorders : public exporttest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    // The expected frames are built from FakeView::colourAt, so the view has to draw that picture.
    view.colourful = true;
    projectHeader.videoWidth = 64;
    projectHeader.videoHeight = 48;
    projectHeader.frameCount = 4;
    recordingTries.firstTries = recordingTries.laterTries = 0;
    preferences.wmvQuality = 5;
    // PNG loses nothing, which lets a test compare the decoded QuickTime frames byte for byte.
    preferences.quickTimeCodec = QUICKTIME_PNG;
    preferences.quickTimeQuality = 3;
    systemBoxes.clear();
    setPlatformErrorSink(recordSystemBox);
    clearDialogScript();
    // The program's box takes a scripted answer; a box nobody expected is
    // recorded all the same.
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    // A second answer is queued so that one box too many is answered as well and then shows up in
    // programBoxes().
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
  }
  // The sink, the encoder finder and the packet failure are process-wide; left in place they would
  // act on the tests that run next. The -1 matches no packet index.
  void TearDown() override {
    clearDialogScript();
    setPlatformErrorSink(nullptr);
    setFfmpegEncoderFinder(nullptr);
    setFfmpegPacketWriteFailure(-1);
    fileDialogPath[0] = recordingPath[0] = 0;
    ExportTest::TearDown();
  }

  // Puts the target path where the file dialog would leave it, with the recorder's extension, and
  // returns it. The same name gives the same path again, so a later call can also be used to find
  // a movie already recorded.
  std::string choose(Recorder r, const std::string& name = "trip") {
    const std::string path = tmp_.path() + "/" + name + (r == WMV ? ".wmv" : ".mov");
    EXPECT_EQ(u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, utf8ToUtf16(path).c_str()), 0);
    return path;
  }
  static int record(Recorder r) { return r == WMV ? recordWmv() : recordQuickTime(); }

  // The program's message boxes shown, as "flags|text".
  static std::vector<std::string> programBoxes() {
    // Boxes come from two places: the scripted dialogs hold their text, while a logged "message"
    // call holds the text's number in a and the flags in b. Both are brought to one form. Dialogs
    // come first in the result, whatever the order in which the boxes were shown.
    std::vector<std::string> boxes;
    for (const AskedDialog& d : askedDialogs())
      if (d.kind == ASKED_MESSAGE_BOX) boxes.push_back(std::to_string(d.flags) + "|" + utf16ToUtf8(d.text));
    for (const exporttest::Call& c : exporttest::callsOf("message"))
      boxes.push_back(std::to_string(c.b) + "|" + utf16ToUtf8(uiText(int(c.a))));
    return boxes;
  }
  // Hidden names are listed too, so a temporary movie file left behind is noticed.
  std::vector<std::string> filesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp_.path())) names.push_back(entry.path().filename().string());
    return names;
  }
  // Frame n of the fake view's colourful picture (progressive: field 2n).
  static std::vector<uint8_t> expectedFrame(int n, int width, int height) {
    std::vector<uint8_t> bytes;
    for (int line = 0; line < height; ++line)
      for (int x = 0; x < width; ++x) {
        const FakeView::Bgr c = FakeView::colourAt(x, line, 2 * n);
        bytes.insert(bytes.end(), {c.b, c.g, c.r});
      }
    return bytes;
  }
  static movietest::Frames expectedFrames(int count, int width, int height) {
    movietest::Frames f;
    f.width = width;
    f.height = height;
    for (int n = 0; n < count; ++n) {
      const std::vector<uint8_t> frame = expectedFrame(n, width, height);
      f.bytes.insert(f.bytes.end(), frame.begin(), frame.end());
    }
    return f;
  }

  dvtest::TempDir tmp_;
};

// Both recorders run one after the other in the same session, so the second also shows that the
// first left nothing behind that disturbs it.
TEST_F(MovieRecorders, MoviesHoldTheFramesAsCaptured) {
  const std::string wmv = choose(WMV);
  ASSERT_EQ(recordWmv(), 0);
  const std::string mov = choose(QUICKTIME);
  ASSERT_EQ(recordQuickTime(), 0);
  EXPECT_TRUE(programBoxes().empty());
  EXPECT_TRUE(systemBoxes.empty());
  expectEditorBack(1);
  EXPECT_EQ(movietest::decodeMovie(mov).bytes, expectedFrames(4, 64, 48).bytes) << "PNG is exact";
  // Windows Media is lossy, so its picture is held to a signal-to-noise ratio of at least 30 dB
  // instead of equal bytes.
  EXPECT_GE(movietest::moviePsnrY(wmv, expectedFrames(4, 64, 48)), 30.0);
  // Steps of 40 are the milliseconds of a frame at 25 frames a second, and the first frame starts
  // at 0.
  EXPECT_EQ(movietest::probePackets(wmv, "pts"), (std::vector<std::string>{"0", "40", "80", "120"}));
}

TEST_F(MovieRecorders, SideBySideFramesAreTwiceAsWide) {
  preferences.outputStereo = 3;
  projectHeader.videoWidth = 720;
  projectHeader.videoHeight = 576;
  projectHeader.pixelAspect = 1;
  projectHeader.frameCount = 2;
  // The coded width is 2 x 720 = 1440 while the pixel aspect stays that of a single picture,
  // 16:15.
  for (Recorder r : {WMV, QUICKTIME}) {
    const std::string path = choose(r);
    ASSERT_EQ(record(r), 0) << r;
    auto s = movietest::probeStream(path);
    EXPECT_EQ(s["width"], "1440") << r;
    EXPECT_EQ(s["height"], "576") << r;
    EXPECT_EQ(s["sample_aspect_ratio"], "16:15") << r;
  }
  double width = 0, height = 0;
  // The loop has already written this file; choose() only gives its path again. The track is as
  // wide as the picture shows with square pixels: 1440 x 16 / 15 = 1536.
  ASSERT_TRUE(movietest::movieTrackSize(choose(QUICKTIME), width, height));
  EXPECT_EQ(width, 1536);
}

// Cancel and a project without frames both end in a movie that plays.
TEST_F(MovieRecorders, CancelFinishesTheMovie) {
  preferences.quickTimeCodec = QUICKTIME_H264;  // holds frames back until drained
  projectHeader.frameCount = 10;
  for (Recorder r : {WMV, QUICKTIME}) {
    // The count starts again for each recorder, so the cancel comes at the same point in both and
    // leaves 3 of the 10 frames.
    exporttest::progressUpdates = 0;
    exporttest::cancelAfterUpdates = 3;
    const std::string path = choose(r);
    ASSERT_EQ(record(r), 0) << r;
    EXPECT_EQ(movietest::decodeMovie(path).count(), 3) << r;
  }
  EXPECT_TRUE(programBoxes().empty());
  expectEditorBack(1);
}

// The encoder is drained without ever having been given a frame; the file must still be finished
// and put in place under its chosen name.
TEST_F(MovieRecorders, NoFramesGiveAnEmptyMovie) {
  projectHeader.frameCount = 0;
  for (Recorder r : {WMV, QUICKTIME}) {
    const std::string path = choose(r);
    ASSERT_EQ(record(r), 0) << r;
    EXPECT_TRUE(fs::exists(path)) << r;
    EXPECT_EQ(movietest::decodeMovie(path).count(), 0) << r;
  }
  EXPECT_TRUE(programBoxes().empty());
}

// Through ffmpegFindEncoder this null reaches ffmpegOpenEncoder as the codec, which answers with
// the library's "Encoder not found".
const AVCodec* noEncoder(const char*) { return nullptr; }
// An encoder that is there but cannot open for the stream.
const AVCodec* cinepakForEverything(const char*) { return avcodec_find_encoder_by_name("cinepak"); }

// Each failure of the set-up shows one message and nothing renders: the
// Windows Media writer's in the program's box, the QuickTime writer's in its
// system box titled "Error".
TEST_F(MovieRecorders, SetUpFailuresShowOneMessageBeforeAnyRender) {
  // Encoder failures begin with this text on a line of its own. The program's box joins the lines
  // with a line break, the system box passes them separately, hence the "|" in its expected text.
  const std::string encoder = utf16ToUtf8(uiText(26)) + "\n";
  struct Case {
    const char* name;
    Recorder recorder;
    const char* folder;
    int width;
    // Null leaves the usual search by name in use.
    FfmpegEncoderFinder finder;
    std::string programBox, systemBox;
  };
  const Case cases[] = {
      {"wmv unwritable folder", WMV, "/missing", 64, nullptr,
       "10|Unable to Set Output Filename: No such file or directory", ""},
      {"wmv encoder missing", WMV, "", 64, noEncoder,
       "10|" + encoder + "Unable to Create Media Writer Object: Encoder not found", ""},
      {"wmv odd size", WMV, "", 65, nullptr, "10|" + encoder + "Unable to Set System Profile: the width and height must be even", ""},
      {"wmv failed encoder open", WMV, "", 64, cinepakForEverything,
       "10|" + encoder + "Unable to Set Input Properties for Media Writer: Invalid argument", ""},
      {"mov unwritable folder", QUICKTIME, "/missing", 64, nullptr, "",
       "Error|Unable to Create Movie File: No such file or directory"},
      {"mov encoder missing", QUICKTIME, "", 64, noEncoder, "", "Error|" + utf16ToUtf8(uiText(26)) + "|PNG: Encoder not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The logs and the answers are cleared for each case, so a box or a render of one case cannot
    // be counted in the next.
    exporttest::calls.clear();
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    systemBoxes.clear();
    // Set in every case, which also undoes the odd width of the case before.
    projectHeader.videoWidth = c.width;
    setFfmpegEncoderFinder(c.finder);
    const std::string path = tmp_.path() + c.folder + (c.recorder == WMV ? "/trip.wmv" : "/trip.mov");
    ASSERT_EQ(u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, utf8ToUtf16(path).c_str()), 0);
    EXPECT_EQ(record(c.recorder), -1);
    setFfmpegEncoderFinder(nullptr);
    EXPECT_TRUE(exporttest::callsOf("render").empty());
    EXPECT_TRUE(exporttest::callsOf("capture").empty());
    EXPECT_TRUE(exporttest::callsOf("progress open").empty());
    // An empty text stands for no box at all, so each case also checks that the other kind of box
    // stayed away.
    EXPECT_EQ(programBoxes(), c.programBox.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.programBox});
    EXPECT_EQ(systemBoxes, c.systemBox.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.systemBox});
    EXPECT_EQ(projectHeader.editorMode, 1);
  }
  // A failed set-up leaves neither the movie nor its temporary file, in any of the cases.
  EXPECT_TRUE(filesHere().empty());
}

// The twentieth frame's write fails: one message with the writer's text, the
// editor back, and a movie whose nineteen frames before play.
TEST_F(MovieRecorders, AFailedFrameKeepsTheFramesBefore) {
  projectHeader.frameCount = 25;
  const std::string texts[] = {"10|Unable to Write Frame: No space left on device",
                               "10|Unable to Add Media Sample: No space left on device"};
  for (Recorder r : {WMV, QUICKTIME}) {
    SCOPED_TRACE(r);
    clearDialogScript();
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
    const std::string path = choose(r);
    // Packets count from 0, so packets 0 to 18 are written and the one with index 19, the
    // twentieth, fails.
    setFfmpegPacketWriteFailure(19);
    EXPECT_EQ(record(r), -1);
    // Switched off before the movie is examined and before the next recorder runs, since the
    // setting applies to every file.
    setFfmpegPacketWriteFailure(-1);
    EXPECT_EQ(programBoxes(), std::vector<std::string>{texts[r]});
    EXPECT_TRUE(systemBoxes.empty());
    expectEditorBack(1);
    const movietest::Frames decoded = movietest::decodeMovie(path);
    ASSERT_EQ(decoded.count(), 19);
    if (r == QUICKTIME) EXPECT_EQ(decoded.bytes, expectedFrames(19, 64, 48).bytes);
    else EXPECT_GE(movietest::moviePsnrY(path, expectedFrames(19, 64, 48)), 30.0);
  }
}

}  // namespace
