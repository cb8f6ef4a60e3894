#include "panels/item_subpages.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "gui/gui_panel.h"
#include "panels/page_idioms.h"
#include "panels/value_text.h"

namespace panels {

namespace {

constexpr int SIMPLE_MAP_MODE = 1;
constexpr int ARC_SECONDS_HALF_TURN = 10800, ARC_MINUTES_QUARTER_TURN = 5400;
constexpr int SCREEN_PERCENT = 100;
constexpr int TEXT_HORIZONTAL = 272, TEXT_VERTICAL = 273, TEXT_ALTITUDE = 274;
constexpr int TEXT_LONGITUDE = 275, TEXT_LATITUDE = 276;
constexpr int TEXT_FACE_CAMERA = 183, TEXT_ROTATION_X = 287;  // 288, 289 about y and z
constexpr int TEXT_FADE_IN_EFFECT = 186, TEXT_FADE_IN_TIME = 187, TEXT_FADE_OUT_EFFECT = 188;
constexpr int TEXT_FADE_OUT_TIME = 189, TEXT_STOP_TIME = 207;

void knobRange(int id, int least, int greatest) {
  setRotaryMin(id, least);
  setRotaryMax(id, greatest);
}

// v held to least ... greatest; an extent the wrong way round (a file's)
// gives greatest.
double heldTo(double v, double least, double greatest) { return std::min(std::max(v, least), greatest); }

void angleKnob(const PositionControls& ids, int id, double value) {
  if (ids.rounded) {
    knobValue(id, knobPositionOf(id, std::round(value)));
  } else {
    knobValue(id, knobPositionOf(id, value));
  }
}

}  // namespace

void drawPositionSubPage(const PositionControls& ids, const ItemPlace* place) {
  const bool screen = place && place->onScreen;
  const bool simpleMap = projectHeader.mapMode == SIMPLE_MAP_MODE;
  const int lon = ids.longitudeKnob, lat = ids.latitudeKnob, alt = ids.altitudeKnob;
  if (screen) {
    caption(ids.longitudeCaption, TEXT_HORIZONTAL);
    caption(ids.latitudeCaption, TEXT_VERTICAL);
  } else {
    caption(ids.longitudeCaption, place && simpleMap ? TEXT_HORIZONTAL : TEXT_LONGITUDE);
    caption(ids.latitudeCaption, place && simpleMap ? TEXT_VERTICAL : TEXT_LATITUDE);
    caption(ids.altitudeCaption, TEXT_ALTITUDE);
  }
  ids.showGroup(1);
  show({alt, alt + 1, alt + 2}, screen ? 0 : 1);
  if (!place) {
    enableRange(lon, alt + 2, false);
    knobValue(lon, 0);
    knobValue(lat, 0);
    knobValue(alt, 0);
    intLabel(ids.longitudeLabel, TEXT_INT_FORMAT, 0);
    intLabel(ids.latitudeLabel, TEXT_INT_FORMAT, 0);
    realLabel(ids.altitudeLabel, TEXT_REAL_PERCENT_FORMAT, 0.0);
    return;
  }
  enableRange(lon, alt + 2, true);
  double& x = *place->longitude;
  double& y = *place->latitude;
  if (screen) {
    knobRange(lon, 0, SCREEN_PERCENT);
    knobRange(lat, 0, SCREEN_PERCENT);
    knobValue(lon, knobPositionOf(lon, x));
    knobValue(lat, knobPositionOf(lat, y));
    intLabel(ids.longitudeLabel, TEXT_PERCENT_FORMAT, truncated(x));
    intLabel(ids.latitudeLabel, TEXT_PERCENT_FORMAT, truncated(y));
    return;
  }
  knobRange(lon, -ARC_SECONDS_HALF_TURN, ARC_SECONDS_HALF_TURN);
  if (simpleMap) {
    knobRange(lat, -ARC_SECONDS_HALF_TURN, ARC_SECONDS_HALF_TURN);
    const double* extent = projectHeader.ownMapExtent;  // least x, least y, greatest x, greatest y
    x = heldTo(x, extent[0], extent[2]);
    y = heldTo(y, extent[1], extent[3]);
    angleKnob(ids, lon, x * 3600);
    angleKnob(ids, lat, y * 3600);
    // A bound of 0 gives no share.
    realLabel(ids.longitudeLabel, TEXT_REAL_PERCENT_FORMAT, extent[2] != 0 ? x * 100 / extent[2] : 0.0);
    realLabel(ids.latitudeLabel, TEXT_REAL_PERCENT_FORMAT, extent[3] != 0 ? y * 100 / extent[3] : 0.0);
  } else {
    // Arc minutes: a latitude spans a quarter turn either way.
    knobRange(lat, -ARC_MINUTES_QUARTER_TURN, ARC_MINUTES_QUARTER_TURN);
    angleKnob(ids, lon, x * 60);
    angleKnob(ids, lat, y * 60);
    char16_t text[32];
    formatLongitude(text, 32, x);
    valueLabel(ids.longitudeLabel, text);
    formatLatitude(text, 32, y);
    valueLabel(ids.latitudeLabel, text);
  }
  knobValue(alt, knobPositionOf(alt, place->altitude));
  realLabel(ids.altitudeLabel, TEXT_REAL_PERCENT_FORMAT, place->altitude / 100.0);
}

void drawViewSubPage(const ViewControls& ids, const double* rotation, int facesCamera, bool onScreen) {
  caption(ids.faceCaption, TEXT_FACE_CAMERA);
  for (int axis = 0; axis < 3; ++axis) caption(ids.firstRotationCaption + 2 * axis, TEXT_ROTATION_X + axis);
  ids.showGroup(1);
  enable({ids.faceChoice}, rotation && !onScreen);
  enableRange(ids.firstKnob, ids.firstKnob + 8, rotation != nullptr);
  choiceValue(ids.faceChoice, rotation ? facesCamera : 0);
  for (int axis = 0; axis < 3; ++axis) {
    const int knob = ids.firstKnob + 3 * axis;
    if (rotation) {
      knobValue(knob, knobPositionOf(knob, rotation[axis]));
    } else {
      knobValue(knob, 0);
    }
    intLabel(ids.firstRotationLabel + 2 * axis, TEXT_DEGREE_FORMAT, rotation ? truncated(rotation[axis]) : 0);
  }
}

void drawFadeSubPage(const FadeControls& ids, const FadeTimes& times, bool enabled, bool offReadsZero) {
  caption(ids.fadeInEffectCaption, TEXT_FADE_IN_EFFECT);
  caption(ids.fadeInTimeCaption, TEXT_FADE_IN_TIME);
  caption(ids.fadeOutEffectCaption, TEXT_FADE_OUT_EFFECT);
  caption(ids.fadeOutTimeCaption, TEXT_FADE_OUT_TIME);
  caption(ids.stopCaption, TEXT_STOP_TIME);
  ids.showGroup(1);
  const bool fadeIn = enabled && times.fadeInEffect != 0, fadeOut = enabled && times.fadeOutEffect != 0;
  enable({ids.fadeInChoice, ids.fadeOutChoice, ids.stopKnob, ids.stopKnob + 1, ids.stopKnob + 2}, enabled);
  enableRange(ids.fadeInKnob, ids.fadeInKnob + 2, fadeIn);
  enableRange(ids.fadeOutKnob, ids.fadeOutKnob + 2, fadeOut);
  choiceValue(ids.fadeInChoice, times.fadeInEffect);
  choiceValue(ids.fadeOutChoice, times.fadeOutEffect);
  knobValue(ids.fadeInKnob, times.fadeInFrames);
  knobValue(ids.fadeOutKnob, times.fadeOutFrames);
  knobValue(ids.stopKnob, times.stopFrames);
  timecodeLabel(ids.fadeInLabel, fadeIn || !offReadsZero ? times.fadeInFrames : 0);
  timecodeLabel(ids.fadeOutLabel, fadeOut || !offReadsZero ? times.fadeOutFrames : 0);
  timecodeLabel(ids.stopLabel, enabled || !offReadsZero ? times.stopFrames : 0);
}

}  // namespace panels
