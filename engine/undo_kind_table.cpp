// The undo kinds as data: one row a kind, grouped by item as the edits know
// them (route points, stopover object, head object, stopover text, free
// objects, free texts, camera values, camera points, project settings).
// Fields are named by the record they lie in; the checks at the end keep every
// run inside its record and every row consistent with its family.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "engine/document.h"
#include "engine/project_records.h"
#include "engine/undo_kinds.h"

namespace {

// Field runs of the records, by name.
#define PT(field) UndoFieldRun{offsetof(RoutePoint, field), sizeof(RoutePoint::field)}
// The run covers one element: PT_AT(stopObjectRotation, 2) starts two element sizes into the array
// and is one element wide. The index must lie inside the array, since the later check compares a
// run with the whole record only. In the rotation effect arrays the rows pair an even index for
// the switch with the next odd one for its speed, so X uses 0 and 1, Y 2 and 3, Z 4 and 5.
#define PT_AT(array, i) \
  UndoFieldRun{offsetof(RoutePoint, array) + (i) * sizeof(RoutePoint::array[0]), sizeof(RoutePoint::array[0])}
// A span runs from the start of the first field to the end of the last, with everything declared
// in between. With first at offset 100 and a four-byte last at 112, the run is offset 100, width
// 112 + 4 - 100 = 16. The first field must be declared before the last, and a field moved in or
// out of that stretch of the record changes what the undo step saves.
#define PT_SPAN(first, last) \
  UndoFieldRun{offsetof(RoutePoint, first), offsetof(RoutePoint, last) + sizeof(RoutePoint::last) - offsetof(RoutePoint, first)}
#define OB(field) UndoFieldRun{offsetof(ObjectRecord, field), sizeof(ObjectRecord::field)}
// Free objects keep spin and motion effects in one array of which the rows use entries 0 to 15.
// Entries 0 to 5 are laid out like the rotation effect of a point, and 6 to 15 like its motion
// effect, shifted by 6: the scale mode is entry 6 for a stopover object and 12 here.
#define OB_AT(array, i) \
  UndoFieldRun{offsetof(ObjectRecord, array) + (i) * sizeof(ObjectRecord::array[0]), sizeof(ObjectRecord::array[0])}
// Used where one edit changes neighbouring fields together, as when an object is moved: longitude
// to altitude go into a single run, so that one step puts the whole position back.
#define OB_SPAN(first, last)                                                                    \
  UndoFieldRun{offsetof(ObjectRecord, first),                                                   \
               offsetof(ObjectRecord, last) + sizeof(ObjectRecord::last) - offsetof(ObjectRecord, first)}
#define TX(field) UndoFieldRun{offsetof(TextRecord, field), sizeof(TextRecord::field)}
// The effects array of free texts is indexed by the rows in the same way as that of free objects,
// so a change to the layout of one has to be matched in the rows of the other only if both records
// change.
#define TX_AT(array, i) \
  UndoFieldRun{offsetof(TextRecord, array) + (i) * sizeof(TextRecord::array[0]), sizeof(TextRecord::array[0])}
// The fades row of free texts uses two spans, one from the frames to the effect of the fade-in and
// one for the fade-out. Whatever the record declares between the fade-in and the fade-out stays
// out of the step.
#define TX_SPAN(first, last) \
  UndoFieldRun{offsetof(TextRecord, first), offsetof(TextRecord, last) + sizeof(TextRecord::last) - offsetof(TextRecord, first)}
// A run addresses whole bytes, not single bits. The rows for the drawn line and the drawn rest
// therefore both save all of routeLineFlags, and undoing either one puts back the complete field
// as it was when the step was taken.
#define HD(field) UndoFieldRun{offsetof(ProjectHeader, field), sizeof(ProjectHeader::field)}
// The compass rose rows use entries 0 to 3 of their array and the navigation globe rows 0 to 2,
// each as a step of its own, because the scalar store accepts just one run a row.
#define HD_AT(array, i)                                                                    \
  UndoFieldRun{offsetof(ProjectHeader, array) + (i) * sizeof(ProjectHeader::array[0]),     \
               sizeof(ProjectHeader::array[0])}
#define FS(field) UndoFieldRun{offsetof(FontSlot, field), sizeof(FontSlot::field)}

// A run over the whole record follows sizeof, so a field added to RoutePoint is saved by the
// delete and paste steps without a change here. The other whole-record runs behave the same way.
constexpr UndoFieldRun WHOLE_POINT{0, sizeof(RoutePoint)};
constexpr UndoFieldRun WHOLE_OBJECT{0, sizeof(ObjectRecord)};
constexpr UndoFieldRun WHOLE_TEXT{0, sizeof(TextRecord)};
// Choosing a font file saves the full slot and not just the file, so size, colours and outline
// return with it. The narrower font rows save a single field of the same slot.
constexpr UndoFieldRun WHOLE_FONT_SLOT{0, sizeof(FontSlot)};
// The sun's time of day, day of year and year are globals outside any record. Their rows carry a
// pointer to the int itself, and this run is counted from that pointer, hence offset 0.
constexpr UndoFieldRun WHOLE_GLOBAL{0, sizeof(int)};

// Some values of a point are held in track keys and not in the record, so a row has to name tracks
// as well as fields. Replacing the head object shows both: reference and picture are fields, while
// size and rotation are tracks 8, 12, 13 and 14. The stopover object needs no tracks for the same
// edit, because its size and rotation are plain fields.
constexpr UndoKeyRun values(std::initializer_list<int> list) { return {undoTrackBits(list), UNDO_KEY_VALUE}; }
// Selects a different part of the key than values() does. The rows for camera position (tracks 2
// and 3) and camera angles (tracks 5, 6 and 7) use it, while a moved point uses the ordinary
// values of tracks 0 and 1.
constexpr UndoKeyRun cameraKeyValues(std::initializer_list<int> list) {
  return {undoTrackBits(list), UNDO_KEY_CAMERA_VALUE};
}
// Saves the key type without the value. The corner row needs it for tracks 0 and 1 next to the
// cornerPoint field, so that undoing a corner leaves the position of the point alone.
constexpr UndoKeyRun types(std::initializer_list<int> list) { return {undoTrackBits(list), UNDO_KEY_TYPE}; }
// Both ends belong to the range, which is why the callers pass TRACK_COUNT - 1 for the last track.
// wholeKeys(2, 7) takes the six tracks 2, 3, 4, 5, 6 and 7.
constexpr UndoKeyRun wholeKeys(int first, int last) { return {undoTrackRange(first, last), UNDO_KEY_WHOLE}; }

// Short names for the columns.
constexpr UndoFamily POINT = UNDO_FAMILY_ROUTE_POINT, STOP_OBJECT = UNDO_FAMILY_STOP_OBJECT,
                     HEAD = UNDO_FAMILY_HEAD_OBJECT, STOP_TEXT = UNDO_FAMILY_STOP_TEXT,
                     OBJECT = UNDO_FAMILY_FREE_OBJECT, TEXT = UNDO_FAMILY_FREE_TEXT,
                     POINT_CAMERA = UNDO_FAMILY_POINT_CAMERA, CAMERA_POINT = UNDO_FAMILY_CAMERA_POINT,
                     CAMERA_DATE = UNDO_FAMILY_CAMERA_POINT_DATE, SUN = UNDO_FAMILY_SUN_SETTING,
                     ROUTE_LINE = UNDO_FAMILY_ROUTE_LINE, OPTICAL = UNDO_FAMILY_OPTICAL_EFFECTS,
                     SIZES = UNDO_FAMILY_GLOBAL_SIZES, FONT = UNDO_FAMILY_FONT_SLOT, TOOLS = UNDO_FAMILY_TOOLS,
                     NOT_UNDOABLE = UNDO_FAMILY_NOT_UNDOABLE;
// The letter has to match the item of the row's family: P for route points, O for free objects, X
// for free texts, K for the settings, camera points, sun date and font slots. A wrong letter stops
// the build in mergeFitsItem. Rows for switches, colours and choices use NEVER, and so do the rows
// that add, delete or replace something.
constexpr UndoMerge NEVER = UNDO_MERGE_NEVER, P = UNDO_MERGE_P, O = UNDO_MERGE_O, X = UNDO_MERGE_X,
                    K = UNDO_MERGE_K;
// DASH takes the page from the family row alone, without a sub-page. KEPT is the sole value
// allowed for families that have no editor mode, since these have no page to name.
constexpr std::int8_t DASH = UNDO_PAGE_FAMILY, KEPT = UNDO_PAGE_KEPT;
// Sub-pages of the item panels, stored through the family's sub-page field. pageFitsFamily accepts
// exactly 0 to 3, so a fifth sub-page needs its upper bound raised too.
constexpr std::int8_t POSITION = 0, ROTATION = 1, FADES = 2, EFFECTS = 3;
// For rows where putting the saved bytes and keys back is the whole undo. A row whose value has
// something built from it names another operation, as the object kinds do with a rebuild and the
// course kind with the route curves.
constexpr UndoOperationId COPY = UNDO_OP_COPY_ONLY;

// The five entries lie two bytes apart in the order stopover text, stopover object, head object,
// free object, free text, which is not the order of the families. The distances are written out by
// hand, and the checks below test only that an offset is not 0. Because 0 means "no sub-page
// field" there, itemSubPages cannot be the first member of the header: this constant would become
// 0 and the stopover text rows would no longer build.
constexpr std::uint16_t SUB_PAGE_STOP_TEXT = offsetof(ProjectHeader, itemSubPages) + 0;
constexpr std::uint16_t SUB_PAGE_STOP_OBJECT = offsetof(ProjectHeader, itemSubPages) + 2;
constexpr std::uint16_t SUB_PAGE_HEAD_OBJECT = offsetof(ProjectHeader, itemSubPages) + 4;
constexpr std::uint16_t SUB_PAGE_FREE_OBJECT = offsetof(ProjectHeader, itemSubPages) + 6;
constexpr std::uint16_t SUB_PAGE_FREE_TEXT = offsetof(ProjectHeader, itemSubPages) + 8;
constexpr std::uint16_t ROUTE_PAGE = offsetof(ProjectHeader, routePanelPage);
constexpr std::uint16_t OBJECTS_TARGET = offsetof(ProjectHeader, objectsTarget);
constexpr std::uint16_t TEXTS_TARGET = offsetof(ProjectHeader, textsTarget);
// Four families share this one field: camera date, optical effects, global sizes and fonts. Its
// value has a meaning only together with the editor mode in the same family row.
constexpr std::uint16_t SETTINGS_PAGE = offsetof(ProjectHeader, settingsSubPage);
constexpr std::uint16_t CAMERA_TAB = offsetof(ProjectHeader, cameraPageTab);

// Editor modes and the values of the page fields.
enum { MODE_ROUTE = 0, MODE_OBJECTS = 1, MODE_TEXTS = 2, MODE_CAMERA = 3, MODE_OPTICAL = 4, NO_PAGE = -1 };
// Value 1 has no name because no family row refers to it.
enum { ROUTE_PAGE_POINT = 0, ROUTE_PAGE_LINE = 2 };
enum { TARGET_HEAD_OBJECT = 0, TARGET_STOP_OBJECT = 1, TARGET_FREE_OBJECTS = 2 };
enum { TARGET_STOP_TEXTS = 0, TARGET_FREE_TEXTS = 1 };
// The camera date and the optical effects both use 1 without a clash, as their family rows pair it
// with different modes, MODE_ROUTE and MODE_OPTICAL. Code that looks at the value must look at the
// mode as well.
enum { SETTINGS_GLOBAL_SIZES = 0, SETTINGS_CAMERA_DATE = 1, SETTINGS_OPTICAL = 1, SETTINGS_FONTS = 2 };
constexpr std::int16_t CAMERA_TAB_SUN = 443;

}  // namespace

