/*
 * Records short projects through both recorders and checks the results by size, by raw bytes and
 * by probing and decoding the files. The fixture wraps the calls in dvLib so that each is logged
 * in the global libLog and then passed on to the real library, unless it is the one made to fail.
 * A test sets up a project, calls record and reads the file back through path. The log, the shown
 * messages and the view's records accumulate, so tests that loop over cases clear the ones they
 * compare before each run.
 */
#include "export/dv_recorders.h"

#include <filesystem>
#include <fstream>

#include "export/dv_lib_writer.h"
#include "export/writer_test_fixture.h"

namespace {

using writertest::shown;

// A DIF sequence has 150 blocks of 80 bytes, 12,000 in all; a 625/50 frame has 12 sequences and a
// 525/60 frame has 10.
constexpr std::size_t PAL_BYTES = 144000, NTSC_BYTES = 120000;

// The DV library's calls, logged by name, one of them made to fail.
struct LibLog {
  std::vector<std::string> calls;
  std::string failing;
};
LibLog libLog;

// Logs the call before deciding, so a call made to fail still shows in the log. True tells the
// wrapper to fail in place of the real call.
bool logCall(const char* name) {
  libLog.calls.push_back(name);
  return libLog.failing == name;
}

void logDvLibrary() {
  // A static needs no capture, so the lambdas below stay convertible to plain function pointers.
  // It is a default-made table, not a copy of the current dvLib, so wrapping again for the next
  // test does not nest the wrappers.
  static const DvLibCalls real;
  dvLib.init = [] { return logCall("init") ? 1 : real.init(); };
  dvLib.exit = [] { return logCall("exit") ? -1 : real.exit(); };
  dvLib.createWriter = [](DvAviWriter** w, const char16_t* p, int t, int r, int b) {
    return logCall("createWriter") ? -1 : real.createWriter(w, p, t, r, b);
  };
  dvLib.createAudioEncoder = [](DvAudioEncoder** e, int b, int s) {
    return logCall("createAudioEncoder") ? -1 : real.createAudioEncoder(e, b, s);
  };
  dvLib.encodeSilence = [](DvAudioEncoder* e, const std::uint8_t* in, std::uint8_t* out) {
    // The answer of logCall is dropped here and in deleteWriter, deleteAudioEncoder and
    // abandonWriter, so naming one of these in failing has no effect.
    logCall("encodeSilence");
    return real.encodeSilence(e, in, out);
  };
  dvLib.write = [](DvAviWriter* w, const std::uint8_t* f) { return logCall("write") ? -1 : real.write(w, f); };
  dvLib.deleteWriter = [](DvAviWriter* w) {
    logCall("deleteWriter");
    return real.deleteWriter(w);
  };
  dvLib.deleteAudioEncoder = [](DvAudioEncoder* e) {
    logCall("deleteAudioEncoder");
    return real.deleteAudioEncoder(e);
  };
  dvLib.abandonWriter = [](DvAviWriter* w) {
    logCall("abandonWriter");
    return real.abandonWriter(w);
  };
}

int count(const std::vector<std::string>& calls, const std::string& name) {
  int n = 0;
  for (const std::string& c : calls) n += c == name;
  return n;
}

class DvRecorders : public writertest::WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    libLog = LibLog{};
    logDvLibrary();
  }
  void TearDown() override {
    dvLib = DvLibCalls{};
    WriterTest::TearDown();
  }
  // A file of the recorder at the format, in the temporary folder.
  int record(int (*recorder)(), int videoFormat, const std::string& name) {
    preferences.videoFormat = videoFormat;
    target(name);
    return recorder();
  }
  void writeOld() { std::ofstream(path) << "old"; }
};

