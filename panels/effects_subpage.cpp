// The Effects sub-page of the item pages: one of six motion effects at a
// time, chosen by an effect selector of the project kept per page.
#include <cstdint>

#include "app/page_state.h"
#include "panels/control_groups.h"
#include "panels/page_idioms.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {

// These are indexes into the 16 values of an item, so the order is part of the data layout. The
// rotations come first as pairs of on and speed, which lets the drawing code step by 2 per axis,
// and BOUNCE_ON, at 6, is where the ten motion values begin.
enum Field {
  ROTATE_X_ON, ROTATE_X_SPEED, ROTATE_Y_ON, ROTATE_Y_SPEED, ROTATE_Z_ON, ROTATE_Z_SPEED,
  BOUNCE_ON, BOUNCE_SPEED, BOUNCE_HEIGHT, SCALE_ON, SCALE_SPEED, SCALE_RANGE, SCALE_MODE,
  MOVE_ON, MOVE_SPEED, MOVE_DISTANCE, FIELD_COUNT
};
// Ties the enum to the array sizes written in the signatures below: 16, or 6 rotation and 10
// motion values.
static_assert(FIELD_COUNT == 16);

struct MemberRow {
  int controls, labels;  // the blocks B and L
  std::int16_t& (*selector)();
  ControlGroup firstGroup;  // the effect choice's; the six effects follow it
};
// Indexed by EffectMember, so the rows must keep that enum's order; the assertion below checks
// only their number.
const MemberRow memberRows[] = {
    /* EFFECT_MEMBER_FREE_OBJECT */ {3000, 4000, freeObjectEffectPage, GROUP_FREE_OBJECT_EFFECT_CHOICE},
    /* EFFECT_MEMBER_STOPOVER_OBJECT */ {3200, 4200, stopoverObjectEffectPage, GROUP_STOPOVER_OBJECT_EFFECT_CHOICE},
    /* EFFECT_MEMBER_HEAD_OBJECT */ {3400, 4400, headObjectEffectPage, GROUP_HEAD_OBJECT_EFFECT_CHOICE},
    /* EFFECT_MEMBER_FREE_TEXT */ {3100, 4100, freeTextEffectPage, GROUP_FREE_TEXT_EFFECT_CHOICE},
    /* EFFECT_MEMBER_STOPOVER_TEXT */ {3300, 4300, stopoverTextEffectPage, GROUP_STOPOVER_TEXT_EFFECT_CHOICE},
};
static_assert(sizeof memberRows / sizeof memberRows[0] == EFFECT_MEMBER_COUNT);

// The ids of each effect's block from B.
constexpr int BLOCK_IDS = 8;
// One row per effect in selector order: rotate x, y, z, bounce, scale, move. A -1 ends a short
// row, while the scale row fills all eight slots and ends with the array.
const int effectBlocks[6][BLOCK_IDS] = {
    {1, 2, 3, 4, -1},
    {5, 8, 6, 7, -1},
    {9, 10, 11, 12, -1},
    {20, 21, 22, 23, 24, 25, 26, -1},
    {30, 31, 32, 33, 34, 35, 36, 37},
    {40, 41, 42, 43, 44, 45, 46, -1},
};

}  // namespace

