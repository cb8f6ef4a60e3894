// The recording loop on a fake view and a fake clock: the renders of each
// capture and their pauses, the fields and their times, the field order, the
// stereo eyes, the filters, and the editor as every way out leaves it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/capture_mode.h"
#include "export/export_test_fixture.h"
#include "export/frame_filters.h"
#include "export/recording.h"

namespace {

using exporttest::Call;
using exporttest::callsOf;
using exporttest::KeptFrames;
using exporttest::keepingWriter;

// Drives recordFrames, the frame filters and the capture-mode switches, then checks three things:
// the log of calls in exporttest::calls, the frames and counts gathered in a KeptFrames, and the
// editor's global state. A test first sets projectHeader, preferences, recordingTries or the fake
// view, because the loop takes its settings from there and not from arguments. pictures() cuts the
// flat log into one entry per evaluation, which is how the tests see tries, capture modes and
// field times. The log keeps growing across recordings, so a test that reads it after several runs
// clears it before each of them.
class Recording : public exporttest::ExportTest {};

// The renders between two evaluations, as (captured, at) pairs.
struct Picture {
  double evaluatedAt = 0;
  long long field = 0;
  double time = 0;
  std::vector<double> tries;  // when each try rendered
  int captures = 0;
  // -1 stands for "no capture seen", since 0 is a real value of both.
  long long mode = -1, flag = -1;
};
// An "evaluate" entry opens a new picture, and the time, render and capture entries after it are
// credited to that picture until the next evaluation. This relies on the loop evaluating before it
// renders.
std::vector<Picture> pictures() {
  std::vector<Picture> out;
  for (const Call& c : exporttest::calls) {
    if (c.what == "evaluate") {
      out.emplace_back();
      out.back().evaluatedAt = c.at;
      out.back().field = c.a;
    }
    // Calls logged before the first evaluation, such as the writer's set-up, belong to no picture;
    // out.back() on the empty vector would be undefined.
    if (out.empty()) continue;
    if (c.what == "time") out.back().time = c.value;
    if (c.what == "render") out.back().tries.push_back(c.at);
    if (c.what == "capture") {
      ++out.back().captures;
      out.back().mode = c.a;
      out.back().flag = c.b;
    }
  }
  return out;
}

TEST_F(Recording, EachPictureIsRenderedAfterItsPausesAndOnceMoreIntoTheBuffer) {
  KeptFrames kept;
  ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
  // 3 frames, progressive: fields 0, 2, 4, each evaluated once.
  const std::vector<Picture> p = pictures();
  ASSERT_EQ(p.size(), 3u);
  const long long fields[] = {0, 2, 4};
  // The default firstTries and laterTries. The capture is logged apart from the tries, so the
  // first picture takes 251 renders in all and the later ones 5.
  const std::size_t tries[] = {250, 4, 4};
  for (std::size_t k = 0; k < p.size(); ++k) {
    EXPECT_EQ(p[k].field, fields[k]);
    // Two fields a frame at 25 frames a second make 50 fields a second: field 2 is at 0.04 s and
    // field 4 at 0.08 s.
    EXPECT_DOUBLE_EQ(p[k].time, fields[k] / (2 * 25.0));
    ASSERT_EQ(p[k].tries.size(), tries[k]) << k;
    EXPECT_EQ(p[k].captures, 1);
    // Each try 10 ms after the one before (the first 10 ms after the
    // evaluation).
    double before = p[k].evaluatedAt;
    // Measuring from the previous try also shows that the pause comes before the render and that
    // no other wait slips in between. The tolerance absorbs the rounding of summed fake-clock
    // times.
    for (double at : p[k].tries) {
      EXPECT_NEAR(at - before, 0.010, 1e-9);
      before = at;
    }
  }
  EXPECT_EQ(kept.frames.size(), 3u);
  EXPECT_EQ(kept.format.frameCount, 3);
  // Every field's evaluation is made without the camera-point look-up.
  for (const Call& c : callsOf("evaluate")) EXPECT_EQ(c.b, 0);
}

TEST_F(Recording, InterlacedFramesTakeTwoFieldsAndStereoTwoEyes) {
  // The first four lists run parallel, with one element per evaluated picture; stereoModes has one
  // element per eye of each frame instead.
  struct Case {
    const char* name;
    int fieldOrder, stereo;
    std::vector<long long> fields;      // evaluated, in order
    std::vector<std::size_t> tries;     // of each picture
    std::vector<long long> modes, flags;
    std::vector<long long> stereoModes;
  };
  // Mode 0 captures a whole picture, 1 the upper field's lines and 2 the lower field's; the flag
  // is 1 just with mode 2. Progressive frames evaluate their even field alone. In stereo the eye
  // is the outer loop and the field the inner one, so an interlaced frame 1 gives fields 2, 3 for
  // the first eye and 2, 3 again for the second.
  const Case cases[] = {
      {"upper field first", 2, 0, {0, 1, 2, 3}, {250, 4, 4, 4}, {1, 2, 1, 2}, {0, 1, 0, 1}, {}},
      {"lower field first", 1, 0, {0, 1, 2, 3}, {250, 4, 4, 4}, {2, 1, 2, 1}, {1, 0, 1, 0}, {}},
      {"order 3 as lower first", 3, 0, {0, 1, 2, 3}, {250, 4, 4, 4}, {2, 1, 2, 1}, {1, 0, 1, 0}, {}},
      // The right eye of frame 0 is not the recording's first picture.
      {"stereo pair, progressive", 0, 3, {0, 0, 2, 2}, {250, 4, 4, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 5, 4, 5}},
      {"half-width pair, interlaced", 2, 2, {0, 1, 0, 1, 2, 3, 2, 3}, {250, 4, 4, 4, 4, 4, 4, 4},
       {1, 2, 1, 2, 1, 2, 1, 2}, {0, 1, 0, 1, 0, 1, 0, 1}, {4, 5, 4, 5}},
  };
  for (const Case& c : cases) {
    exporttest::calls.clear();
    projectHeader.frameCount = 2;
    projectHeader.fieldOrder = c.fieldOrder;
    preferences.outputStereo = std::int16_t(c.stereo);
    KeptFrames kept;
    ASSERT_EQ(recordFrames(keepingWriter(kept)), 0) << c.name;
    const std::vector<Picture> p = pictures();
    ASSERT_EQ(p.size(), c.fields.size()) << c.name;
    for (std::size_t k = 0; k < p.size(); ++k) {
      EXPECT_EQ(p[k].field, c.fields[k]) << c.name << " " << k;
      EXPECT_DOUBLE_EQ(p[k].time, c.fields[k] / 50.0) << c.name << " " << k;
      EXPECT_EQ(p[k].tries.size(), c.tries[k]) << c.name << " " << k;
      EXPECT_EQ(p[k].mode, c.modes[k]) << c.name << " " << k;
      EXPECT_EQ(p[k].flag, c.flags[k]) << c.name << " " << k;
    }
    std::vector<long long> stereoModes;
    // The eye is switched once per eye and not once per field, so two interlaced stereo frames
    // still log 4, 5, 4, 5. Without stereo nothing is logged.
    for (const Call& s : callsOf("stereo")) stereoModes.push_back(s.a);
    EXPECT_EQ(stereoModes, c.stereoModes) << c.name;
    // Two frames reach the writer however many fields and eyes went into them; only layout 3
    // widens them, here from 8 to 16.
    EXPECT_EQ(kept.frames.size(), 2u) << c.name;
    EXPECT_EQ(kept.format.width, c.stereo == 3 ? 16 : 8) << c.name;
  }
}

TEST_F(Recording, SideBySideFramesAreTwiceTheVideoWidth) {
  projectHeader.videoWidth = 720;
  projectHeader.videoHeight = 4;
  projectHeader.frameCount = 1;
  preferences.outputStereo = 3;
  KeptFrames kept;
  ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
  EXPECT_EQ(kept.format.width, 1440);
  ASSERT_EQ(kept.frames.size(), 1u);
  EXPECT_EQ(kept.frames[0].size(), 1440u * 4 * 3);
  // The DV writers take the half-width pair for good.
  exporttest::calls.clear();
  // The second run starts with outputStereo still at 3 from the first. The switch to 2 has to
  // happen before the format is worked out, or the width would again be 1440 instead of 720.
  FrameWriter dv = keepingWriter(kept);
  dv.halfWidthStereoOnly = true;
  ASSERT_EQ(recordFrames(dv), 0);
  EXPECT_EQ(preferences.outputStereo, 2);
  EXPECT_EQ(kept.format.width, 720);
}

// The moving bar through the whole loop: read in the order the fields are
// shown, each field shows the bar one line lower than the one before.
std::vector<int> barLinesInShownOrder(const std::vector<std::vector<std::uint8_t>>& frames, int width, int height,
                                      int fieldOrder) {
  std::vector<int> lines;
  // Any order other than 0 and 2 counts as lower field first, so 3 reads like 1.
  const bool lowerFirst = fieldOrder != 0 && fieldOrder != 2;
  for (const auto& frame : frames)
    for (int k = 0; k < 2; ++k) {
      const int parity = lowerFirst ? 1 - k : k;
      int found = -1, lit = 0;
      for (int row = parity; row < height; row += 2) {
        const std::uint8_t* p = &frame[std::size_t(row) * width * 3];
        if (p[0] == 255) {
          found = row;
          ++lit;
        } else if (p[0] != 0) {
          lit += 100;  // neither bar nor background
        }
      }
      // A field without exactly one clean bar line yields a number no row can have, which also
      // tells what was seen: -1000 for no bar, -1002 for two bar lines, -1101 for one bar line and
      // one grey one.
      lines.push_back(lit == 1 ? found : -1000 - lit);
    }
  return lines;
}

TEST_F(Recording, TheMovingBarGoesDownOneLineAFieldInEveryOrder) {
  for (int height : {576, 480})
    for (int order = 0; order <= 3; ++order) {
      exporttest::calls.clear();
      projectHeader.videoWidth = 4;
      projectHeader.videoHeight = height;
      projectHeader.fieldOrder = order;
      projectHeader.frameCount = 12;
      KeptFrames kept;
      ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
      const std::vector<int> lines = barLinesInShownOrder(kept.frames, 4, height, order);
      // 12 frames of two fields each.
      ASSERT_EQ(lines.size(), 24u);
      // Progressive frames show field i on both fields; interlaced ones the
      // first shown field at field i, the second at i + 1.
      const int first = exporttest::barTop + (order == 0 || order == 2 ? 0 : 1);
      // With the bar on lines T and T+1 at field 0 (T even) and one line lower at each later
      // field, upper first reads T, then T+1 from the bar now on T+1 and T+2. Lower first starts
      // on the odd line T+1 and reads T+2 next. Fields captured in the wrong order or onto the
      // wrong lines would make the sequence jump back.
      for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k], first + int(k)) << "height " << height << " order " << order << " field " << k;
    }
}

