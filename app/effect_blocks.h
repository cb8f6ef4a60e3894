#pragma once
// The five effect blocks of the side panel: a free object, a free text, and
// the stopover object, stopover text and head object of the current point
// each rotate, bounce, scale and move around a point by sixteen fields of
// their record. One layout of controls, by offset from a block's base id,
// serves every block; one map gives each owner's sixteen fields
// (app/effect_block_rows.cpp).
#include <cstdint>

enum EffectOwner {
  EFFECT_FREE_OBJECT,  // block 3000
  EFFECT_FREE_TEXT,    // 3100
  EFFECT_STOP_OBJECT,  // 3200
  EFFECT_STOP_TEXT,    // 3300
  EFFECT_HEAD_OBJECT,  // 3400
  EFFECT_OWNER_COUNT
};

enum EffectField {
  EFFECT_ROTATE_X_ON, EFFECT_ROTATE_X_SPEED,
  EFFECT_ROTATE_Y_ON, EFFECT_ROTATE_Y_SPEED,
  EFFECT_ROTATE_Z_ON, EFFECT_ROTATE_Z_SPEED,
  EFFECT_BOUNCE_ON, EFFECT_BOUNCE_SPEED, EFFECT_BOUNCE_HEIGHT,
  EFFECT_SCALE_ON, EFFECT_SCALE_SPEED, EFFECT_SCALE_RANGE, EFFECT_SCALE_MODE,
  EFFECT_MOVE_ON, EFFECT_MOVE_SPEED, EFFECT_MOVE_DISTANCE,
  EFFECT_FIELD_COUNT
};

// The on/off and mode selectors of a block, in the order of their undo kinds.
enum EffectSwitch {
  SWITCH_ROTATE_X, SWITCH_ROTATE_Y, SWITCH_ROTATE_Z, SWITCH_BOUNCE, SWITCH_SCALE, SWITCH_SCALE_MODE, SWITCH_MOVE,
  EFFECT_SWITCH_COUNT
};

// The sixteen fields of an owner's current item: the three rotations first,
// then bounce, scale and move around; null while the item does not exist.
struct EffectFields {
  std::int16_t* rotation = nullptr;  // six fields
  std::int16_t* motion = nullptr;    // ten fields
  std::int16_t* operator[](int field) const;
};

struct EffectOwnerRow {
  std::int16_t base;
  EffectFields (*fields)();
  std::int16_t& (*shownGroup)();  // which effect the block shows (0-5)
  std::int16_t undoKinds[EFFECT_SWITCH_COUNT];
};
extern const EffectOwnerRow effectOwners[EFFECT_OWNER_COUNT];

enum EffectControlKind : std::uint8_t {
  EFFECT_GROUP_SELECTOR,  // +0 "Select effect"
  EFFECT_SWITCH,          // an on/off or mode selector
  EFFECT_KNOB,
  EFFECT_DOWN_ARROW,
  EFFECT_UP_ARROW,
};

struct EffectControlRow {
  std::int8_t offset;
  EffectControlKind kind;
  EffectField field;
  std::int8_t knobOffset;    // an arrow's knob
  EffectSwitch effectSwitch; // a switch's undo column
};
enum { EFFECT_CONTROL_COUNT = 35 };
extern const EffectControlRow effectBlockLayout[EFFECT_CONTROL_COUNT];

// The press on an effect block's selector; 1 when the id is one.
int dispatchEffectSelector(int controlId);
// An effect knob's step arrow; 1 when the id is one.
int runEffectArrow(int controlId);
// The same as a push-button command.
void runEffectArrowCommand(int controlId);
