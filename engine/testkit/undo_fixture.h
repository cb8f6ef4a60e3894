/*
 * Drives undo tests from a table: a row names an edit kind, the record it touches, the bytes and
 * track keys it changes and the page expected afterwards. The row's group selects the live record,
 * its runs and key masks say which bytes get flipped, and its edit value selects an insertion or
 * deletion. All of this works on the engine's global document, so fillDocument has to run first to
 * give the current indices records to point at. A test then takes snapshots around an edit and its
 * undo and has them compared, with any expected page written into the header of a snapshot. Field
 * edits leave recording the undo step to the caller, while structural edits record it themselves.
 */
#pragma once
// Test support of the undo history: the undo kinds written out once more from
// the record layouts (byte offsets and widths as the stored layouts give
// them, not from the engine's table), a document filled with a distinctive
// byte pattern, and copies of the document compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/testkit/engine_test_env.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"

namespace undotest {

// ---------------------------------------------------------------- the kinds

// What a kind is about, and the page undo shows for it.
enum Group {
  // The order matters: GROUP_PAGES is indexed by these values, so a new group needs its entry at
  // the same position there. It also needs a case in recordOfGroup and a decision in isHandleOf,
  // whose default treats a group as a route point.
  ROUTE_POINT, STOP_OBJECT, HEAD_OBJECT, STOP_TEXT, FREE_OBJECT, FREE_TEXT,
  POINT_CAMERA,  // the keys at the current point of the current route
  CAMERA_POINT,  // the keys of the current camera point
  CAMERA_DATE,   // the sun knobs' date, named beside the current camera point
  SUN, ROUTE_LINE, OPTICAL, SIZES, FONT, TOOLS, NOTHING,
};

// What applyExpectedPage writes into the header. For HEAD_OBJECT, {1, 158, 0, 166}, a row with
// page '2' puts 1 in editorMode, 0 at byte 158 and 2 at byte 166.
struct GroupPage {
  int mode;         // -1: no page at all
  int target, targetValue;
  int subPage;      // header offset of the sub-page, -1 none
};
// By Group, from the page table of the history: editor mode, the target
// field and value, the sub-page field.
inline const GroupPage GROUP_PAGES[] = {
    {0, 156, 0, -1},  {1, 158, 1, 164}, {1, 158, 0, 166}, {2, 3374, 0, 162}, {1, 158, 2, 168},
    {2, 3374, 1, 170}, {-1, 0, 0, -1},  {-1, 0, 0, -1},   {0, 160, 1, -1},   {3, 3368, 443, -1},
    {0, 156, 2, -1},  {4, 160, 1, -1},  {4, 160, 0, -1},  {2, 160, 2, -1},   {-1, 0, 0, -1},
    {-1, 0, 0, -1},
};

// The half-open byte range from offset to offset + width, counted from the start of the record
// that recordOfGroup returns, or from the start of the row's global. For font rows that start is
// the current font slot, not the header.
struct Run {
  int offset, width;
};

// The masks come from the engine's own helpers, and changeNamedFields reads bit t as track t, so
// the two must agree: tracks({2, 3}) has to give 0x0C. Both ends of a trackRange count, as 0 to 14
// names fifteen tracks.
inline std::uint16_t tracks(std::initializer_list<int> list) { return undoTrackBits(list); }
inline std::uint16_t trackRange(int first, int last) { return undoTrackRange(first, last); }

// Three track masks telling which part of the key at the current point changes. A track belongs in
// whole or in the other two, not in both, because changeNamedFields would flip the shared bytes
// twice and so leave them as they were. Kind 243 keeps to this with types of tracks 0 and 1 and
// whole keys of 2 to 14.
struct KeyParts {
  std::uint16_t value = 0, type = 0, whole = 0;
};

// What an edit of the kind does besides changing the named fields.
enum Edit { FIELDS, ADD_POINT, DELETE_POINT, ADD_OBJECT, DELETE_OBJECT, ADD_TEXT, DELETE_TEXT };

// Rows are initialised by position, so one that sets edit has to spell out empty keys as {}, and
// one that sets global has to give FIELDS as well. The runs of one row must not overlap, since a
// byte covered twice would be flipped back to its old value.
struct PartRow {
  int kind;
  Group group;
  char merge;  // 'P', 'O', 'X', 'K' or ' '
  char page;   // '-' the group's mode and target, '0'-'3' also the sub-page, 'n' no page change
  std::vector<Run> fields;
  KeyParts keys = {};
  Edit edit = FIELDS;
  int* global = nullptr;  // the fields lie in this global instead of a record
};

// Offsets of the stored layouts: a point, an object, a text, a font slot.
inline Run at(int offset, int width) { return {offset, width}; }
// Effect arrays hold two-byte values, so index 15 of OBJECT_EFFECTS is 872 + 30 = 902, the last
// two bytes of a 904-byte object record.
inline Run effect(int arrayOffset, int index) { return {arrayOffset + 2 * index, 2}; }
// The six arrays in a point lie back to back: the rotation arrays are 12 bytes apart (six values)
// and the motion arrays 20 bytes apart (ten values). An index too high therefore lands in the next
// array without any error; STOP_ROTATION_EFFECT with index 6 is 2210, the first rotation value of
// the stopover text.
constexpr int STOP_ROTATION_EFFECT = 2198, STOP_TEXT_ROTATION_EFFECT = 2210, HEAD_ROTATION_EFFECT = 2222,
              HEAD_MOTION_EFFECT = 2234, STOP_MOTION_EFFECT = 2254, STOP_TEXT_MOTION_EFFECT = 2274,
              OBJECT_EFFECTS = 872, TEXT_EFFECTS = 490;

// The table is built on the first call and lives until the program ends, so references and row
// pointers taken from it stay valid. Rows are grouped by subject and not sorted by kind, so a kind
// number can't serve as an index; partRow does the lookup.
inline const std::vector<PartRow>& partRows() {
  static const std::vector<PartRow> rows = {
      // route points
      {12, ROUTE_POINT, ' ', '-', {at(26, 2)}},
      {13, ROUTE_POINT, ' ', '-', {}, {}, ADD_POINT},
      {14, ROUTE_POINT, ' ', '-', {at(0, 2304)}, {0, 0, trackRange(0, 14)}, DELETE_POINT},
      {15, ROUTE_POINT, ' ', '-', {at(4, 2)}},
      {16, ROUTE_POINT, ' ', '-', {at(6, 2)}, {0, tracks({0, 1}), 0}},
      {17, ROUTE_POINT, 'P', '-', {at(8, 4)}},
      {18, ROUTE_POINT, ' ', '-', {at(14, 2)}},
      {19, ROUTE_POINT, ' ', '-', {at(16, 4)}},
      {20, ROUTE_POINT, ' ', '-', {at(2296, 4)}},
      {21, ROUTE_POINT, ' ', '-', {at(20, 2)}},
      {22, ROUTE_POINT, 'P', '-', {at(24, 2)}},
      {111, ROUTE_POINT, 'P', '-', {at(2176, 4)}},
      {112, ROUTE_POINT, 'P', '-', {at(2184, 4)}},
      // the stopover object
      {23, STOP_OBJECT, ' ', '-', {at(28, 2)}},
      {24, STOP_OBJECT, ' ', '-', {at(2, 2)}},
      {25, STOP_OBJECT, ' ', '-', {at(60, 240), at(48, 2), at(328, 8), at(336, 8), at(344, 8)}},
      {26, STOP_OBJECT, 'P', '-', {at(48, 2)}},
      {27, STOP_OBJECT, 'P', '0', {at(304, 8)}},
      {28, STOP_OBJECT, 'P', '0', {at(312, 8)}},
      {29, STOP_OBJECT, 'P', '0', {at(320, 8)}},
      {30, STOP_OBJECT, 'P', '1', {at(328, 8)}},
      {31, STOP_OBJECT, 'P', '1', {at(336, 8)}},
      {32, STOP_OBJECT, 'P', '1', {at(344, 8)}},
      {33, STOP_OBJECT, ' ', '-', {at(52, 2), at(328, 24)}},
      {34, STOP_OBJECT, ' ', '2', {at(360, 2), at(362, 2)}},
      {35, STOP_OBJECT, ' ', '2', {at(366, 2), at(368, 2)}},
      {36, STOP_OBJECT, 'P', '2', {at(360, 2)}},
      {37, STOP_OBJECT, 'P', '2', {at(366, 2)}},
      {38, STOP_OBJECT, 'P', '2', {at(364, 2)}},
      {39, STOP_OBJECT, 'P', '3', {effect(STOP_ROTATION_EFFECT, 1)}},
      {40, STOP_OBJECT, 'P', '3', {effect(STOP_ROTATION_EFFECT, 3)}},
      {41, STOP_OBJECT, 'P', '3', {effect(STOP_ROTATION_EFFECT, 5)}},
      {42, STOP_OBJECT, ' ', '3', {effect(STOP_ROTATION_EFFECT, 0)}},
      {43, STOP_OBJECT, ' ', '3', {effect(STOP_ROTATION_EFFECT, 2)}},
      {44, STOP_OBJECT, ' ', '3', {effect(STOP_ROTATION_EFFECT, 4)}},
      {45, STOP_OBJECT, ' ', '3', {effect(STOP_MOTION_EFFECT, 0)}},
      {46, STOP_OBJECT, 'P', '3', {effect(STOP_MOTION_EFFECT, 1)}},
      {47, STOP_OBJECT, 'P', '3', {effect(STOP_MOTION_EFFECT, 2)}},
      {48, STOP_OBJECT, 'P', '3', {effect(STOP_MOTION_EFFECT, 4)}},
      {49, STOP_OBJECT, 'P', '3', {effect(STOP_MOTION_EFFECT, 5)}},
      {50, STOP_OBJECT, ' ', '3', {effect(STOP_MOTION_EFFECT, 3)}},
      {51, STOP_OBJECT, ' ', '3', {effect(STOP_MOTION_EFFECT, 6)}},
      {52, STOP_OBJECT, ' ', '3', {effect(STOP_MOTION_EFFECT, 7)}},
      {53, STOP_OBJECT, 'P', '3', {effect(STOP_MOTION_EFFECT, 8)}},
      {54, STOP_OBJECT, 'P', '3', {effect(STOP_MOTION_EFFECT, 9)}},
      // the head object (tracks 8-14)
      {55, HEAD_OBJECT, 'P', '3', {effect(HEAD_ROTATION_EFFECT, 1)}},
      {56, HEAD_OBJECT, 'P', '3', {effect(HEAD_ROTATION_EFFECT, 3)}},
      {57, HEAD_OBJECT, 'P', '3', {effect(HEAD_ROTATION_EFFECT, 5)}},
      {58, HEAD_OBJECT, ' ', '3', {effect(HEAD_ROTATION_EFFECT, 0)}},
      {59, HEAD_OBJECT, ' ', '3', {effect(HEAD_ROTATION_EFFECT, 2)}},
      {60, HEAD_OBJECT, ' ', '3', {effect(HEAD_ROTATION_EFFECT, 4)}},
      {61, HEAD_OBJECT, ' ', '3', {effect(HEAD_MOTION_EFFECT, 0)}},
      {62, HEAD_OBJECT, 'P', '3', {effect(HEAD_MOTION_EFFECT, 1)}},
      {63, HEAD_OBJECT, 'P', '3', {effect(HEAD_MOTION_EFFECT, 2)}},
      {64, HEAD_OBJECT, 'P', '3', {effect(HEAD_MOTION_EFFECT, 4)}},
      {65, HEAD_OBJECT, 'P', '3', {effect(HEAD_MOTION_EFFECT, 5)}},
      {66, HEAD_OBJECT, ' ', '3', {effect(HEAD_MOTION_EFFECT, 3)}},
      {67, HEAD_OBJECT, ' ', '3', {effect(HEAD_MOTION_EFFECT, 6)}},
      {68, HEAD_OBJECT, ' ', '3', {effect(HEAD_MOTION_EFFECT, 7)}},
      {69, HEAD_OBJECT, 'P', '3', {effect(HEAD_MOTION_EFFECT, 8)}},
      {70, HEAD_OBJECT, 'P', '3', {effect(HEAD_MOTION_EFFECT, 9)}},
      {95, HEAD_OBJECT, ' ', '-', {at(890, 2)}},
      {96, HEAD_OBJECT, ' ', '-', {at(916, 240)}, {tracks({8, 12, 13, 14}), 0, 0}},
      {97, HEAD_OBJECT, ' ', '-', {at(912, 2)}},
      {98, HEAD_OBJECT, ' ', '-', {at(0, 2)}},
      {99, HEAD_OBJECT, 'P', '-', {}, {tracks({8}), 0, 0}},
      {100, HEAD_OBJECT, 'P', '0', {}, {tracks({9}), 0, 0}},
      {101, HEAD_OBJECT, 'P', '0', {}, {tracks({10}), 0, 0}},
      {102, HEAD_OBJECT, 'P', '0', {}, {tracks({11}), 0, 0}},
      {103, HEAD_OBJECT, 'P', '1', {}, {tracks({12}), 0, 0}},
      {104, HEAD_OBJECT, 'P', '1', {}, {tracks({13}), 0, 0}},
      {105, HEAD_OBJECT, 'P', '1', {}, {tracks({14}), 0, 0}},
      {106, HEAD_OBJECT, ' ', '-', {at(892, 2)}, {tracks({12, 13, 14}), 0, 0}},
      {107, HEAD_OBJECT, ' ', '2', {at(2160, 4), at(2168, 2)}},
      {108, HEAD_OBJECT, 'P', '2', {at(2160, 4)}},
      {109, HEAD_OBJECT, ' ', '2', {at(2164, 4), at(2170, 2)}},
      {110, HEAD_OBJECT, 'P', '2', {at(2164, 4)}},
      // the stopover text
      {71, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_ROTATION_EFFECT, 1)}},
      {72, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_ROTATION_EFFECT, 3)}},
      {73, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_ROTATION_EFFECT, 5)}},
      {74, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_ROTATION_EFFECT, 0)}},
      {75, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_ROTATION_EFFECT, 2)}},
      {76, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_ROTATION_EFFECT, 4)}},
      {77, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_MOTION_EFFECT, 0)}},
      {78, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_MOTION_EFFECT, 1)}},
      {79, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_MOTION_EFFECT, 2)}},
      {80, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_MOTION_EFFECT, 3)}},
      {81, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_MOTION_EFFECT, 6)}},
      {82, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_MOTION_EFFECT, 4)}},
      {83, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_MOTION_EFFECT, 5)}},
      {84, STOP_TEXT, ' ', '3', {effect(STOP_TEXT_MOTION_EFFECT, 7)}},
      {85, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_MOTION_EFFECT, 8)}},
      {86, STOP_TEXT, 'P', '3', {effect(STOP_TEXT_MOTION_EFFECT, 9)}},
      {87, STOP_TEXT, 'P', '0', {at(2096, 8)}},
      {88, STOP_TEXT, 'P', '0', {at(2104, 8)}},
      {89, STOP_TEXT, 'P', '0', {at(2112, 8)}},
      {90, STOP_TEXT, 'P', '1', {at(2120, 8)}},
      {91, STOP_TEXT, 'P', '1', {at(2128, 8)}},
      {92, STOP_TEXT, 'P', '1', {at(2136, 8)}},
      {93, STOP_TEXT, ' ', '-', {at(2148, 2), at(2120, 24)}},
      {94, STOP_TEXT, ' ', '-', {at(1684, 410)}},
      {113, STOP_TEXT, ' ', '-',
       {at(1676, 2), at(1684, 410), at(2096, 8), at(2104, 8), at(2112, 8), at(2120, 8), at(2128, 8), at(2136, 8),
        at(2144, 2), at(2146, 2), at(2148, 2), at(2150, 2), at(2152, 2), at(2154, 2), at(2156, 2), at(2158, 2)}},
      {114, STOP_TEXT, ' ', '-', {at(2144, 2)}},
      {122, STOP_TEXT, 'P', '-', {at(2154, 2)}},
      {123, STOP_TEXT, ' ', '-', {at(2150, 2), at(2154, 2)}},
      {124, STOP_TEXT, 'P', '-', {at(2156, 2)}},
      {125, STOP_TEXT, 'P', '-', {at(2158, 2)}},
      {126, STOP_TEXT, ' ', '-', {at(2152, 2), at(2158, 2)}},
      {264, STOP_TEXT, ' ', '-', {at(2146, 2)}},
      // free objects; a deleted object keeps its whole record
      {127, FREE_OBJECT, ' ', '-', {}, {}, ADD_OBJECT},
      {128, FREE_OBJECT, ' ', '-', {at(24, 520), at(556, 240)}},
      {129, FREE_OBJECT, ' ', '-', {at(0, 904)}, {}, DELETE_OBJECT},
      {130, FREE_OBJECT, ' ', '-', {at(552, 4)}},
      {131, FREE_OBJECT, 'O', '-', {at(544, 2)}},
      {132, FREE_OBJECT, 'O', '0', {at(800, 8)}},
      {133, FREE_OBJECT, 'O', '0', {at(808, 8)}},
      {134, FREE_OBJECT, 'O', '0', {at(816, 8)}},
      {135, FREE_OBJECT, ' ', 'n', {at(800, 8), at(808, 8), at(816, 8)}},
      {136, FREE_OBJECT, 'O', '1', {at(824, 8)}},
      {137, FREE_OBJECT, 'O', '1', {at(832, 8)}},
      {138, FREE_OBJECT, 'O', '1', {at(840, 8)}},
      {139, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 1)}},
      {140, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 3)}},
      {141, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 5)}},
      {142, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 0)}},
      {143, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 2)}},
      {144, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 4)}},
      {145, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 6)}},
      {148, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 9)}},
      {149, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 12)}},
      {152, FREE_OBJECT, ' ', '-', {effect(OBJECT_EFFECTS, 13)}},
      {146, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 7)}},
      {147, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 8)}},
      {150, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 10)}},
      {151, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 11)}},
      {153, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 14)}},
      {154, FREE_OBJECT, 'O', '3', {effect(OBJECT_EFFECTS, 15)}},
      {155, FREE_OBJECT, ' ', '-', {at(548, 2), at(824, 24)}},
      {156, FREE_OBJECT, ' ', '-', {at(850, 2)}},
      {159, FREE_OBJECT, 'O', '2', {at(852, 2)}},
      {160, FREE_OBJECT, 'O', '2', {at(858, 2)}},
      {161, FREE_OBJECT, 'O', '2', {at(856, 2)}},
      {162, FREE_OBJECT, ' ', '2', {at(852, 2), at(854, 2)}},
      {163, FREE_OBJECT, ' ', '2', {at(858, 2), at(860, 2)}},
      // free texts; a deleted text keeps its whole record
      {165, FREE_TEXT, ' ', '-', {}, {}, ADD_TEXT},
      {166, FREE_TEXT, ' ', '-', {at(0, 528)}, {}, DELETE_TEXT},
      {167, FREE_TEXT, ' ', '-', {at(4, 4)}},
      {168, FREE_TEXT, ' ', '-', {at(8, 2)}},
      {174, FREE_TEXT, 'X', '0', {at(16, 8)}},
      {175, FREE_TEXT, 'X', '0', {at(24, 8)}},
      {176, FREE_TEXT, 'X', '0', {at(32, 8)}},
      {177, FREE_TEXT, ' ', 'n', {at(16, 8), at(24, 8), at(32, 8)}},
      {178, FREE_TEXT, 'X', '1', {at(40, 8)}},
      {179, FREE_TEXT, 'X', '1', {at(48, 8)}},
      {180, FREE_TEXT, 'X', '1', {at(56, 8)}},
      {181, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 1)}},
      {182, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 3)}},
      {183, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 5)}},
      {184, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 0)}},
      {185, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 2)}},
      {186, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 4)}},
      {187, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 6)}},
      {190, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 9)}},
      {191, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 12)}},
      {194, FREE_TEXT, ' ', '-', {effect(TEXT_EFFECTS, 13)}},
      {188, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 7)}},
      {189, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 8)}},
      {192, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 10)}},
      {193, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 11)}},
      {195, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 14)}},
      {196, FREE_TEXT, 'X', '3', {effect(TEXT_EFFECTS, 15)}},
      {197, FREE_TEXT, ' ', '-', {at(14, 2), at(40, 24)}},
      {265, FREE_TEXT, ' ', '-', {at(10, 2)}},
      {267, FREE_TEXT, ' ', '2', {at(480, 2), at(482, 2), at(486, 2), at(488, 2)}},
      {268, FREE_TEXT, 'X', '2', {at(480, 2)}},
      {269, FREE_TEXT, 'X', '2', {at(486, 2)}},
      {270, FREE_TEXT, 'X', '2', {at(484, 2)}},
      // camera values: at the point of the current route, the pasted ones at
      // the camera point they were pasted on; a paste of point settings
      // keeps the whole record, the key types of the place and keys 2-14
      {3, POINT_CAMERA, 'P', 'n', {}, {tracks({2, 3}), 0, 0}},
      {4, POINT_CAMERA, 'P', 'n', {}, {tracks({5, 6, 7}), 0, 0}},
      {6, CAMERA_POINT, ' ', 'n', {}, {0, 0, trackRange(2, 7)}},
      {242, POINT_CAMERA, ' ', 'n', {}, {tracks({0, 1}), 0, 0}},
      {243, POINT_CAMERA, ' ', 'n', {at(0, 2304)}, {0, tracks({0, 1}), trackRange(2, 14)}},
      // the sun knobs: the scene's date they turn, not the camera point's
      // (which takes it only when the camera is stored)
      {7, CAMERA_DATE, 'K', '-', {at(0, 4)}, {}, FIELDS, &sunTimeOfDay},
      {8, CAMERA_DATE, 'K', '-', {at(0, 4)}, {}, FIELDS, &sunDayOfYear},
      {9, CAMERA_DATE, 'K', '-', {at(0, 4)}, {}, FIELDS, &sunYear},
      {11, SUN, ' ', '-', {at(3370, 2)}},
      // project settings (header offsets; font slots by their own offsets)
      {199, ROUTE_LINE, ' ', '-', {at(3440, 4)}},
      {200, ROUTE_LINE, ' ', '-', {at(108, 1)}},
      {201, ROUTE_LINE, ' ', '-', {at(108, 1)}},
      {206, ROUTE_LINE, ' ', '-', {at(136, 4)}},
      {207, ROUTE_LINE, ' ', '-', {at(109, 1)}},
      {208, ROUTE_LINE, 'K', '-', {at(120, 4)}},
      {277, ROUTE_LINE, ' ', '-', {at(140, 4)}},
      {210, OPTICAL, ' ', '-', {at(2404, 1)}},
      {211, OPTICAL, ' ', '-', {at(124, 4)}},
      {212, OPTICAL, ' ', '-', {at(128, 4)}},
      {213, OPTICAL, ' ', '-', {at(2400, 4)}},
      {214, OPTICAL, ' ', '-', {at(2432, 2)}},
      {275, OPTICAL, 'K', '-', {at(184, 2)}},
      {276, OPTICAL, 'K', '-', {at(188, 2)}},
      {278, OPTICAL, 'K', '-', {at(2436, 4)}},
      {279, OPTICAL, 'K', '-', {at(2434, 2)}},
      {234, SIZES, 'K', '-', {at(3460, 4)}},
      {235, SIZES, 'K', '-', {at(3464, 4)}},
      {236, SIZES, 'K', '-', {at(3468, 4)}},
      {215, FONT, ' ', '-', {at(0, 188)}},
      {216, FONT, 'K', '-', {at(184, 2)}},
      {217, FONT, ' ', '-', {at(160, 4)}},
      {218, FONT, ' ', '-', {at(180, 1)}},
      {219, FONT, ' ', '-', {at(164, 4)}},
      {244, TOOLS, ' ', 'n', {at(2408, 2)}},
      {245, TOOLS, ' ', 'n', {at(2410, 2)}},
      {246, TOOLS, ' ', 'n', {at(3350, 2)}},
      {247, TOOLS, ' ', 'n', {at(3348, 2)}},
      {248, TOOLS, ' ', 'n', {at(3346, 2)}},
      {249, TOOLS, ' ', 'n', {at(3384, 2)}},
      {250, TOOLS, 'K', 'n', {at(3386, 2)}},
      {251, TOOLS, 'K', 'n', {at(3388, 2)}},
      {252, TOOLS, 'K', 'n', {at(3390, 2)}},
      {253, TOOLS, 'K', 'n', {at(3392, 2)}},
      {254, TOOLS, ' ', 'n', {at(3396, 2)}},
      {255, TOOLS, ' ', 'n', {at(3398, 2)}},
      {256, TOOLS, 'K', 'n', {at(3400, 2)}},
      {257, TOOLS, 'K', 'n', {at(3402, 2)}},
      {258, TOOLS, 'K', 'n', {at(3404, 2)}},
      {263, NOTHING, ' ', 'n', {}},
  };
  return rows;
}

