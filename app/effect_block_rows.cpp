/*
 * Holds the two constant tables behind the effect blocks: one row for a block's owner, one row for
 * a control inside a block. A control id is resolved by joining a row of each: 3207 is base 3200
 * plus offset 7, the up arrow of the rotate y speed, whose knob is 3208. The owner's functions
 * look the record up on each call, so the field pointers follow the current item and should not be
 * kept after it changes.
 */
#include <iterator>

#include "app/current_items.h"
#include "app/effect_blocks.h"
#include "app/page_state.h"
#include "engine/undo_kinds.h"

namespace {

// The effects lie in one run of sixteen values, the rotations in 0 to 5 and the rest in 6 to 15,
// so EFFECT_BOUNCE_ON (6) is motion[0]. Without a current object both pointers stay null.
EffectFields freeObjectFields() {
  ObjectRecord* object = currentObjectRecord();
  if (!object) return {};
  return {object->effects, object->effects + 6};
}
// Split at 6 like the free object's run, since a text record keeps its effects in the same order.
EffectFields freeTextFields() {
  TextRecord* text = currentTextRecord();
  if (!text) return {};
  return {text->effects, text->effects + 6};
}
// A route point keeps rotation and motion in two separate arrays, which is why EffectFields
// carries two pointers instead of one.
EffectFields stopObjectFields() {
  RoutePoint* point = currentPointRecord();
  if (!point) return {};
  return {point->stopObjectRotationEffect, point->stopObjectMotionEffect};
}
// Uses the same point record as the stopover object but its own pair of arrays, so the blocks of
// one point change independently.
EffectFields stopTextFields() {
  RoutePoint* point = currentPointRecord();
  if (!point) return {};
  return {point->stopTextRotationEffect, point->stopTextMotionEffect};
}
EffectFields headObjectFields() {
  RoutePoint* point = currentPointRecord();
  if (!point) return {};
  return {point->headRotationEffect, point->headMotionEffect};
}

}  // namespace

// base, the fields, the effect shown, undo kinds of rotate x, y, z, bounce, scale, scale mode, move around
const EffectOwnerRow effectOwners[] = {
    /* 3000 */ {3000, freeObjectFields, freeObjectEffectPage,
                {UNDO_OBJECT_SPIN_X, UNDO_OBJECT_SPIN_Y, UNDO_OBJECT_SPIN_Z, UNDO_OBJECT_BOUNCE, UNDO_OBJECT_SCALE, UNDO_OBJECT_SCALE_MODE, UNDO_OBJECT_MOVE}},
    /* 3100 */ {3100, freeTextFields, freeTextEffectPage,
                {UNDO_TEXT_SPIN_X, UNDO_TEXT_SPIN_Y, UNDO_TEXT_SPIN_Z, UNDO_TEXT_BOUNCE, UNDO_TEXT_SCALE, UNDO_TEXT_SCALE_MODE, UNDO_TEXT_MOVE}},
    /* 3200 */ {3200, stopObjectFields, stopoverObjectEffectPage,
                {UNDO_STOP_OBJECT_SPIN_X, UNDO_STOP_OBJECT_SPIN_Y, UNDO_STOP_OBJECT_SPIN_Z, UNDO_STOP_OBJECT_BOUNCE, UNDO_STOP_OBJECT_SCALE, UNDO_STOP_OBJECT_SCALE_MODE, UNDO_STOP_OBJECT_MOVE}},
    /* 3300 */ {3300, stopTextFields, stopoverTextEffectPage,
                {UNDO_STOP_TEXT_SPIN_X, UNDO_STOP_TEXT_SPIN_Y, UNDO_STOP_TEXT_SPIN_Z, UNDO_STOP_TEXT_BOUNCE, UNDO_STOP_TEXT_SCALE, UNDO_STOP_TEXT_SCALE_MODE, UNDO_STOP_TEXT_MOVE}},
    /* 3400 */ {3400, headObjectFields, headObjectEffectPage,
                {UNDO_HEAD_SPIN_X, UNDO_HEAD_SPIN_Y, UNDO_HEAD_SPIN_Z, UNDO_HEAD_BOUNCE, UNDO_HEAD_SCALE, UNDO_HEAD_SCALE_MODE, UNDO_HEAD_MOVE}},
};
// The bases run from 3000 to 3400 in steps of 100, which keeps the offsets 0 to 46 of one block
// clear of the next one.
static_assert(std::size(effectOwners) == EFFECT_OWNER_COUNT, "a row a block");

namespace {
// Short names for the table below; the unnamed namespace keeps names as general as UP and DOWN
// inside this source file.
constexpr EffectControlKind GROUP = EFFECT_GROUP_SELECTOR, SWITCH = EFFECT_SWITCH, KNOB = EFFECT_KNOB,
                            DOWN = EFFECT_DOWN_ARROW, UP = EFFECT_UP_ARROW;
}  // namespace

