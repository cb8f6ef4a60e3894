// The knobs whose step arrows the shell moves itself, in the order of the
// knob table, with where each value lives. Knobs without a row here (the
// line art's and the effect blocks') have arrows of their own pages; the
// camera page's position, zoom and angles, the view zoom and the arrival
// time are stepped by their own rules (knob_arrows.cpp) but still name their
// item here.
#include <cstddef>
#include <iterator>

#include "app/arrow_values.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/track_eval.h"

namespace {

// These four macros expand to the item, width and offset of a row, so the width always comes from
// the field's declared type and cannot drift from the record. They stop before the global pointer:
// a row that also sets a position or the refresh flag must write nullptr first.
#define HEADER(field) ARROW_ITEM_HEADER, VALUE_OF(ProjectHeader, field), offsetof(ProjectHeader, field)
#define POINT(field) ARROW_ITEM_POINT, VALUE_OF(RoutePoint, field), offsetof(RoutePoint, field)
#define OBJECT(field) ARROW_ITEM_OBJECT, VALUE_OF(ObjectRecord, field), offsetof(ObjectRecord, field)
#define TEXT(field) ARROW_ITEM_TEXT, VALUE_OF(TextRecord, field), offsetof(TextRecord, field)
// Takes a single field, not an array, since widthOf has no specialization for array types. That is
// why the compassRose and navigationGlobe rows spell out VALUE_I16 and their offsets by hand.
#define VALUE_OF(record, field) widthOf<decltype(record::field)>()
// For element i of an array of doubles: index 2 lies 16 bytes after the array's start. The array
// must hold doubles, as the width is fixed here and not derived.
#define ANGLE_OF(item, record, array, i) item, VALUE_F64, std::uint16_t(offsetof(record, array) + (i) * sizeof(double))
// The offset member carries a track number here, not a byte offset; arrowValueAddress uses it to
// index the route's tracks.
#define HEAD_KEY(track) ARROW_ITEM_HEAD_KEY, VALUE_F64, std::uint16_t(track)
// Already fills the global pointer, so such a row goes straight on with the position. The variable
// has to be an int, which the 32-bit width relies on.
#define GLOBAL(variable) ARROW_ITEM_GLOBAL, VALUE_I32, 0, &(variable)

// Left without a body on purpose of the table: a field whose type has no specialization below
// stops the build, instead of being read with a wrong width. A new field type needs a
// specialization here as well as a case in readArrowValue and writeArrowValue.
template <typename T>
constexpr ArrowValueWidth widthOf();
template <>
constexpr ArrowValueWidth widthOf<std::int16_t>() { return VALUE_I16; }
template <>
constexpr ArrowValueWidth widthOf<std::uint16_t>() { return VALUE_U16; }
template <>
constexpr ArrowValueWidth widthOf<std::int32_t>() { return VALUE_I32; }
template <>
constexpr ArrowValueWidth widthOf<double>() { return VALUE_F64; }

// Rows that leave this member out get false from the struct's default.
constexpr bool NOW = true;  // renders the preview at once

// Members are given in the order knob, item, width, offset, global, position, refreshes, and those
// left out keep their defaults. In the camera value rows the offset is an index into cameraValues,
// and knobs 330 and 333 take indices 4 and 3, because heading is stored after pitch while its knob
// comes first. Knob 229 addresses the third double of editorViewpoint, 16 bytes in, which is the
// range. The number in the comment before each row repeats the knob id and has to be changed with
// it.
constexpr ArrowValueRow ARROW_VALUE_ROWS[] = {
    /* 222 */ {222, ARROW_ITEM_MARKER_SCALE, VALUE_I16, 0, nullptr, NOT_A_POSITION, NOW},
    /* 229 */ {229, ARROW_ITEM_HEADER, VALUE_F64, offsetof(ProjectHeader, editorViewpoint) + 2 * sizeof(double), nullptr, NOT_A_POSITION, NOW},
    /* 501 */ {501, POINT(travelFrames)},
    /* 505 */ {505, POINT(stopFrames)},
    /* 509 */ {509, POINT(accelerationPercent)},
    /* 513 */ {513, POINT(brakingPercent)},
    /* 522 */ {522, POINT(stopObjectSize)},
    /* 526 */ {526, POINT(stopObjectDirection)},
    /* 529 */ {529, POINT(stopObjectDistance)},
    /* 532 */ {532, POINT(stopObjectAltitude)},
    /* 536 */ {536, ANGLE_OF(ARROW_ITEM_POINT, RoutePoint, stopObjectRotation, 0)},
    /* 539 */ {539, ANGLE_OF(ARROW_ITEM_POINT, RoutePoint, stopObjectRotation, 1)},
    /* 542 */ {542, ANGLE_OF(ARROW_ITEM_POINT, RoutePoint, stopObjectRotation, 2)},
    /* 801 */ {801, POINT(stopObjectFadeIn)},
    /* 805 */ {805, POINT(stopObjectFadeOut)},
    /* 808 */ {808, POINT(stopObjectStop)},
    /* 617 */ {617, HEAD_KEY(TRACK_HEAD_SIZE)},
    /* 620 */ {620, HEAD_KEY(TRACK_HEAD_SIZE + 1)},
    /* 623 */ {623, HEAD_KEY(TRACK_HEAD_SIZE + 2)},
    /* 626 */ {626, HEAD_KEY(TRACK_HEAD_SIZE + 3)},
    /* 629 */ {629, HEAD_KEY(TRACK_HEAD_SIZE + 4)},
    /* 632 */ {632, HEAD_KEY(TRACK_HEAD_SIZE + 5)},
    /* 635 */ {635, HEAD_KEY(TRACK_HEAD_SIZE + 6)},
    /* 851 */ {851, POINT(headFadeInFrames)},
    /* 855 */ {855, POINT(headFadeOutFrames)},
    /* 565 */ {565, POINT(stopTextDirection)},
    /* 568 */ {568, POINT(stopTextDistance)},
    /* 571 */ {571, POINT(stopTextAltitude)},
    /* 574 */ {574, ANGLE_OF(ARROW_ITEM_POINT, RoutePoint, stopTextRotation, 0)},
    /* 577 */ {577, ANGLE_OF(ARROW_ITEM_POINT, RoutePoint, stopTextRotation, 1)},
    /* 580 */ {580, ANGLE_OF(ARROW_ITEM_POINT, RoutePoint, stopTextRotation, 2)},
    /* 555 */ {555, POINT(stopTextFadeIn)},
    /* 559 */ {559, POINT(stopTextFadeOut)},
    /* 562 */ {562, POINT(stopTextStop)},
    /* 753 */ {753, HEADER(zoomCorrection)},
    /* 354 */ {354, GLOBAL(currentFrame), NOT_A_POSITION, NOW},
    /* 357 */ {357, GLOBAL(newCameraPointPause), NOT_A_POSITION, NOW},
    /* 348 */ {348, GLOBAL(newCameraPointAcceleration), NOT_A_POSITION, NOW},
    /* 351 */ {351, GLOBAL(newCameraPointBraking), NOT_A_POSITION, NOW},
    /* 321 */ {321, ARROW_ITEM_CAMERA_VALUE, VALUE_F64, 0, nullptr, POSITION_LONGITUDE, NOW},
    /* 324 */ {324, ARROW_ITEM_CAMERA_VALUE, VALUE_F64, 1, nullptr, POSITION_LATITUDE, NOW},
    /* 327 */ {327, ARROW_ITEM_CAMERA_VALUE, VALUE_F64, 2, nullptr, NOT_A_POSITION, NOW},
    /* 330 */ {330, ARROW_ITEM_CAMERA_VALUE, VALUE_F64, 4, nullptr, NOT_A_POSITION, NOW},
    /* 333 */ {333, ARROW_ITEM_CAMERA_VALUE, VALUE_F64, 3, nullptr, NOT_A_POSITION, NOW},
    /* 336 */ {336, ARROW_ITEM_CAMERA_VALUE, VALUE_F64, 5, nullptr, NOT_A_POSITION, NOW},
    /* 339 */ {339, GLOBAL(sunTimeOfDay), NOT_A_POSITION, NOW},
    /* 342 */ {342, GLOBAL(sunDayOfYear), NOT_A_POSITION, NOW},
    /* 345 */ {345, GLOBAL(sunYear), NOT_A_POSITION, NOW},
    /* 367 */ {367, HEADER(routeFadeoffLength), nullptr, NOT_A_POSITION, NOW},
    /* 718 */ {718, ARROW_ITEM_FONT_SLOT, VALUE_I16, offsetof(FontSlot, size)},
    /* 904 */ {904, OBJECT(size)},
    /* 907 */ {907, OBJECT(longitude), nullptr, POSITION_LONGITUDE},
    /* 910 */ {910, OBJECT(latitude), nullptr, POSITION_LATITUDE},
    /* 913 */ {913, OBJECT(altitude)},
    /* 916 */ {916, ANGLE_OF(ARROW_ITEM_OBJECT, ObjectRecord, rotation, 0)},
    /* 919 */ {919, ANGLE_OF(ARROW_ITEM_OBJECT, ObjectRecord, rotation, 1)},
    /* 922 */ {922, ANGLE_OF(ARROW_ITEM_OBJECT, ObjectRecord, rotation, 2)},
    /* 933 */ {933, OBJECT(fadeInFrames)},
    /* 937 */ {937, OBJECT(fadeOutFrames)},
    /* 940 */ {940, OBJECT(stopFrames)},
    /* 961 */ {961, TEXT(longitude), nullptr, POSITION_LONGITUDE},
    /* 964 */ {964, TEXT(latitude), nullptr, POSITION_LATITUDE},
    /* 967 */ {967, TEXT(altitude)},
    /* 971 */ {971, TEXT(fadeInFrames)},
    /* 974 */ {974, TEXT(fadeOutFrames)},
    /* 977 */ {977, TEXT(stopFrames)},
    /* 983 */ {983, ANGLE_OF(ARROW_ITEM_TEXT, TextRecord, rotation, 0)},
    /* 986 */ {986, ANGLE_OF(ARROW_ITEM_TEXT, TextRecord, rotation, 1)},
    /* 989 */ {989, ANGLE_OF(ARROW_ITEM_TEXT, TextRecord, rotation, 2)},
    /* 250 */ {250, HEADER(objectSizePercent), nullptr, NOT_A_POSITION, NOW},
    /* 253 */ {253, HEADER(imageSizePercent), nullptr, NOT_A_POSITION, NOW},
    /* 256 */ {256, HEADER(textSizePercent), nullptr, NOT_A_POSITION, NOW},
    /* 669 */ {669, HEADER(dynamicShadowIntensity)},
    /* 673 */ {673, HEADER(staticShadowDistance)},
    /* 676 */ {676, HEADER(staticShadowAngle)},
    /* 679 */ {679, HEADER(staticShadowIntensity)},
    /* 683 */ {683, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, compassRose) + 0 * 2},
    /* 686 */ {686, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, compassRose) + 1 * 2},
    /* 689 */ {689, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, compassRose) + 2 * 2},
    /* 692 */ {692, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, compassRose) + 3 * 2},
    /* 862 */ {862, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, navigationGlobe) + 0 * 2},
    /* 865 */ {865, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, navigationGlobe) + 1 * 2},
    /* 868 */ {868, ARROW_ITEM_HEADER, VALUE_I16, offsetof(ProjectHeader, navigationGlobe) + 2 * 2},
    /* 757 */ {757, HEADER(eyeDistance)},
};

#undef HEADER
#undef POINT
#undef OBJECT
#undef TEXT
#undef VALUE_OF
#undef ANGLE_OF
#undef HEAD_KEY
#undef GLOBAL

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. The lookup wants the knob's own id and not that of an arrow: 321 finds the camera
// longitude, while 322, its up arrow, finds nothing.
const ArrowValueRow* arrowValueRowOf(int knobId) {
  // A linear search, because the rows are not sorted by id (617 follows 808). If an id were
  // entered twice, the first row would win.
  for (const ArrowValueRow& row : ARROW_VALUE_ROWS)
    if (row.knob == knobId) return &row;
  return nullptr;
}