// Searches the table from the front. Kind numbers have gaps, for example 5 and 10, and those give
// null, so a caller looping over numbers has to test the result before using it.
inline const PartRow* partRow(int kind) {
  for (const PartRow& row : partRows())
    if (row.kind == kind) return &row;
  return nullptr;
}

// ---------------------------------------------------------------- the document

// Slots with points, and their point count; the current items.
constexpr int USED_SLOTS[] = {0, 1, 2, CAMERA_SLOT};
// Points 0 to 3, with the current one at 2, leave neighbours on both sides, so an insertion or
// deletion there has something to shift. The point seeds in fillDocument step by 7 a slot, so more
// than seven points would give the first points of one slot the same pattern as the last ones of
// the slot before.
constexpr int POINTS_PER_SLOT = 4;
// In-use counts. fillDocument also writes one record past each of them, so the engine's arrays
// need room for at least 7 objects and 6 texts.
constexpr int OBJECTS = 6, TEXTS = 5;
// The current route has to be one of USED_SLOTS and the current points have to lie below
// POINTS_PER_SLOT, because recordOfGroup and pointOfGroup use them as indices without checking.
constexpr int CURRENT_ROUTE = 1, CURRENT_POINT = 2, CURRENT_CAMERA_POINT = 2;
constexpr int CURRENT_OBJECT = 3, CURRENT_TEXT = 2, CURRENT_FONT_SLOT = 4;

