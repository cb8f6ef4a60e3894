#pragma once
// The main window's push-button commands: one row a button id, the command
// run when the left button is released over it. The rows stand in
// command_table.cpp, grouped by the pages and bars the buttons belong to; a
// button without a row does nothing there. The knob arrows and the effect
// blocks' arrows are found through the knob table instead (knob_arrows.h).

using CommandRun = void (*)(int controlId);

struct CommandRow {
  int id;
  CommandRun run;
};

// The row of a button, or none.
const CommandRow* findCommandRow(int controlId);
// Runs the button's command; 1 when a row ran it, 0 when the button has none.
int runCommand(int controlId);
