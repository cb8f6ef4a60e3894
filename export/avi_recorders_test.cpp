/*
 * Records small projects through both AVI recorders and reads the finished files back, comparing
 * stream properties, packets and decoded pixels with what was rendered. In the recorder tests a
 * global chooser stands in for the compressor dialog; the dialog tests drive the real one with
 * scripted clicks. Write failures come from a sink put into riffSinkOpener, and the message
 * numbers shown to the user are collected in shown. Loops over both recorders hold them to the
 * same expectations.
 */
#include "export/avi_recorders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/shell_state.h"
#include "export/avi_compression_dialog.h"
#include "export/avi_errors.h"
#include "export/avi_file_writer.h"
#include "export/avi_lib_writer.h"
#include "export/avi_result_codes.h"
#include "export/writer_test_fixture.h"
#include "gui/settings_test_fixture.h"

namespace {

using writertest::shown;

// The compressor the chooser picks instead of the dialog, and what it was
// offered.
struct Chooser {
  AviCompressorId pick = AVI_UNCOMPRESSED;
  int answer = 0;  // 0 Ok, 1 Cancel
  std::vector<AviCompressorId> offered;
  // Counts the calls, so a test can tell whether a recorder asked at all.
  int asked = 0;
};
Chooser chooser;

// Answers at once in the dialog's place. The offered list is copied so that tests can look at it
// after the recorder has returned. The compressor is filled in even for Cancel; only chosen tells
// the two answers apart.
int choose(GuiWindow*, AviCompressOptions* options, const AviCompressorId* offered, int count) {
  ++chooser.asked;
  chooser.offered.assign(offered, offered + count);
  options->chosen = chooser.answer == 0;
  options->compressor = chooser.pick;
  return chooser.answer;
}

class AviRecorders : public writertest::WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    // The chooser is global, so a pick or a count from the test before would otherwise carry over.
    chooser = Chooser{};
    aviCompressionChooser = choose;
    lastAviError = 0;
  }
  void TearDown() override {
    // The dialog tests below call recordAviFile too and need the real dialog back.
    aviCompressionChooser = showAviCompressionDialog;
    WriterTest::TearDown();
  }
  int record(int (*recorder)(), const std::string& name) {
    // The recorders take no path, so the target has to be named before they run.
    target(name);
    return recorder();
  }
  // The frames a file decodes to, top row first.
  std::string decoded(const std::string& file) { return avitest::decodeRaw(file, "v:0", "bgr24"); }
  static int keyFrames(const std::string& file) {
    int keys = 0;
    // The flags of a key frame's packet begin with K; the comparison adds 1 or 0.
    for (const std::string& flags : avitest::packetFlags(file, "v:0")) keys += flags[0] == 'K';
    return keys;
  }
  // The expected pictures in recording order, joined without gaps, so one comparison with decoded
  // checks their number, order and bytes.
  std::string frames(int count, int width, int height) {
    std::string all;
    for (int n = 0; n < count; ++n) all += frameOf(n, width, height);
    return all;
  }
};

TEST_F(AviRecorders, UncompressedPicturesDecodeAsTheyWereRecorded) {
  // 1366 pixels of three bytes are not a multiple of four: padded rows.
  for (int (*recorder)() : {recordAviFile, recordLibAvi}) {
    project(3, 1366, 90, 25);
    shown = {};
    ASSERT_EQ(record(recorder, "clip.avi"), 0);
    EXPECT_TRUE(shown.messages.empty());
    const auto probe = avitest::probeStream(path, "v:0");
    EXPECT_EQ(probe.at("codec_name"), "rawvideo");
    EXPECT_EQ(probe.at("pix_fmt"), "bgr24");
    EXPECT_EQ(probe.at("width"), "1366");
    EXPECT_EQ(decoded(path), frames(3, 1366, 90)) << "unsheared, upright, byte for byte";
    EXPECT_EQ(keyFrames(path), 3);
  }
  // The count is not reset between the two rounds, so 1 covers both recorders together.
  EXPECT_EQ(chooser.asked, 1) << "only the AVI file recorder asks for a compressor";
}