// Handle fields of the records (the scene objects they name, not data).
constexpr int POINT_HANDLES[] = {32, 896, 1680};
// Each handle takes four bytes from its offset, so an object's lies in bytes 4 to 7. Rows that
// cover a whole record, such as kind 129 with 0 to 903, run across it, and isHandleOf is what
// keeps it out of the edit.
constexpr int OBJECT_HANDLE = 4, TEXT_HANDLE = 0, HEADER_HANDLE = 196;

inline void fillPattern(void* record, std::size_t size, unsigned seed) {
  auto* bytes = static_cast<std::uint8_t*>(record);
  // The factor 37 makes neighbouring bytes differ, and the term with i >> 8 keeps the pattern from
  // repeating every 256 bytes. With seed 1, byte 0 is 101 + 11 = 112 and byte 256 would be 112
  // again, but 112 ^ 13 makes it 125. Seeds that are equal modulo 256 give the same pattern.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t((i * 37 + seed * 101 + 11) ^ (i >> 8) * 13);
}

// Used on live records, where pattern bytes would otherwise pass for the number of a scene object,
// and on copies, where a differing handle would otherwise count as a changed document.
inline void clearHandle(void* record, int offset) { std::memset(static_cast<std::uint8_t*>(record) + offset, 0, 4); }

