// The walk from a slot's raw units to where it stands, with the field's
// tables and point by point, at the edges of each stopover's phases.
#include "engine/route_walk.h"

#include "engine/field_index.h"
#include "engine/track_eval_fixture.h"

namespace {

using tracktest::TrackTest;

class RouteWalk : public TrackTest {
 protected:
  // Five points at key times 0, 5000, ... 20000. Point 1 stops 10 frames
  // with a fade-out of 4 and a fade-in of 6, point 2 only fades out for 3
  // (its fade-in has no effect), point 3 is a stopover of no frames at all.
  void SetUp() override {
    TrackTest::SetUp();
    makeSlot(0, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0});
    stopover(1, 10, 4, 6, 1);
    stopover(2, 0, 3, 5, 0);
    stopover(3, 0, 0, 0, 1);
  }
  void TearDown() override {
    endFieldIndexes();
    TrackTest::TearDown();
  }

  static void stopover(int i, int stopFrames, int fadeOut, int fadeIn, int fadeInEffect) {
    RoutePoint& p = point(0, i);
    p.type = 1;
    p.stopFrames = stopFrames;
    p.headFadeOutFrames = fadeOut;
    p.headFadeOutEffect = 1;
    p.headFadeInFrames = fadeIn;
    p.headFadeInEffect = std::int16_t(fadeInEffect);
  }

  struct Stand {
    double raw;
    WalkPhaseKind kind;
    int point;
    double travelUnits;
  };

  // Each walk, with the tables of a new field and without, stands where
  // the case says.
  static void expectStands(double u, std::initializer_list<Stand> stands) {
    beginFieldIndexes(false);
    const FieldSlotIndex* index = fieldIndexOf(0);
    ASSERT_TRUE(index && index->timesSorted);
    for (const Stand& c : stands)
      for (const FieldSlotIndex* tables : {index, static_cast<const FieldSlotIndex*>(nullptr)}) {
        SCOPED_TRACE(testing::Message() << "u " << u << ", raw " << c.raw << (tables ? ", tables" : ", walked"));
        const WalkPhase phase = walkPoints(0, c.raw, u, tables);
        EXPECT_EQ(phase.kind, c.kind);
        EXPECT_EQ(phase.point, c.point);
        EXPECT_EQ(phase.travelUnits, c.travelUnits);
      }
  }
};

// At 100 units a field point 1 takes 800 + 2000 + 1200 units from 5000,
// point 2 fades out 600 from 10000 (4000 after point 1), point 3 none. A
// raw time on an edge belongs to the phase that starts there.
TEST_F(RouteWalk, StopoverPhasesBeginAtTheirEdges) {
  expectStands(100.0, {
                          {4999.0, PHASE_TRAVEL, 1, 4999.0},
                          {5000.0, PHASE_FADE_OUT, 1, 5000.0},
                          {5800.0, PHASE_STOP, 1, 5800.0},
                          {7799.0, PHASE_STOP, 1, 7799.0},
                          {7800.0, PHASE_FADE_IN, 1, 7800.0},
                          {9000.0, PHASE_TRAVEL, 2, 5000.0},
                          {14000.0, PHASE_FADE_OUT, 2, 10000.0},
                          {14599.0, PHASE_FADE_OUT, 2, 10599.0},
                          {14600.0, PHASE_TRAVEL, 3, 10000.0},
                          // Point 3 has no phases: at its key time the walk goes on.
                          {19600.0, PHASE_TRAVEL, 4, 15000.0},
                          {24599.0, PHASE_TRAVEL, 4, 19999.0},
                          {24600.0, PHASE_PAST_END, 4, 20000.0},
                      });
  // Within one field the same tables answer for another u: at 50 the
  // phases of point 1 halve (400 + 1000 + 600), and back at 100 they are
  // whole again.
  expectStands(50.0, {{5400.0, PHASE_STOP, 1, 5400.0}, {7000.0, PHASE_TRAVEL, 2, 5000.0}});
  beginFieldIndexes(false);
  const FieldSlotIndex* index = fieldIndexOf(0);
  EXPECT_EQ(walkPoints(0, 5400.0, 50.0, index).kind, PHASE_STOP);
  EXPECT_EQ(walkPoints(0, 5400.0, 100.0, index).kind, PHASE_FADE_OUT);
  EXPECT_EQ(walkPoints(0, 7000.0, 50.0, index).kind, PHASE_TRAVEL);
}

// The whole raw units after one in a stopover's phases that stay in them:
// point 1's end at 9000, point 2's at 14600; none from a travelling walk,
// a raw time between whole units or without tables.
TEST_F(RouteWalk, AStopoverHoldsTheUnitsUpToItsLastPhasesEnd) {
  beginFieldIndexes(false);
  const FieldSlotIndex* index = fieldIndexOf(0);
  struct Case {
    double raw;
    int most, held;
  } cases[] = {
      {5000.0, 10000, 3999}, {8999.0, 10000, 0}, {6000.0, 100, 100}, {14000.0, 10000, 599},
      {4999.0, 10000, 0},    {9000.0, 10000, 0}, {5000.5, 10000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unitsHeldAtStopover(0, c.raw, 100.0, index, c.most), c.held) << c.raw;
    EXPECT_EQ(unitsHeldAtStopover(0, c.raw, 100.0, nullptr, c.most), 0) << c.raw;
  }
}

// A stop the next field finds longer (the document was edited between) is
// walked as it now stands.
TEST_F(RouteWalk, EachFieldWalksTheStopoversAsTheyStand) {
  expectStands(100.0, {{9000.0, PHASE_TRAVEL, 2, 5000.0}});
  point(0, 1).stopFrames = 20;
  expectStands(100.0, {{9000.0, PHASE_STOP, 1, 9000.0}, {13000.0, PHASE_TRAVEL, 2, 7000.0}});
}

// A stop of fewer than no frames (what a damaged file may hold) shortens
// the walk; its phases are the ones their edges give: with -10 frames the
// fade-out runs from 5000 to 5800, the stop and fade-in have no extent, and
// the walk goes on past 5800 with nothing taken.
TEST_F(RouteWalk, ANegativeStopTakesNoUnitsPastItsFadeOut) {
  point(0, 1).stopFrames = -10;
  expectStands(100.0, {
                          {5000.0, PHASE_FADE_OUT, 1, 5000.0},
                          {5799.0, PHASE_FADE_OUT, 1, 5799.0},
                          {5800.0, PHASE_TRAVEL, 2, 5800.0},
                          {10000.0, PHASE_FADE_OUT, 2, 10000.0},
                      });
}

}  // namespace