// Rows are found by position, with the family as the index, so their order has to be the order of
// the UndoFamily values. The checks notice a swap only when item, record, store or page no longer
// suit the kinds: exchanging the route line and optical rows would still build, and each would
// then carry the other's mode and page. NO_PAGE rows leave the target columns at 0, and these
// zeros say nothing.
constexpr UndoFamilyRow UNDO_FAMILIES[UNDO_FAMILY_COUNT] = {
    // item, record, store, mode, target field and value, sub-page field
    {UNDO_ITEM_ROUTE_POINT, UNDO_RECORD_POINT, UNDO_STORE_IN_PLACE, MODE_ROUTE, ROUTE_PAGE, ROUTE_PAGE_POINT, 0},
    {UNDO_ITEM_ROUTE_POINT, UNDO_RECORD_POINT, UNDO_STORE_IN_PLACE, MODE_OBJECTS, OBJECTS_TARGET, TARGET_STOP_OBJECT,
     SUB_PAGE_STOP_OBJECT},
    {UNDO_ITEM_ROUTE_POINT, UNDO_RECORD_POINT, UNDO_STORE_IN_PLACE, MODE_OBJECTS, OBJECTS_TARGET, TARGET_HEAD_OBJECT,
     SUB_PAGE_HEAD_OBJECT},
    {UNDO_ITEM_ROUTE_POINT, UNDO_RECORD_POINT, UNDO_STORE_IN_PLACE, MODE_TEXTS, TEXTS_TARGET, TARGET_STOP_TEXTS,
     SUB_PAGE_STOP_TEXT},
    {UNDO_ITEM_OBJECT, UNDO_RECORD_OBJECT, UNDO_STORE_IN_PLACE, MODE_OBJECTS, OBJECTS_TARGET, TARGET_FREE_OBJECTS,
     SUB_PAGE_FREE_OBJECT},
    {UNDO_ITEM_TEXT, UNDO_RECORD_TEXT, UNDO_STORE_IN_PLACE, MODE_TEXTS, TEXTS_TARGET, TARGET_FREE_TEXTS,
     SUB_PAGE_FREE_TEXT},
    {UNDO_ITEM_ROUTE_POINT, UNDO_RECORD_POINT, UNDO_STORE_IN_PLACE, NO_PAGE, 0, 0, 0},
    {UNDO_ITEM_CAMERA_POINT, UNDO_RECORD_POINT, UNDO_STORE_IN_PLACE, NO_PAGE, 0, 0, 0},
    {UNDO_ITEM_SUN_DATE, UNDO_RECORD_GLOBAL, UNDO_STORE_SCALAR, MODE_ROUTE, SETTINGS_PAGE, SETTINGS_CAMERA_DATE, 0},
    {UNDO_ITEM_NONE, UNDO_RECORD_HEADER, UNDO_STORE_SCALAR, MODE_CAMERA, CAMERA_TAB, CAMERA_TAB_SUN, 0},
    {UNDO_ITEM_NONE, UNDO_RECORD_HEADER, UNDO_STORE_SCALAR, MODE_ROUTE, ROUTE_PAGE, ROUTE_PAGE_LINE, 0},
    {UNDO_ITEM_NONE, UNDO_RECORD_HEADER, UNDO_STORE_SCALAR, MODE_OPTICAL, SETTINGS_PAGE, SETTINGS_OPTICAL, 0},
    {UNDO_ITEM_NONE, UNDO_RECORD_HEADER, UNDO_STORE_DOUBLE, MODE_OPTICAL, SETTINGS_PAGE, SETTINGS_GLOBAL_SIZES, 0},
    {UNDO_ITEM_FONT_SLOT, UNDO_RECORD_FONT_SLOT, UNDO_STORE_IN_PLACE, MODE_TEXTS, SETTINGS_PAGE, SETTINGS_FONTS, 0},
    {UNDO_ITEM_NONE, UNDO_RECORD_HEADER, UNDO_STORE_SCALAR, NO_PAGE, 0, 0, 0},
    {UNDO_ITEM_NONE, UNDO_RECORD_NONE, UNDO_STORE_IN_PLACE, NO_PAGE, 0, 0, 0},
};
static_assert(std::size(UNDO_FAMILIES) == UNDO_FAMILY_COUNT);