TEST_F(AviRecorders, RatesAreExactFractions) {
  struct Case {
    double rate;
    const char* fraction;
    std::uint32_t microseconds;
  };
  // 29.97 lies within the television tolerance of 30000/1001, and 1001 * 1000000 / 30000 rounds to
  // 33367 microseconds. 0.4 is less than one frame a second and is reached through the fractions
  // 0/1, 1/2 and 2/5.
  const Case cases[] = {
      {29.97, "30000/1001", 33367}, {12.5, "25/2", 80000}, {23.976, "24000/1001", 41708}, {0.4, "2/5", 2500000}};
  for (const Case& c : cases) {
    for (int (*recorder)() : {recordAviFile, recordLibAvi}) {
      SCOPED_TRACE(c.fraction);
      project(2, 64, 48, c.rate);
      ASSERT_EQ(record(recorder, "clip.avi"), 0);
      EXPECT_EQ(avitest::probeStream(path, "v:0").at("r_frame_rate"), c.fraction);
      const std::string f = avitest::readFile(path);
      avitest::Chunk avih;
      ASSERT_TRUE(avitest::findChunk(f, {"LIST:hdrl", "avih"}, &avih));
      // The first field of the main AVI header is the duration of a frame in microseconds.
      EXPECT_EQ(avitest::u32At(f, avih.dataOffset()), c.microseconds);
    }
  }
}

TEST_F(AviRecorders, EveryCompressorOfferedCodesKeyFramesThatDecodeAlone) {
  struct Expected {
    AviCompressorId id;
    const char *codec, *tag;
  };
  const Expected table[] = {
      {AVI_MOTION_JPEG, "mjpeg", "MJPG"}, {AVI_MPEG4, "mpeg4", "XVID"}, {AVI_H264, "h264", "H264"},
      {AVI_HUFFYUV, "huffyuv", "HFYU"},   {AVI_CINEPAK, "cinepak", "cvid"},
  };
  project(6, 320, 240, 25);
  ASSERT_EQ(record(recordAviFile, "probe.avi"), 0);
  // The first recording only finds out what is offered. The list is copied because each further
  // recording overwrites the chooser's.
  const std::vector<AviCompressorId> offered = chooser.offered;
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered[0], AVI_UNCOMPRESSED);
  EXPECT_GE(offered.size(), 4u) << "Debian's libavcodec has most of them";
  for (const Expected& e : table) {
    SCOPED_TRACE(e.codec);
    // A compressor this machine does not offer is passed over; the size check above keeps the list
    // from shrinking to the uncompressed entry unnoticed.
    if (std::find(offered.begin(), offered.end(), e.id) == offered.end()) continue;
    chooser.pick = e.id;
    ASSERT_EQ(record(recordAviFile, std::string(e.codec) + ".avi"), 0);
    EXPECT_TRUE(shown.messages.empty());
    const auto probe = avitest::probeStream(path, "v:0");
    EXPECT_EQ(probe.at("codec_name"), e.codec);
    EXPECT_EQ(probe.at("codec_tag_string"), e.tag);
    EXPECT_EQ(probe.at("nb_read_packets"), "6");
    EXPECT_EQ(keyFrames(path), 6) << "every packet a key frame";
    // Started at the fourth frame, the decoder has seen nothing before it.
    const std::string fourth = avitest::decodeRaw(path, "v:0", "bgr24", 3 / 25.0);
    // 230400 bytes are exactly one picture of 320 x 240 pixels.
    EXPECT_EQ(fourth.size(), 320u * 240 * 3);
    EXPECT_EQ(avitest::decodeWarnings(path), "");
  }
}

TEST_F(AviRecorders, SideBySideStereoIsTwiceAsWide) {
  for (int (*recorder)() : {recordAviFile, recordLibAvi}) {
    project(2, 720, 40, 25);
    // With this layout the two views of 720 pixels lie next to each other, which makes the picture
    // 1440 wide.
    preferences.outputStereo = 3;
    ASSERT_EQ(record(recorder, "stereo.avi"), 0);
    EXPECT_EQ(avitest::probeStream(path, "v:0").at("width"), "1440");
    EXPECT_EQ(preferences.outputStereo, 3) << "the AVI recorders keep the layout";
  }
}