// Every used record filled with its own pattern, handles 0, texts switched
// off (the plain tests make no scene objects), timing fields sane, and the
// key times as the re-timing gives them.
inline void fillDocument(unsigned seed) {
  // The pattern covers the whole header, so it has to come before all the named fields below;
  // anything set earlier would be overwritten.
  fillPattern(&projectHeader, sizeof projectHeader, seed);
  clearHandle(&projectHeader, HEADER_HANDLE);
  ProjectHeader& h = projectHeader;
  std::fill(std::begin(h.routeEnabled), std::end(h.routeEnabled), std::int16_t(0));
  // The camera slot has points too, and the test against ROUTE_COUNT keeps a slot number that is
  // not a route from being used as an index into routeEnabled.
  for (int slot : USED_SLOTS)
    if (slot < ROUTE_COUNT) h.routeEnabled[slot] = 1;
  h.objectCount = OBJECTS;
  h.textCount = TEXTS;
  h.currentRoute = CURRENT_ROUTE;
  // Every slot gets a current point, also those without points, so no pattern value is left behind
  // as an index. The camera slot is then set from its own constant, which may change
  // independently.
  std::fill(std::begin(h.currentPoint), std::end(h.currentPoint), CURRENT_POINT);
  h.currentPoint[CAMERA_SLOT] = CURRENT_CAMERA_POINT;
  h.currentObject = CURRENT_OBJECT;
  h.currentText = CURRENT_TEXT;
  h.currentFontSlot = CURRENT_FONT_SLOT;
  h.cameraMode = 1;
  h.timeMode = 0;
  h.thumbnailsStale = 0;
  h.nextPointId = 1000;
  // The date globals lie outside the header and need their own values, kept in range by the
  // remainders: time 600 to 1399, day 0 to 364, year 1950 to 2049. Seed 1 gives 601, 1 and 1951.
  sunTimeOfDay = int(600 + seed % 800);
  sunDayOfYear = int(seed % 365);
  sunYear = int(1950 + seed % 100);
  for (int slot : USED_SLOTS) {
    for (int i = 0; i < POINTS_PER_SLOT; ++i) {
      // A record already in this place is reused, so a test can fill the document again with
      // another seed without allocating more points.
      RoutePoint* p = routePoints[slot][i] ? routePoints[slot][i] : allocRoutePoint();
      fillPattern(p, sizeof *p, seed + 7 * unsigned(slot) + unsigned(i) + 1);
      // Has to follow fillPattern, which has just written pattern bytes over the three handles as
      // well.
      for (int offset : POINT_HANDLES) clearHandle(p, offset);
      p->stopTextOn = 0;
      routePoints[slot][i] = p;
      for (int t = 0; t < TRACK_COUNT; ++t) {
        TrackKey& key = routeSlots[slot].tracks[t].keys[i];
        fillPattern(&key, sizeof key, seed + 31 * unsigned(slot) + 3 * unsigned(t) + unsigned(i));
      }
      // Tracks 0 and 1 get plain numbers in place of the pattern, whose bytes could stand for any
      // value at all, before the re-timing below runs. Point 2 of slot 1 gets 10 + 6 = 16 and 40 +
      // 4 = 44.
      routeSlots[slot].tracks[0].keys[i].value = 10.0 * slot + 3.0 * i;
      routeSlots[slot].tracks[1].keys[i].value = 40.0 + 2.0 * i;
    }
    // Each track holds one key a point, at the same index as the point. changeNamedFields relies
    // on this when it uses the point's index to find the key.
    for (Track& track : routeSlots[slot].tracks) track.keyCount = POINTS_PER_SLOT;
  }
  // One record beyond the count is filled too. It is not part of the document and copyDocument
  // leaves it out, but an insertion moves the last object into that place, so it starts from known
  // bytes.
  for (int i = 0; i < OBJECTS + 1; ++i) {
    fillPattern(&objectRecords[i], sizeof objectRecords[i], seed + 500 + unsigned(i));
    clearHandle(&objectRecords[i], OBJECT_HANDLE);
  }
  for (int i = 0; i < TEXTS + 1; ++i) {
    fillPattern(&textRecords[i], sizeof textRecords[i], seed + 700 + unsigned(i));
    clearHandle(&textRecords[i], TEXT_HANDLE);
  }
  // Comes last because the pattern written to the keys above covers their times as well, and the
  // points, values and key counts have to be final before times are worked out from them.
  recomputeAllTracks();
}