// offset, control, field, the arrow's knob, the switch's undo column
const EffectControlRow effectBlockLayout[] = {
    /* +0 */ {0, GROUP, EFFECT_ROTATE_X_ON, 0, SWITCH_ROTATE_X},
    /* +1 */ {1, SWITCH, EFFECT_ROTATE_X_ON, 0, SWITCH_ROTATE_X},
    /* +2 */ {2, KNOB, EFFECT_ROTATE_X_SPEED, 2, SWITCH_ROTATE_X},
    /* +3 */ {3, DOWN, EFFECT_ROTATE_X_SPEED, 2, SWITCH_ROTATE_X},
    /* +4 */ {4, UP, EFFECT_ROTATE_X_SPEED, 2, SWITCH_ROTATE_X},
    /* +5 */ {5, SWITCH, EFFECT_ROTATE_Y_ON, 0, SWITCH_ROTATE_Y},
    /* +8 */ {8, KNOB, EFFECT_ROTATE_Y_SPEED, 8, SWITCH_ROTATE_Y},
    /* +6 */ {6, DOWN, EFFECT_ROTATE_Y_SPEED, 8, SWITCH_ROTATE_Y},
    /* +7 */ {7, UP, EFFECT_ROTATE_Y_SPEED, 8, SWITCH_ROTATE_Y},
    /* +9 */ {9, SWITCH, EFFECT_ROTATE_Z_ON, 0, SWITCH_ROTATE_Z},
    /* +10 */ {10, KNOB, EFFECT_ROTATE_Z_SPEED, 10, SWITCH_ROTATE_Z},
    /* +11 */ {11, DOWN, EFFECT_ROTATE_Z_SPEED, 10, SWITCH_ROTATE_Z},
    /* +12 */ {12, UP, EFFECT_ROTATE_Z_SPEED, 10, SWITCH_ROTATE_Z},
    /* +20 */ {20, SWITCH, EFFECT_BOUNCE_ON, 0, SWITCH_BOUNCE},
    /* +21 */ {21, KNOB, EFFECT_BOUNCE_SPEED, 21, SWITCH_BOUNCE},
    /* +22 */ {22, DOWN, EFFECT_BOUNCE_SPEED, 21, SWITCH_BOUNCE},
    /* +23 */ {23, UP, EFFECT_BOUNCE_SPEED, 21, SWITCH_BOUNCE},
    /* +24 */ {24, KNOB, EFFECT_BOUNCE_HEIGHT, 24, SWITCH_BOUNCE},
    /* +25 */ {25, DOWN, EFFECT_BOUNCE_HEIGHT, 24, SWITCH_BOUNCE},
    /* +26 */ {26, UP, EFFECT_BOUNCE_HEIGHT, 24, SWITCH_BOUNCE},
    /* +30 */ {30, SWITCH, EFFECT_SCALE_ON, 0, SWITCH_SCALE},
    /* +31 */ {31, KNOB, EFFECT_SCALE_SPEED, 31, SWITCH_SCALE},
    /* +32 */ {32, DOWN, EFFECT_SCALE_SPEED, 31, SWITCH_SCALE},
    /* +33 */ {33, UP, EFFECT_SCALE_SPEED, 31, SWITCH_SCALE},
    /* +34 */ {34, KNOB, EFFECT_SCALE_RANGE, 34, SWITCH_SCALE},
    /* +35 */ {35, DOWN, EFFECT_SCALE_RANGE, 34, SWITCH_SCALE},
    /* +36 */ {36, UP, EFFECT_SCALE_RANGE, 34, SWITCH_SCALE},
    /* +37 */ {37, SWITCH, EFFECT_SCALE_MODE, 0, SWITCH_SCALE_MODE},
    /* +40 */ {40, SWITCH, EFFECT_MOVE_ON, 0, SWITCH_MOVE},
    /* +41 */ {41, KNOB, EFFECT_MOVE_SPEED, 41, SWITCH_MOVE},
    /* +42 */ {42, DOWN, EFFECT_MOVE_SPEED, 41, SWITCH_MOVE},
    /* +43 */ {43, UP, EFFECT_MOVE_SPEED, 41, SWITCH_MOVE},
    /* +44 */ {44, KNOB, EFFECT_MOVE_DISTANCE, 44, SWITCH_MOVE},
    /* +45 */ {45, DOWN, EFFECT_MOVE_DISTANCE, 44, SWITCH_MOVE},
    /* +46 */ {46, UP, EFFECT_MOVE_DISTANCE, 44, SWITCH_MOVE},
};
// The order of rows does not matter, since the lookup compares offsets: the knob at 8 stands
// before its arrows 6 and 7. Offsets must be unique, because the first match wins. The group
// selector names the rotate x field only so that the press can test whether the item exists.
static_assert(std::size(effectBlockLayout) == EFFECT_CONTROL_COUNT, "a row a control");
