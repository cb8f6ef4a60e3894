// The Objects mode's pages of the current point: its head object and its
// stopover object, each with the Position, View, Fade and Effects
// sub-pages.
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "engine/track_eval.h"
#include "panels/control_groups.h"
#include "panels/item_subpages.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {

// The kinds fall into overlapping groups in drawHeadObjectPage: 1 and 2 count as a model, and 1, 2
// and 3 have a pose that can be edited.
enum HeadKind { HEAD_CURRENT = 0, HEAD_MODEL = 1, HEAD_PICTURE = 2, HEAD_CHANGE = 3, HEAD_OFF = 4 };

// The head object's size or pose at the current point: the key of the
// current route's track at the point's index, 0 where the track has none.
double headTrackValue(int track) {
  // currentRoute indexes two arrays unchecked, so it has to be a valid route. The point index is
  // checked against both the track's key count and the array's size before a key is read.
  const int route = projectHeader.currentRoute;
  const int index = projectHeader.currentPoint[route];
  const Track& t = routeSlots[route].tracks[track];
  if (index < 0 || index >= t.keyCount || index >= MAX_POINTS) return 0.0;
  return t.keys[index].value;
}

// The numbers serve directly as indices into a route's tracks, so they have to stay in step with
// the engine's. The check below pins the first and the last one; the names between them have to be
// kept in order by hand.
enum HeadTrack { SIZE = 8, ROTATION = 9, DISTANCE = 10, ALTITUDE = 11, ROTATION_X = 12, ROTATION_Y = 13, ROTATION_Z = 14 };
static_assert(int(SIZE) == int(TRACK_HEAD_SIZE) && int(ROTATION_Z) == int(TRACK_HEAD_LAST));

// The pose comes from the route's tracks, not from the point, so the function needs no point. With
// pose false the values are still shown and just the controls are disabled.
void headPosition(bool pose) {
  showHeadObjectPositionControls(1);
  caption(1614, 286);
  caption(1616, 285);
  caption(1618, 274);
  // Nine ids for three knobs: each knob id is followed by two more that are enabled with it, which
  // is why the knobs are 620, 623 and 626.
  enableRange(620, 628, pose);
  const double rotation = headTrackValue(ROTATION), distance = headTrackValue(DISTANCE);
  const double altitude = headTrackValue(ALTITUDE);
  knobValue(620, truncated(rotation));
  knobValue(623, truncated(distance));
  knobValue(626, truncated(altitude));
  intLabel(1615, TEXT_DEGREE_FORMAT, truncated(rotation));
  // The stored value is in hundredths of what the label shows: 250 reads as 2.5. The label takes
  // the full value, while the knob gets it truncated.
  realLabel(1617, TEXT_REAL_PERCENT_FORMAT, distance / 100.0);
  realLabel(1619, TEXT_REAL_PERCENT_FORMAT, altitude / 100.0);
}

// Shared by both View sub-pages. Knob ids go up by three and label ids by two, because a caption
// lies between two labels: from 629 and 1621 the axes get 629, 632, 635 and 1621, 1623, 1625. A
// new caller needs ids with the same spacing.
void rotationKnobs(int firstKnob, int firstLabel, const double rotation[3]) {
  for (int axis = 0; axis < 3; ++axis) {
    knobValue(firstKnob + 3 * axis, truncated(rotation[axis]));
    intLabel(firstLabel + 2 * axis, TEXT_DEGREE_FORMAT, truncated(rotation[axis]));
  }
}

void headView(const RoutePoint& p, bool pose) {
  showHeadObjectViewControls(1);
  caption(1627, 183);
  caption(1620, 287);
  caption(1622, 288);
  caption(1624, 289);
  enable({643}, pose);
  // The range takes in the three rotation knobs, each with its two following ids.
  enableRange(629, 637, pose);
  choiceValue(643, p.headFacesCamera);
  const double rotation[3] = {headTrackValue(ROTATION_X), headTrackValue(ROTATION_Y), headTrackValue(ROTATION_Z)};
  rotationKnobs(629, 1621, rotation);
}

// Takes no pose flag, unlike the other two: the fade controls depend on nothing but their own
// effect.
void headFade(const RoutePoint& p) {
  showHeadObjectFadeControls(1);
  caption(1850, 186);
  caption(1851, 187);
  caption(1853, 188);
  caption(1854, 189);
  // An effect of 0 disables its time controls, but the stored time stays on the knob and in the
  // label. The stopover page differs here and shows 0 for a fade that is off.
  enable({851, 852, 853}, p.headFadeInEffect != 0);
  enable({855, 856, 857}, p.headFadeOutEffect != 0);
  choiceValue(850, p.headFadeInEffect);
  choiceValue(854, p.headFadeOutEffect);
  knobValue(851, p.headFadeInFrames);
  knobValue(855, p.headFadeOutFrames);
  timecodeLabel(1852, p.headFadeInFrames);
  timecodeLabel(1855, p.headFadeOutFrames);
}

// The counterpart of headPosition, but the values are fields of the point itself and no track is
// read. They are shown even when there is no object, with the knobs disabled.
void stopoverPosition(const RoutePoint& p, bool object) {
  showStopoverObjectPositionControls(1);
  caption(1526, 286);
  caption(1529, 285);
  caption(1531, 274);
  enableRange(526, 534, object);
  knobValue(526, truncated(p.stopObjectDirection));
  knobValue(529, truncated(p.stopObjectDistance));
  knobValue(532, truncated(p.stopObjectAltitude));
  intLabel(1527, TEXT_DEGREE_FORMAT, truncated(p.stopObjectDirection));
  realLabel(1530, TEXT_REAL_PERCENT_FORMAT, p.stopObjectDistance / 100.0);
  realLabel(1532, TEXT_REAL_PERCENT_FORMAT, p.stopObjectAltitude / 100.0);
}

