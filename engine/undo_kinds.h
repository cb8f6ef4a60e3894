#pragma once
// The kinds of edit the undo history knows. Every edit passes its kind to
// recordUndoStep just before it changes the document; the kind's row says
// which item it concerns, which fields a step keeps, whether a run of such
// edits makes one step, which side-panel page undo shows and what undo
// rebuilds beyond copying the fields back. A number without a row keeps
// nothing and cannot be undone.
//
//   UndoKind            the numbers the edits pass (fixed: they are shared
//                       with every caller)
//   UndoFamily          the item and page a group of kinds shares
//   UndoKindRow         one kind (engine/undo_kind_table.cpp)
#include <cstdint>
#include <initializer_list>

enum UndoKind : std::int16_t {
  // The camera values at a point.
  UNDO_CAMERA_POSITION = 3,
  UNDO_CAMERA_ANGLES = 4,
  UNDO_CAMERA_VALUES_PASTED = 6,
  // The sun knobs' date, and the sun's time basis.
  UNDO_CAMERA_POINT_TIME_OF_DAY = 7,
  UNDO_CAMERA_POINT_DAY_OF_YEAR = 8,
  UNDO_CAMERA_POINT_YEAR = 9,
  UNDO_SUN_TIME_BASIS = 11,
  // Route points.
  UNDO_POINT_LINE_STYLE = 12,
  UNDO_POINT_ADDED = 13,
  UNDO_POINT_DELETED = 14,
  UNDO_POINT_TYPE = 15,
  UNDO_POINT_CORNER = 16,
  UNDO_POINT_STOP_FRAMES = 17,
  UNDO_POINT_LINE_KIND = 18,
  UNDO_POINT_LINE_COLOR = 19,
  UNDO_POINT_LINE_COLOR_B = 20,
  UNDO_POINT_DASH_KIND = 21,
  UNDO_POINT_LINE_ELEMENT_DISTANCE = 22,
  // The stopover object of a point.
  UNDO_STOP_OBJECT_KIND = 23,
  UNDO_STOP_OBJECT_SIZE_BY_DISTANCE = 24,
  UNDO_STOP_OBJECT_REPLACED = 25,
  UNDO_STOP_OBJECT_SIZE = 26,
  UNDO_STOP_OBJECT_DIRECTION = 27,
  UNDO_STOP_OBJECT_DISTANCE = 28,
  UNDO_STOP_OBJECT_ALTITUDE = 29,
  UNDO_STOP_OBJECT_ROTATION_X = 30,
  UNDO_STOP_OBJECT_ROTATION_Y = 31,
  UNDO_STOP_OBJECT_ROTATION_Z = 32,
  UNDO_STOP_OBJECT_FACES_CAMERA = 33,
  UNDO_STOP_OBJECT_FADE_IN_EFFECT = 34,
  UNDO_STOP_OBJECT_FADE_OUT_EFFECT = 35,
  UNDO_STOP_OBJECT_FADE_IN = 36,
  UNDO_STOP_OBJECT_FADE_OUT = 37,
  UNDO_STOP_OBJECT_STOP = 38,
  UNDO_STOP_OBJECT_SPIN_SPEED_X = 39,
  UNDO_STOP_OBJECT_SPIN_SPEED_Y = 40,
  UNDO_STOP_OBJECT_SPIN_SPEED_Z = 41,
  UNDO_STOP_OBJECT_SPIN_X = 42,
  UNDO_STOP_OBJECT_SPIN_Y = 43,
  UNDO_STOP_OBJECT_SPIN_Z = 44,
  UNDO_STOP_OBJECT_BOUNCE = 45,
  UNDO_STOP_OBJECT_BOUNCE_SPEED = 46,
  UNDO_STOP_OBJECT_BOUNCE_HEIGHT = 47,
  UNDO_STOP_OBJECT_SCALE_SPEED = 48,
  UNDO_STOP_OBJECT_SCALE_RANGE = 49,
  UNDO_STOP_OBJECT_SCALE = 50,
  UNDO_STOP_OBJECT_SCALE_MODE = 51,
  UNDO_STOP_OBJECT_MOVE = 52,
  UNDO_STOP_OBJECT_MOVE_SPEED = 53,
  UNDO_STOP_OBJECT_MOVE_DISTANCE = 54,
  // The head object of a point.
  UNDO_HEAD_SPIN_SPEED_X = 55,
  UNDO_HEAD_SPIN_SPEED_Y = 56,
  UNDO_HEAD_SPIN_SPEED_Z = 57,
  UNDO_HEAD_SPIN_X = 58,
  UNDO_HEAD_SPIN_Y = 59,
  UNDO_HEAD_SPIN_Z = 60,
  UNDO_HEAD_BOUNCE = 61,
  UNDO_HEAD_BOUNCE_SPEED = 62,
  UNDO_HEAD_BOUNCE_HEIGHT = 63,
  UNDO_HEAD_SCALE_SPEED = 64,
  UNDO_HEAD_SCALE_RANGE = 65,
  UNDO_HEAD_SCALE = 66,
  UNDO_HEAD_SCALE_MODE = 67,
  UNDO_HEAD_MOVE = 68,
  UNDO_HEAD_MOVE_SPEED = 69,
  UNDO_HEAD_MOVE_DISTANCE = 70,
  // The stopover text of a point.
  UNDO_STOP_TEXT_SPIN_SPEED_X = 71,
  UNDO_STOP_TEXT_SPIN_SPEED_Y = 72,
  UNDO_STOP_TEXT_SPIN_SPEED_Z = 73,
  UNDO_STOP_TEXT_SPIN_X = 74,
  UNDO_STOP_TEXT_SPIN_Y = 75,
  UNDO_STOP_TEXT_SPIN_Z = 76,
  UNDO_STOP_TEXT_BOUNCE = 77,
  UNDO_STOP_TEXT_BOUNCE_SPEED = 78,
  UNDO_STOP_TEXT_BOUNCE_HEIGHT = 79,
  UNDO_STOP_TEXT_SCALE = 80,
  UNDO_STOP_TEXT_SCALE_MODE = 81,
  UNDO_STOP_TEXT_SCALE_SPEED = 82,
  UNDO_STOP_TEXT_SCALE_RANGE = 83,
  UNDO_STOP_TEXT_MOVE = 84,
  UNDO_STOP_TEXT_MOVE_SPEED = 85,
  UNDO_STOP_TEXT_MOVE_DISTANCE = 86,
  UNDO_STOP_TEXT_DIRECTION = 87,
  UNDO_STOP_TEXT_DISTANCE = 88,
  UNDO_STOP_TEXT_ALTITUDE = 89,
  UNDO_STOP_TEXT_ROTATION_X = 90,
  UNDO_STOP_TEXT_ROTATION_Y = 91,
  UNDO_STOP_TEXT_ROTATION_Z = 92,
  UNDO_STOP_TEXT_FACES_CAMERA = 93,
  UNDO_STOP_TEXT_LINES = 94,
  // The head object of a point, continued.
  UNDO_HEAD_OBJECT_KIND = 95,
  UNDO_HEAD_OBJECT_REPLACED = 96,
  UNDO_HEAD_FOLLOWS_COURSE = 97,
  UNDO_HEAD_SIZE_BY_DISTANCE = 98,
  UNDO_HEAD_SIZE = 99,
  UNDO_HEAD_DIRECTION = 100,
  UNDO_HEAD_DISTANCE = 101,
  UNDO_HEAD_ALTITUDE = 102,
  UNDO_HEAD_ROTATION_X = 103,
  UNDO_HEAD_ROTATION_Y = 104,
  UNDO_HEAD_ROTATION_Z = 105,
  UNDO_HEAD_FACES_CAMERA = 106,
  UNDO_HEAD_FADE_IN_EFFECT = 107,
  UNDO_HEAD_FADE_IN = 108,
  UNDO_HEAD_FADE_OUT_EFFECT = 109,
  UNDO_HEAD_FADE_OUT = 110,
  UNDO_POINT_ACCELERATION = 111,
  UNDO_POINT_BRAKING = 112,
  UNDO_STOP_TEXT_SWITCHED = 113,
  UNDO_STOP_TEXT_FONT = 114,
  UNDO_STOP_TEXT_FADE_IN = 122,
  UNDO_STOP_TEXT_FADE_IN_EFFECT = 123,
  UNDO_STOP_TEXT_STOP = 124,
  UNDO_STOP_TEXT_FADE_OUT = 125,
  UNDO_STOP_TEXT_FADE_OUT_EFFECT = 126,
  // Free objects.
  UNDO_OBJECT_ADDED = 127,
  UNDO_OBJECT_REPLACED = 128,
  UNDO_OBJECT_DELETED = 129,
  UNDO_OBJECT_BOUND_POINT = 130,
  UNDO_OBJECT_SIZE = 131,
  UNDO_OBJECT_LONGITUDE = 132,
  UNDO_OBJECT_LATITUDE = 133,
  UNDO_OBJECT_ALTITUDE = 134,
  UNDO_OBJECT_MOVED = 135,
  UNDO_OBJECT_ROTATION_X = 136,
  UNDO_OBJECT_ROTATION_Y = 137,
  UNDO_OBJECT_ROTATION_Z = 138,
  UNDO_OBJECT_SPIN_SPEED_X = 139,
  UNDO_OBJECT_SPIN_SPEED_Y = 140,
  UNDO_OBJECT_SPIN_SPEED_Z = 141,
  UNDO_OBJECT_SPIN_X = 142,
  UNDO_OBJECT_SPIN_Y = 143,
  UNDO_OBJECT_SPIN_Z = 144,
  UNDO_OBJECT_BOUNCE = 145,
  UNDO_OBJECT_BOUNCE_SPEED = 146,
  UNDO_OBJECT_BOUNCE_HEIGHT = 147,
  UNDO_OBJECT_SCALE = 148,
  UNDO_OBJECT_SCALE_MODE = 149,
  UNDO_OBJECT_SCALE_SPEED = 150,
  UNDO_OBJECT_SCALE_RANGE = 151,
  UNDO_OBJECT_MOVE = 152,
  UNDO_OBJECT_MOVE_SPEED = 153,
  UNDO_OBJECT_MOVE_DISTANCE = 154,
  UNDO_OBJECT_FACES_CAMERA = 155,
  UNDO_OBJECT_SIZE_BY_DISTANCE = 156,
  UNDO_OBJECT_FADE_IN = 159,
  UNDO_OBJECT_FADE_OUT = 160,
  UNDO_OBJECT_STOP = 161,
  UNDO_OBJECT_FADE_IN_EFFECT = 162,
  UNDO_OBJECT_FADE_OUT_EFFECT = 163,
  // Free texts.
  UNDO_TEXT_ADDED = 165,
  UNDO_TEXT_DELETED = 166,
  UNDO_TEXT_BOUND_POINT = 167,
  UNDO_TEXT_FONT = 168,
  UNDO_TEXT_LONGITUDE = 174,
  UNDO_TEXT_LATITUDE = 175,
  UNDO_TEXT_ALTITUDE = 176,
  UNDO_TEXT_MOVED = 177,
  UNDO_TEXT_ROTATION_X = 178,
  UNDO_TEXT_ROTATION_Y = 179,
  UNDO_TEXT_ROTATION_Z = 180,
  UNDO_TEXT_SPIN_SPEED_X = 181,
  UNDO_TEXT_SPIN_SPEED_Y = 182,
  UNDO_TEXT_SPIN_SPEED_Z = 183,
  UNDO_TEXT_SPIN_X = 184,
  UNDO_TEXT_SPIN_Y = 185,
  UNDO_TEXT_SPIN_Z = 186,
  UNDO_TEXT_BOUNCE = 187,
  UNDO_TEXT_BOUNCE_SPEED = 188,
  UNDO_TEXT_BOUNCE_HEIGHT = 189,
  UNDO_TEXT_SCALE = 190,
  UNDO_TEXT_SCALE_MODE = 191,
  UNDO_TEXT_SCALE_SPEED = 192,
  UNDO_TEXT_SCALE_RANGE = 193,
  UNDO_TEXT_MOVE = 194,
  UNDO_TEXT_MOVE_SPEED = 195,
  UNDO_TEXT_MOVE_DISTANCE = 196,
  UNDO_TEXT_FACES_CAMERA = 197,
  // Project settings.
  UNDO_ROUTE_COURSE_KIND = 199,
  UNDO_ROUTE_LINE_DRAWN = 200,
  UNDO_ROUTE_REST_DRAWN = 201,
  UNDO_ROUTE_REST_COLOR = 206,
  UNDO_ROUTE_LINE_MODE = 207,
  UNDO_ROUTE_FADEOFF_LENGTH = 208,
  UNDO_LIGHTING = 210,
  UNDO_SUN_DIFFUSE_COLOR = 211,
  UNDO_SUN_AMBIENT_COLOR = 212,
  UNDO_DYNAMIC_SHADOWS = 213,
  UNDO_STATIC_SHADOWS = 214,
  UNDO_FONT_FILE = 215,
  UNDO_FONT_SIZE = 216,
  UNDO_FONT_TEXT_COLOR = 217,
  UNDO_FONT_OUTLINE = 218,
  UNDO_FONT_OUTLINE_COLOR = 219,
  UNDO_OBJECT_SIZE_PERCENT = 234,
  UNDO_IMAGE_SIZE_PERCENT = 235,
  UNDO_TEXT_SIZE_PERCENT = 236,
  UNDO_POINT_MOVED = 242,
  UNDO_POINT_SETTINGS_PASTED = 243,
  UNDO_PARTICLES = 244,
  UNDO_LENS_FLARES = 245,
  UNDO_SUN_REFLECTION = 246,
  UNDO_OBJECT_GLOSS = 247,
  UNDO_TEXT_GLOSS = 248,
  UNDO_COMPASS_ROSE = 249,
  UNDO_COMPASS_ROSE_X = 250,
  UNDO_COMPASS_ROSE_Y = 251,
  UNDO_COMPASS_ROSE_SIZE = 252,
  UNDO_COMPASS_ROSE_TRANSPARENCY = 253,
  UNDO_NAVIGATION_GLOBE = 254,
  UNDO_NAVIGATION_GLOBE_MARKER = 255,
  UNDO_NAVIGATION_GLOBE_X = 256,
  UNDO_NAVIGATION_GLOBE_Y = 257,
  UNDO_NAVIGATION_GLOBE_SIZE = 258,
  UNDO_STOP_ARRIVAL_TIME = 263,  // marks the project changed, cannot be undone
  UNDO_STOP_TEXT_ALIGNMENT = 264,
  UNDO_TEXT_ALIGNMENT = 265,
  UNDO_TEXT_FADES = 267,
  UNDO_TEXT_FADE_IN = 268,
  UNDO_TEXT_FADE_OUT = 269,
  UNDO_TEXT_STOP = 270,
  UNDO_DYNAMIC_SHADOW_INTENSITY = 275,
  UNDO_STATIC_SHADOW_INTENSITY = 276,
  UNDO_ROUTE_RADIUS_BY_RANGE = 277,
  UNDO_STATIC_SHADOW_DISTANCE = 278,
  UNDO_STATIC_SHADOW_ANGLE = 279,
};

