// The evaluation with its look-up tables against the plain evaluation, on
// the benchmark's project: every slot value, every scene object's placed
// state and every route's samples come out the same, field after field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_evaluation.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "engine/testkit/evaluation_project.h"
#include "engine/testkit/plain_evaluation.h"

namespace {

std::uint32_t frozenClock() { return 123456u; }

// Each path runs on a project of its own, built the same way, so that both
// start from the same scene state (a head object's horizon test reads where
// the last field left it).
class FieldEvaluationPaths : public ::testing::Test {
 protected:
  void SetUp() override { effectClockNow = frozenClock; }
  void TearDown() override {
    evaltest::setRecordingState(false);
    effectClockNow = keptClock;
  }

  // The fields just before and at each phase of stopover `point` of route
  // 0, counted as the walk counts them: every stopover before adds its
  // fade-out, stop and fade-in.
  static void addPhaseBoundaries(int point, std::vector<int>* fields) {
    const double u = ROUTE_UNITS_END / (2.0 * projectHeader.frameCount);
    double passed = 0.0;
    for (int i = 0; i < slotPointCount(0); ++i) {
      const RoutePoint* p = routePoints[0][i];
      if (!p || p->type != 1) continue;
      const double a = p->headFadeOutEffect ? p->headFadeOutFrames * 2 * u : 0.0;
      const double s = p->stopFrames * 2 * u;
      const double b = p->headFadeInEffect ? p->headFadeInFrames * 2 * u : 0.0;
      if (i == point) {
        const double k = routeSlots[0].tracks[0].keys[i].time + passed;
        for (double edge : {k, k + a, k + a + s, k + a + s + b}) {
          const int f = int(std::ceil(edge / u));
          fields->insert(fields->end(), {f - 1, f});
        }
        return;
      }
      passed += a + s + b;
    }
  }

  // Recording: the start, the phases of a stopover near the start and one
  // in the middle, the last field, past it, and back. Editing: a few.
  static std::vector<int> fieldsToCompare(bool recording) {
    projectHeader.currentRoute = 0;
    const int last = slotFieldCount(0);
    if (!recording) return {0, 1, 300, 5000, last, last + 40};
    std::vector<int> fields = {0, 1};
    addPhaseBoundaries(25, &fields);
    addPhaseBoundaries(1250, &fields);
    fields.insert(fields.end(), {last - 1, last, last + 40, 2});
    return fields;
  }

  struct Run {
    std::vector<int> fields;
    std::vector<bool> recording;
    std::vector<evaltest::FieldDigest> digests;
  };

  // Evaluates the fields in order, recording and then editing, on a fresh
  // project; steady: all of them in one steady run.
  static Run run(void (*evaluate)(int, int), bool steady = false) {
    evaltest::EvaluationProject project;
    EXPECT_TRUE(project.build());
    if (steady) beginSteadyFields();
    Run r;
    for (bool recording : {true, false}) {
      evaltest::setRecordingState(recording);
      const std::vector<int> fields = fieldsToCompare(recording);
      for (std::size_t n = 0; n < fields.size(); ++n) {
        evaluate(fields[n], int(n % 3 == 1));
        r.fields.push_back(fields[n]);
        r.recording.push_back(recording);
        r.digests.push_back(evaltest::digestOf(evaltest::recordField()));
      }
    }
    if (steady) endSteadyFields();
    return r;
  }

  std::uint32_t (*keptClock)() = effectClockNow;
};

TEST_F(FieldEvaluationPaths, TablesAndPlainWalksLeaveTheSameState) {
  const Run fast = run(evaluateAllItineraries);
  const Run plain = run(evaluateAllItinerariesPlain);
  ASSERT_EQ(fast.digests.size(), plain.digests.size());
  for (std::size_t n = 0; n < fast.digests.size(); ++n)
    EXPECT_EQ(evaltest::firstDifference(fast.digests[n], plain.digests[n]), "")
        << (fast.recording[n] ? "recording" : "editing") << ", field " << fast.fields[n];
}

// A steady run keeps the re-timing and the tables of its first field; the
// fields come out as evaluated one by one, also after the run's settings
// change from recording to editing.
TEST_F(FieldEvaluationPaths, ASteadyRunLeavesTheStateOfSingleFields) {
  const Run single = run(evaluateAllItineraries);
  const Run steady = run(evaluateAllItineraries, true);
  ASSERT_EQ(single.digests.size(), steady.digests.size());
  for (std::size_t n = 0; n < single.digests.size(); ++n)
    EXPECT_EQ(evaltest::firstDifference(single.digests[n], steady.digests[n]), "")
        << (single.recording[n] ? "recording" : "editing") << ", field " << single.fields[n];
}

}  // namespace
