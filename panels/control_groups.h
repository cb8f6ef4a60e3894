#pragma once
// The side panel's control groups. Every control of every page exists from
// the start in mainPanel; a page is shown by switching whole groups of
// controls visible. Each function sets the visible flag of its members (the
// first control with each id; an id the list has not is skipped) and
// nothing else: no redraw, no other field. refreshSidePanel hides all the
// groups, then shows those of the page it draws.
#include <cstdint>

// The groups, in the order of their table (panels/control_group_rows.cpp).
enum ControlGroup : std::uint8_t {
  // Effect blocks of the five item editors: effect choice, rotate about x,
  // y and z, bounce, scale, move around a point.
  GROUP_FREE_OBJECT_EFFECT_CHOICE, GROUP_FREE_OBJECT_ROTATE_X, GROUP_FREE_OBJECT_ROTATE_Y,
  GROUP_FREE_OBJECT_ROTATE_Z, GROUP_FREE_OBJECT_BOUNCE, GROUP_FREE_OBJECT_SCALE, GROUP_FREE_OBJECT_MOVE_AROUND,
  GROUP_FREE_TEXT_EFFECT_CHOICE, GROUP_FREE_TEXT_ROTATE_X, GROUP_FREE_TEXT_ROTATE_Y,
  GROUP_FREE_TEXT_ROTATE_Z, GROUP_FREE_TEXT_BOUNCE, GROUP_FREE_TEXT_SCALE, GROUP_FREE_TEXT_MOVE_AROUND,
  GROUP_STOPOVER_OBJECT_EFFECT_CHOICE, GROUP_STOPOVER_OBJECT_ROTATE_X, GROUP_STOPOVER_OBJECT_ROTATE_Y,
  GROUP_STOPOVER_OBJECT_ROTATE_Z, GROUP_STOPOVER_OBJECT_BOUNCE, GROUP_STOPOVER_OBJECT_SCALE,
  GROUP_STOPOVER_OBJECT_MOVE_AROUND,
  GROUP_STOPOVER_TEXT_EFFECT_CHOICE, GROUP_STOPOVER_TEXT_ROTATE_X, GROUP_STOPOVER_TEXT_ROTATE_Y,
  GROUP_STOPOVER_TEXT_ROTATE_Z, GROUP_STOPOVER_TEXT_BOUNCE, GROUP_STOPOVER_TEXT_SCALE,
  GROUP_STOPOVER_TEXT_MOVE_AROUND,
  GROUP_HEAD_OBJECT_EFFECT_CHOICE, GROUP_HEAD_OBJECT_ROTATE_X, GROUP_HEAD_OBJECT_ROTATE_Y,
  GROUP_HEAD_OBJECT_ROTATE_Z, GROUP_HEAD_OBJECT_BOUNCE, GROUP_HEAD_OBJECT_SCALE, GROUP_HEAD_OBJECT_MOVE_AROUND,
  // Route page.
  GROUP_STOPOVER, GROUP_ROUTE_LINE, GROUP_LINE_STYLE, GROUP_LINE_STYLE_PARTS,
  // Stopover object and stopover text.
  GROUP_STOPOVER_OBJECT, GROUP_STOPOVER_OBJECT_POSITION, GROUP_STOPOVER_OBJECT_VIEW, GROUP_STOPOVER_OBJECT_FADE,
  GROUP_STOPOVER_TEXT, GROUP_STOPOVER_TEXT_POSITION, GROUP_STOPOVER_TEXT_VIEW, GROUP_STOPOVER_TEXT_FADE,
  // Head object.
  GROUP_HEAD_OBJECT, GROUP_HEAD_OBJECT_POSITION, GROUP_HEAD_OBJECT_VIEW, GROUP_HEAD_OBJECT_FADE,
  // Free objects and free texts.
  GROUP_FREE_OBJECT, GROUP_FREE_OBJECT_POSITION, GROUP_FREE_OBJECT_VIEW, GROUP_FREE_OBJECT_FADE,
  GROUP_FREE_TEXT, GROUP_FREE_TEXT_POSITION, GROUP_FREE_TEXT_VIEW, GROUP_FREE_TEXT_FADE,
  // Texts page.
  GROUP_TEXT_DESIGN,
  // Camera page.
  GROUP_CAMERA_TABS, GROUP_CAMERA_POSITION, GROUP_CAMERA_ANGLE, GROUP_SUN_TIME, GROUP_CAMERA_POINT_TIME,
  GROUP_SUN_AND_STEREO,
  // Optical FX page.
  GROUP_GLOBAL_SIZE, GROUP_LIGHT_AND_SHADOW, GROUP_PARTICLE_AND_FLARE, GROUP_ORIENTATION_GUIDE,
  // Tools page.
  GROUP_INVERT_ROUTE, GROUP_COPY_ROUTE,
  CONTROL_GROUP_COUNT
};
static_assert(CONTROL_GROUP_COUNT == 72);