// Kinds from 2 to here may be passed; only the kinds with a row keep a step.
constexpr int UNDO_KIND_LAST = 279;
// Kinds above this one also mark the camera-point thumbnails out of date.
constexpr int UNDO_LAST_KIND_KEEPING_THUMBNAILS = 10;

// Which item a kind is about, which record holds its fields and which page
// undo shows: one row each in UNDO_FAMILIES.
enum UndoFamily : std::uint8_t {
  UNDO_FAMILY_ROUTE_POINT,      // the current point of the current route
  UNDO_FAMILY_STOP_OBJECT,      // the same point's stopover object
  UNDO_FAMILY_HEAD_OBJECT,      // its head object
  UNDO_FAMILY_STOP_TEXT,        // its stopover text
  UNDO_FAMILY_FREE_OBJECT,      // the current free object
  UNDO_FAMILY_FREE_TEXT,        // the current free text
  UNDO_FAMILY_POINT_CAMERA,     // the camera values at the current route point
  UNDO_FAMILY_CAMERA_POINT,     // the keys of the current camera point
  UNDO_FAMILY_CAMERA_POINT_DATE,  // the sun knobs' date, beside the current camera point
  UNDO_FAMILY_SUN_SETTING,      // header fields shown on the camera page
  UNDO_FAMILY_ROUTE_LINE,       // header fields of the route-line page
  UNDO_FAMILY_OPTICAL_EFFECTS,  // header fields of the optical-effects page
  UNDO_FAMILY_GLOBAL_SIZES,     // the three size percentages, kept as doubles
  UNDO_FAMILY_FONT_SLOT,        // the current font slot
  UNDO_FAMILY_TOOLS,            // header fields of the tools, no page
  UNDO_FAMILY_NOT_UNDOABLE,     // an edit that only marks the project changed
  UNDO_FAMILY_COUNT
};