// The order of rows is free, since lookups go through ROW_OF_KIND; what counts is that each kind
// appears once. Columns left out are empty: an added point saves no fields or keys, because its
// undo deletes the point. A row lists whatever its edit changes together, so facing the camera
// saves the rotation too, and choosing a fade effect saves the frames too. The three sun date rows
// also fill the last column with their global. A new kind needs UNDO_KIND_ROW_COUNT raised, and
// UNDO_KIND_LAST if its number is higher.
constexpr UndoKindRow UNDO_KIND_TABLE[UNDO_KIND_ROW_COUNT] = {
    // kind, family, merge, page, undo, saved fields, saved keys
    // ---- route points
    {UNDO_POINT_LINE_STYLE, POINT, NEVER, DASH, COPY, {PT(lineStyle)}},  // 12
    {UNDO_POINT_ADDED, POINT, NEVER, DASH, UNDO_OP_DELETE_ADDED_POINT},  // 13
    {UNDO_POINT_DELETED, POINT, NEVER, DASH, UNDO_OP_RESTORE_DELETED_POINT, {WHOLE_POINT},
     {wholeKeys(0, TRACK_COUNT - 1)}},  // 14
    {UNDO_POINT_TYPE, POINT, NEVER, DASH, UNDO_OP_REICON_POINT, {PT(type)}},  // 15
    {UNDO_POINT_CORNER, POINT, NEVER, DASH, COPY, {PT(cornerPoint)}, {types({0, 1})}},  // 16
    {UNDO_POINT_STOP_FRAMES, POINT, P, DASH, COPY, {PT(stopFrames)}},  // 17
    {UNDO_POINT_LINE_KIND, POINT, NEVER, DASH, COPY, {PT(lineKind)}},  // 18
    {UNDO_POINT_LINE_COLOR, POINT, NEVER, DASH, COPY, {PT(lineColor)}},  // 19
    {UNDO_POINT_LINE_COLOR_B, POINT, NEVER, DASH, COPY, {PT(lineColorB)}},  // 20
    {UNDO_POINT_DASH_KIND, POINT, NEVER, DASH, COPY, {PT(dashKind)}},  // 21
    {UNDO_POINT_LINE_ELEMENT_DISTANCE, POINT, P, DASH, COPY, {PT(lineElementDistance)}},  // 22
    {UNDO_POINT_ACCELERATION, POINT, P, DASH, COPY, {PT(accelerationPercent)}},  // 111
    {UNDO_POINT_BRAKING, POINT, P, DASH, COPY, {PT(brakingPercent)}},  // 112
    // ---- the stopover object of a point
    {UNDO_STOP_OBJECT_KIND, STOP_OBJECT, NEVER, DASH, UNDO_OP_REBUILD_POINT_OBJECT, {PT(stopObjectKind)}},  // 23
    {UNDO_STOP_OBJECT_SIZE_BY_DISTANCE, STOP_OBJECT, NEVER, DASH, COPY, {PT(stopObjectSizeByDistance)}},  // 24
    {UNDO_STOP_OBJECT_REPLACED, STOP_OBJECT, NEVER, DASH, UNDO_OP_REBUILD_POINT_OBJECT,
     {PT(stopObjectRef), PT(stopObjectSize), PT(stopObjectRotation), PT(stopObjectPicture)}},  // 25
    {UNDO_STOP_OBJECT_SIZE, STOP_OBJECT, P, DASH, COPY, {PT(stopObjectSize)}},  // 26
    {UNDO_STOP_OBJECT_DIRECTION, STOP_OBJECT, P, POSITION, COPY, {PT(stopObjectDirection)}},  // 27
    {UNDO_STOP_OBJECT_DISTANCE, STOP_OBJECT, P, POSITION, COPY, {PT(stopObjectDistance)}},  // 28
    {UNDO_STOP_OBJECT_ALTITUDE, STOP_OBJECT, P, POSITION, COPY, {PT(stopObjectAltitude)}},  // 29
    {UNDO_STOP_OBJECT_ROTATION_X, STOP_OBJECT, P, ROTATION, COPY, {PT_AT(stopObjectRotation, 0)}},  // 30
    {UNDO_STOP_OBJECT_ROTATION_Y, STOP_OBJECT, P, ROTATION, COPY, {PT_AT(stopObjectRotation, 1)}},  // 31
    {UNDO_STOP_OBJECT_ROTATION_Z, STOP_OBJECT, P, ROTATION, COPY, {PT_AT(stopObjectRotation, 2)}},  // 32
    {UNDO_STOP_OBJECT_FACES_CAMERA, STOP_OBJECT, NEVER, DASH, COPY, {PT(stopObjectFacesCamera), PT(stopObjectRotation)}},  // 33
    {UNDO_STOP_OBJECT_FADE_IN_EFFECT, STOP_OBJECT, NEVER, FADES, COPY,
     {PT(stopObjectFadeIn), PT(stopObjectFadeInEffect)}},  // 34
    {UNDO_STOP_OBJECT_FADE_OUT_EFFECT, STOP_OBJECT, NEVER, FADES, COPY,
     {PT(stopObjectFadeOut), PT(stopObjectFadeOutEffect)}},  // 35
    {UNDO_STOP_OBJECT_FADE_IN, STOP_OBJECT, P, FADES, COPY, {PT(stopObjectFadeIn)}},  // 36
    {UNDO_STOP_OBJECT_FADE_OUT, STOP_OBJECT, P, FADES, COPY, {PT(stopObjectFadeOut)}},  // 37
    {UNDO_STOP_OBJECT_STOP, STOP_OBJECT, P, FADES, COPY, {PT(stopObjectStop)}},  // 38
    {UNDO_STOP_OBJECT_SPIN_SPEED_X, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectRotationEffect, 1)}},  // 39
    {UNDO_STOP_OBJECT_SPIN_SPEED_Y, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectRotationEffect, 3)}},  // 40
    {UNDO_STOP_OBJECT_SPIN_SPEED_Z, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectRotationEffect, 5)}},  // 41
    {UNDO_STOP_OBJECT_SPIN_X, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectRotationEffect, 0)}},  // 42
    {UNDO_STOP_OBJECT_SPIN_Y, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectRotationEffect, 2)}},  // 43
    {UNDO_STOP_OBJECT_SPIN_Z, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectRotationEffect, 4)}},  // 44
    {UNDO_STOP_OBJECT_BOUNCE, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 0)}},  // 45
    {UNDO_STOP_OBJECT_BOUNCE_SPEED, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 1)}},  // 46
    {UNDO_STOP_OBJECT_BOUNCE_HEIGHT, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 2)}},  // 47
    {UNDO_STOP_OBJECT_SCALE_SPEED, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 4)}},  // 48
    {UNDO_STOP_OBJECT_SCALE_RANGE, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 5)}},  // 49
    {UNDO_STOP_OBJECT_SCALE, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 3)}},  // 50
    {UNDO_STOP_OBJECT_SCALE_MODE, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 6)}},  // 51
    {UNDO_STOP_OBJECT_MOVE, STOP_OBJECT, NEVER, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 7)}},  // 52
    {UNDO_STOP_OBJECT_MOVE_SPEED, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 8)}},  // 53
    {UNDO_STOP_OBJECT_MOVE_DISTANCE, STOP_OBJECT, P, EFFECTS, COPY, {PT_AT(stopObjectMotionEffect, 9)}},  // 54
    // ---- the head object of a point (tracks 8-14: size, direction, distance,
    // altitude, rotation X, Y, Z)
    {UNDO_HEAD_SPIN_SPEED_X, HEAD, P, EFFECTS, COPY, {PT_AT(headRotationEffect, 1)}},  // 55
    {UNDO_HEAD_SPIN_SPEED_Y, HEAD, P, EFFECTS, COPY, {PT_AT(headRotationEffect, 3)}},  // 56
    {UNDO_HEAD_SPIN_SPEED_Z, HEAD, P, EFFECTS, COPY, {PT_AT(headRotationEffect, 5)}},  // 57
    {UNDO_HEAD_SPIN_X, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headRotationEffect, 0)}},  // 58
    {UNDO_HEAD_SPIN_Y, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headRotationEffect, 2)}},  // 59
    {UNDO_HEAD_SPIN_Z, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headRotationEffect, 4)}},  // 60
    {UNDO_HEAD_BOUNCE, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headMotionEffect, 0)}},  // 61
    {UNDO_HEAD_BOUNCE_SPEED, HEAD, P, EFFECTS, COPY, {PT_AT(headMotionEffect, 1)}},  // 62
    {UNDO_HEAD_BOUNCE_HEIGHT, HEAD, P, EFFECTS, COPY, {PT_AT(headMotionEffect, 2)}},  // 63
    {UNDO_HEAD_SCALE_SPEED, HEAD, P, EFFECTS, COPY, {PT_AT(headMotionEffect, 4)}},  // 64
    {UNDO_HEAD_SCALE_RANGE, HEAD, P, EFFECTS, COPY, {PT_AT(headMotionEffect, 5)}},  // 65
    {UNDO_HEAD_SCALE, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headMotionEffect, 3)}},  // 66
    {UNDO_HEAD_SCALE_MODE, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headMotionEffect, 6)}},  // 67
    {UNDO_HEAD_MOVE, HEAD, NEVER, EFFECTS, COPY, {PT_AT(headMotionEffect, 7)}},  // 68
    {UNDO_HEAD_MOVE_SPEED, HEAD, P, EFFECTS, COPY, {PT_AT(headMotionEffect, 8)}},  // 69
    {UNDO_HEAD_MOVE_DISTANCE, HEAD, P, EFFECTS, COPY, {PT_AT(headMotionEffect, 9)}},  // 70
    {UNDO_HEAD_OBJECT_KIND, HEAD, NEVER, DASH, UNDO_OP_REBUILD_POINT_OBJECT, {PT(headObjectKind)}},  // 95
    {UNDO_HEAD_OBJECT_REPLACED, HEAD, NEVER, DASH, UNDO_OP_REBUILD_POINT_OBJECT, {PT(headObjectRef), PT(headObjectPicture)},
     {values({8, 12, 13, 14})}},  // 96
    {UNDO_HEAD_FOLLOWS_COURSE, HEAD, NEVER, DASH, COPY, {PT(headFollowsCourse)}},  // 97
    {UNDO_HEAD_SIZE_BY_DISTANCE, HEAD, NEVER, DASH, COPY, {PT(headSizeByDistance)}},  // 98
    {UNDO_HEAD_SIZE, HEAD, P, DASH, COPY, {}, {values({8})}},  // 99
    {UNDO_HEAD_DIRECTION, HEAD, P, POSITION, COPY, {}, {values({9})}},  // 100
    {UNDO_HEAD_DISTANCE, HEAD, P, POSITION, COPY, {}, {values({10})}},  // 101
    {UNDO_HEAD_ALTITUDE, HEAD, P, POSITION, COPY, {}, {values({11})}},  // 102
    {UNDO_HEAD_ROTATION_X, HEAD, P, ROTATION, COPY, {}, {values({12})}},  // 103
    {UNDO_HEAD_ROTATION_Y, HEAD, P, ROTATION, COPY, {}, {values({13})}},  // 104
    {UNDO_HEAD_ROTATION_Z, HEAD, P, ROTATION, COPY, {}, {values({14})}},  // 105
    {UNDO_HEAD_FACES_CAMERA, HEAD, NEVER, DASH, COPY, {PT(headFacesCamera)}, {values({12, 13, 14})}},  // 106
    {UNDO_HEAD_FADE_IN_EFFECT, HEAD, NEVER, FADES, COPY, {PT(headFadeInFrames), PT(headFadeInEffect)}},  // 107
    {UNDO_HEAD_FADE_IN, HEAD, P, FADES, COPY, {PT(headFadeInFrames)}},  // 108
    {UNDO_HEAD_FADE_OUT_EFFECT, HEAD, NEVER, FADES, COPY, {PT(headFadeOutFrames), PT(headFadeOutEffect)}},  // 109
    {UNDO_HEAD_FADE_OUT, HEAD, P, FADES, COPY, {PT(headFadeOutFrames)}},  // 110
    // ---- the stopover text of a point
    {UNDO_STOP_TEXT_SPIN_SPEED_X, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextRotationEffect, 1)}},  // 71
    {UNDO_STOP_TEXT_SPIN_SPEED_Y, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextRotationEffect, 3)}},  // 72
    {UNDO_STOP_TEXT_SPIN_SPEED_Z, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextRotationEffect, 5)}},  // 73
    {UNDO_STOP_TEXT_SPIN_X, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextRotationEffect, 0)}},  // 74
    {UNDO_STOP_TEXT_SPIN_Y, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextRotationEffect, 2)}},  // 75
    {UNDO_STOP_TEXT_SPIN_Z, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextRotationEffect, 4)}},  // 76
    {UNDO_STOP_TEXT_BOUNCE, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 0)}},  // 77
    {UNDO_STOP_TEXT_BOUNCE_SPEED, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 1)}},  // 78
    {UNDO_STOP_TEXT_BOUNCE_HEIGHT, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 2)}},  // 79
    {UNDO_STOP_TEXT_SCALE, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 3)}},  // 80
    {UNDO_STOP_TEXT_SCALE_MODE, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 6)}},  // 81
    {UNDO_STOP_TEXT_SCALE_SPEED, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 4)}},  // 82
    {UNDO_STOP_TEXT_SCALE_RANGE, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 5)}},  // 83
    {UNDO_STOP_TEXT_MOVE, STOP_TEXT, NEVER, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 7)}},  // 84
    {UNDO_STOP_TEXT_MOVE_SPEED, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 8)}},  // 85
    {UNDO_STOP_TEXT_MOVE_DISTANCE, STOP_TEXT, P, EFFECTS, COPY, {PT_AT(stopTextMotionEffect, 9)}},  // 86
    {UNDO_STOP_TEXT_DIRECTION, STOP_TEXT, P, POSITION, COPY, {PT(stopTextDirection)}},  // 87
    {UNDO_STOP_TEXT_DISTANCE, STOP_TEXT, P, POSITION, COPY, {PT(stopTextDistance)}},  // 88
    {UNDO_STOP_TEXT_ALTITUDE, STOP_TEXT, P, POSITION, COPY, {PT(stopTextAltitude)}},  // 89
    {UNDO_STOP_TEXT_ROTATION_X, STOP_TEXT, P, ROTATION, COPY, {PT_AT(stopTextRotation, 0)}},  // 90
    {UNDO_STOP_TEXT_ROTATION_Y, STOP_TEXT, P, ROTATION, COPY, {PT_AT(stopTextRotation, 1)}},  // 91
    {UNDO_STOP_TEXT_ROTATION_Z, STOP_TEXT, P, ROTATION, COPY, {PT_AT(stopTextRotation, 2)}},  // 92
    {UNDO_STOP_TEXT_FACES_CAMERA, STOP_TEXT, NEVER, DASH, COPY, {PT(stopTextFacesCamera), PT(stopTextRotation)}},  // 93
    {UNDO_STOP_TEXT_LINES, STOP_TEXT, NEVER, DASH, UNDO_OP_SET_POINT_TEXT_LINES, {PT(stopTextLines)}},  // 94
    {UNDO_STOP_TEXT_SWITCHED, STOP_TEXT, NEVER, DASH, UNDO_OP_SWITCH_POINT_TEXT,
     {PT(stopTextOn), PT(stopTextLines), PT_SPAN(stopTextDirection, stopTextFadeOut)}},  // 113
    {UNDO_STOP_TEXT_FONT, STOP_TEXT, NEVER, DASH, UNDO_OP_SET_TEXT_FONT, {PT(stopTextFontSlot)}},  // 114
    {UNDO_STOP_TEXT_FADE_IN, STOP_TEXT, P, DASH, COPY, {PT(stopTextFadeIn)}},  // 122
    {UNDO_STOP_TEXT_FADE_IN_EFFECT, STOP_TEXT, NEVER, DASH, COPY,
     {PT(stopTextFadeInEffect), PT(stopTextFadeIn)}},  // 123
    {UNDO_STOP_TEXT_STOP, STOP_TEXT, P, DASH, COPY, {PT(stopTextStop)}},  // 124
    {UNDO_STOP_TEXT_FADE_OUT, STOP_TEXT, P, DASH, COPY, {PT(stopTextFadeOut)}},  // 125
    {UNDO_STOP_TEXT_FADE_OUT_EFFECT, STOP_TEXT, NEVER, DASH, COPY,
     {PT(stopTextFadeOutEffect), PT(stopTextFadeOut)}},  // 126
    {UNDO_STOP_TEXT_ALIGNMENT, STOP_TEXT, NEVER, DASH, COPY, {PT(stopTextAlignment)}},  // 264
    // ---- free objects
    {UNDO_OBJECT_ADDED, OBJECT, NEVER, DASH, UNDO_OP_REMOVE_ADDED_ITEM},  // 127
    {UNDO_OBJECT_REPLACED, OBJECT, NEVER, DASH, UNDO_OP_REPLACE_FREE_OBJECT, {OB(picture), OB(libraryRef)}},  // 128
    {UNDO_OBJECT_DELETED, OBJECT, NEVER, DASH, UNDO_OP_REINSERT_ITEM, {WHOLE_OBJECT}},  // 129
    {UNDO_OBJECT_BOUND_POINT, OBJECT, NEVER, DASH, COPY, {OB(boundPointId)}},  // 130
    {UNDO_OBJECT_SIZE, OBJECT, O, DASH, COPY, {OB(size)}},  // 131
    {UNDO_OBJECT_LONGITUDE, OBJECT, O, POSITION, COPY, {OB(longitude)}},  // 132
    {UNDO_OBJECT_LATITUDE, OBJECT, O, POSITION, COPY, {OB(latitude)}},  // 133
    {UNDO_OBJECT_ALTITUDE, OBJECT, O, POSITION, COPY, {OB(altitude)}},  // 134
    {UNDO_OBJECT_MOVED, OBJECT, NEVER, KEPT, COPY, {OB_SPAN(longitude, altitude)}},  // 135
    {UNDO_OBJECT_ROTATION_X, OBJECT, O, ROTATION, COPY, {OB_AT(rotation, 0)}},  // 136
    {UNDO_OBJECT_ROTATION_Y, OBJECT, O, ROTATION, COPY, {OB_AT(rotation, 1)}},  // 137
    {UNDO_OBJECT_ROTATION_Z, OBJECT, O, ROTATION, COPY, {OB_AT(rotation, 2)}},  // 138
    {UNDO_OBJECT_SPIN_SPEED_X, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 1)}},  // 139
    {UNDO_OBJECT_SPIN_SPEED_Y, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 3)}},  // 140
    {UNDO_OBJECT_SPIN_SPEED_Z, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 5)}},  // 141
    {UNDO_OBJECT_SPIN_X, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 0)}},  // 142
    {UNDO_OBJECT_SPIN_Y, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 2)}},  // 143
    {UNDO_OBJECT_SPIN_Z, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 4)}},  // 144
    {UNDO_OBJECT_BOUNCE, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 6)}},  // 145
    {UNDO_OBJECT_SCALE, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 9)}},  // 148
    {UNDO_OBJECT_SCALE_MODE, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 12)}},  // 149
    {UNDO_OBJECT_MOVE, OBJECT, NEVER, DASH, COPY, {OB_AT(effects, 13)}},  // 152
    {UNDO_OBJECT_BOUNCE_SPEED, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 7)}},  // 146
    {UNDO_OBJECT_BOUNCE_HEIGHT, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 8)}},  // 147
    {UNDO_OBJECT_SCALE_SPEED, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 10)}},  // 150
    {UNDO_OBJECT_SCALE_RANGE, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 11)}},  // 151
    {UNDO_OBJECT_MOVE_SPEED, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 14)}},  // 153
    {UNDO_OBJECT_MOVE_DISTANCE, OBJECT, O, EFFECTS, COPY, {OB_AT(effects, 15)}},  // 154
    {UNDO_OBJECT_FACES_CAMERA, OBJECT, NEVER, DASH, COPY, {OB(facesCamera), OB(rotation)}},  // 155
    {UNDO_OBJECT_SIZE_BY_DISTANCE, OBJECT, NEVER, DASH, COPY, {OB(sizeByDistance)}},  // 156
    {UNDO_OBJECT_FADE_IN, OBJECT, O, FADES, COPY, {OB(fadeInFrames)}},  // 159
    {UNDO_OBJECT_FADE_OUT, OBJECT, O, FADES, COPY, {OB(fadeOutFrames)}},  // 160
    {UNDO_OBJECT_STOP, OBJECT, O, FADES, COPY, {OB(stopFrames)}},  // 161
    {UNDO_OBJECT_FADE_IN_EFFECT, OBJECT, NEVER, FADES, COPY, {OB(fadeInFrames), OB(fadeInEffect)}},  // 162
    {UNDO_OBJECT_FADE_OUT_EFFECT, OBJECT, NEVER, FADES, COPY, {OB(fadeOutFrames), OB(fadeOutEffect)}},  // 163
    // ---- free texts
    {UNDO_TEXT_ADDED, TEXT, NEVER, DASH, UNDO_OP_REMOVE_ADDED_ITEM},  // 165
    {UNDO_TEXT_DELETED, TEXT, NEVER, DASH, UNDO_OP_REINSERT_ITEM, {WHOLE_TEXT}},  // 166
    {UNDO_TEXT_BOUND_POINT, TEXT, NEVER, DASH, COPY, {TX(boundPointId)}},  // 167
    {UNDO_TEXT_FONT, TEXT, NEVER, DASH, UNDO_OP_SET_TEXT_FONT, {TX(fontSlot)}},  // 168
    {UNDO_TEXT_LONGITUDE, TEXT, X, POSITION, COPY, {TX(longitude)}},  // 174
    {UNDO_TEXT_LATITUDE, TEXT, X, POSITION, COPY, {TX(latitude)}},  // 175
    {UNDO_TEXT_ALTITUDE, TEXT, X, POSITION, COPY, {TX(altitude)}},  // 176
    {UNDO_TEXT_MOVED, TEXT, NEVER, KEPT, COPY, {TX_SPAN(longitude, altitude)}},  // 177
    {UNDO_TEXT_ROTATION_X, TEXT, X, ROTATION, COPY, {TX_AT(rotation, 0)}},  // 178
    {UNDO_TEXT_ROTATION_Y, TEXT, X, ROTATION, COPY, {TX_AT(rotation, 1)}},  // 179
    {UNDO_TEXT_ROTATION_Z, TEXT, X, ROTATION, COPY, {TX_AT(rotation, 2)}},  // 180
    {UNDO_TEXT_SPIN_SPEED_X, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 1)}},  // 181
    {UNDO_TEXT_SPIN_SPEED_Y, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 3)}},  // 182
    {UNDO_TEXT_SPIN_SPEED_Z, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 5)}},  // 183
    {UNDO_TEXT_SPIN_X, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 0)}},  // 184
    {UNDO_TEXT_SPIN_Y, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 2)}},  // 185
    {UNDO_TEXT_SPIN_Z, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 4)}},  // 186
    {UNDO_TEXT_BOUNCE, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 6)}},  // 187
    {UNDO_TEXT_SCALE, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 9)}},  // 190
    {UNDO_TEXT_SCALE_MODE, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 12)}},  // 191
    {UNDO_TEXT_MOVE, TEXT, NEVER, DASH, COPY, {TX_AT(effects, 13)}},  // 194
    {UNDO_TEXT_BOUNCE_SPEED, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 7)}},  // 188
    {UNDO_TEXT_BOUNCE_HEIGHT, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 8)}},  // 189
    {UNDO_TEXT_SCALE_SPEED, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 10)}},  // 192
    {UNDO_TEXT_SCALE_RANGE, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 11)}},  // 193
    {UNDO_TEXT_MOVE_SPEED, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 14)}},  // 195
    {UNDO_TEXT_MOVE_DISTANCE, TEXT, X, EFFECTS, COPY, {TX_AT(effects, 15)}},  // 196
    {UNDO_TEXT_FACES_CAMERA, TEXT, NEVER, DASH, COPY, {TX(facesCamera), TX(rotation)}},  // 197
    {UNDO_TEXT_ALIGNMENT, TEXT, NEVER, DASH, COPY, {TX(alignment)}},  // 265
    {UNDO_TEXT_FADES, TEXT, NEVER, FADES, COPY,
     {TX_SPAN(fadeInFrames, fadeInEffect), TX_SPAN(fadeOutFrames, fadeOutEffect)}},  // 267
    {UNDO_TEXT_FADE_IN, TEXT, X, FADES, COPY, {TX(fadeInFrames)}},  // 268
    {UNDO_TEXT_FADE_OUT, TEXT, X, FADES, COPY, {TX(fadeOutFrames)}},  // 269
    {UNDO_TEXT_STOP, TEXT, X, FADES, COPY, {TX(stopFrames)}},  // 270
    // ---- camera values at a point; the paste of camera values keeps the keys
    // of the camera point it wrote
    {UNDO_CAMERA_POSITION, POINT_CAMERA, P, KEPT, COPY, {}, {cameraKeyValues({2, 3})}},  // 3
    {UNDO_CAMERA_ANGLES, POINT_CAMERA, P, KEPT, COPY, {}, {cameraKeyValues({5, 6, 7})}},  // 4
    {UNDO_CAMERA_VALUES_PASTED, CAMERA_POINT, NEVER, KEPT, UNDO_OP_FREE_CAMERA_THUMBNAIL, {},
     {wholeKeys(2, 7)}},  // 6
    {UNDO_POINT_MOVED, POINT_CAMERA, NEVER, KEPT, UNDO_OP_MOVE_CONTROL_POINT, {}, {values({0, 1})}},  // 242
    {UNDO_POINT_SETTINGS_PASTED, POINT_CAMERA, NEVER, KEPT, UNDO_OP_RESTORE_PASTED_POINT, {WHOLE_POINT},
     {types({0, 1}), wholeKeys(2, TRACK_COUNT - 1)}},  // 243
    // ---- camera points and the sun; the sun knobs change the scene's date,
    // which a camera point takes only when the camera is stored, so their
    // steps keep that date and not the point's
    {UNDO_CAMERA_POINT_TIME_OF_DAY, CAMERA_DATE, K, DASH, COPY, {WHOLE_GLOBAL}, {}, &sunTimeOfDay},  // 7
    {UNDO_CAMERA_POINT_DAY_OF_YEAR, CAMERA_DATE, K, DASH, COPY, {WHOLE_GLOBAL}, {}, &sunDayOfYear},  // 8
    {UNDO_CAMERA_POINT_YEAR, CAMERA_DATE, K, DASH, COPY, {WHOLE_GLOBAL}, {}, &sunYear},  // 9
    {UNDO_SUN_TIME_BASIS, SUN, NEVER, DASH, COPY, {HD(sunTimeGmt)}},  // 11
    // ---- project settings
    {UNDO_ROUTE_COURSE_KIND, ROUTE_LINE, NEVER, DASH, UNDO_OP_INVALIDATE_ROUTE_CURVES, {HD(routeCourseKind)}},  // 199
    {UNDO_ROUTE_LINE_DRAWN, ROUTE_LINE, NEVER, DASH, COPY, {HD(routeLineFlags)}},  // 200
    {UNDO_ROUTE_REST_DRAWN, ROUTE_LINE, NEVER, DASH, COPY, {HD(routeLineFlags)}},  // 201
    {UNDO_ROUTE_REST_COLOR, ROUTE_LINE, NEVER, DASH, COPY, {HD(routeRestColor)}},  // 206
    {UNDO_ROUTE_LINE_MODE, ROUTE_LINE, NEVER, DASH, COPY, {HD(routeLineMode)}},  // 207
    {UNDO_ROUTE_FADEOFF_LENGTH, ROUTE_LINE, K, DASH, COPY, {HD(routeFadeoffLength)}},  // 208
    {UNDO_ROUTE_RADIUS_BY_RANGE, ROUTE_LINE, NEVER, DASH, COPY, {HD(routeRadiusByRange)}},  // 277
    {UNDO_LIGHTING, OPTICAL, NEVER, DASH, COPY, {HD(lightingOn)}},  // 210
    {UNDO_SUN_DIFFUSE_COLOR, OPTICAL, NEVER, DASH, COPY, {HD(sunDiffuseColor)}},  // 211
    {UNDO_SUN_AMBIENT_COLOR, OPTICAL, NEVER, DASH, COPY, {HD(sunAmbientColor)}},  // 212
    {UNDO_DYNAMIC_SHADOWS, OPTICAL, NEVER, DASH, COPY, {HD(dynamicShadows)}},  // 213
    {UNDO_STATIC_SHADOWS, OPTICAL, NEVER, DASH, COPY, {HD(staticShadows)}},  // 214
    {UNDO_DYNAMIC_SHADOW_INTENSITY, OPTICAL, K, DASH, COPY, {HD(dynamicShadowIntensity)}},  // 275
    {UNDO_STATIC_SHADOW_INTENSITY, OPTICAL, K, DASH, COPY, {HD(staticShadowIntensity)}},  // 276
    {UNDO_STATIC_SHADOW_DISTANCE, OPTICAL, K, DASH, COPY, {HD(staticShadowDistance)}},  // 278
    {UNDO_STATIC_SHADOW_ANGLE, OPTICAL, K, DASH, COPY, {HD(staticShadowAngle)}},  // 279
    {UNDO_OBJECT_SIZE_PERCENT, SIZES, K, DASH, COPY, {HD(objectSizePercent)}},  // 234
    {UNDO_IMAGE_SIZE_PERCENT, SIZES, K, DASH, COPY, {HD(imageSizePercent)}},  // 235
    {UNDO_TEXT_SIZE_PERCENT, SIZES, K, DASH, COPY, {HD(textSizePercent)}},  // 236
    {UNDO_FONT_FILE, FONT, NEVER, DASH, UNDO_OP_APPLY_FONT, {WHOLE_FONT_SLOT}},  // 215
    {UNDO_FONT_SIZE, FONT, K, DASH, COPY, {FS(size)}},  // 216
    {UNDO_FONT_TEXT_COLOR, FONT, NEVER, DASH, COPY, {FS(textColor)}},  // 217
    {UNDO_FONT_OUTLINE, FONT, NEVER, DASH, COPY, {FS(outlineOn)}},  // 218
    {UNDO_FONT_OUTLINE_COLOR, FONT, NEVER, DASH, COPY, {FS(outlineColor)}},  // 219
    {UNDO_PARTICLES, TOOLS, NEVER, KEPT, COPY, {HD(particlesOn)}},  // 244
    {UNDO_LENS_FLARES, TOOLS, NEVER, KEPT, COPY, {HD(lensFlaresOn)}},  // 245
    {UNDO_SUN_REFLECTION, TOOLS, NEVER, KEPT, UNDO_OP_REBUILD_MAP_LAYERS, {HD(sunReflection)}},  // 246
    {UNDO_OBJECT_GLOSS, TOOLS, NEVER, KEPT, COPY, {HD(objectGloss)}},  // 247
    {UNDO_TEXT_GLOSS, TOOLS, NEVER, KEPT, COPY, {HD(textGloss)}},  // 248
    {UNDO_COMPASS_ROSE, TOOLS, NEVER, KEPT, COPY, {HD(compassRoseOn)}},  // 249
    {UNDO_COMPASS_ROSE_X, TOOLS, K, KEPT, COPY, {HD_AT(compassRose, 0)}},  // 250
    {UNDO_COMPASS_ROSE_Y, TOOLS, K, KEPT, COPY, {HD_AT(compassRose, 1)}},  // 251
    {UNDO_COMPASS_ROSE_SIZE, TOOLS, K, KEPT, COPY, {HD_AT(compassRose, 2)}},  // 252
    {UNDO_COMPASS_ROSE_TRANSPARENCY, TOOLS, K, KEPT, COPY, {HD_AT(compassRose, 3)}},  // 253
    {UNDO_NAVIGATION_GLOBE, TOOLS, NEVER, KEPT, UNDO_OP_NAVIGATION_GLOBE, {HD(navigationGlobeOn)}},  // 254
    {UNDO_NAVIGATION_GLOBE_MARKER, TOOLS, NEVER, KEPT, UNDO_OP_NAVIGATION_GLOBE, {HD(navigationGlobeMarker)}},  // 255
    {UNDO_NAVIGATION_GLOBE_X, TOOLS, K, KEPT, COPY, {HD_AT(navigationGlobe, 0)}},  // 256
    {UNDO_NAVIGATION_GLOBE_Y, TOOLS, K, KEPT, COPY, {HD_AT(navigationGlobe, 1)}},  // 257
    {UNDO_NAVIGATION_GLOBE_SIZE, TOOLS, K, KEPT, COPY, {HD_AT(navigationGlobe, 2)}},  // 258
    {UNDO_STOP_ARRIVAL_TIME, NOT_UNDOABLE, NEVER, KEPT, COPY},  // 263
};
static_assert(std::size(UNDO_KIND_TABLE) == UNDO_KIND_ROW_COUNT);

