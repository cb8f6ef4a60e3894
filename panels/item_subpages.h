#pragma once
// What the item pages share, each on its own controls: the free items'
// link check, Position sub-page (on the globe, on the simple map or fixed
// on the screen) and View sub-page, and the Fade sub-page of the free items
// and of a stopover's object and text.
#include "engine/point_ids.h"

namespace panels {

// A link to a point that no route holds any longer is removed (both link
// fields -1).
template <typename Record>
void dropDeadLink(Record& item) {
  if (item.boundPointId != -1 && findPointOfPointId(item.boundPointId) < 0) {
    item.boundPointId = -1;
    item.sidePanelSetting = -1;
  }
}

// The controls of one page's Position sub-page: the longitude, latitude
// and altitude knobs (each followed by its two step buttons, the first to
// the last enabled together), their captions and value labels.
struct PositionControls {
  int longitudeKnob, latitudeKnob, altitudeKnob;
  int longitudeCaption, latitudeCaption, altitudeCaption;
  int longitudeLabel, latitudeLabel, altitudeLabel;
  void (*showGroup)(int visible);
  // Knobs in arc minutes or seconds rounded half away from zero, else
  // truncated toward zero.
  bool rounded;
};

// The item's place (null: no item); longitude and latitude are written
// back when the simple map holds them within its extent.
struct ItemPlace {
  double* longitude;
  double* latitude;
  double altitude;
  bool onScreen;
};

void drawPositionSubPage(const PositionControls& ids, const ItemPlace* place);

// Facing the camera and the rotations about x, y and z: the knobs 3 ids
// apart (each followed by its step buttons), their captions and labels 2
// apart.
struct ViewControls {
  int faceChoice, firstKnob, faceCaption, firstRotationCaption, firstRotationLabel;
  void (*showGroup)(int visible);
};
// rotation null: no item. Facing the camera is for an item on the globe.
void drawViewSubPage(const ViewControls& ids, const double* rotation, int facesCamera, bool onScreen);

// Fade in, fade out and the stop time: their effect choices, time knobs
// (each followed by its step buttons), captions and labels.
struct FadeControls {
  int fadeInChoice, fadeOutChoice, fadeInKnob, fadeOutKnob, stopKnob;
  int fadeInEffectCaption, fadeInTimeCaption, fadeOutEffectCaption, fadeOutTimeCaption, stopCaption;
  int fadeInLabel, fadeOutLabel, stopLabel;
  void (*showGroup)(int visible);
};
struct FadeTimes {
  int fadeInEffect, fadeOutEffect, fadeInFrames, fadeOutFrames, stopFrames;
};
// The times shown; enabled: the choices and the stop time usable, each
// fade's time with its effect on. With offReadsZero the label of a time
// not in use (its effect off, or all of them when not enabled) reads 0,
// else every label reads its stored time.
void drawFadeSubPage(const FadeControls& ids, const FadeTimes& times, bool enabled, bool offReadsZero);

}  // namespace panels