// The item a step names, which undo makes current again.
enum UndoItem : std::uint8_t {
  UNDO_ITEM_NONE,
  UNDO_ITEM_ROUTE_POINT,   // currentPoint[currentRoute]
  UNDO_ITEM_CAMERA_POINT,  // currentPoint[10], with currentRoute kept beside it
  UNDO_ITEM_OBJECT,        // currentObject
  UNDO_ITEM_TEXT,          // currentText
  UNDO_ITEM_FONT_SLOT,     // currentFontSlot
  // The sun knobs' date: the current camera point and route are named as for
  // UNDO_ITEM_CAMERA_POINT (merged on, made current again while the point
  // still exists), but the value is a global the knobs keep also when there
  // is no camera point at all.
  UNDO_ITEM_SUN_DATE,
};

// The record a kind's fields lie in (a point of the item's slot for the point
// items) and where a step keeps them.
enum UndoRecord : std::uint8_t {
  UNDO_RECORD_NONE,
  UNDO_RECORD_POINT,      // at their own place in savedPoint
  UNDO_RECORD_OBJECT,     // in savedObject
  UNDO_RECORD_TEXT,       // in savedText
  UNDO_RECORD_FONT_SLOT,  // in savedFontSlot
  UNDO_RECORD_HEADER,     // by width in savedByte, savedShort or savedInt
  UNDO_RECORD_GLOBAL,     // the row's own global, by width as a header field
};