// Draws the effect choice, then the controls of the one chosen effect. With fields null every
// value reads as 0; otherwise the pointers used must be valid. A negative enabled leaves the
// enabled state of the controls alone, 0 disables them and a positive value enables them.
void drawEffectsSubPage(EffectMember member, const std::int16_t* const fields[16], int enabled) {
  const MemberRow& row = memberRows[member];
  const int b = row.controls, l = row.labels;
  auto value = [&](Field f) { return fields ? int(*fields[f]) : 0; };
  auto rule = [&](int id) {
    if (enabled >= 0) enable({id}, enabled != 0);
  };

  caption(l, 762);
  setGroupVisible(row.firstGroup, 1);
  const int effect = row.selector();
  // The state first: setting a value paints the control.
  rule(b);
  choiceValue(b, effect);
  // A selector outside 0 to 5 leaves just the choice on show. Without this, effect 6 of the free
  // object would give group 7, the free text's effect choice.
  if (effect < 0 || effect > 5) return;

  // Relies on the seven groups of a member standing together in ControlGroup. For the stopover
  // object, group 14, effect 3 gives 14 + 1 + 3 = 18, its bounce group.
  setGroupVisible(ControlGroup(row.firstGroup + 1 + effect), 1);
  for (int offset : effectBlocks[effect]) {
    if (offset < 0) break;
    rule(b + offset);
  }
  switch (effect) {
    case 0:
    case 1:
    case 2: {
      // The speed control is not at a fixed distance from the switch: it is one id on for x and z,
      // but three on for y (5 and 8).
      const int on[3] = {1, 5, 9}, speed[3] = {2, 8, 10};
      // Effect 1 gives fields 2 and 3, ROTATE_Y_ON and ROTATE_Y_SPEED.
      const Field onField = Field(ROTATE_X_ON + 2 * effect), speedField = Field(ROTATE_X_SPEED + 2 * effect);
      // Each axis has three labels: for z, effect 2, they are l + 7, l + 8 and l + 9.
      caption(l + 1 + 3 * effect, 764 + effect);
      caption(l + 2 + 3 * effect, 767);
      choiceValue(b + on[effect], value(onField));
      knobValue(b + speed[effect], value(speedField));
      intLabel(l + 3 + 3 * effect, TEXT_PERCENT_FORMAT, value(speedField));
      break;
    }
    case 3:
      caption(l + 20, 768);
      caption(l + 21, 767);
      caption(l + 23, 769);
      choiceValue(b + 20, value(BOUNCE_ON));
      knobValue(b + 21, value(BOUNCE_SPEED));
      knobValue(b + 24, value(BOUNCE_HEIGHT));
      intLabel(l + 22, TEXT_PERCENT_FORMAT, value(BOUNCE_SPEED));
      // The knob takes the stored whole number, the label a hundredth of it: 250 is shown as 2.5.
      realLabel(l + 24, TEXT_REAL_PERCENT_FORMAT, value(BOUNCE_HEIGHT) / 100.0);
      break;
    case 4:
      caption(l + 30, 773);
      caption(l + 31, 767);
      caption(l + 33, 770);
      caption(l + 35, 771);
      choiceValue(b + 30, value(SCALE_ON));
      knobValue(b + 31, value(SCALE_SPEED));
      knobValue(b + 34, value(SCALE_RANGE));
      choiceValue(b + 37, value(SCALE_MODE));
      intLabel(l + 32, TEXT_PERCENT_FORMAT, value(SCALE_SPEED));
      intLabel(l + 34, TEXT_PERCENT_FORMAT, value(SCALE_RANGE));
      break;
    // Only effect 5 gets here, as the range was checked above.
    default:
      caption(l + 40, 774);
      caption(l + 41, 767);
      caption(l + 43, 775);
      choiceValue(b + 40, value(MOVE_ON));
      knobValue(b + 41, value(MOVE_SPEED));
      knobValue(b + 44, value(MOVE_DISTANCE));
      intLabel(l + 42, TEXT_PERCENT_FORMAT, value(MOVE_SPEED));
      realLabel(l + 44, TEXT_REAL_PERCENT_FORMAT, value(MOVE_DISTANCE) / 100.0);
      break;
  }
}

// Joins two separate arrays into the one field order: rotation fills fields 0 to 5, and motion[0]
// to motion[9] fill 6 to 15, so SCALE_ON, field 9, is motion[3].
void drawPointEffectsSubPage(EffectMember member, const std::int16_t rotation[6], const std::int16_t motion[10],
                             int enabled) {
  const std::int16_t* fields[FIELD_COUNT];
  for (int i = 0; i < BOUNCE_ON; ++i) fields[i] = &rotation[i];
  for (int i = BOUNCE_ON; i < FIELD_COUNT; ++i) fields[i] = &motion[i - BOUNCE_ON];
  drawEffectsSubPage(member, fields, enabled);
}

void drawItemEffectsSubPage(EffectMember member, const std::int16_t effects[16]) {
  // With no item the page still shows the chosen effect, but with zeros and its controls disabled.
  if (!effects) return drawEffectsSubPage(member, nullptr, 0);
  const std::int16_t* fields[FIELD_COUNT];
  for (int i = 0; i < FIELD_COUNT; ++i) fields[i] = &effects[i];
  drawEffectsSubPage(member, fields, 1);
}

}  // namespace panels
