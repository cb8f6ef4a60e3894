/*
 * Turns a press on an effect block's control into a change of the current item. The id is split
 * into an owner row and a layout row; a switch then writes the field itself, while an arrow only
 * works out the next value and leaves storing it to the knob's callback. Both handlers return 0
 * for an id that is not theirs and 1 once they recognise it, even if nothing changed.
 */
#include "app/effect_blocks.h"

#include "app/knob_value_callback.h"
#include "app/main_control_table.h"
#include "app/panels_hooks.h"
#include "app/view_glue.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"

namespace {

// The offsets of one block lie below this.
constexpr int BLOCK_SPAN = 50;

// Both pointers are set or both are null, so testing row is enough.
struct EffectControl {
  const EffectOwnerRow* owner = nullptr;
  const EffectControlRow* row = nullptr;
};

EffectControl findEffectControl(int controlId) {
  for (const EffectOwnerRow& owner : effectOwners) {
    const int offset = controlId - owner.base;
    // Id 3145 gives offset 145 for base 3000 and is passed over, then 45 for base 3100: the down
    // arrow of the text's move distance.
    if (offset < 0 || offset >= BLOCK_SPAN) continue;
    for (const EffectControlRow& row : effectBlockLayout)
      if (row.offset == offset) return {&owner, &row};
  }
  return {};
}

}  // namespace

std::int16_t* EffectFields::operator[](int field) const {
  if (!rotation || !motion || field < 0 || field >= EFFECT_FIELD_COUNT) return nullptr;
  // Field 8, the bounce height, becomes motion[2].
  return field < EFFECT_BOUNCE_ON ? &rotation[field] : &motion[field - EFFECT_BOUNCE_ON];
}

int dispatchEffectSelector(int controlId) {
  const EffectControl control = findEffectControl(controlId);
  if (!control.row || (control.row->kind != EFFECT_GROUP_SELECTOR && control.row->kind != EFFECT_SWITCH)) return 0;
  // Without the block's item the block does nothing.
  std::int16_t* field = control.owner->fields()[control.row->field];
  if (!field) return 1;
  const int value = getChoiceValue(mainPanel, controlId);
  // The group shown is page state, so it takes no undo step and leaves the preview valid.
  if (control.row->kind == EFFECT_GROUP_SELECTOR) {
    control.owner->shownGroup() = std::int16_t(value);
    refreshSidePanel();
    return 1;
  }
  // Recorded while the field still holds its old value.
  recordUndoStep(control.owner->undoKinds[control.row->effectSwitch]);
  *field = std::int16_t(value);
  refreshSidePanel();
  invalidatePreview();
  return 1;
}

int runEffectArrow(int controlId) {
  const EffectControl control = findEffectControl(controlId);
  if (!control.row || (control.row->kind != EFFECT_DOWN_ARROW && control.row->kind != EFFECT_UP_ARROW)) return 0;
  const std::int16_t* field = control.owner->fields()[control.row->field];
  if (!field) return 1;
  const int knobId = control.owner->base + control.row->knobOffset;
  const KnobDescriptor* knob = knobDescriptorOf(knobId);
  if (!knob) return 1;
  int value = *field;
  const bool up = control.row->kind == EFFECT_UP_ARROW;
  // At the bound the press ends here, before the knob moves or its callback can record anything.
  if (up ? value >= knob->maximum : value <= knob->minimum) return 1;
  value += up ? 1 : -1;
  setControlValue(knobId, mainPanel, value);
  // The knob's own callback records its undo step, stores and labels.
  callKnobValueCallback(knobId, value);
  return 1;
}

void runEffectArrowCommand(int controlId) { runEffectArrow(controlId); }