enum UndoStore : std::uint8_t {
  UNDO_STORE_IN_PLACE,  // the record's copy area
  UNDO_STORE_SCALAR,    // one field, by its width
  UNDO_STORE_DOUBLE,    // one int32 field as a double, written back cut to int32
};

struct UndoFamilyRow {
  UndoItem item;
  UndoRecord record;
  UndoStore store;
  std::int8_t editorMode;        // -1: undo shows no page
  std::uint16_t targetOffset;    // header int16 that chooses the page's target (0 none)
  std::int16_t targetValue;
  std::uint16_t subPageOffset;   // header int16 of the target's sub-page (0 none)
};

// Consecutive edits of one kind on one item make one step, which keeps the
// value from before the first of them. The letters tell the item compared:
// P the point, O the free object, X the free text, K the kind's own item
// (the camera point, the font slot, or none for a header value).
enum UndoMerge : std::uint8_t { UNDO_MERGE_NEVER, UNDO_MERGE_P, UNDO_MERGE_O, UNDO_MERGE_X, UNDO_MERGE_K };

// The page undo shows: a sub-page 0-3 (position, rotation, fades, effects)
// sets the family's mode, target and sub-page; UNDO_PAGE_FAMILY only the mode
// and target; UNDO_PAGE_KEPT changes nothing, not even the mode.
constexpr std::int8_t UNDO_PAGE_FAMILY = -1;
constexpr std::int8_t UNDO_PAGE_KEPT = -2;