// Covers both systems and the pixel aspects 1 to 4: 2 and 4 must come out as 16:9, the others as
// 4:3. The planes must be 4:2:0 for 576 lines and 4:1:1 for 480.
TEST_F(DvRecorders, RawStreamIsTheFramesBackToBack) {
  struct Case {
    int lines;
    double rate;
    int aspect;
    const char *pixels, *rate_, *ratio;
    std::size_t bytes;
  };
  const Case cases[] = {
      {576, 25, 1, "yuv420p", "25/1", "4:3", PAL_BYTES},
      {576, 25, 2, "yuv420p", "25/1", "16:9", PAL_BYTES},
      {480, 29.97, 3, "yuv411p", "30000/1001", "4:3", NTSC_BYTES},
      {480, 29.97, 4, "yuv411p", "30000/1001", "16:9", NTSC_BYTES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines * 10 + c.aspect);
    project(7, 720, c.lines, c.rate, c.aspect);
    ASSERT_EQ(record(recordDvStream, 0, "clip.dv"), 0);
    EXPECT_EQ(avitest::readFile(path).size(), 7 * c.bytes);
    const auto probe = avitest::probeStream(path, "v:0");
    EXPECT_EQ(probe.at("codec_name"), "dvvideo");
    EXPECT_EQ(probe.at("width"), "720");
    EXPECT_EQ(probe.at("height"), std::to_string(c.lines));
    EXPECT_EQ(probe.at("pix_fmt"), c.pixels);
    EXPECT_EQ(probe.at("r_frame_rate"), c.rate_);
    EXPECT_EQ(probe.at("display_aspect_ratio"), c.ratio);
    EXPECT_EQ(avitest::decodeWarnings(path), "");
  }
  EXPECT_TRUE(shown.messages.empty());

  project(0, 720, 576, 25);
  ASSERT_EQ(record(recordDvStream, 0, "empty.dv"), 0);
  EXPECT_EQ(avitest::readFile(path), "") << "no frames: an empty file";
}

// The time code of frame n in the subcode of a DIF sequence: frames,
// seconds, minutes, hours in BCD.
std::string timeCodeOf(const std::string& frame, int sequence) {
  // Skips the 80-byte header block and the 3-byte block ID. The pack starts 3 bytes into the sync
  // block with its type, so frames, seconds, minutes and hours lie at offsets 4 to 7.
  const std::size_t sync = sequence * 12000 + 80 + 3;  // first sync block of the subcode
  char tc[12];
  // The masks drop the flag bits above the BCD digits; the fields are printed in the reverse of
  // their stored order.
  std::snprintf(tc, sizeof tc, "%02x:%02x:%02x:%02x", static_cast<std::uint8_t>(frame[sync + 7]) & 0x3f,
                static_cast<std::uint8_t>(frame[sync + 6]) & 0x7f, static_cast<std::uint8_t>(frame[sync + 5]) & 0x7f,
                static_cast<std::uint8_t>(frame[sync + 4]) & 0x3f);
  return tc;
}

// 31 frames reach past the first second: frame 30 at 25 a second is 1 second and 5 frames.
TEST_F(DvRecorders, EveryFrameCarriesItsOwnTimeCode) {
  project(31, 720, 576, 25);
  ASSERT_EQ(record(recordDvStream, 0, "clip.dv"), 0);
  const std::string f = avitest::readFile(path);
  ASSERT_EQ(f.size(), 31 * PAL_BYTES);
  EXPECT_EQ(timeCodeOf(f.substr(0, PAL_BYTES), 0), "00:00:00:00");
  EXPECT_EQ(timeCodeOf(f.substr(30 * PAL_BYTES, PAL_BYTES), 0), "00:00:01:05");
}

TEST_F(DvRecorders, DvAviTypesHoldTheSameFramesAsTheRawStream) {
  struct Case {
    int lines;
    double rate;
    int frames;
    std::size_t samples;
  };
  // The sample counts follow from 48,000 a second: 1,920 a frame at 25, and 8,008 for five frames
  // at 30000/1001, so 16,016 for ten.
  for (const Case c : {Case{576, 25, 6, 6 * 1920}, Case{480, 29.97, 10, 2 * 8008}}) {
    SCOPED_TRACE(c.lines);
    project(c.frames, 720, c.lines, c.rate);
    ASSERT_EQ(record(recordDvStream, 0, "raw.dv"), 0);
    const std::string raw = path;
    ASSERT_EQ(record(recordDvAvi, 1, "type1.avi"), 0);
    const std::string type1 = path;
    ASSERT_EQ(record(recordDvAvi, 2, "type2.avi"), 0);
    const std::string type2 = path;
    EXPECT_TRUE(shown.messages.empty());

    const std::vector<std::string> hashes = avitest::videoFrameHashes(raw);
    ASSERT_EQ(hashes.size(), static_cast<std::size_t>(c.frames));
    EXPECT_EQ(avitest::videoFrameHashes(type1), hashes);
    EXPECT_EQ(avitest::videoFrameHashes(type2), hashes);

    for (const std::string& file : {type1, type2}) {
      SCOPED_TRACE(file);
      const auto video = avitest::probeStream(file, "v:0");
      EXPECT_EQ(video.at("codec_name"), "dvvideo");
      EXPECT_EQ(video.at("r_frame_rate"), c.lines == 576 ? "25/1" : "30000/1001");
      const auto audio = avitest::probeStream(file, "a:0");
      EXPECT_EQ(audio.at("codec_name"), "pcm_s16le");
      EXPECT_EQ(audio.at("sample_rate"), "48000");
      EXPECT_EQ(audio.at("channels"), "2");
      const std::string pcm = avitest::decodeRaw(file, "a:0", "s16le");
      EXPECT_EQ(pcm.size(), 4 * c.samples) << "the sound lasts as long as the picture";
      EXPECT_EQ(pcm.find_first_not_of('\0'), std::string::npos) << "silence";
      EXPECT_EQ(avitest::decodeWarnings(file), "");
    }
    const auto audio2 = avitest::probeStream(type2, "a:0");
    EXPECT_EQ(audio2.at("codec_tag_string"), "[1][0][0][0]") << "a PCM stream of its own";
    avitest::Chunk strh;
    const std::string t1 = avitest::readFile(type1);
    ASSERT_TRUE(avitest::findChunk(t1, {"LIST:hdrl", "LIST:strl", "strh"}, &strh));
    // The first eight bytes of strh are the stream type and the handler; iavs marks picture and
    // sound interleaved in one stream.
    EXPECT_EQ(t1.substr(strh.dataOffset(), 8), "iavsdvsd");
  }
}