// A copy of everything an edit may change: the header, the points and their
// keys, the objects and texts in use.
struct DocumentCopy {
  ProjectHeader header;
  // One byte string a point. An empty string stands for a null pointer in routePoints, so a
  // missing record shows up as a size difference and not as a crash.
  std::vector<std::vector<std::uint8_t>> points[SLOT_COUNT];
  std::vector<TrackKey> keys[SLOT_COUNT][TRACK_COUNT];
  std::vector<ObjectRecord> objects;
  std::vector<TextRecord> texts;
  int sunDate[3];  // time of day, day of year, year
};

// The result owns all its data and holds no pointer into the engine, so it stays unchanged while
// the document is edited. Handles are zeroed in the copy, not in the document, which lets two
// copies match although their scene objects differ.
inline DocumentCopy copyDocument() {
  DocumentCopy copy;
  copy.header = projectHeader;
  clearHandle(&copy.header, HEADER_HANDLE);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    const int count = slotPointCount(slot);
    for (int i = 0; i < count; ++i) {
      std::vector<std::uint8_t> bytes;
      if (const RoutePoint* p = routePoints[slot][i]) {
        bytes.assign(reinterpret_cast<const std::uint8_t*>(p), reinterpret_cast<const std::uint8_t*>(p + 1));
        for (int offset : POINT_HANDLES) clearHandle(bytes.data(), offset);
      }
      // Pushed even when empty, so that position i in the copy remains point i of the slot.
      copy.points[slot].push_back(bytes);
    }
    for (int t = 0; t < TRACK_COUNT; ++t) {
      const Track& track = routeSlots[slot].tracks[t];
      // The count is forced into 0 to MAX_POINTS, so a damaged one cannot make the copy read
      // outside the key array: -1 copies no keys and 4 copies four.
      copy.keys[slot][t].assign(track.keys, track.keys + std::max(0, std::min<int>(track.keyCount, MAX_POINTS)));
    }
  }
  // The limited count is used for reading only; the copied header keeps the count as it was, so a
  // wrong one still shows in the header comparison. Texts are treated the same way below.
  const int objects = std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS);
  copy.objects.assign(objectRecords, objectRecords + objects);
  for (ObjectRecord& record : copy.objects) record.sceneObject = 0;
  const int texts = std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS);
  copy.texts.assign(textRecords, textRecords + texts);
  for (TextRecord& record : copy.texts) record.sceneText = 0;
  copy.sunDate[0] = sunTimeOfDay;
  copy.sunDate[1] = sunDayOfYear;
  copy.sunDate[2] = sunYear;
  return copy;
}