// A run of consecutive control ids, first to last.
struct ControlIdRun {
  std::int16_t first = 0, last = -1;
};
constexpr int MAX_GROUP_RUNS = 14;
// A group's members as runs; unused runs are empty (last < first).
struct ControlGroupRow {
  ControlIdRun runs[MAX_GROUP_RUNS];
};
extern const ControlGroupRow controlGroups[CONTROL_GROUP_COUNT];

// Sets the visible flag of every member of the group.
void setGroupVisible(ControlGroup group, int visible);

// Route page.
void showStopoverControls(int visible);
void showRouteLineControls(int visible);
void showLineStyleControls(int visible);
// Hides the line-art parts; the line-art page shows them one by one.
void hideLineStylePartControls();
// Item editors.
void showStopoverObjectControls(int visible);
void showStopoverObjectPositionControls(int visible);
void showStopoverObjectViewControls(int visible);
void showStopoverObjectFadeControls(int visible);
void showStopoverTextControls(int visible);
void showStopoverTextPositionControls(int visible);
void showStopoverTextViewControls(int visible);
void showStopoverTextFadeControls(int visible);
void showHeadObjectControls(int visible);
void showHeadObjectPositionControls(int visible);
void showHeadObjectViewControls(int visible);
void showHeadObjectFadeControls(int visible);
void showFreeObjectControls(int visible);
void showFreeObjectPositionControls(int visible);
void showFreeObjectViewControls(int visible);
void showFreeObjectFadeControls(int visible);
void showFreeTextControls(int visible);
void showFreeTextPositionControls(int visible);
void showFreeTextViewControls(int visible);
void showFreeTextFadeControls(int visible);
// Texts, Camera, Optical FX and Tools pages.
void showTextDesignControls(int visible);
void showCameraTabs(int visible);
void showCameraPositionControls(int visible);
void showCameraAngleControls(int visible);
void showSunTimeControls(int visible);
void showCameraPointTimeControls(int visible);
void showSunAndStereoControls(int visible);
void showGlobalSizeControls(int visible);
void showLightAndShadowControls(int visible);
void showParticleAndFlareControls(int visible);
void showOrientationGuideControls(int visible);
void showInvertRouteControls(int visible);
void showCopyRouteControls(int visible);
// Effect blocks.
void showFreeObjectEffectChoice(int visible);
void showFreeObjectRotateXControls(int visible);
void showFreeObjectRotateYControls(int visible);
void showFreeObjectRotateZControls(int visible);
void showFreeObjectBounceControls(int visible);
void showFreeObjectScaleControls(int visible);
void showFreeObjectMoveAroundControls(int visible);
void showFreeTextEffectChoice(int visible);
void showFreeTextRotateXControls(int visible);
void showFreeTextRotateYControls(int visible);
void showFreeTextRotateZControls(int visible);
void showFreeTextBounceControls(int visible);
void showFreeTextScaleControls(int visible);
void showFreeTextMoveAroundControls(int visible);
void showStopoverObjectEffectChoice(int visible);
void showStopoverObjectRotateXControls(int visible);
void showStopoverObjectRotateYControls(int visible);
void showStopoverObjectRotateZControls(int visible);
void showStopoverObjectBounceControls(int visible);
void showStopoverObjectScaleControls(int visible);
void showStopoverObjectMoveAroundControls(int visible);
void showStopoverTextEffectChoice(int visible);
void showStopoverTextRotateXControls(int visible);
void showStopoverTextRotateYControls(int visible);
void showStopoverTextRotateZControls(int visible);
void showStopoverTextBounceControls(int visible);
void showStopoverTextScaleControls(int visible);
void showStopoverTextMoveAroundControls(int visible);
void showHeadObjectEffectChoice(int visible);
void showHeadObjectRotateXControls(int visible);
void showHeadObjectRotateYControls(int visible);
void showHeadObjectRotateZControls(int visible);
void showHeadObjectBounceControls(int visible);
void showHeadObjectScaleControls(int visible);
void showHeadObjectMoveAroundControls(int visible);
