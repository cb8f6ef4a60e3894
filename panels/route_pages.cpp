// The Route mode's pages: the current point's stopover settings, the line
// styles' art and the route line's progression.
#include <cstdint>

#include "app/page_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "gui/gui_panel.h"
#include "gui/ui_text.h"
#include "panels/control_groups.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"
#include "panels/value_text.h"

namespace panels {

namespace {

// side_panel.cpp declares the same two ids and hides both buttons at the start of a refresh, so an
// id changed here has to change there too.
constexpr int CREATE_START_BUTTON = 398, CONVERT_POINT_BUTTON = 399;
constexpr int INFO_FRAME_Y = 61, INFO_FRAME_HEIGHT = 108, INFO_HEADING_Y = 68, INFO_LINE_1 = 96, INFO_LINE_2 = 124;
constexpr int INFO_BUTTON_X = 20, INFO_BUTTON_Y = 141;

// The arrival label when the arrival time is not used.
constexpr char16_t NO_ARRIVAL_TIME[] = u"--- : -- . --";

// heading, line1 and line2 are text ids. The frame and the text lines take offsets within the
// panel, while the button is placed in window coordinates, so the panel's left and top are added
// for it. The button is hidden at each refresh, hence the show at the end.
void infoBox(int heading, int line1, int line2, int button) {
  groupFrame(INFO_FRAME_Y, INFO_FRAME_HEIGHT);
  groupHeading(heading, INFO_HEADING_Y);
  panelLine(line1, INFO_LINE_1);
  panelLine(line2, INFO_LINE_2);
  setControlPos(button, sidePanelLeft() + INFO_BUTTON_X, sidePanelTopY() + INFO_BUTTON_Y);
  show({button}, 1);
}

// Zero reads as the word of text 209 rather than as a number: 0 gives "Off", 25 gives "25%".
void percentOrOff(int labelId, int value) {
  if (value == 0)
    valueLabel(labelId, uiText(209));
  else
    intLabel(labelId, TEXT_PERCENT_FORMAT, value);
}

// Decides which line controls of a point can be used. A lineKind other than 1 turns off all seven;
// with kind 1 the style choice 2501 is on and the setup of the chosen style decides the rest. The
// default case sets no state for 2502 to 2507.
void lineSettingsEnabling(const RoutePoint& p) {
  if (p.lineKind != 1) {
    enable({2501, 2502, 2503, 2504, 2505, 2506, 2507}, false);
    return;
  }
  enable({2501}, true);
  switch (lineSetupOf(p.lineStyle)) {
    case 0:
      enable({2502, 2504}, true);
      // The second colour and the distance controls matter once the body is dashed: dashKind 0
      // turns them off, dashKind 2 turns them on, and the dash choice 2504 itself stays on in both
      // cases.
      enable({2503, 2505, 2506, 2507}, p.dashKind != 0);
      break;
    case 1:
      enable({2502, 2505, 2506, 2507}, true);
      enable({2503, 2504}, false);
      break;
    case 2:
      enable({2502, 2503, 2505, 2506, 2507}, true);
      enable({2504}, false);
      break;
    default:
      break;
  }
}

// A point that does not use its arrival shows dashes. Otherwise time mode 0, or a point that is
// neither of type 1 nor the last, reads frame 0; mode 2 adds the frames up to the current point;
// other modes show the point's own value, so 250 frames in mode 1 read as the timecode of 250.
void arrivalLabel(const RoutePoint& p, bool lastPoint) {
  if (p.travelSet != 1) return valueLabel(1502, NO_ARRIVAL_TIME);
  // The stored count is unsigned and may exceed an int; it is held to the largest int so that the
  // cast cannot turn it negative.
  const int arrival = int(p.travelFrames > 0x7FFFFFFF ? 0x7FFFFFFF : p.travelFrames);
  int frames = 0;
  if (projectHeader.timeMode == 0 || (p.type != 1 && !lastPoint))
    frames = 0;
  else if (projectHeader.timeMode == 2)
    frames = framesToCurrentPoint() + arrival;
  else
    frames = arrival;
  timecodeLabel(1502, frames);
}

// The part of the selected style the line-art page edits.
LineStyleEntry* lineStylePart(int line, int setup) {
  // The tab matters for setup 2 alone: tab 0 edits object 1, any other value, such as 5, object 2.
  // Setups outside 1 and 2 fall through to the body. line is used as an index unchecked, so the
  // caller has to check its range first.
  if (setup == 1 || (setup == 2 && lineObjectTabOf(line) == 0)) return &projectHeader.lineObject1Styles[line];
  if (setup == 2) return &projectHeader.lineObject2Styles[line];
  return &projectHeader.lineBodyStyles[line];
}

}  // namespace

// With a valid route the index and count are written even when the result is null; with an invalid
// route they are left untouched, so a caller that reads them should initialise them.
RoutePoint* currentPagePoint(int* index, int* count) {
  const int route = projectHeader.currentRoute;
  if (route < 0 || route >= ROUTE_COUNT) return nullptr;
  const int points = slotPointCount(route);
  const int at = projectHeader.currentPoint[route];
  if (index) *index = at;
  if (count) *count = points;
  // An empty route ends here as well: with 0 points, index 0 is already out of range.
  if (at < 0 || at >= points) return nullptr;
  return routePoints[route][at];
}

bool drawPointInfoBox(const RoutePoint* point) {
  // Null is handled before the type is read. A result of true means that the box has taken the
  // page's place and the caller must draw nothing more.
  if (!point) {
    infoBox(86, 87, 88, CREATE_START_BUTTON);
    return true;
  }
  if (point->type == 0) {
    infoBox(82, 83, 84, CONVERT_POINT_BUTTON);
    return true;
  }
  return false;
}

// Beyond drawing, this page can change the project: it raises a zero arrival of a later point to
// one frame.
void drawStopoverPage() {
  int index = 0, count = 0;
  RoutePoint* point = currentPagePoint(&index, &count);
  // Returning here leaves the stopover controls hidden, as the refresh hid them before calling the
  // page. It also guarantees that the dereference below has a point.
  if (drawPointInfoBox(point)) return;
  RoutePoint& p = *point;
  const bool firstPoint = index == 0, lastPoint = index == count - 1;

  groupFrame(61, 108);
  groupFrame(173, 80);
  groupFrame(257, 192);
  swatch(2502, p.lineColor);
  swatch(2503, p.lineColorB);
  groupHeading(104, 68);
  groupHeading(271, 180);
  groupHeading(110, 264);
  caption(3500, 113);
  caption(1503, 98);
  caption(1500, 99);
  caption(1501, 100);
  caption(3501, 120);
  caption(3502, 115);
  caption(3503, 116);
  caption(3504, 119);
  caption(3505, 134);
  caption(1991, 268);
  caption(1994, 270);
  showStopoverControls(1);
  enable({509, 510, 511, 513, 514, 515, 2500}, true);
  lineSettingsEnabling(p);

  choiceValue(2500, p.lineKind);
  choiceValue(2501, p.lineStyle);
  choiceValue(2504, p.dashKind);
  knobValue(509, p.accelerationPercent);
  knobValue(513, p.brakingPercent);
  knobValue(2505, p.lineElementDistance);
  percentOrOff(1992, p.accelerationPercent);
  percentOrOff(1995, p.brakingPercent);
  // The distance is stored in tenths of a percent: 250 reads as 25.00%.
  realLabel(3506, TEXT_REAL_PERCENT_FORMAT, p.lineElementDistance / 10.0);

  enable({505, 506, 507}, true);
  // The first point has nothing to arrive from, and in time mode 0 arrivals are not set by hand,
  // so the choice 500 goes off together with its knobs. Elsewhere the knobs follow the choice.
  if (projectHeader.timeMode == 0 || firstPoint) {
    enable({500, 501, 502, 503}, false);
  } else {
    enable({500}, true);
    enable({501, 502, 503}, p.travelSet == 1);
  }
  knobValue(505, p.stopFrames);
  timecodeLabel(1504, p.stopFrames);
  // Done before the knob and the label are filled, so both show the mended value. It applies
  // whether or not the arrival is in use; the first point may keep 0.
  if (p.travelFrames == 0 && !firstPoint) p.travelFrames = 1;
  choiceValue(500, p.travelSet);
  knobValue(501, int(p.travelFrames > 0x7FFFFFFF ? 0x7FFFFFFF : p.travelFrames));
  arrivalLabel(p, lastPoint);
}

void drawLineArtPage() {
  groupFrame(61, 80);
  groupFrame(145, 52);
  groupHeading(137, 68);
  groupHeading(138, 152);
  showLineStyleControls(1);
  caption(3600, 120);
  const int line = selectedLine();
  const int setup = lineSetupOf(line);
  choiceValue(2600, line);
  // A style read with a setup outside its three kinds shows its line body.
  choiceValue(2603, setup >= 0 && setup <= 2 ? setup : 0);
  // The check also protects lineStylePart, which indexes the style arrays with line.
  if (line < 0 || line >= ROUTE_COUNT) return;  // no line style selected: nothing more to edit

  groupFrame(201, 164);
  if (setup == 1 || setup == 2) {
    if (setup == 1) groupHeading(140, 208);
    show({2607, 2608, 2609, 2611, 2612, 2613, 2614, 2615, 2616}, 1);
    if (setup == 2) {
      show({2604, 2605}, 1);
      // A stored tab other than 0 or 1 checks neither tab, while the values below still come from
      // object 2.
      checkTabOf({2604, 2605}, lineObjectTabOf(line));
    } else {
    }
    caption(3602, 130);
  } else {
    groupHeading(139, 208);
    // The same controls as for the objects, except that the body's profile choice is 2606 instead
    // of 2607; the profile value below is sent to whichever of the two is shown.
    show({2606, 2608, 2609, 2611, 2612, 2613, 2614, 2615, 2616}, 1);
    caption(3602, 126);
  }
  caption(3601, 124);
  caption(3604, 117);
  caption(3605, 122);
  caption(3607, 132);
  caption(3609, 133);

  const LineStyleEntry& part = *lineStylePart(line, setup);
  choiceValue(setup == 1 || setup == 2 ? 2607 : 2606, part.profile);
  choiceValue(2609, part.material);
  choiceValue(2608, part.texture);
  knobValue(2611, part.width);
  knobValue(2614, part.height);
  // Width and height are stored in tenths of a percent: 5000 reads as 500.00%.
  realLabel(3608, TEXT_REAL_PERCENT_FORMAT, part.width / 10.0);
  realLabel(3610, TEXT_REAL_PERCENT_FORMAT, part.height / 10.0);
}

// Bit 0 of the flags is the progression, bit 1 the course. The header is held by reference because
// the page may reset the fade-off mode as well as read it.
void drawLineProgressionPage() {
  ProjectHeader& h = projectHeader;
  groupFrame(61, 164);
  groupFrame(229, 80);
  groupHeading(215, 68);
  groupHeading(217, 236);
  swatch(365, h.routeRestColor);
  caption(1350, 218);
  caption(1369, 462);
  caption(1368, 231);
  caption(1357, 221);
  caption(1358, 223);
  caption(1351, 219);
  caption(1356, 229);
  showRouteLineControls(1);
  enable({374}, true);
  // Only the progression and course bits decide; other bits are not read.
  const int flags = h.routeLineFlags & 3;
  if (flags == 0) {
    enable({373, 366, 367, 368, 369}, false);
    enable({364}, true);
  } else if (flags == 1) {
    enable({373, 366}, true);
    // With progression alone, a fade-off mode other than 0 opens its length controls and closes
    // the course choice 364; mode 0 does the reverse. This keeps the two from being chosen
    // together.
    enable({367, 368, 369}, h.routeLineMode != 0);
    enable({364}, h.routeLineMode == 0);
  } else {
    enable({373, 364}, true);
    enable({366, 367, 368, 369}, false);
    // Reset before the choice 366 is filled below, so the control and the project agree: flags 3
    // with mode 1 end with mode 0 in both.
    h.routeLineMode = 0;  // course and fade-off exclude each other
  }
  enable({365}, (flags & 2) != 0);
  choiceValue(363, flags & 1);
  choiceValue(364, (flags & 2) ? 1 : 0);
  choiceValue(373, h.routeRadiusByRange);
  choiceValue(374, h.routeCourseKind);
  choiceValue(366, h.routeLineMode);
  knobValue(367, h.routeFadeoffLength);
  intLabel(1359, TEXT_PERCENT_FORMAT, h.routeFadeoffLength);
}

}  // namespace panels