TEST_F(DvRecorders, TypeTwoFramesKeepTheAudioFiller) {
  project(3, 720, 576, 25);
  ASSERT_EQ(record(recordDvAvi, 2, "type2.avi"), 0);
  const std::string f = avitest::readFile(path);
  avitest::Chunk movi;
  ASSERT_TRUE(avitest::findChunk(f, {"LIST:movi"}, &movi));
  const std::vector<avitest::Chunk> chunks = avitest::childrenOf(f, movi);
  ASSERT_GE(chunks.size(), 6u);
  EXPECT_EQ(chunks[0].id, "00dc");
  EXPECT_EQ(chunks[1].id, "01wb");
  EXPECT_EQ(chunks[1].size, 1920u * 4);
  const std::string frame = f.substr(chunks[0].dataOffset(), chunks[0].size);
  for (int s = 0; s < 12; ++s)
    for (int a = 0; a < 9; ++a) {
      // Audio blocks sit at positions 6, 22, 38 and so on up to 134 of a sequence. The 77 bytes
      // after the block ID are still the 0xff filler, as type 2 does not call encodeSilence.
      const std::string block = frame.substr(s * 12000 + (6 + 16 * a) * 80 + 3, 77);
      ASSERT_EQ(block.find_first_not_of('\xff'), std::string::npos) << s << "/" << a;
    }
}

TEST_F(DvRecorders, OnlyFormatOneWritesTypeOne) {
  project(2, 720, 576, 25);
  struct Case {
    int format;
    const char* streamType;
  };
  // 8 and -1 check that formats other than 1 and 2 fall through to type 2.
  for (const Case c : {Case{1, "iavs"}, Case{2, "vids"}, Case{8, "vids"}, Case{-1, "vids"}}) {
    SCOPED_TRACE(c.format);
    libLog.calls.clear();
    ASSERT_EQ(record(recordDvAvi, c.format, "clip.avi"), 0);
    EXPECT_EQ(count(libLog.calls, "encodeSilence"), c.format == 1 ? 2 : 0);
    const std::string f = avitest::readFile(path);
    avitest::Chunk strh;
    ASSERT_TRUE(avitest::findChunk(f, {"LIST:hdrl", "LIST:strl", "strh"}, &strh));
    EXPECT_EQ(f.substr(strh.dataOffset(), 4), c.streamType);
  }
}