TEST_F(Recording, EveryWayOutPutsTheEditorBack) {
  struct Case {
    const char* name;
    // Prepares the failure or the early end; it is run after the per-round resets, which would
    // otherwise undo it.
    std::function<void(KeptFrames&)> arrange;
    int result;
    std::size_t frames;
    std::vector<long long> messages;
  };
  // A cancelled recording returns 0 like a finished one and keeps the frames written so far.
  // failAtFrame counts from 0, so 1 leaves one frame kept. For the failing capture, 250 tries and
  // a capture make 251 renders and four more tries 255, so the second picture's capture is render
  // 256. Only that case shows text 24, because a writer reports its own failure through its
  // message callback.
  const Case cases[] = {
      {"to the end", [](KeptFrames&) {}, 0, 3, {}},
      {"Cancel after frame 2", [](KeptFrames&) { exporttest::cancelAfterUpdates = 2; }, 0, 2, {}},
      {"the writer fails at frame 2", [](KeptFrames& k) { k.failAtFrame = 1; }, -1, 1, {}},
      {"a capture fails", [this](KeptFrames&) {
         // The capture of the second picture (render 255) reads nothing back.
         view.renderResult = [](int n) { return n == 256 ? -1 : 1; };
       }, -1, 1, {24}},
      {"no progress window", [](KeptFrames&) { exporttest::progressOpens = false; }, 0, 3, {}},
  };
  for (const Case& c : cases) {
    exporttest::calls.clear();
    // The cases change these knobs and they outlive a round, so all of them go back to neutral
    // first. The render count has to restart at 0 for render 256 to be the intended capture.
    exporttest::cancelAfterUpdates = -1;
    exporttest::progressUpdates = 0;
    exporttest::progressOpens = true;
    view.renders = 0;
    view.renderResult = nullptr;
    playerBarActive = 1;  // the next placement of the player must be a full one
    projectHeader.editorMode = 1;
    projectHeader.currentRoute = 1;
    KeptFrames kept;
    c.arrange(kept);
    EXPECT_EQ(recordFrames(keepingWriter(kept)), c.result) << c.name;
    EXPECT_EQ(kept.frames.size(), c.frames) << c.name;
    // Set-up succeeds in all of these cases, so close and message are owed exactly once, whatever
    // ended the recording.
    EXPECT_EQ(kept.closes, 1) << c.name;
    EXPECT_EQ(kept.messages, 1) << c.name;
    std::vector<long long> messages;
    for (const Call& m : callsOf("message")) {
      messages.push_back(m.a);
      EXPECT_EQ(m.b, 0xa) << c.name;
    }
    EXPECT_EQ(messages, c.messages) << c.name;
    expectEditorBack(1);
    // The order of the way back: the writer closed, capture mode left
    // (offscreen off, the preview placed, shown), the progress window
    // closed, then the messages.
    std::vector<std::string> tail;
    bool after = false;
    // Collects everything from the writer's close onwards. Sleeps are left out, as they say
    // nothing about the order of the steps.
    for (const Call& call : exporttest::calls) {
      if (call.what == "close") after = true;
      if (after && call.what != "sleep") tail.push_back(call.what);
    }
    std::vector<std::string> expected = {"close", "offscreen", "move", "aspect", "show"};
    // A progress window that never opened must not be closed either. The loop's own message, if
    // any, comes before the writer's.
    if (exporttest::progressOpens) expected.push_back("progress close");
    for (long long m : c.messages) expected.push_back(m ? "message" : "");
    expected.push_back("writer message");
    EXPECT_EQ(tail, expected) << c.name;
    playerBarActive = 0;
  }
}