TEST_F(AviRecorders, OpeningFailuresShowText612AndLeaveTheEditorAlone) {
  for (int (*recorder)() : {recordAviFile, recordLibAvi}) {
    project(3, 64, 48, 25);
    projectHeader.editorMode = 1;
    shown = {};
    EXPECT_EQ(record(recorder, "missing/clip.avi"), -1);
    EXPECT_EQ(shown.messages, std::vector<int>{612});
    // No render means that the set-up failed before a first frame was asked for.
    EXPECT_EQ(view.renders, 0);
    EXPECT_EQ(projectHeader.editorMode, 1);
  }
  // After the loop lastAviError still holds the code of the library recorder, which ran last.
  EXPECT_EQ(aviErrorText(lastAviError), 612);
}

TEST_F(AviRecorders, FailedFramesKeepTheFramesBeforeInAClosedFile) {
  for (int (*recorder)() : {recordAviFile, recordLibAvi}) {
    shown = {};
    avitest::sinkFailure = {};
    avitest::sinkFailure.chunkId = "00db";
    // The twentieth picture chunk of the first stream fails, so 19 of the 30 frames must remain
    // readable.
    avitest::sinkFailure.failAt = 20;
    riffSinkOpener = avitest::failingSinkOpener;
    project(30, 64, 48, 25);
    EXPECT_EQ(record(recorder, "clip.avi"), -1);
    EXPECT_EQ(shown.messages, std::vector<int>{622});
    EXPECT_EQ(avitest::probeStream(path, "v:0").at("nb_read_packets"), "19");
    EXPECT_EQ(decoded(path), frames(19, 64, 48));
    // Only the target's name is in the folder: the file was finished despite the failure and no
    // temporary file is left.
    EXPECT_EQ(folder(), std::vector<std::string>{"clip.avi"});
  }
}

TEST_F(AviRecorders, FailedClosesShowText622) {
  for (int (*recorder)() : {recordAviFile, recordLibAvi}) {
    shown = {};
    avitest::sinkFailure = {};
    // Here the frames are written and only the finishing fails, so the code comes from the close
    // callback.
    avitest::sinkFailure.failFinish = true;
    riffSinkOpener = avitest::failingSinkOpener;
    project(2, 64, 48, 25);
    EXPECT_EQ(record(recorder, "clip.avi"), -1);
    EXPECT_EQ(shown.messages, std::vector<int>{622});
  }
}

TEST_F(AviRecorders, AnOldTargetSurvivesAFailedSetUp) {
  target("clip.avi");
  // The stream is a temporary, closed at the end of this statement, so the old text is on disk
  // before a recorder runs.
  std::ofstream(path) << "old";
  project(2, 64, 48, 25);
  chooser.answer = 1;  // Cancel in the compressor dialog
  EXPECT_EQ(record(recordAviFile, "clip.avi"), 0);
  EXPECT_TRUE(shown.messages.empty());
  EXPECT_EQ(chooser.asked, 1);
  // H.264 of 4:2:0 pictures wants an even size: not offered at 65 x 47,
  // and refused when asked for all the same.
  chooser.answer = 0;
  // The chooser returns its pick without looking at the offered list, which lets the test ask for
  // a compressor that is not in it.
  chooser.pick = AVI_H264;
  project(2, 65, 47, 25);
  EXPECT_EQ(record(recordAviFile, "clip.avi"), -1);
  EXPECT_EQ(std::count(chooser.offered.begin(), chooser.offered.end(), AVI_H264), 0);
  EXPECT_EQ(shown.messages, std::vector<int>{615}) << "a compressor that refuses the size";
  EXPECT_EQ(avitest::readFile(path), "old");
  EXPECT_EQ(folder(), std::vector<std::string>{"clip.avi"});
  EXPECT_EQ(view.renders, 0);

  // The headers cannot be written: the set-up fails (the AVI file's after
  // the compressor was chosen, the library's at its open) and the old file
  // stays.
  struct Case {
    int (*recorder)();
    int text;
  };
  // The texts differ because a failed library open gives only a null handle, reported as
  // AVIERR_FILEOPEN, while the AVI file recorder passes on the writer's own code.
  for (const Case c : {Case{recordAviFile, 622}, Case{recordLibAvi, 612}}) {
    int (*recorder)() = c.recorder;
    shown = {};
    avitest::sinkFailure = {};
    avitest::sinkFailure.failAt = 1;
    riffSinkOpener = avitest::failingSinkOpener;
    project(2, 64, 48, 25);
    EXPECT_EQ(record(recorder, "clip.avi"), -1);
    EXPECT_EQ(shown.messages, std::vector<int>{c.text});
    EXPECT_EQ(avitest::readFile(path), "old");
    EXPECT_EQ(folder(), std::vector<std::string>{"clip.avi"});
    EXPECT_EQ(view.renders, 0);
  }
}