TEST_F(DvRecorders, OpenDmlTypeTwoPastTheRiffLimit) {
  // A limit of 1 MiB makes a short recording spill into many RIFF parts. A frame and its sound
  // take 144,000 + 7,680 bytes, about 30.3 million for 200 frames or some 29 times the limit, so
  // the bound of 20 AVIX parts leaves slack.
  aviRiffLimit = 1 << 20;
  project(200, 720, 576, 25);
  ASSERT_EQ(record(recordDvAvi, 2, "long.avi"), 0);
  const std::string f = avitest::readFile(path);
  int extensions = 0;
  for (const avitest::Chunk& c : avitest::topChunks(f)) extensions += c.form == "AVIX";
  EXPECT_GE(extensions, 20);
  avitest::Chunk dmlh;
  ASSERT_TRUE(avitest::findChunk(f, {"LIST:hdrl", "LIST:odml", "dmlh"}, &dmlh));
  EXPECT_EQ(avitest::u32At(f, dmlh.dataOffset()), 200u);
  EXPECT_EQ(avitest::probeStream(path, "v:0").at("nb_read_packets"), "200");
  EXPECT_EQ(avitest::decodeRaw(path, "a:0", "s16le").size(), 200u * 1920 * 4);
  // Frame 199 starts at 7.96 seconds; one 4:2:0 picture is 720 x 576 x 1.5 = 622,080 bytes, so
  // exactly one frame has to come out.
  const std::string last = avitest::decodeRaw(path, "v:0", "yuv420p", 199 / 25.0);
  EXPECT_EQ(last.size(), 720u * 576 * 3 / 2) << "a seek decodes the last frame";
  const std::vector<std::string> hashes = avitest::videoFrameHashes(path);
  ASSERT_EQ(hashes.size(), 200u);
  EXPECT_EQ(avitest::decodeWarnings(path), "");
}

TEST_F(DvRecorders, SizesAndRatesOutsideDvAreRefusedBeforeAFileIsTouched) {
  struct Case {
    int width, lines;
    double rate;
  };
  // Each case breaks one part of the match: the width, a rate that belongs to the other line
  // count, an unknown line count or an unknown rate.
  for (const Case c : {Case{640, 480, 29.97}, Case{720, 576, 29.97}, Case{720, 480, 25}, Case{720, 500, 25},
                       Case{720, 576, 24}}) {
    SCOPED_TRACE(c.width * 1000 + c.lines);
    project(3, c.width, c.lines, c.rate);
    for (int format : {0, 2}) {
      shown = {};
      libLog.calls.clear();
      target("clip.out");
      writeOld();
      EXPECT_EQ(record(format == 0 ? recordDvStream : recordDvAvi, format, "clip.out"), -1);
      EXPECT_EQ(shown.messages, std::vector<int>{26});
      EXPECT_EQ(avitest::readFile(path), "old");
      EXPECT_EQ(folder(), std::vector<std::string>{"clip.out"});
      EXPECT_EQ(view.renders, 0) << "nothing was rendered";
      if (format == 2) {
        // The AVI recorder starts the library before it looks at the format, so a refusal still
        // needs the matching exit.
        EXPECT_EQ(libLog.calls, (std::vector<std::string>{"init", "exit"}));
      }
    }
  }
}