// The first byte where two records differ, -1 when none.
inline int firstDifference(const void* a, const void* b, std::size_t size) {
  const auto* x = static_cast<const std::uint8_t*>(a);
  const auto* y = static_cast<const std::uint8_t*>(b);
  // Compares bytes and not values, because pattern bytes may form a floating-point NaN, which is
  // unequal even to itself. The result is an offset that can be looked up among the runs in
  // partRows. A size of 0 gives -1 without touching either pointer.
  for (std::size_t i = 0; i < size; ++i)
    if (x[i] != y[i]) return int(i);
  return -1;
}

// Differing contents are reported and the comparison goes on, while differing sizes end it, since
// the loops index both copies by the expected size. Such an early end leaves this function only; a
// caller that must stop as well has to check for a fatal failure itself.
inline void expectSameDocument(const DocumentCopy& expected, const DocumentCopy& actual, const std::string& context) {
  EXPECT_EQ(firstDifference(&expected.header, &actual.header, sizeof(ProjectHeader)), -1) << context << ": header";
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    ASSERT_EQ(expected.points[slot].size(), actual.points[slot].size()) << context << ": points of slot " << slot;
    for (std::size_t i = 0; i < expected.points[slot].size(); ++i) {
      ASSERT_EQ(expected.points[slot][i].size(), actual.points[slot][i].size()) << context;
      EXPECT_EQ(firstDifference(expected.points[slot][i].data(), actual.points[slot][i].data(),
                                expected.points[slot][i].size()),
                -1)
          << context << ": point " << i << " of slot " << slot;
    }
    for (int t = 0; t < TRACK_COUNT; ++t) {
      ASSERT_EQ(expected.keys[slot][t].size(), actual.keys[slot][t].size()) << context << ": keys of slot " << slot;
      // The offset runs over all keys of the track, so dividing it by sizeof(TrackKey) gives the
      // point and the remainder gives the byte within that key.
      EXPECT_EQ(firstDifference(expected.keys[slot][t].data(), actual.keys[slot][t].data(),
                                expected.keys[slot][t].size() * sizeof(TrackKey)),
                -1)
          << context << ": keys of track " << t << " in slot " << slot;
    }
  }
  ASSERT_EQ(expected.objects.size(), actual.objects.size()) << context << ": objects";
  for (std::size_t i = 0; i < expected.objects.size(); ++i)
    EXPECT_EQ(firstDifference(&expected.objects[i], &actual.objects[i], sizeof(ObjectRecord)), -1)
        << context << ": object " << i;
  ASSERT_EQ(expected.texts.size(), actual.texts.size()) << context << ": texts";
  for (std::size_t i = 0; i < expected.texts.size(); ++i)
    EXPECT_EQ(firstDifference(&expected.texts[i], &actual.texts[i], sizeof(TextRecord)), -1)
        << context << ": text " << i;
  // With four-byte ints, a reported offset of 0 to 3 means the time of day, 4 to 7 the day of the
  // year and 8 to 11 the year.
  EXPECT_EQ(firstDifference(expected.sunDate, actual.sunDate, sizeof expected.sunDate), -1) << context << ": sun date";
}