// The dialog itself, on the kit's headless window.
class AviCompressionDialog : public SettingsKit, public writertest::RecordingStage {
 protected:
  void SetUp() override {
    SettingsKit::SetUp();
    begin();
  }
  void TearDown() override {
    end();
    SettingsKit::TearDown();
  }
};

TEST_F(AviCompressionDialog, CancelEndsQuietlyWithoutAFile) {
  project(3, 64, 48, 25);
  target("clip.avi");
  // The clicks are queued first, because the dialog opens and ends inside the recordAviFile call.
  script({clickStep(CD_CANCEL)});
  EXPECT_EQ(recordAviFile(), 0);
  EXPECT_TRUE(shown.messages.empty());
  EXPECT_EQ(view.renders, 0) << "nothing rendered";
  EXPECT_TRUE(folder().empty()) << "no file";
}

TEST_F(AviCompressionDialog, OffersTheCompressorsAndTheQualities) {
  const AviCompressorId offered[] = {AVI_UNCOMPRESSED, AVI_MOTION_JPEG, AVI_HUFFYUV};
  struct Seen {
    // No control reports -1 as a count here, so a value that was not read cannot pass for a real
    // one.
    int entries = -1, entry = -1, qualities = -1, quality = -1;
    bool qualityEnabled = false;
  };
  std::vector<Seen> seen;
  // Runs as a step of the script, so it sees the controls while the dialog is open.
  auto look = [&] {
    Seen s;
    s.entries = controlNow(CD_COMPRESSOR).groupSize;
    s.entry = controlNow(CD_COMPRESSOR).selected;
    s.qualities = controlNow(CD_QUALITY).groupSize;
    s.quality = controlNow(CD_QUALITY).selected;
    s.qualityEnabled = !disabledNow(CD_QUALITY);
    seen.push_back(s);
  };
  AviCompressOptions options;
  // The quality is chosen while Motion JPEG has its list enabled. Going on to Huffyuv disables the
  // list, yet the 5 must still come back in the options.
  script({look, chooseStep(CD_COMPRESSOR, 1), look, chooseStep(CD_QUALITY, 5), chooseStep(CD_COMPRESSOR, 2),
          look, clickStep(CD_OK)});
  EXPECT_EQ(showAviCompressionDialog(window, &options, offered, 3), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].entries, 3);
  EXPECT_EQ(seen[0].entry, 0);
  EXPECT_EQ(seen[0].qualities, 6);
  EXPECT_EQ(seen[0].quality, AVI_DEFAULT_QUALITY);
  EXPECT_FALSE(seen[0].qualityEnabled) << "uncompressed pictures have no quality";
  EXPECT_EQ(seen[1].entry, 1);
  EXPECT_TRUE(seen[1].qualityEnabled);
  EXPECT_EQ(seen[2].entry, 2);
  EXPECT_FALSE(seen[2].qualityEnabled) << "Huffyuv is lossless";
  EXPECT_TRUE(options.chosen);
  EXPECT_EQ(options.compressor, AVI_HUFFYUV);
  EXPECT_EQ(options.quality, 5);

  AviCompressOptions none;
  script({clickStep(CD_CANCEL)});
  EXPECT_EQ(showAviCompressionDialog(window, &none, offered, 3), 1);
  EXPECT_FALSE(none.chosen);
  // With nothing to offer the answer is -1, distinct from the 1 of a cancel.
  EXPECT_EQ(showAviCompressionDialog(window, &none, offered, 0), -1);
}

}  // namespace