TEST_F(Recording, UnusableVideoSettingsOpenNothing) {
  struct Case {
    const char* name;
    int width, height, stereo;
    double rate;
  };
  // NaN compares false with everything, so a plain "rate <= 0" check would let it through, and
  // infinity too. At three bytes a pixel, 2^20 x 2^20 needs 3 x 2^40 bytes, a size that can be
  // computed but not allocated. Twice the largest int is 4294967294, too wide for the int width
  // handed to the writer.
  const Case cases[] = {
      {"no width", 0, 6, 0, 25},
      {"negative height", 8, -6, 0, 25},
      {"rate 0", 8, 6, 0, 0},
      {"rate below 0", 8, 6, 0, -25},
      {"rate not a number", 8, 6, 0, std::nan("")},
      {"rate infinite", 8, 6, 0, std::numeric_limits<double>::infinity()},
      {"a capture beyond the address space", 1 << 30, 1 << 30, 0, 25},
      {"a capture the memory cannot hold", 1 << 20, 1 << 20, 0, 25},
      {"side by side beyond int", std::numeric_limits<int>::max(), 1, 3, 25},
  };
  for (const Case& c : cases) {
    exporttest::calls.clear();
    projectHeader.videoWidth = c.width;
    projectHeader.videoHeight = c.height;
    projectHeader.frameRate = c.rate;
    preferences.outputStereo = std::int16_t(c.stereo);
    KeptFrames kept;
    EXPECT_EQ(recordFrames(keepingWriter(kept)), -1) << c.name;
    // The one logged call is the loop's own text 5: the writer's set-up was not reached, which is
    // why neither its close nor its message is due below.
    ASSERT_EQ(exporttest::calls.size(), 1u) << c.name;
    EXPECT_EQ(exporttest::calls[0].what, "message") << c.name;
    EXPECT_EQ(exporttest::calls[0].a, 5) << c.name;
    EXPECT_EQ(exporttest::calls[0].b, 0xa) << c.name;
    EXPECT_EQ(kept.closes + kept.messages, 0) << c.name;
    EXPECT_EQ(projectHeader.editorMode, 1) << c.name;
    EXPECT_EQ(animRendering, 0) << c.name;
    EXPECT_EQ(exactFrameEvaluation.load(), 0) << c.name;
    EXPECT_FALSE(view.offscreen) << c.name;
  }
}