// Writes through the byte offset from the table, not through a header member, so the expected page
// doesn't depend on how the engine names its fields. The value is cut to 16 bits.
inline void writeShort(ProjectHeader& h, int offset, int value) {
  const std::int16_t v = std::int16_t(value);
  std::memcpy(reinterpret_cast<std::uint8_t*>(&h) + offset, &v, sizeof v);
}

// The page the history's table gives for a row, applied to a header copy.
inline void applyExpectedPage(ProjectHeader& h, const PartRow& row) {
  const GroupPage& page = GROUP_PAGES[row.group];
  // Either condition is enough to leave the header as it is: kind 135 has page 'n' although its
  // group has a page, and the camera groups with mode -1 have none to show.
  if (row.page == 'n' || page.mode < 0) return;
  h.editorMode = std::int16_t(page.mode);
  writeShort(h, page.target, page.targetValue);
  // With '-' the sub-page keeps its old value. A digit is allowed only for groups that have a
  // sub-page offset; with -1 the write would start one byte before the header.
  if (row.page >= '0' && row.page <= '3') writeShort(h, page.subPage, row.page - '0');
}

// ---------------------------------------------------------------- edits

inline std::uint8_t* recordOfGroup(Group group) {
  // The address is worked out from the header's current indices at the time of the call. After an
  // undo, insertion or deletion, which may change them, it has to be asked for again.
  switch (group) {
    case ROUTE_POINT: case STOP_OBJECT: case HEAD_OBJECT: case STOP_TEXT: case POINT_CAMERA:
      return reinterpret_cast<std::uint8_t*>(
          routePoints[projectHeader.currentRoute][projectHeader.currentPoint[projectHeader.currentRoute]]);
    case CAMERA_POINT: case CAMERA_DATE:
      // Rows of CAMERA_DATE carry a global, so changeNamedFields changes that and doesn't use this
      // record; the group shares the camera point for its slot and index.
      return reinterpret_cast<std::uint8_t*>(routePoints[CAMERA_SLOT][projectHeader.currentPoint[CAMERA_SLOT]]);
    case FREE_OBJECT: return reinterpret_cast<std::uint8_t*>(&objectRecords[projectHeader.currentObject]);
    case FREE_TEXT: return reinterpret_cast<std::uint8_t*>(&textRecords[projectHeader.currentText]);
    case FONT: return reinterpret_cast<std::uint8_t*>(&projectHeader.fontSlots[projectHeader.currentFontSlot]);
    case SUN: case ROUTE_LINE: case OPTICAL: case SIZES: case TOOLS:
      return reinterpret_cast<std::uint8_t*>(&projectHeader);
    case NOTHING: break;
  }
  // Null means there is no record to change, and changeNamedFields then skips the fields.
  return nullptr;
}

// Groups without keys, such as free objects or fonts, also get the current route here. That does
// no harm because changeNamedFields asks for the slot only when a row names keys.
inline int slotOfGroup(Group group) {
  return group == CAMERA_POINT || group == CAMERA_DATE ? CAMERA_SLOT : projectHeader.currentRoute;
}
inline int pointOfGroup(Group group) { return projectHeader.currentPoint[slotOfGroup(group)]; }