// What undo does beyond making the item current and copying the fields back
// (engine/undo_operations.cpp).
enum UndoOperationId : std::uint8_t {
  UNDO_OP_COPY_ONLY,
  UNDO_OP_DELETE_ADDED_POINT,        // 13
  UNDO_OP_RESTORE_DELETED_POINT,     // 14
  UNDO_OP_REICON_POINT,              // 15
  UNDO_OP_REBUILD_POINT_OBJECT,      // 23, 25, 95, 96: the object the restored kind names
  UNDO_OP_SET_POINT_TEXT_LINES,      // 94
  UNDO_OP_SWITCH_POINT_TEXT,         // 113
  UNDO_OP_SET_TEXT_FONT,             // 114, 168
  UNDO_OP_REMOVE_ADDED_ITEM,         // 127, 165
  UNDO_OP_REPLACE_FREE_OBJECT,       // 128
  UNDO_OP_REINSERT_ITEM,             // 129, 166
  UNDO_OP_FREE_CAMERA_THUMBNAIL,     // 6
  UNDO_OP_MOVE_CONTROL_POINT,        // 242
  UNDO_OP_RESTORE_PASTED_POINT,      // 243
  UNDO_OP_INVALIDATE_ROUTE_CURVES,   // 199
  UNDO_OP_APPLY_FONT,                // 215
  UNDO_OP_REBUILD_MAP_LAYERS,        // 246
  UNDO_OP_NAVIGATION_GLOBE,          // 254, 255
  UNDO_OP_COUNT
};

