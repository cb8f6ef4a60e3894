// The Camera page: the global settings of the sun and of stereo rendering,
// and the current camera point's settings by camera mode (the automatic
// camera's motion, the manual camera's times, the position and view tabs),
// each with the sun's date and time. The values come through the camera
// value table the light update uses too.
#include "app/page_state.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "panels/camera_values.h"
#include "panels/control_groups.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {

constexpr int SIMPLE_MAP_MODE = 1;
constexpr int TEXT_MILLIMETRES = 399;     // "%dmm"
constexpr int TEXT_TENTHS_PERCENT = 400;  // "%.1f%%"
constexpr int TEXT_SUN_SETTINGS = 347;

void sunGroup() {
  showSunTimeControls(1);
  caption(1513, 309);
  caption(1515, 310);
  caption(1517, 312);
  for (CameraValueIndex v : {CAMERA_VALUE_SUN_TIME, CAMERA_VALUE_SUN_DATE, CAMERA_VALUE_SUN_YEAR}) {
    showCameraValueKnob(v);
    showCameraValueLabel(v);
  }
}

void automaticCamera() {
  ProjectHeader& h = projectHeader;
  groupFrame(61, 108);
  groupFrame(173, 108);
  groupHeading(335, 68);
  groupHeading(TEXT_SUN_SETTINGS, 180);
  storedChoice(751, h.autoCameraAllPoints, headerDefaults().autoCameraAllPoints);
  storedChoice(752, h.autoCameraPreset, headerDefaults().autoCameraPreset);
  knobValue(753, h.zoomCorrection);
  show({751, 752, 753, 754, 755}, 1);
  caption(1751, 338);
  caption(1752, 340);
  caption(1753, 342);
  realLabel(1754, TEXT_TENTHS_PERCENT, h.zoomCorrection / 10.0);
}

void manualCameraTimes() {
  showCameraTabs(1);
  showCameraPointTimeControls(1);
  groupFrame(61, 80);
  groupFrame(145, 80);
  groupFrame(229, 108);
  groupFrame(341, 108);
  caption(1986, 100);
  caption(1988, 98);
  caption(1981, 268);
  caption(1984, 270);
  knobValue(354, currentFrame);
  knobValue(357, newCameraPointPause);
  knobValue(348, newCameraPointAcceleration);
  knobValue(351, newCameraPointBraking);
  timecodeLabel(1987, currentFrame);
  timecodeLabel(1989, newCameraPointPause);
  // A whole percent here, 0 too; the light update shows "Off" for 0.
  intLabel(1982, TEXT_PERCENT_FORMAT, newCameraPointAcceleration);
  intLabel(1985, TEXT_PERCENT_FORMAT, newCameraPointBraking);
  groupHeading(104, 68);
  groupHeading(271, 152);
  groupHeading(TEXT_SUN_SETTINGS, 348);
}

void fixedCameraFrames() {
  showCameraTabs(1);
  groupFrame(61, 108);
  groupFrame(173, 108);
  groupHeading(TEXT_SUN_SETTINGS, 180);
}

void cameraPointTab() {
  const int tab = cameraPointSubPage();
  checkTabOf({319, 320}, tab);
  if (tab == 0) {
    showCameraPositionControls(1);
    enableRange(321, 326, projectHeader.cameraMode != CAMERA_SIMPLE);
    const bool simpleMap = projectHeader.mapMode == SIMPLE_MAP_MODE;
    caption(1325, 277);
    caption(1321, simpleMap ? 272 : 275);
    caption(1323, simpleMap ? 273 : 276);
    holdCameraToSimpleMap();
    for (CameraValueIndex v : {CAMERA_VALUE_LONGITUDE, CAMERA_VALUE_LATITUDE, CAMERA_VALUE_RANGE}) {
      showCameraValueKnob(v);
      showCameraValueLabel(v);
    }
  } else if (tab == 1) {
    showCameraAngleControls(1);
    caption(1327, 278);
    caption(1329, 279);
    caption(1331, 280);
    for (CameraValueIndex v : {CAMERA_VALUE_HEADING, CAMERA_VALUE_PITCH, CAMERA_VALUE_HORIZON}) {
      showCameraValueKnob(v);
      showCameraValueLabel(v);
    }
  }
}

}  // namespace

void drawCameraPointPage() {
  switch (projectHeader.cameraMode) {
    case CAMERA_AUTOMATIC: automaticCamera(); break;
    case CAMERA_MANUAL:
      manualCameraTimes();
      cameraPointTab();
      break;
    case CAMERA_STATIC:
    case CAMERA_SIMPLE:
      fixedCameraFrames();
      cameraPointTab();
      break;
    default: return;  // no camera of that kind: nothing to set
  }
  sunGroup();
}

void drawCameraGlobalPage() {
  ProjectHeader& h = projectHeader;
  groupFrame(61, 80);
  groupFrame(145, 80);
  groupHeading(TEXT_SUN_SETTINGS, 68);
  groupHeading(343, 152);
  caption(1661, 350);
  caption(1662, 348);
  caption(1755, 344);
  caption(1756, 346);
  showSunAndStereoControls(1);
  // The automatic camera sets the sun itself; the static and simple cameras
  // keep its position and let only the time basis change. The states come
  // before the values, which paint their controls.
  const int mode = h.cameraMode;
  enable({659}, mode == CAMERA_MANUAL || mode == CAMERA_STATIC || mode == CAMERA_SIMPLE);
  enable({660}, mode == CAMERA_MANUAL);
  storedChoice(659, h.sunTimeGmt, headerDefaults().sunTimeGmt);
  storedChoice(660, h.sunDateFixed, headerDefaults().sunDateFixed);
  storedChoice(756, h.stereoMode, headerDefaults().stereoMode);
  enableRange(757, 759, h.stereoMode != 0);
  knobValue(757, h.eyeDistance);
  intLabel(1757, TEXT_MILLIMETRES, h.eyeDistance);
}

}  // namespace panels
