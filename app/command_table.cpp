#include "app/command_table.h"

#include "app/camera_turns.h"
#include "app/free_object_commands.h"
#include "app/free_text_commands.h"
#include "app/point_item_commands.h"

namespace {

// A row a button; the list ends with the row of id -1. Keep each group in
// the order of its ids.
constexpr CommandRow COMMAND_ROWS[] = {
    // --- project, program and export commands ---

    // --- player bar ---

    // --- route, point and place commands ---

    // --- camera-point commands ---

    // --- stopover, head-object, light and text-design commands ---
    // (with the toolbar's camera turns and the route-line colour)
    {220, turnCamera},
    {233, turnCamera},
    {234, turnCamera},
    {365, chooseItemColour},
    {521, chooseStopoverObject},
    {552, activateStopoverTextInput},
    {616, chooseHeadObject},
    {665, chooseItemColour},
    {666, chooseItemColour},
    {700, chooseFont},
    {701, chooseItemColour},
    {703, chooseItemColour},
    {716, loadFontStyleCommand},
    {717, saveFontStyleCommand},
    {2502, chooseItemColour},

    // --- free-object commands and item links ---
    {901, addFreeObject},
    {902, deleteFreeObject},
    {903, changeFreeObject},
    {925, runItemLinkRow},
    {926, runItemLinkRow},
    {927, runItemLinkRow},
    {955, runItemLinkRow},
    {956, runItemLinkRow},
    {957, runItemLinkRow},

    // --- free-text commands ---
    {946, addPlaceText},
    {953, addFreeText},
    {954, deleteFreeText},
    {959, editFreeTextLines},

    // --- line-art and stopover-line commands ---

    // --- route inversion and copy ---

    {-1, nullptr},
};

}  // namespace

const CommandRow* findCommandRow(int controlId) {
  if (controlId < 0) return nullptr;
  for (const CommandRow& row : COMMAND_ROWS)
    if (row.id == controlId) return row.run ? &row : nullptr;
  return nullptr;
}

int runCommand(int controlId) {
  const CommandRow* row = findCommandRow(controlId);
  if (!row) return 0;
  row->run(controlId);
  return 1;
}