// A run of bytes of the family's record (offset and width in bytes); a width
// of 0 ends the row's runs.
struct UndoFieldRun {
  std::uint16_t offset;
  std::uint16_t width;
};

// Which part of the keys at the point a step keeps.
enum UndoKeyPart : std::uint8_t {
  UNDO_KEY_WHOLE,   // time, value, type and spare
  UNDO_KEY_VALUE,
  UNDO_KEY_TYPE,
  // The value, of key 0 instead of the point's while the camera is static.
  UNDO_KEY_CAMERA_VALUE,
};

// Keys of the tracks whose bits are set (bit t: track t); 0 ends the row's runs.
struct UndoKeyRun {
  std::uint16_t tracks;
  UndoKeyPart part;
};

// The bits of some tracks, and of the tracks first to last.
constexpr std::uint16_t undoTrackBits(std::initializer_list<int> list) {
  std::uint16_t bits = 0;
  for (int t : list) bits = std::uint16_t(bits | 1u << t);
  return bits;
}
constexpr std::uint16_t undoTrackRange(int first, int last) {
  std::uint16_t bits = 0;
  for (int t = first; t <= last; ++t) bits = std::uint16_t(bits | 1u << t);
  return bits;
}

constexpr int UNDO_FIELD_RUNS = 4;
constexpr int UNDO_KEY_RUNS = 2;

struct UndoKindRow {
  UndoKind kind;
  UndoFamily family;
  UndoMerge merge;
  std::int8_t page;
  UndoOperationId operation;
  UndoFieldRun fields[UNDO_FIELD_RUNS] = {};
  UndoKeyRun keys[UNDO_KEY_RUNS] = {};
  int* global = nullptr;  // the value of a UNDO_RECORD_GLOBAL family
};

// The rows of UNDO_KIND_TABLE: one a kind, grouped by the item the kinds
// are about (engine/undo_kind_table.cpp).
enum { UNDO_KIND_ROW_COUNT = 226 };

extern const UndoFamilyRow UNDO_FAMILIES[UNDO_FAMILY_COUNT];
extern const UndoKindRow UNDO_KIND_TABLE[UNDO_KIND_ROW_COUNT];

// The row of a kind, or nullptr for a number without one.
const UndoKindRow* undoKindRow(int kind);
// Whether a row keeps a step at all (a row of UNDO_FAMILY_NOT_UNDOABLE does not).
bool undoKindKeepsStep(const UndoKindRow& row);
