/*
 * Plain linear scans, where the first match wins and null means no match. The pointers lead into
 * the constant tables, so they stay valid for the whole run, and comparing two from one table
 * gives their creation order.
 */
#include "app/main_control_table.h"

const MainControlRow* findMainControl(int id) {
  for (const MainControlRow& row : mainControls)
    if (row.id == id) return &row;
  return nullptr;
}

std::vector<const MainControlRow*> mainControlsOfKind(GuiControlKind kind) {
  std::vector<const MainControlRow*> rows;
  for (const MainControlRow& row : mainControls)
    if (row.kind == kind) rows.push_back(&row);
  return rows;
}

const KnobDescriptor* knobDescriptorOf(int knobId) {
  for (const KnobDescriptor& knob : knobDescriptors)
    if (knob.id == knobId) return &knob;
  return nullptr;
}

const KnobDescriptor* knobOfArrow(int arrowId) {
  for (const KnobDescriptor& knob : knobDescriptors)
    if (knob.leftArrow == arrowId || knob.rightArrow == arrowId) return &knob;
  return nullptr;
}
