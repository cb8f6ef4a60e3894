// The 132 knobs' value callbacks: where each stores its value, in the order
// of the pages (route point, free items, effects, camera page and toolbar,
// scene settings), a row a knob. The rest of each knob's behaviour is its
// row of the knob table.
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "app/effect_blocks.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/track_eval.h"
#include "panels/knob_callback_rows.h"

namespace panels {
namespace {

template <typename T>
constexpr KnobWidth widthOf() {
  if constexpr (std::is_same_v<T, std::int16_t>) return KNOB_I16;
  else if constexpr (std::is_same_v<T, std::uint16_t>) return KNOB_U16;
  else if constexpr (std::is_same_v<T, std::int32_t>) return KNOB_I32;
  else if constexpr (std::is_same_v<T, std::uint32_t>) return KNOB_U32;
  else {
    static_assert(std::is_same_v<T, double>, "a knob stores an integer or a double");
    return KNOB_F64;
  }
}

#define FIELD(item, record, field) item, widthOf<std::remove_all_extents_t<decltype(record::field)>>(), std::uint16_t(offsetof(record, field))
#define NTH(item, record, array, i) item, widthOf<std::remove_all_extents_t<decltype(record::array)>>(), std::uint16_t(offsetof(record, array) + (i) * sizeof(record::array[0]))
#define HEADER(field) FIELD(KNOB_ITEM_HEADER, ProjectHeader, field)
#define POINT(field) FIELD(KNOB_ITEM_POINT, RoutePoint, field)
#define OBJECT(field) FIELD(KNOB_ITEM_OBJECT, ObjectRecord, field)
#define TEXT(field) FIELD(KNOB_ITEM_TEXT, TextRecord, field)
#define HEAD_KEY(track) KNOB_ITEM_HEAD_KEY, KNOB_F64, std::uint16_t(TRACK_HEAD_SIZE + (track))
#define GLOBAL(variable) KNOB_ITEM_GLOBAL, KNOB_I32, 0, &(variable)
#define EFFECT(owner, field) KNOB_ITEM_EFFECT, KNOB_I16, std::uint16_t(field), nullptr, std::uint8_t(owner)
#define CAMERA KNOB_ITEM_CAMERA, KNOB_F64, 0, nullptr, 0

// The head object's keys: size, direction, distance, altitude, rotation x, y, z.
enum { KEY_SIZE, KEY_DIRECTION, KEY_DISTANCE, KEY_ALTITUDE, KEY_ROTATION_X, KEY_ROTATION_Y, KEY_ROTATION_Z };

}  // namespace

const KnobCallbackRow knobCallbackRows[] = {
    // ---- route point: stopover timing, stopover object, stopover text, head object
    /* 501 onStopoverArrivalTimeChanged */ {501, POINT(travelFrames), nullptr, 0, STEPS_ARRIVAL_TIME},
    /* 505 onStopoverPauseChanged */ {505, POINT(stopFrames)},
    /* 509 onStopoverAccelerationDistanceChanged */ {509, POINT(accelerationPercent)},
    /* 513 onStopoverBrakeDistanceChanged */ {513, POINT(brakingPercent)},
    /* 522 onStopoverObjectSizeChanged */ {522, POINT(stopObjectSize)},
    /* 526 onStopoverObjectRotationChanged */ {526, POINT(stopObjectDirection)},
    /* 529 onStopoverObjectDistanceChanged */ {529, POINT(stopObjectDistance)},
    /* 532 onStopoverObjectAltitudeChanged */ {532, POINT(stopObjectAltitude)},
    /* 536 onStopoverObjectRotationXChanged */ {536, NTH(KNOB_ITEM_POINT, RoutePoint, stopObjectRotation, 0)},
    /* 539 onStopoverObjectRotationYChanged */ {539, NTH(KNOB_ITEM_POINT, RoutePoint, stopObjectRotation, 1)},
    /* 542 onStopoverObjectRotationZChanged */ {542, NTH(KNOB_ITEM_POINT, RoutePoint, stopObjectRotation, 2)},
    /* 801 onStopoverObjectFadeInTimeChanged */ {801, POINT(stopObjectFadeIn)},
    /* 805 onStopoverObjectFadeOutTimeChanged */ {805, POINT(stopObjectFadeOut)},
    /* 808 onStopoverObjectStopTimeChanged */ {808, POINT(stopObjectStop)},
    /* 565 onStopoverTextRotationChanged */ {565, POINT(stopTextDirection)},
    /* 568 onStopoverTextDistanceChanged */ {568, POINT(stopTextDistance)},
    /* 571 onStopoverTextAltitudeChanged */ {571, POINT(stopTextAltitude)},
    /* 574 onStopoverTextRotationXChanged */ {574, NTH(KNOB_ITEM_POINT, RoutePoint, stopTextRotation, 0)},
    /* 577 onStopoverTextRotationYChanged */ {577, NTH(KNOB_ITEM_POINT, RoutePoint, stopTextRotation, 1)},
    /* 580 onStopoverTextRotationZChanged */ {580, NTH(KNOB_ITEM_POINT, RoutePoint, stopTextRotation, 2)},
    /* 555 onStopoverTextFadeInTimeChanged */ {555, POINT(stopTextFadeIn)},
    /* 562 onStopoverTextStopTimeChanged */ {562, POINT(stopTextStop)},
    /* 559 onStopoverTextFadeOutTimeChanged */ {559, POINT(stopTextFadeOut)},
    /* 617 onHeadObjectSizeChanged */ {617, HEAD_KEY(KEY_SIZE)},
    /* 620 onHeadObjectRotationChanged */ {620, HEAD_KEY(KEY_DIRECTION)},
    /* 623 onHeadObjectDistanceChanged */ {623, HEAD_KEY(KEY_DISTANCE)},
    /* 626 onHeadObjectAltitudeChanged */ {626, HEAD_KEY(KEY_ALTITUDE)},
    /* 629 onHeadObjectRotationXChanged */ {629, HEAD_KEY(KEY_ROTATION_X)},
    /* 632 onHeadObjectRotationYChanged */ {632, HEAD_KEY(KEY_ROTATION_Y)},
    /* 635 onHeadObjectRotationZChanged */ {635, HEAD_KEY(KEY_ROTATION_Z)},
    /* 851 onHeadObjectFadeInTimeChanged */ {851, POINT(headFadeInFrames)},
    /* 855 onHeadObjectFadeOutTimeChanged */ {855, POINT(headFadeOutFrames)},
    // ---- free objects and free texts
    /* 904 onFreeObjectSizeChanged */ {904, OBJECT(size)},
    /* 907 onFreeObjectLongitudeChanged */ {907, OBJECT(longitude), nullptr, 0, STEPS_FREE_LONGITUDE},
    /* 910 onFreeObjectLatitudeChanged */ {910, OBJECT(latitude), nullptr, 0, STEPS_FREE_LATITUDE},
    /* 913 onFreeObjectAltitudeChanged */ {913, OBJECT(altitude)},
    /* 916 onFreeObjectRotationXChanged */ {916, NTH(KNOB_ITEM_OBJECT, ObjectRecord, rotation, 0)},
    /* 919 onFreeObjectRotationYChanged */ {919, NTH(KNOB_ITEM_OBJECT, ObjectRecord, rotation, 1)},
    /* 922 onFreeObjectRotationZChanged */ {922, NTH(KNOB_ITEM_OBJECT, ObjectRecord, rotation, 2)},
    /* 933 onFreeObjectFadeInTimeChanged */ {933, OBJECT(fadeInFrames)},
    /* 937 onFreeObjectFadeOutTimeChanged */ {937, OBJECT(fadeOutFrames)},
    /* 940 onFreeObjectStopTimeChanged */ {940, OBJECT(stopFrames)},
    /* 961 onFreeTextLongitudeChanged */ {961, TEXT(longitude), nullptr, 0, STEPS_FREE_LONGITUDE},
    /* 964 onFreeTextLatitudeChanged */ {964, TEXT(latitude), nullptr, 0, STEPS_FREE_LATITUDE},
    /* 967 onFreeTextAltitudeChanged */ {967, TEXT(altitude)},
    /* 983 onFreeTextRotationXChanged */ {983, NTH(KNOB_ITEM_TEXT, TextRecord, rotation, 0)},
    /* 986 onFreeTextRotationYChanged */ {986, NTH(KNOB_ITEM_TEXT, TextRecord, rotation, 1)},
    /* 989 onFreeTextRotationZChanged */ {989, NTH(KNOB_ITEM_TEXT, TextRecord, rotation, 2)},
    /* 971 onFreeTextFadeInTimeChanged */ {971, TEXT(fadeInFrames)},
    /* 974 onFreeTextFadeOutTimeChanged */ {974, TEXT(fadeOutFrames)},
    /* 977 onFreeTextStopTimeChanged */ {977, TEXT(stopFrames)},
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
    /* 321 onCameraLongitudeChanged */ {321, CAMERA, STEPS_CAMERA_LONGITUDE},
    /* 324 onCameraLatitudeChanged */ {324, CAMERA, STEPS_CAMERA_LATITUDE},
    /* 327 onCameraZoomChanged */ {327, CAMERA, STEPS_CAMERA_ZOOM},
    /* 330 onCameraAzimuthChanged */ {330, CAMERA, STEPS_CAMERA_HEADING},
    /* 333 onCameraPitchChanged */ {333, CAMERA, STEPS_CAMERA_PITCH},
    /* 336 onCameraHorizonChanged */ {336, CAMERA, STEPS_CAMERA_HORIZON},
    /* 339 onSunTimeChanged */ {339, GLOBAL(sunTimeOfDay)},
    /* 342 onSunDayChanged */ {342, GLOBAL(sunDayOfYear)},
    /* 345 onSunYearChanged */ {345, GLOBAL(sunYear)},
    /* 348 onCameraPointAccelerationDistanceChanged */ {348, GLOBAL(newCameraPointAcceleration)},
    /* 351 onCameraPointBrakeDistanceChanged */ {351, GLOBAL(newCameraPointBraking)},
    /* 354 onCurrentFrameChanged */ {354, GLOBAL(currentFrame), 0, STEPS_PLAY_HEAD},
    /* 357 onCameraPointPauseChanged */ {357, GLOBAL(newCameraPointPause)},
    /* 753 onZoomCorrectionChanged */ {753, HEADER(zoomCorrection), nullptr, 0, STEPS_ZOOM_CORRECTION},
    /* 757 onStereoEyeDistanceChanged */ {757, HEADER(eyeDistance)},
    /* 222 onRouteMarkerScaleChanged */ {222, KNOB_ITEM_MARKER_SCALE, KNOB_I16},
    /* 229 onViewZoomChanged */ {229, CAMERA, STEPS_VIEW_ZOOM},
    // ---- scene settings
    /* 250 onGlobalObjectSizeChanged */ {250, HEADER(objectSizePercent)},
    /* 253 onGlobalImageSizeChanged */ {253, HEADER(imageSizePercent)},
    /* 256 onGlobalTextSizeChanged */ {256, HEADER(textSizePercent)},
    /* 367 onRouteFadeoffLengthChanged */ {367, HEADER(routeFadeoffLength)},
    /* 669 onDynamicShadowIntensityChanged */ {669, HEADER(dynamicShadowIntensity)},
    /* 673 onStaticShadowDistanceChanged */ {673, HEADER(staticShadowDistance)},
    /* 676 onStaticShadowAngleChanged */ {676, HEADER(staticShadowAngle)},
    /* 679 onStaticShadowIntensityChanged */ {679, HEADER(staticShadowIntensity)},
    /* 683 onCompassRosePositionXChanged */ {683, NTH(KNOB_ITEM_HEADER, ProjectHeader, compassRose, 0)},
    /* 686 onCompassRosePositionYChanged */ {686, NTH(KNOB_ITEM_HEADER, ProjectHeader, compassRose, 1)},
    /* 689 onCompassRoseSizeChanged */ {689, NTH(KNOB_ITEM_HEADER, ProjectHeader, compassRose, 2)},
    /* 692 onCompassRoseTransparencyChanged */ {692, NTH(KNOB_ITEM_HEADER, ProjectHeader, compassRose, 3)},
    /* 718 onFontSizeChanged */ {718, FIELD(KNOB_ITEM_FONT_SLOT, FontSlot, size)},
    /* 862 onOrientationGlobePositionXChanged */ {862, NTH(KNOB_ITEM_HEADER, ProjectHeader, navigationGlobe, 0)},
    /* 865 onOrientationGlobePositionYChanged */ {865, NTH(KNOB_ITEM_HEADER, ProjectHeader, navigationGlobe, 1)},
    /* 868 onOrientationGlobeSizeChanged */ {868, NTH(KNOB_ITEM_HEADER, ProjectHeader, navigationGlobe, 2)},
    /* 2505 onStopoverLineDistanceChanged */ {2505, POINT(lineElementDistance)},
    // The style's sizes run to 40,000 tenths: the 16 bits hold them unsigned.
    /* 2611 onLineStyleWidthChanged */ {2611, KNOB_ITEM_LINE_PART, KNOB_U16, std::uint16_t(offsetof(LineStyleEntry, width))},
    /* 2614 onLineStyleHeightChanged */ {2614, KNOB_ITEM_LINE_PART, KNOB_U16, std::uint16_t(offsetof(LineStyleEntry, height))},
};
static_assert(std::size(knobCallbackRows) == KNOB_CALLBACK_COUNT, "a row for each of the 132 knobs");

#undef FIELD
#undef NTH
#undef HEADER
#undef POINT
#undef OBJECT
#undef TEXT
#undef HEAD_KEY
#undef GLOBAL
#undef EFFECT
#undef CAMERA

const KnobCallbackRow* knobCallbackRowOf(int knobId) {
  for (const KnobCallbackRow& row : knobCallbackRows)
    if (row.knob == knobId) return &row;
  return nullptr;
}

}  // namespace panels
