#include "app/command_table.h"

#include "app/player_bar.h"

namespace {

// A row a button; the list ends with the row of id -1. Keep each group in
// the order of its ids.
constexpr CommandRow COMMAND_ROWS[] = {
    // --- project, program and export commands ---

    // --- player bar ---
    {122, runPlayerBarCommand},
    {123, runPlayerBarCommand},
    {124, runPlayerBarCommand},
    {125, runPlayerBarCommand},
    {126, runPlayerBarCommand},
    {127, runPlayerBarCommand},
    {128, runPlayerBarCommand},
    {129, runPlayerBarCommand},
    {130, runPlayerBarCommand},
    {131, runPlayerBarCommand},

    // --- route, point and place commands ---

    // --- camera-point commands ---

    // --- stopover, head-object, light and text-design commands ---

    // --- free-object commands and item links ---

    // --- free-text commands ---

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
