#pragma once
// The main window's drop-down choices: a left press on one opens it through
// the kit, and the chosen entry is stored into the project by its row of the
// selector table.

// Handles the press on selector controlId; 1 when the id is a selector it
// knows, 0 else.
int dispatchSelectorPress(int controlId);