TEST_F(Recording, AWriterThatCannotSetUpEndsItBeforeAnythingIsShown) {
  KeptFrames kept;
  kept.setUpResult = -1;
  EXPECT_EQ(recordFrames(keepingWriter(kept)), -1);
  std::vector<std::string> what;
  for (const Call& c : exporttest::calls) what.push_back(c.what);
  // The exact list proves that no progress window, capture mode or evaluation came in between. The
  // message is still owed after a failed set-up, but close is not, since nothing was opened.
  EXPECT_EQ(what, (std::vector<std::string>{"set up", "writer message"}));
  EXPECT_EQ(kept.closes, 0);
}

TEST_F(Recording, NoFramesOpensAndClosesTheOutputEmpty) {
  projectHeader.frameCount = 0;
  KeptFrames kept;
  EXPECT_EQ(recordFrames(keepingWriter(kept)), 0);
  EXPECT_TRUE(kept.frames.empty());
  // Set-up and close run even without a frame, so a writer has to cope with a close that follows
  // no writeFrame.
  EXPECT_EQ(kept.closes, 1);
  EXPECT_TRUE(callsOf("evaluate").empty());
  expectEditorBack(1);
}

TEST_F(Recording, ProgressCountsInSixtyFourBits) {
  // More frames than fit twice into an int: the fields and the percent are
  // counted in 64 bits (Cancel at the third update ends it).
  projectHeader.frameCount = std::numeric_limits<int>::max();
  // Without tries a picture costs just its capture, which is enough here because only the counting
  // matters.
  recordingTries.firstTries = recordingTries.laterTries = 0;
  exporttest::cancelAfterUpdates = 3;
  KeptFrames kept;
  ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
  EXPECT_EQ(kept.frames.size(), 3u);
  const std::vector<Call> updates = callsOf("progress");
  ASSERT_EQ(updates.size(), 3u);
  // Multiplied as a double, since 2 x 2147483647 = 4294967294 does not fit into an int.
  const double fields = 2.0 * std::numeric_limits<int>::max();
  EXPECT_FLOAT_EQ(float(updates[0].value), 0.0f);
  // An update reports the first field of the frame just written, as a percentage of all fields:
  // the third frame starts at field 4, giving 400 / 4294967294. If the total wrapped to -2 in 32
  // bits, the percentages after the first would be negative, which the last check catches.
  EXPECT_FLOAT_EQ(float(updates[2].value), float(4 * 100 / fields));
  EXPECT_GT(updates[1].value, 0.0);
}

