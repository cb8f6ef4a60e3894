/*
 * Switches whole groups of side panel controls on or off by group number. The named functions each
 * pick one group and hand it to setGroupVisible, which walks that group's row of controlGroups and
 * calls setControlVisible on mainPanel for every id in it. The only shared state is that constant
 * table and the global mainPanel, which has to point at the wanted panel before a call. Calls do
 * not undo each other: showing one group hides no other, so a caller that changes page has to hide
 * the old groups first.
 */
#include "panels/control_groups.h"

#include "gui/gui_panel.h"

// Works from the table alone, so moving a control to another group means changing a row, not code.
// For GROUP_ROUTE_LINE the members are 363-369, 373 and 374, so nine ids are passed on. The value
// of visible goes to setControlVisible as it came.
void setGroupVisible(ControlGroup group, int visible) {
  // The enum is stored in an unsigned byte, so this one comparison covers both ends: -1 cast to
  // ControlGroup arrives as 255 and is turned away, as is CONTROL_GROUP_COUNT itself, which would
  // index one row past the table.
  if (group >= CONTROL_GROUP_COUNT) return;
  // All MAX_GROUP_RUNS slots are visited without a stored length. An unused slot holds first 0 and
  // last -1, so its inner loop makes no pass. Both ends of a run are included, and a run of one id
  // has first equal to last. The counter is an int, so it can step past any 16-bit last and end
  // the loop.
  for (const ControlIdRun& run : controlGroups[group].runs)
    for (int id = run.first; id <= run.last; ++id) setControlVisible(mainPanel, id, visible);
}

// The ids of this group are scattered (500-515 with gaps, some of 1502-1995, 2500-2507), which is
// why a row holds several runs and not one range.
void showStopoverControls(int visible) { setGroupVisible(GROUP_STOPOVER, visible); }
void showRouteLineControls(int visible) { setGroupVisible(GROUP_ROUTE_LINE, visible); }
void showLineStyleControls(int visible) { setGroupVisible(GROUP_LINE_STYLE, visible); }
// Takes no argument because it can only hide. This also gives it a different type from its
// neighbours, so it cannot be stored in a void (*)(int) pointer as they can.
void hideLineStylePartControls() { setGroupVisible(GROUP_LINE_STYLE_PARTS, 0); }

// Each item editor has a base group and separate Position, View and Fade groups. The base group
// does not contain the other three, so a page shows the base and then the group of the sub-page in
// use.
void showStopoverObjectControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT, visible); }
void showStopoverObjectPositionControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_POSITION, visible); }
void showStopoverObjectViewControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_VIEW, visible); }
void showStopoverObjectFadeControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_FADE, visible); }
void showStopoverTextControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT, visible); }
void showStopoverTextPositionControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_POSITION, visible); }
void showStopoverTextViewControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_VIEW, visible); }
void showStopoverTextFadeControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_FADE, visible); }
void showHeadObjectControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT, visible); }
void showHeadObjectPositionControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_POSITION, visible); }
void showHeadObjectViewControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_VIEW, visible); }
void showHeadObjectFadeControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_FADE, visible); }
// drawFreeObjectsPage calls this one directly. The three below it are stored as function pointers
// in the position, view and fade rows of panels/free_objects_page.cpp, so their signature must
// stay void(int).
void showFreeObjectControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT, visible); }
void showFreeObjectPositionControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_POSITION, visible); }
void showFreeObjectViewControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_VIEW, visible); }
void showFreeObjectFadeControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_FADE, visible); }
void showFreeTextControls(int visible) { setGroupVisible(GROUP_FREE_TEXT, visible); }
void showFreeTextPositionControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_POSITION, visible); }
void showFreeTextViewControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_VIEW, visible); }
void showFreeTextFadeControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_FADE, visible); }