// The cases fail at successive steps, and the call lists show the undoing: no exit after a failed
// init, no abandon or delete without a writer, and both, abandon first, once the writer exists.
TEST_F(DvRecorders, DvAviSetUpFailuresUndoEachStep) {
  struct Case {
    const char* failing;
    int lines;
    std::vector<int> messages;
    std::vector<std::vector<int>> errorBoxes;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"init", 576, {}, {{28, 39, 39, 39}}, {"init"}},
      {"", 500, {26}, {}, {"init", "exit"}},
      {"createWriter", 576, {27}, {}, {"init", "createWriter", "exit"}},
      {"createAudioEncoder", 576, {27}, {},
       {"init", "createWriter", "createAudioEncoder", "abandonWriter", "deleteWriter", "exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    shown = {};
    libLog = LibLog{};
    libLog.failing = c.failing;
    project(3, 720, c.lines, 25);
    target("clip.avi");
    writeOld();
    EXPECT_EQ(record(recordDvAvi, 2, "clip.avi"), -1);
    EXPECT_EQ(shown.messages, c.messages);
    EXPECT_EQ(shown.errorBoxes, c.errorBoxes);
    EXPECT_EQ(libLog.calls, c.calls);
    EXPECT_EQ(avitest::readFile(path), "old") << "the old file stays";
    EXPECT_EQ(folder(), std::vector<std::string>{"clip.avi"}) << "no temporary file is left";
    EXPECT_EQ(view.renders, 0);
    // A writer pointer left set would be abandoned and deleted again by a later set-up that fails
    // before creating its own.
    EXPECT_EQ(dvAviWriter, nullptr);
    EXPECT_EQ(dvAudioEncoder, nullptr);
  }
}

TEST_F(DvRecorders, FailedWritesKeepTheFramesBefore) {
  struct Case {
    int (*recorder)();
    int format;
    const char* chunk;  // the failing sink's count; "" every append
    bool failFinish;
    int frames;         // written and kept
  };
  const Case cases[] = {
      {recordDvStream, 0, "", false, 4},   // the fifth frame fails half-way
      {recordDvStream, 0, "", true, 9},    // all frames, a failing close
      {recordDvAvi, 2, "00dc", false, 4},
      {recordDvAvi, 1, "", true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + (c.failFinish ? " close" : " frame"));
    shown = {};
    // Reset first, since the settings outlive a case. A failAt of 5 lets four frames through; 0
    // goes with the cases where only the close fails.
    avitest::sinkFailure = {};
    avitest::sinkFailure.chunkId = c.chunk;
    avitest::sinkFailure.failAt = c.failFinish ? 0 : 5;
    avitest::sinkFailure.failFinish = c.failFinish;
    riffSinkOpener = avitest::failingSinkOpener;
    project(9, 720, 576, 25);
    EXPECT_EQ(record(c.recorder, c.format, c.format == 0 ? "clip.dv" : "clip.avi"), -1);
    EXPECT_EQ(shown.messages, std::vector<int>{23});
    EXPECT_EQ(avitest::videoFrameHashes(path).size(), static_cast<std::size_t>(c.frames));
    if (c.format == 0) {
      EXPECT_EQ(avitest::readFile(path).size(), c.frames * PAL_BYTES) << "whole frames";
    }
  }
}

TEST_F(DvRecorders, FailedRenameLeavesTheFramesInTheTemporaryFile) {
  project(2, 720, 576, 25);
  target("taken");
  // A non-empty directory under the target's name cannot be replaced by a file, which makes the
  // final rename fail.
  ASSERT_TRUE(std::filesystem::create_directories(path + "/inside"));
  EXPECT_EQ(record(recordDvStream, 0, "taken"), -1);
  EXPECT_EQ(shown.messages, std::vector<int>{23});
  std::vector<std::string> names = folder();
  ASSERT_EQ(names.size(), 2u);
  if (names[0] != "taken") std::swap(names[0], names[1]);
  EXPECT_EQ(names[0], "taken");
  EXPECT_EQ(names[1].rfind(".video-", 0), 0u);
  EXPECT_EQ(avitest::readFile(dir.path() + "/" + names[1]).size(), 2 * PAL_BYTES);
}

TEST_F(DvRecorders, ANameAsLongAsTheFileSystemAllowsIsWritten) {
  // 255 bytes, the longest name a Linux file system takes.
  const std::string name = std::string(252, 'n') + ".dv";
  project(2, 720, 576, 25);
  ASSERT_EQ(record(recordDvStream, 0, name), 0);
  EXPECT_TRUE(shown.messages.empty());
  // A temporary name made by lengthening this one would pass the 255-byte limit. A single entry in
  // the folder shows that no temporary file stayed behind.
  EXPECT_EQ(folder(), std::vector<std::string>{name});
  EXPECT_EQ(avitest::readFile(path).size(), 2 * PAL_BYTES);
}

TEST_F(DvRecorders, SideBySideStereoBecomesTheHalfWidthPairForGood) {
  project(2, 720, 576, 25);
  preferences.outputStereo = 3;
  ASSERT_EQ(record(recordDvAvi, 2, "stereo.avi"), 0);
  EXPECT_EQ(preferences.outputStereo, 2);
  EXPECT_EQ(avitest::probeStream(path, "v:0").at("width"), "720");
  EXPECT_EQ(view.stereoModes, (std::vector<int>{4, 5, 4, 5})) << "both eyes of every frame";
  // Set again because the first recording left the preference at 2.
  preferences.outputStereo = 3;
  ASSERT_EQ(record(recordDvStream, 0, "stereo.dv"), 0);
  EXPECT_EQ(preferences.outputStereo, 2);
  EXPECT_EQ(avitest::readFile(path).size(), 2 * PAL_BYTES);
}

TEST_F(DvRecorders, InterlacedDvIsCapturedLowerFieldFirst) {
  // These number the fields the other way round from the project's order, where 1 is lower first
  // and 2 is upper first.
  const int LOWER = 2, UPPER = 1;  // the view's field modes
  // Order 2 is the one the recorder swaps; 1 and 3 pass through unchanged, and all three must
  // capture the lower field first.
  for (int order : {1, 2, 3}) {
    SCOPED_TRACE(order);
    project(2, 720, 576, 25, 1, order);
    view.captures.clear();
    ASSERT_EQ(record(recordDvStream, 0, "clip.dv"), 0);
    EXPECT_EQ(view.captures, (std::vector<int>{LOWER, UPPER, LOWER, UPPER}));
    EXPECT_EQ(projectHeader.fieldOrder, order) << "the project keeps its order";
  }
}

}  // namespace