// The offset counts from the start of the group's record. For a point, 32 to 35 belong to the
// first handle and 36 is data again.
inline bool isHandleOf(Group group, int offset) {
  switch (group) {
    case FREE_OBJECT: return offset >= OBJECT_HANDLE && offset < OBJECT_HANDLE + 4;
    case FREE_TEXT: return offset >= TEXT_HANDLE && offset < TEXT_HANDLE + 4;
    // The runs counted from the start of the header stay clear of its handle at 196 to 199, so no
    // test is needed. A new row that covers those bytes would need one.
    case FONT: case SUN: case ROUTE_LINE: case OPTICAL: case SIZES: case TOOLS: case NOTHING: return false;
    // All groups left over here are kept in route point records, the camera's included.
    default:
      for (int handle : POINT_HANDLES)
        if (offset >= handle && offset < handle + 4) return true;
      return false;
  }
}

// Changes exactly the fields and keys a row names (never a handle); mask
// varies what is written.
inline void changeNamedFields(const PartRow& row, std::uint8_t mask) {
  // XOR with the mask changes every named byte as long as the mask isn't 0, and the same mask
  // applied again restores it: 0x5A with 0x0F becomes 0x55, then 0x5A. Two edits in a row
  // therefore need different masks if the second is not to cancel the first.
  if (row.global) {
    for (const Run& run : row.fields)
      for (int i = run.offset; i < run.offset + run.width; ++i) reinterpret_cast<std::uint8_t*>(row.global)[i] ^= mask;
  } else if (std::uint8_t* record = recordOfGroup(row.group)) {
    for (const Run& run : row.fields)
      for (int i = run.offset; i < run.offset + run.width; ++i)
        if (!isHandleOf(row.group, i)) record[i] ^= mask;
  }
  // Rows without keys stop here, so their group needs no meaningful slot or point.
  if (!row.keys.value && !row.keys.type && !row.keys.whole) return;
  const int slot = slotOfGroup(row.group), index = pointOfGroup(row.group);
  for (int t = 0; t < TRACK_COUNT; ++t) {
    TrackKey& key = routeSlots[slot].tracks[t].keys[index];
    auto flip = [mask](void* field, std::size_t size) {
      auto* bytes = static_cast<std::uint8_t*>(field);
      for (std::size_t i = 0; i < size; ++i) bytes[i] ^= mask;
    };
    // The whole key includes its time, so after such an edit the times no longer match what the
    // re-timing gave.
    if (row.keys.whole & (1u << t)) flip(&key, sizeof key);
    if (row.keys.value & (1u << t)) flip(&key.value, sizeof key.value);
    if (row.keys.type & (1u << t)) flip(&key.type, sizeof key.type);
  }
}

// ---------------------------------------------------------------- structure

inline int handleOffsetOf(const ObjectRecord*) { return OBJECT_HANDLE; }
// The pointer serves only to choose the overload and is not read. Another record type passed to
// addFreeRecord would need its own overload with its handle offset.
inline int handleOffsetOf(const TextRecord*) { return TEXT_HANDLE; }

// The editor's addition of a patterned free object or text at index, and its
// deletion of the current one.
template <typename Record>
void addFreeRecord(Record* records, std::int16_t& count, std::int16_t& current, int at, unsigned seed) {
  // Source and target overlap, hence memmove. With 6 records and at 3, records 3 to 5 move to 4 to
  // 6; with at equal to the count nothing moves and the record is appended. The index must lie
  // between 0 and the count, and the array needs one free place. The count is raised only
  // afterwards because the size is worked out from the old one.
  std::memmove(&records[at + 1], &records[at], sizeof(Record) * std::size_t(count - at));
  fillPattern(&records[at], sizeof(Record), seed);
  clearHandle(&records[at], handleOffsetOf(records));
  ++count;
  current = std::int16_t(at);
}

template <typename Record>
void deleteFreeRecord(Record* records, std::int16_t& count, int current) {
  // With 6 records and the current one at 3, the two records 4 and 5 move down to 3 and 4. The old
  // bytes at 5 remain but fall outside the lowered count. The current index is left alone and must
  // name an existing record on entry.
  std::memmove(&records[current], &records[current + 1], sizeof(Record) * std::size_t(count - current - 1));
  --count;
}

// A structural edit with its undo step, recorded before the change (a
// deletion) or after it (an addition, at index at).
inline void editStructure(const PartRow& row, int at, unsigned seed) {
  // The index and seed matter to additions alone; deletions take the current item from the header.
  ProjectHeader& h = projectHeader;
  switch (row.edit) {
    case ADD_POINT:
      // When the insertion fails, the assertion returns from here before a step is recorded, so
      // the history holds no step for a point that was never added.
      ASSERT_EQ(insertRouteWaypoint(at, 3.0 * at, 42.0, int(seed % 2)), 1);
      recordUndoStep(row.kind);
      break;
    case DELETE_POINT:
      // Recorded first because the step has to keep the record and its keys, which are gone once
      // the point is deleted.
      recordUndoStep(row.kind);
      deleteRouteWaypoint(h.currentPoint[h.currentRoute]);
      break;
    case ADD_OBJECT:
      // addFreeRecord makes the new object the current one, so the step recorded after it finds
      // the header already naming the added record.
      addFreeRecord(objectRecords, h.objectCount, h.currentObject, at, seed);
      recordUndoStep(row.kind);
      break;
    case ADD_TEXT:
      addFreeRecord(textRecords, h.textCount, h.currentText, at, seed);
      recordUndoStep(row.kind);
      break;
    case DELETE_OBJECT:
      recordUndoStep(row.kind);
      deleteFreeRecord(objectRecords, h.objectCount, h.currentObject);
      break;
    case DELETE_TEXT:
      recordUndoStep(row.kind);
      deleteFreeRecord(textRecords, h.textCount, h.currentText);
      break;
    // Plain field edits change nothing here and record no step; they go through changeNamedFields.
    case FIELDS: break;
  }
}

// The engine's tests of undo: records hold no scene objects, so nothing is
// built or deleted.
class UndoTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so whatever it may put into these hooks is replaced by null
    // below. The document is not filled here; each test calls fillDocument with a seed of its own
    // choice.
    EngineTest::SetUp();
    engineHooks.loadPoolObject = nullptr;
    engineHooks.createImage = nullptr;
    engineHooks.createText = nullptr;
  }
};

}  // namespace undotest