void showTextDesignControls(int visible) { setGroupVisible(GROUP_TEXT_DESIGN, visible); }
// The tabs (319, 320) are apart from the position (321-329) and angle (330-338) groups, so they
// can stay visible while one of the two is swapped for the other.
void showCameraTabs(int visible) { setGroupVisible(GROUP_CAMERA_TABS, visible); }
void showCameraPositionControls(int visible) { setGroupVisible(GROUP_CAMERA_POSITION, visible); }
void showCameraAngleControls(int visible) { setGroupVisible(GROUP_CAMERA_ANGLE, visible); }
void showSunTimeControls(int visible) { setGroupVisible(GROUP_SUN_TIME, visible); }
void showCameraPointTimeControls(int visible) { setGroupVisible(GROUP_CAMERA_POINT_TIME, visible); }
void showSunAndStereoControls(int visible) { setGroupVisible(GROUP_SUN_AND_STEREO, visible); }
void showGlobalSizeControls(int visible) { setGroupVisible(GROUP_GLOBAL_SIZE, visible); }
// Its ids run 665-681 with a hole at 668, which belongs to the particle and flare group. Closing
// the hole into one run would put 668 in two groups, and the last one switched would win.
void showLightAndShadowControls(int visible) { setGroupVisible(GROUP_LIGHT_AND_SHADOW, visible); }
void showParticleAndFlareControls(int visible) { setGroupVisible(GROUP_PARTICLE_AND_FLARE, visible); }
void showOrientationGuideControls(int visible) { setGroupVisible(GROUP_ORIENTATION_GUIDE, visible); }
void showInvertRouteControls(int visible) { setGroupVisible(GROUP_INVERT_ROUTE, visible); }
void showCopyRouteControls(int visible) { setGroupVisible(GROUP_COPY_ROUTE, visible); }

// The effect block functions reach the same groups that drawEffectsSubPage computes by number from
// the effect choice's group. A change to a row therefore shows in both ways of switching it.
void showFreeObjectEffectChoice(int visible) { setGroupVisible(GROUP_FREE_OBJECT_EFFECT_CHOICE, visible); }
void showFreeObjectRotateXControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_ROTATE_X, visible); }
void showFreeObjectRotateYControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_ROTATE_Y, visible); }
void showFreeObjectRotateZControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_ROTATE_Z, visible); }
void showFreeObjectBounceControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_BOUNCE, visible); }
void showFreeObjectScaleControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_SCALE, visible); }
void showFreeObjectMoveAroundControls(int visible) { setGroupVisible(GROUP_FREE_OBJECT_MOVE_AROUND, visible); }
void showFreeTextEffectChoice(int visible) { setGroupVisible(GROUP_FREE_TEXT_EFFECT_CHOICE, visible); }
void showFreeTextRotateXControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_ROTATE_X, visible); }
void showFreeTextRotateYControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_ROTATE_Y, visible); }
void showFreeTextRotateZControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_ROTATE_Z, visible); }
void showFreeTextBounceControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_BOUNCE, visible); }
void showFreeTextScaleControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_SCALE, visible); }
void showFreeTextMoveAroundControls(int visible) { setGroupVisible(GROUP_FREE_TEXT_MOVE_AROUND, visible); }
void showStopoverObjectEffectChoice(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_EFFECT_CHOICE, visible); }
void showStopoverObjectRotateXControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_ROTATE_X, visible); }
void showStopoverObjectRotateYControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_ROTATE_Y, visible); }
void showStopoverObjectRotateZControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_ROTATE_Z, visible); }
void showStopoverObjectBounceControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_BOUNCE, visible); }
void showStopoverObjectScaleControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_SCALE, visible); }
void showStopoverObjectMoveAroundControls(int visible) { setGroupVisible(GROUP_STOPOVER_OBJECT_MOVE_AROUND, visible); }
void showStopoverTextEffectChoice(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_EFFECT_CHOICE, visible); }
void showStopoverTextRotateXControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_ROTATE_X, visible); }
void showStopoverTextRotateYControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_ROTATE_Y, visible); }
void showStopoverTextRotateZControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_ROTATE_Z, visible); }
void showStopoverTextBounceControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_BOUNCE, visible); }
void showStopoverTextScaleControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_SCALE, visible); }
void showStopoverTextMoveAroundControls(int visible) { setGroupVisible(GROUP_STOPOVER_TEXT_MOVE_AROUND, visible); }
void showHeadObjectEffectChoice(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_EFFECT_CHOICE, visible); }
void showHeadObjectRotateXControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_ROTATE_X, visible); }
void showHeadObjectRotateYControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_ROTATE_Y, visible); }
void showHeadObjectRotateZControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_ROTATE_Z, visible); }
void showHeadObjectBounceControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_BOUNCE, visible); }
void showHeadObjectScaleControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_SCALE, visible); }
void showHeadObjectMoveAroundControls(int visible) { setGroupVisible(GROUP_HEAD_OBJECT_MOVE_AROUND, visible); }