void stopoverView(const RoutePoint& p, bool object) {
  showStopoverObjectViewControls(1);
  caption(1540, 183);
  caption(1534, 287);
  caption(1536, 288);
  caption(1538, 289);
  enable({548}, object);
  enableRange(536, 544, object);
  choiceValue(548, p.stopObjectFacesCamera);
  // The rotation array is passed on as stored; the knobs are 536, 539 and 542 and the labels 1535,
  // 1537 and 1539.
  rotationKnobs(536, 1535, p.stopObjectRotation);
}

// Filled by position, so the ids have to stay in the member order of FadeControls; swapping two
// would still compile and drive the wrong control.
const FadeControls stopoverObjectFade = {800,  804,  801,  805,  808,  1800, 1801, 1803,
                                         1804, 1806, 1802, 1805, 1807, showStopoverObjectFadeControls};

// A fade that is off shows the time of 0 while its knob keeps the stored
// time; without an object all three times read 0.
void stopoverFade(const RoutePoint& p, bool object) {
  // Also filled by position: both effects come first, then the fade-in time, the fade-out time and
  // the stop.
  const FadeTimes times = {p.stopObjectFadeInEffect, p.stopObjectFadeOutEffect, p.stopObjectFadeIn,
                           p.stopObjectFadeOut, p.stopObjectStop};
  drawFadeSubPage(stopoverObjectFade, times, object, true);
}

}  // namespace

void drawHeadObjectPage() {
  RoutePoint* point = currentPagePoint();
  // This has to come before the point is dereferenced. When it returns true the page ends here and
  // none of its controls are drawn.
  if (drawPointInfoBox(point)) return;
  RoutePoint& p = *point;
  const int kind = p.headObjectKind;
  const bool model = kind == HEAD_MODEL || kind == HEAD_PICTURE;
  // HEAD_CHANGE has a pose without being a model: kind 3 enables the size and pose knobs but
  // leaves 616 and 644 disabled.
  const bool pose = !(kind == HEAD_CURRENT || kind == HEAD_OFF);

  // The frames follow each other with a gap of 4: 61 + 164 = 225, and the next starts at 229.
  groupFrame(61, 164);
  groupFrame(229, 164);
  groupHeading(261, 68);
  caption(1610, 262);
  caption(1611, 264);
  caption(1612, 265);
  caption(1626, 266);
  caption(1628, 256);
  showHeadObjectControls(1);
  // The tabs are listed in sub-page order, matching cases 0 to 3 of the switch below.
  checkTabOf({639, 640, 641, 588}, headObjectSubPage());
  // 638 beside "Auto. direction" follows the course and stays usable; 644
  // beside "Size static" holds the size by distance, a model's only.
  enable({616, 644}, model);
  enable({617, 618, 619}, pose);
  choiceValue(615, kind);
  choiceValue(638, p.headFollowsCourse);
  choiceValue(644, p.headSizeByDistance);
  // The size is a track value too and can have a fraction. Truncating once gives the knob and the
  // label the same number: 87.9 shows as 87 on both.
  const int size = truncated(headTrackValue(SIZE));
  knobValue(617, size);
  intLabel(1613, TEXT_PERCENT_FORMAT, size);

  // A sub-page outside 0 to 3 leaves just the common upper part of the page.
  switch (headObjectSubPage()) {
    case 0: headPosition(pose); break;
    case 1: headView(p, pose); break;
    case 2: headFade(p); break;
    case 3:
      drawPointEffectsSubPage(EFFECT_MEMBER_HEAD_OBJECT, p.headRotationEffect, p.headMotionEffect, model ? 1 : 0);
      break;
    default: break;
  }
}

void drawStopoverObjectPage() {
  RoutePoint* point = currentPagePoint();
  if (drawPointInfoBox(point)) return;
  RoutePoint& p = *point;
  // Any kind other than 0 counts as an object, and this one flag decides what is enabled on the
  // page and its first three sub-pages.
  const bool object = p.stopObjectKind != 0;

  groupFrame(61, 136);
  groupFrame(201, 164);
  groupHeading(143, 68);
  caption(1520, 153);
  caption(1521, 142);
  caption(1522, 158);
  caption(1541, 256);
  showStopoverObjectControls(1);
  checkTabOf({545, 546, 547, 519}, stopoverObjectSubPage());
  // The kind choice 520 is not in this list, so it is not disabled along with the rest when there
  // is no object.
  enable({521, 522, 523, 524}, object);
  choiceValue(520, p.stopObjectKind);
  choiceValue(549, p.stopObjectSizeByDistance);
  knobValue(522, p.stopObjectSize);
  intLabel(1523, TEXT_PERCENT_FORMAT, p.stopObjectSize);

  switch (stopoverObjectSubPage()) {
    case 0: stopoverPosition(p, object); break;
    case 1: stopoverView(p, object); break;
    case 2: stopoverFade(p, object); break;
    case 3:
      // The last argument is a fixed -1 here, where the head object page passes 1 for a model or
      // picture and 0 otherwise.
      drawPointEffectsSubPage(EFFECT_MEMBER_STOPOVER_OBJECT, p.stopObjectRotationEffect, p.stopObjectMotionEffect,
                              -1);
      break;
    default: break;
  }
}

}  // namespace panels