#undef PT
#undef PT_AT
#undef PT_SPAN
#undef OB
#undef OB_AT
#undef OB_SPAN
#undef TX
#undef TX_AT
#undef TX_SPAN
#undef HD
#undef HD_AT
#undef FS

namespace {

// Gives the upper bound for the field runs of a family. A record kind added without a case here
// ends up with size 0, so the first row that saves a field of it fails the build.
constexpr std::size_t recordSize(UndoRecord record) {
  switch (record) {
    case UNDO_RECORD_POINT: return sizeof(RoutePoint);
    case UNDO_RECORD_OBJECT: return sizeof(ObjectRecord);
    case UNDO_RECORD_TEXT: return sizeof(TextRecord);
    case UNDO_RECORD_FONT_SLOT: return sizeof(FontSlot);
    case UNDO_RECORD_HEADER: return sizeof(ProjectHeader);
    // Bounds a global's run to the one int that the row points to.
    case UNDO_RECORD_GLOBAL: return sizeof(int);
    // Size 0 leaves no room for any run, which keeps rows of a family without a record from saving
    // fields.
    case UNDO_RECORD_NONE: break;
  }
  return 0;
}

// Keeps a merge letter from being used with an item it does not stand for. The item comes from the
// family, so moving a row to another family may call for a new letter: a size row moved from
// STOP_OBJECT to OBJECT has to change from P to O.
constexpr bool mergeFitsItem(UndoMerge merge, UndoItem item) {
  switch (merge) {
    case UNDO_MERGE_P: return item == UNDO_ITEM_ROUTE_POINT;
    case UNDO_MERGE_O: return item == UNDO_ITEM_OBJECT;
    case UNDO_MERGE_X: return item == UNDO_ITEM_TEXT;
    // K covers the items that are neither route points, free objects nor free texts, including the
    // settings that have no item at all.
    case UNDO_MERGE_K:
      return item == UNDO_ITEM_NONE || item == UNDO_ITEM_CAMERA_POINT || item == UNDO_ITEM_SUN_DATE ||
             item == UNDO_ITEM_FONT_SLOT;
    case UNDO_MERGE_NEVER: return true;
  }
  // Reached only by a merge value without a case, so a new letter is refused until it is given its
  // items here.
  return false;
}

constexpr bool pageFitsFamily(std::int8_t page, const UndoFamilyRow& family) {
  // Without an editor mode there is no page to go to, so even DASH is refused. This holds for the
  // point camera, camera point, tools and not undoable families.
  if (family.editorMode < 0) return page == UNDO_PAGE_KEPT;
  if (page == UNDO_PAGE_KEPT || page == UNDO_PAGE_FAMILY) return true;
  // A numbered sub-page needs a header field to be written to. The route point family has none, so
  // a row of it with page ROTATION fails, while the same page is fine for the stopover object.
  return family.subPageOffset != 0 && page >= 0 && page <= 3;
}

// Checks the runs against the record first and then against the way the family stores its values.
// The order matters, because the store checks rely on the number of runs counted here.
constexpr bool fieldsFitFamily(const UndoKindRow& row, const UndoFamilyRow& family) {
  const std::size_t size = recordSize(family.record);
  int runs = 0;
  for (const UndoFieldRun& run : row.fields) {
    // The fields column has a fixed number of places, and the first run of width 0 ends the list.
    if (run.width == 0) break;
    // The end of a run may equal the record size but not pass it: the whole-record run has 0 +
    // size, which fits, and the same width from offset 1 would not.
    if (run.offset + run.width > size) return false;
    ++runs;
  }
  // An empty place between two runs is refused, since the count stops at the first empty one and
  // the runs behind it would never be measured against the record.
  for (int i = runs; i < UNDO_FIELD_RUNS; ++i)
    if (row.fields[i].width != 0) return false;  // a run after the end
  // Works in both directions: a camera date row without a pointer fails, and so does a pointer on
  // a row of any other record.
  if ((family.record == UNDO_RECORD_GLOBAL) != (row.global != nullptr)) return false;  // a global without its row
  // In-place families may have no run, one or several, because additions save nothing and other
  // edits span more than one field. The header and the globals are left to the scalar and double
  // stores.
  if (family.store == UNDO_STORE_IN_PLACE)
    return family.record != UNDO_RECORD_HEADER && family.record != UNDO_RECORD_GLOBAL;
  // A scalar step holds exactly one value of 1, 2 or 4 bytes. Two header fields, or one field of 8
  // bytes, cannot go into a single row of such a family.
  if (family.store == UNDO_STORE_SCALAR)
    return runs == 1 && (row.fields[0].width == 1 || row.fields[0].width == 2 || row.fields[0].width == 4);
  // The width tested is that of the field in the header. The size percentages take 4 bytes there,
  // whatever the store's name suggests.
  if (family.store == UNDO_STORE_DOUBLE) return runs == 1 && row.fields[0].width == 4;
  return true;
}

// Key runs make sense only for the point records stored in place, which route points and camera
// points both use. Any other family must leave the column empty.
constexpr bool keysFitFamily(const UndoKindRow& row, const UndoFamilyRow& family) {
  bool ended = false;
  // Several runs may follow each other with different parts of the key. The row for pasted point
  // settings saves just the types of tracks 0 and 1 and then the whole keys of track 2 up to the
  // last.
  for (const UndoKeyRun& run : row.keys) {
    // A run without tracks ends the list, and the loop goes on to make sure that nothing follows.
    // Tracks, empty, tracks is refused at the third run.
    if (run.tracks == 0) {
      ended = true;
    } else if (ended || family.record != UNDO_RECORD_POINT || family.store != UNDO_STORE_IN_PLACE) {
      return false;  // a run after the end, or keys of a record that has none
    }
  }
  return true;
}

// Every kind once and within range, every run inside its record, merge
// letters and pages that the family can have.
constexpr bool tableIsSound() {
  // One place for each kind number, with one extra so that UNDO_KIND_LAST itself can be an index.
  bool seen[UNDO_KIND_LAST + 1] = {};
  for (const UndoKindRow& row : UNDO_KIND_TABLE) {
    // The range has to be tested before seen is read with the kind as index. The lower bound also
    // turns away a kind of 0. Numbers that no row uses are not an error, as undoKindRow answers
    // those with null.
    if (row.kind < 2 || row.kind > UNDO_KIND_LAST || seen[row.kind]) return false;
    seen[row.kind] = true;
    // The family is an index into UNDO_FAMILIES on the next line, so it must be in range before
    // the row is fetched.
    if (row.family >= UNDO_FAMILY_COUNT || row.operation >= UNDO_OP_COUNT) return false;
    const UndoFamilyRow& family = UNDO_FAMILIES[row.family];
    if (!mergeFitsItem(row.merge, family.item) || !pageFitsFamily(row.page, family)) return false;
    if (!fieldsFitFamily(row, family) || !keysFitFamily(row, family)) return false;
  }
  return true;
}
// All checks run while compiling, so an unsuitable row never reaches a running program. The
// message is the same for every failure and does not tell which row caused it; the rows edited
// last are the place to look.
static_assert(tableIsSound(), "an undo kind row does not fit its family");

// Turns the table around, from row to kind into kind to row. It depends on tableIsSound above: a
// kind out of range would index past the array, and of two rows with the same kind the later one
// would win.
constexpr std::array<std::int16_t, UNDO_KIND_LAST + 1> indexOfKinds() {
  std::array<std::int16_t, UNDO_KIND_LAST + 1> index{};
  // A new array holds zeros, but 0 is a real position, that of UNDO_POINT_LINE_STYLE. Without this
  // fill each kind that has no row would be taken for a line style.
  for (std::int16_t& entry : index) entry = -1;
  // UNDO_POINT_ADDED stands second in the table, so its entry becomes 1. The position is kept in
  // 16 bits, which limits the number of rows.
  for (int row = 0; row < UNDO_KIND_ROW_COUNT; ++row) index[UNDO_KIND_TABLE[row].kind] = std::int16_t(row);
  return index;
}
// Worked out while compiling, so lookups need no set-up at start and may be made at any time.
constexpr std::array<std::int16_t, UNDO_KIND_LAST + 1> ROW_OF_KIND = indexOfKinds();

}  // namespace

// Takes any int and answers null for numbers outside the range and for those without a row, so a
// caller has to test the result before using it. The pointer leads into the constant table, stays
// valid for the whole run of the program and must not be freed.
const UndoKindRow* undoKindRow(int kind) {
  // The two range tests come first because the third uses the kind as an index. A number in range
  // whose entry is still -1, such as 5 by the numbering beside the rows, ends here as well.
  if (kind < 0 || kind > UNDO_KIND_LAST || ROW_OF_KIND[kind] < 0) return nullptr;
  return &UNDO_KIND_TABLE[ROW_OF_KIND[kind]];
}

// Tells a known kind that leaves no undo step from an unknown one, for which undoKindRow gives
// null. UNDO_STOP_ARRIVAL_TIME is the one row of that family: it is found by the lookup, and this
// then returns false. The row is taken by reference, so the null test has to come before the call.
bool undoKindKeepsStep(const UndoKindRow& row) { return row.family != UNDO_FAMILY_NOT_UNDOABLE; }