TEST_F(Recording, OutputPixelAspectsAreTheReciprocalsInSinglePrecision) {
  // Compared bit for bit. The value for 5 is the float just below 0.75, so computing it another
  // way and landing on 0.75 itself would fail here. 6 and -1 lie outside the known range and give
  // 1.
  const float expected[] = {1.0f, 0.9375f, 0.703125f, 1.125f, 0.84375f, 0.74999994f, 1.0f, 1.0f};
  const int aspects[] = {0, 1, 2, 3, 4, 5, 6, -1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(outputPixelAspect(aspects[k]), expected[k]) << aspects[k];
  EXPECT_LT(outputPixelAspect(5), 0.75f);
  // The loop sets it after entering capture mode.
  projectHeader.pixelAspect = 2;
  KeptFrames kept;
  ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
  const std::vector<Call> set = callsOf("aspect");
  // One call on the way into capture mode and one on the way back; the first carries the
  // recording's value.
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(float(set[0].value), 0.703125f);
}

TEST_F(Recording, TriesStopOnceTheTilesAreInUnlessTheFullCountsAreAsked) {
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopping when idle (the default)" : "the full counts");
    exporttest::calls.clear();
    // tilesIdleAfter counts renders, so the count has to start afresh for both rounds.
    view.renders = 0;
    recordingTries.stopWhenTilesIdle = stop;
    view.tilesIdleAfter = 7;  // renders 1-6 leave tiles pending
    projectHeader.frameCount = 2;
    KeptFrames kept;
    ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
    const std::vector<Picture> p = pictures();
    ASSERT_EQ(p.size(), 2u);
    // When stopping, the seventh try is the first to leave no tile pending and ends the first
    // picture's tries. The second picture finds the tiles already in, but still needs one try to
    // learn that.
    EXPECT_EQ(p[0].tries.size(), stop ? 7u : 250u);
    EXPECT_EQ(p[1].tries.size(), stop ? 1u : 4u);
    for (const Call& c : callsOf("render")) EXPECT_EQ(c.c, stop ? 1 : 0) << "waits for the tiles";
  }
}

