// The 132 knobs' value callbacks in the order of the pages (route point,
// free items, effects, camera page and toolbar, scene settings), a row a
// knob: which steps of its own a knob runs, and where the value lives for
// the knobs whose step arrows are their pages' own (the effect blocks, the
// stopover line and the line style); the others store where their arrows'
// row says (app/arrow_value_rows.cpp). The rest of each knob's behaviour is
// its row of the knob table.
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "app/effect_blocks.h"
#include "engine/project_records.h"
#include "panels/knob_callback_rows.h"

namespace panels {
namespace {

template <typename T>
constexpr ArrowValueWidth widthOf() {
  if constexpr (std::is_same_v<T, std::int16_t>) return VALUE_I16;
  else if constexpr (std::is_same_v<T, std::uint16_t>) return VALUE_U16;
  else if constexpr (std::is_same_v<T, std::int32_t>) return VALUE_I32;
  else {
    static_assert(std::is_same_v<T, double>, "a knob stores an integer or a double");
    return VALUE_F64;
  }
}

#define ARROW KNOB_ITEM_ARROW_VALUE, VALUE_F64, 0, 0
#define POINT(field) KNOB_ITEM_POINT, widthOf<decltype(RoutePoint::field)>(), std::uint16_t(offsetof(RoutePoint, field))
#define EFFECT(owner, field) KNOB_ITEM_EFFECT, VALUE_I16, std::uint16_t(field), std::uint8_t(owner)


}  // namespace

const KnobCallbackRow knobCallbackRows[] = {
    // ---- route point: stopover timing, stopover object, stopover text, head object
    /* 501 onStopoverArrivalTimeChanged */ {501, ARROW, STEPS_ARRIVAL_TIME},
    /* 505 onStopoverPauseChanged */ {505, ARROW},
    /* 509 onStopoverAccelerationDistanceChanged */ {509, ARROW},
    /* 513 onStopoverBrakeDistanceChanged */ {513, ARROW},
    /* 522 onStopoverObjectSizeChanged */ {522, ARROW},
    /* 526 onStopoverObjectRotationChanged */ {526, ARROW},
    /* 529 onStopoverObjectDistanceChanged */ {529, ARROW},
    /* 532 onStopoverObjectAltitudeChanged */ {532, ARROW},
    /* 536 onStopoverObjectRotationXChanged */ {536, ARROW},
    /* 539 onStopoverObjectRotationYChanged */ {539, ARROW},
    /* 542 onStopoverObjectRotationZChanged */ {542, ARROW},
    /* 801 onStopoverObjectFadeInTimeChanged */ {801, ARROW},
    /* 805 onStopoverObjectFadeOutTimeChanged */ {805, ARROW},
    /* 808 onStopoverObjectStopTimeChanged */ {808, ARROW},
    /* 565 onStopoverTextRotationChanged */ {565, ARROW},
    /* 568 onStopoverTextDistanceChanged */ {568, ARROW},
    /* 571 onStopoverTextAltitudeChanged */ {571, ARROW},
    /* 574 onStopoverTextRotationXChanged */ {574, ARROW},
    /* 577 onStopoverTextRotationYChanged */ {577, ARROW},
    /* 580 onStopoverTextRotationZChanged */ {580, ARROW},
    /* 555 onStopoverTextFadeInTimeChanged */ {555, ARROW},
    /* 562 onStopoverTextStopTimeChanged */ {562, ARROW},
    /* 559 onStopoverTextFadeOutTimeChanged */ {559, ARROW},
    /* 617 onHeadObjectSizeChanged */ {617, ARROW},
    /* 620 onHeadObjectRotationChanged */ {620, ARROW},
    /* 623 onHeadObjectDistanceChanged */ {623, ARROW},
    /* 626 onHeadObjectAltitudeChanged */ {626, ARROW},
    /* 629 onHeadObjectRotationXChanged */ {629, ARROW},
    /* 632 onHeadObjectRotationYChanged */ {632, ARROW},
    /* 635 onHeadObjectRotationZChanged */ {635, ARROW},
    /* 851 onHeadObjectFadeInTimeChanged */ {851, ARROW},
    /* 855 onHeadObjectFadeOutTimeChanged */ {855, ARROW},
    // ---- free objects and free texts
    /* 904 onFreeObjectSizeChanged */ {904, ARROW},
    /* 907 onFreeObjectLongitudeChanged */ {907, ARROW, STEPS_FREE_LONGITUDE},
    /* 910 onFreeObjectLatitudeChanged */ {910, ARROW, STEPS_FREE_LATITUDE},
    /* 913 onFreeObjectAltitudeChanged */ {913, ARROW},
    /* 916 onFreeObjectRotationXChanged */ {916, ARROW},
    /* 919 onFreeObjectRotationYChanged */ {919, ARROW},
    /* 922 onFreeObjectRotationZChanged */ {922, ARROW},
    /* 933 onFreeObjectFadeInTimeChanged */ {933, ARROW},
    /* 937 onFreeObjectFadeOutTimeChanged */ {937, ARROW},
    /* 940 onFreeObjectStopTimeChanged */ {940, ARROW},
    /* 961 onFreeTextLongitudeChanged */ {961, ARROW, STEPS_FREE_LONGITUDE},
    /* 964 onFreeTextLatitudeChanged */ {964, ARROW, STEPS_FREE_LATITUDE},
    /* 967 onFreeTextAltitudeChanged */ {967, ARROW},
    /* 983 onFreeTextRotationXChanged */ {983, ARROW},
    /* 986 onFreeTextRotationYChanged */ {986, ARROW},
    /* 989 onFreeTextRotationZChanged */ {989, ARROW},
    /* 971 onFreeTextFadeInTimeChanged */ {971, ARROW},
    /* 974 onFreeTextFadeOutTimeChanged */ {974, ARROW},
    /* 977 onFreeTextStopTimeChanged */ {977, ARROW},
    // ---- effects: free object, free text, stopover object, stopover text, head object
    /* 3002 onFreeObjectEffectRotateXSpeedChanged */ {3002, EFFECT(EFFECT_FREE_OBJECT, EFFECT_ROTATE_X_SPEED)},
    /* 3008 onFreeObjectEffectRotateYSpeedChanged */ {3008, EFFECT(EFFECT_FREE_OBJECT, EFFECT_ROTATE_Y_SPEED)},
    /* 3010 onFreeObjectEffectRotateZSpeedChanged */ {3010, EFFECT(EFFECT_FREE_OBJECT, EFFECT_ROTATE_Z_SPEED)},
    /* 3021 onFreeObjectEffectBounceSpeedChanged */ {3021, EFFECT(EFFECT_FREE_OBJECT, EFFECT_BOUNCE_SPEED)},
    /* 3024 onFreeObjectEffectBounceHeightChanged */ {3024, EFFECT(EFFECT_FREE_OBJECT, EFFECT_BOUNCE_HEIGHT)},
    /* 3031 onFreeObjectEffectScaleSpeedChanged */ {3031, EFFECT(EFFECT_FREE_OBJECT, EFFECT_SCALE_SPEED)},
    /* 3034 onFreeObjectEffectScaleRangeChanged */ {3034, EFFECT(EFFECT_FREE_OBJECT, EFFECT_SCALE_RANGE)},
    /* 3041 onFreeObjectEffectMoveAroundSpeedChanged */ {3041, EFFECT(EFFECT_FREE_OBJECT, EFFECT_MOVE_SPEED)},
    /* 3044 onFreeObjectEffectMoveAroundDistanceChanged */ {3044, EFFECT(EFFECT_FREE_OBJECT, EFFECT_MOVE_DISTANCE)},
    /* 3102 onFreeTextEffectRotateXSpeedChanged */ {3102, EFFECT(EFFECT_FREE_TEXT, EFFECT_ROTATE_X_SPEED)},
    /* 3108 onFreeTextEffectRotateYSpeedChanged */ {3108, EFFECT(EFFECT_FREE_TEXT, EFFECT_ROTATE_Y_SPEED)},
    /* 3110 onFreeTextEffectRotateZSpeedChanged */ {3110, EFFECT(EFFECT_FREE_TEXT, EFFECT_ROTATE_Z_SPEED)},
    /* 3121 onFreeTextEffectBounceSpeedChanged */ {3121, EFFECT(EFFECT_FREE_TEXT, EFFECT_BOUNCE_SPEED)},
    /* 3124 onFreeTextEffectBounceHeightChanged */ {3124, EFFECT(EFFECT_FREE_TEXT, EFFECT_BOUNCE_HEIGHT)},
    /* 3131 onFreeTextEffectScaleSpeedChanged */ {3131, EFFECT(EFFECT_FREE_TEXT, EFFECT_SCALE_SPEED)},
    /* 3134 onFreeTextEffectScaleRangeChanged */ {3134, EFFECT(EFFECT_FREE_TEXT, EFFECT_SCALE_RANGE)},
    /* 3141 onFreeTextEffectMoveAroundSpeedChanged */ {3141, EFFECT(EFFECT_FREE_TEXT, EFFECT_MOVE_SPEED)},
    /* 3144 onFreeTextEffectMoveAroundDistanceChanged */ {3144, EFFECT(EFFECT_FREE_TEXT, EFFECT_MOVE_DISTANCE)},
    /* 3202 onStopoverObjectEffectRotateXSpeedChanged */ {3202, EFFECT(EFFECT_STOP_OBJECT, EFFECT_ROTATE_X_SPEED)},
    /* 3208 onStopoverObjectEffectRotateYSpeedChanged */ {3208, EFFECT(EFFECT_STOP_OBJECT, EFFECT_ROTATE_Y_SPEED)},
    /* 3210 onStopoverObjectEffectRotateZSpeedChanged */ {3210, EFFECT(EFFECT_STOP_OBJECT, EFFECT_ROTATE_Z_SPEED)},
    /* 3221 onStopoverObjectEffectBounceSpeedChanged */ {3221, EFFECT(EFFECT_STOP_OBJECT, EFFECT_BOUNCE_SPEED)},
    /* 3224 onStopoverObjectEffectBounceHeightChanged */ {3224, EFFECT(EFFECT_STOP_OBJECT, EFFECT_BOUNCE_HEIGHT)},
    /* 3231 onStopoverObjectEffectScaleSpeedChanged */ {3231, EFFECT(EFFECT_STOP_OBJECT, EFFECT_SCALE_SPEED)},
    /* 3234 onStopoverObjectEffectScaleRangeChanged */ {3234, EFFECT(EFFECT_STOP_OBJECT, EFFECT_SCALE_RANGE)},
    /* 3241 onStopoverObjectEffectMoveAroundSpeedChanged */ {3241, EFFECT(EFFECT_STOP_OBJECT, EFFECT_MOVE_SPEED)},
    /* 3244 onStopoverObjectEffectMoveAroundDistanceChanged */ {3244, EFFECT(EFFECT_STOP_OBJECT, EFFECT_MOVE_DISTANCE)},
    /* 3302 onStopoverTextEffectRotateXSpeedChanged */ {3302, EFFECT(EFFECT_STOP_TEXT, EFFECT_ROTATE_X_SPEED)},
    /* 3308 onStopoverTextEffectRotateYSpeedChanged */ {3308, EFFECT(EFFECT_STOP_TEXT, EFFECT_ROTATE_Y_SPEED)},
    /* 3310 onStopoverTextEffectRotateZSpeedChanged */ {3310, EFFECT(EFFECT_STOP_TEXT, EFFECT_ROTATE_Z_SPEED)},
    /* 3321 onStopoverTextEffectBounceSpeedChanged */ {3321, EFFECT(EFFECT_STOP_TEXT, EFFECT_BOUNCE_SPEED)},
    /* 3324 onStopoverTextEffectBounceHeightChanged */ {3324, EFFECT(EFFECT_STOP_TEXT, EFFECT_BOUNCE_HEIGHT)},
    /* 3331 onStopoverTextEffectScaleSpeedChanged */ {3331, EFFECT(EFFECT_STOP_TEXT, EFFECT_SCALE_SPEED)},
    /* 3334 onStopoverTextEffectScaleRangeChanged */ {3334, EFFECT(EFFECT_STOP_TEXT, EFFECT_SCALE_RANGE)},
    /* 3341 onStopoverTextEffectMoveAroundSpeedChanged */ {3341, EFFECT(EFFECT_STOP_TEXT, EFFECT_MOVE_SPEED)},
    /* 3344 onStopoverTextEffectMoveAroundDistanceChanged */ {3344, EFFECT(EFFECT_STOP_TEXT, EFFECT_MOVE_DISTANCE)},
    /* 3402 onHeadObjectEffectRotateXSpeedChanged */ {3402, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_ROTATE_X_SPEED)},
    /* 3408 onHeadObjectEffectRotateYSpeedChanged */ {3408, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_ROTATE_Y_SPEED)},
    /* 3410 onHeadObjectEffectRotateZSpeedChanged */ {3410, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_ROTATE_Z_SPEED)},
    /* 3421 onHeadObjectEffectBounceSpeedChanged */ {3421, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_BOUNCE_SPEED)},
    /* 3424 onHeadObjectEffectBounceHeightChanged */ {3424, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_BOUNCE_HEIGHT)},
    /* 3431 onHeadObjectEffectScaleSpeedChanged */ {3431, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_SCALE_SPEED)},
    /* 3434 onHeadObjectEffectScaleRangeChanged */ {3434, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_SCALE_RANGE)},
    /* 3441 onHeadObjectEffectMoveAroundSpeedChanged */ {3441, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_MOVE_SPEED)},
    /* 3444 onHeadObjectEffectMoveAroundDistanceChanged */ {3444, EFFECT(EFFECT_HEAD_OBJECT, EFFECT_MOVE_DISTANCE)},
    // ---- camera page, sun, next camera point, play head, stereo, toolbar
    /* 321 onCameraLongitudeChanged */ {321, ARROW, STEPS_CAMERA_LONGITUDE},
    /* 324 onCameraLatitudeChanged */ {324, ARROW, STEPS_CAMERA_LATITUDE},
    /* 327 onCameraZoomChanged */ {327, ARROW, STEPS_CAMERA_ZOOM},
    /* 330 onCameraAzimuthChanged */ {330, ARROW, STEPS_CAMERA_HEADING},
    /* 333 onCameraPitchChanged */ {333, ARROW, STEPS_CAMERA_PITCH},
    /* 336 onCameraHorizonChanged */ {336, ARROW, STEPS_CAMERA_HORIZON},
    /* 339 onSunTimeChanged */ {339, ARROW},
    /* 342 onSunDayChanged */ {342, ARROW},
    /* 345 onSunYearChanged */ {345, ARROW},
    /* 348 onCameraPointAccelerationDistanceChanged */ {348, ARROW},
    /* 351 onCameraPointBrakeDistanceChanged */ {351, ARROW},
    /* 354 onCurrentFrameChanged */ {354, ARROW, STEPS_PLAY_HEAD},
    /* 357 onCameraPointPauseChanged */ {357, ARROW},
    /* 753 onZoomCorrectionChanged */ {753, ARROW, STEPS_ZOOM_CORRECTION},
    /* 757 onStereoEyeDistanceChanged */ {757, ARROW},
    /* 222 onRouteMarkerScaleChanged */ {222, ARROW},
    /* 229 onViewZoomChanged */ {229, ARROW, STEPS_VIEW_ZOOM},
    // ---- scene settings
    /* 250 onGlobalObjectSizeChanged */ {250, ARROW},
    /* 253 onGlobalImageSizeChanged */ {253, ARROW},
    /* 256 onGlobalTextSizeChanged */ {256, ARROW},
    /* 367 onRouteFadeoffLengthChanged */ {367, ARROW},
    /* 669 onDynamicShadowIntensityChanged */ {669, ARROW},
    /* 673 onStaticShadowDistanceChanged */ {673, ARROW},
    /* 676 onStaticShadowAngleChanged */ {676, ARROW},
    /* 679 onStaticShadowIntensityChanged */ {679, ARROW},
    /* 683 onCompassRosePositionXChanged */ {683, ARROW},
    /* 686 onCompassRosePositionYChanged */ {686, ARROW},
    /* 689 onCompassRoseSizeChanged */ {689, ARROW},
    /* 692 onCompassRoseTransparencyChanged */ {692, ARROW},
    /* 718 onFontSizeChanged */ {718, ARROW},
    /* 862 onOrientationGlobePositionXChanged */ {862, ARROW},
    /* 865 onOrientationGlobePositionYChanged */ {865, ARROW},
    /* 868 onOrientationGlobeSizeChanged */ {868, ARROW},
    /* 2505 onStopoverLineDistanceChanged */ {2505, POINT(lineElementDistance)},
    // The style's sizes run to 40,000 tenths: the 16 bits hold them unsigned.
    /* 2611 onLineStyleWidthChanged */ {2611, KNOB_ITEM_LINE_PART, VALUE_U16, std::uint16_t(offsetof(LineStyleEntry, width))},
    /* 2614 onLineStyleHeightChanged */ {2614, KNOB_ITEM_LINE_PART, VALUE_U16, std::uint16_t(offsetof(LineStyleEntry, height))},
};
static_assert(std::size(knobCallbackRows) == KNOB_CALLBACK_COUNT, "a row for each of the 132 knobs");

#undef ARROW
#undef POINT
#undef EFFECT

const KnobCallbackRow* knobCallbackRowOf(int knobId) {
  for (const KnobCallbackRow& row : knobCallbackRows)
    if (row.knob == knobId) return &row;
  return nullptr;
}

}  // namespace panels