// ---------------------------------------------------------------- filters

struct Pixel {
  int b, g, r;
};
// Builds an image one pixel wide, so that a list entry is a whole row and rows lie 3 bytes apart.
std::vector<std::uint8_t> column(const std::vector<Pixel>& rows) {
  std::vector<std::uint8_t> frame;
  for (const Pixel& p : rows) frame.insert(frame.end(), {std::uint8_t(p.b), std::uint8_t(p.g), std::uint8_t(p.r)});
  return frame;
}

TEST_F(Recording, AntiFlickerWorkedByHand) {
  struct Case {
    const char* name;
    int threshold, strength;
    std::vector<Pixel> before, after;
  };
  // A row next to the middle one becomes ((200 - strength) x row + strength x middle) / 200, cut
  // to an integer, if any channel differs by at least the threshold. In the cascade the first pass
  // makes 200 and 100 into 100 and 50; the second has that 50 as its middle and pulls both zero
  // rows to 25, a difference of 50 just meeting the threshold. Reading from an untouched copy
  // would give other numbers. Below three rows there is no middle row, so nothing changes.
  const Case cases[] = {
      {"threshold met above, missed below", 50, 100,
       {{100, 100, 100}, {0, 0, 0}, {10, 10, 10}}, {{50, 50, 50}, {0, 0, 0}, {10, 10, 10}}},
      {"threshold missed", 101, 100, {{100, 100, 100}, {0, 0, 0}, {10, 10, 10}},
       {{100, 100, 100}, {0, 0, 0}, {10, 10, 10}}},
      {"one channel decides for all three", 50, 100, {{0, 20, 60}, {0, 0, 0}, {0, 0, 0}},
       {{0, 10, 30}, {0, 0, 0}, {0, 0, 0}}},
      {"truncating", 1, 100, {{101, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{50, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      // Row 2 is changed as the lower row, then is the middle of the next
      // pass; row 1 is changed again as the upper row.
      {"in-place cascade", 50, 100, {{200, 200, 200}, {0, 0, 0}, {100, 100, 100}, {0, 0, 0}},
       {{100, 100, 100}, {25, 25, 25}, {50, 50, 50}, {25, 25, 25}}},
      {"strength 0", 0, 0, {{200, 200, 200}, {0, 0, 0}, {9, 9, 9}}, {{200, 200, 200}, {0, 0, 0}, {9, 9, 9}}},
      {"strength 200", 0, 200, {{200, 100, 50}, {7, 8, 9}, {1, 2, 3}}, {{7, 8, 9}, {7, 8, 9}, {7, 8, 9}}},
      {"strength above 200 as 200", 0, 900, {{200, 100, 50}, {7, 8, 9}, {1, 2, 3}}, {{7, 8, 9}, {7, 8, 9}, {7, 8, 9}}},
      {"strength below 0 as 0", 0, -50, {{200, 100, 50}, {7, 8, 9}, {1, 2, 3}}, {{200, 100, 50}, {7, 8, 9}, {1, 2, 3}}},
      {"height 1", 0, 200, {{200, 0, 0}}, {{200, 0, 0}}},
      {"height 2", 0, 200, {{200, 0, 0}, {0, 0, 0}}, {{200, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    preferences.deinterlaceThreshold = std::int16_t(c.threshold);
    // Limits the value to what an int16 holds so that the cast keeps it; bringing it into 0 to 200
    // is left to the filter, as the 900 and -50 cases show.
    preferences.deinterlacePower = std::int16_t(std::clamp(c.strength, -32768, 32767));
    std::vector<std::uint8_t> frame = column(c.before);
    antiFlickerFilter(frame.data(), 1, int(c.before.size()));
    EXPECT_EQ(frame, column(c.after)) << c.name;
  }
}

TEST_F(Recording, AntiFlickerRunsOnlyWithBothSwitchesOn) {
  preferences.deinterlaceThreshold = 0;
  preferences.deinterlacePower = 100;
  // The bar lies on lines 4 and 5 of 6 in the only frame; the filter pulls
  // line 4 half way towards the black line 3 above it: (100 x 255 + 100 x 0) / 200.
  projectHeader.frameCount = 1;
  for (int enabled : {0, 1})
    for (int on : {0, 1}) {
      preferences.recorderFlag7224 = std::int16_t(enabled);
      preferences.deinterlace = std::int16_t(on);
      KeptFrames kept;
      ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
      ASSERT_EQ(kept.frames.size(), 1u);
      // Row 4 of an 8-pixel-wide frame starts at byte 96. 25500 / 200 is 127.5, truncated to 127.
      EXPECT_EQ(kept.frames[0][4 * 8 * 3], enabled == 1 && on == 1 ? 127 : 255) << enabled << on;
    }
}

TEST_F(Recording, StereoMergesWorkedByHand) {
  // A row of five pixels, eye 0 and eye 1.
  const std::vector<std::uint8_t> eye = {10, 20, 30, 11, 21, 31, 0, 0, 0, 255, 255, 255, 7, 7, 7};
  // The 0xEE filler shows which bytes the merge leaves alone. Pairs of pixels are averaged with
  // truncation, (10 + 11) / 2 = 10 and (0 + 255) / 2 = 127, and each eye fills 5 / 2 = 2 pixels:
  // eye 0 pixels 0 and 1, eye 1 pixels 2 and 3. The fifth is never written.
  std::vector<std::uint8_t> half(15, 0xEE);
  mergeHalfWidthEye(eye.data(), 5, 1, 0, half.data());
  mergeHalfWidthEye(eye.data(), 5, 1, 1, half.data());
  EXPECT_EQ(half, (std::vector<std::uint8_t>{10, 20, 30, 127, 127, 127, 10, 20, 30, 127, 127, 127, 0xEE, 0xEE, 0xEE}));
  // Two eyes of 5 pixels take 30 bytes, so eye 1 starts at byte 15 and must leave eye 0's half as
  // it was.
  std::vector<std::uint8_t> full(30, 0);
  mergeFullWidthEye(eye.data(), 5, 1, 1, full.data());
  EXPECT_EQ(std::vector<std::uint8_t>(full.begin() + 15, full.end()), eye);
  EXPECT_EQ(std::vector<std::uint8_t>(full.begin(), full.begin() + 15), std::vector<std::uint8_t>(15, 0));

  // Through the loop at an odd width the last column is black.
  projectHeader.videoWidth = 5;
  projectHeader.videoHeight = 6;
  projectHeader.frameCount = 1;
  preferences.outputStereo = 2;
  exporttest::barTop = 0;  // lines 0 and 1 white
  KeptFrames kept;
  ASSERT_EQ(recordFrames(keepingWriter(kept)), 0);
  ASSERT_EQ(kept.frames.size(), 1u);
  const std::uint8_t* row0 = kept.frames[0].data();
  for (int x = 0; x < 4; ++x) EXPECT_EQ(row0[3 * x], 255) << x;
  // The merge itself does not touch the odd column, so its black has to come from the loop's
  // buffer; otherwise stale bytes would reach the writer.
  EXPECT_EQ(row0[12], 0);
  EXPECT_EQ(row0[13], 0);
  EXPECT_EQ(row0[14], 0);
}

TEST_F(Recording, CaptureModesPlaceTheViewAndComeBack) {
  projectHeader.videoWidth = 1920;
  projectHeader.videoHeight = 1080;
  projectHeader.currentRoute = 1;
  // An enter call has to be paired with leaveCaptureMode: in between, the dialog nesting is
  // raised, the highlights are off and the view renders offscreen.
  enterCaptureMode();
  EXPECT_TRUE(view.offscreen);
  EXPECT_EQ(placedPreviewRect, (PreviewRect{0, 0, 1920, 1080}));
  EXPECT_EQ(dialogNesting, 1);
  EXPECT_FALSE(highlighted(0));
  EXPECT_FALSE(highlighted(1));
  leaveCaptureMode();
  expectEditorBack(1);
  enterThumbnailCapture();
  // The thumbnail keeps the video's shape: 160 x 1080 / 1920 = 90.
  EXPECT_EQ(placedPreviewRect, (PreviewRect{0, 0, 160, 90}));
  leaveCaptureMode();
  EXPECT_EQ(placedPreviewRect, (PreviewRect{10, 42, 320, 240}));
}

}  // namespace
