/*
 * Shares the control ids, box size and row table between the table's definition, the dialog code
 * and the tests, so that an id means the same control in each of them.
 */
#pragma once
// The program settings dialog's controls, a row a control in creation order.
#include "gui/dialog_table.h"

enum ProgramSettingsId {
  PS_OK = 100,
  PS_CANCEL = 101,
  PS_TITLE = 102,
  PS_QUICK_HELP = 108,
  PS_LANGUAGE = 115,
  PS_DUAL_MONITOR = 116,
  PS_SAFE_AREA_SHOWN = 118,
  PS_SAFE_AREA_SIZE = 119,
  PS_SAFE_AREA_DOWN = 120,
  PS_SAFE_AREA_UP = 121,
  PS_GPS_FORMAT = 122,
  PS_GRAPHICS_MODE = 123,
  PS_PREVIEW_CALCULATION = 125,
  PS_PREVIEW_CALCULATION_MODE = 126,
  PS_ROTARY_MODE = 127,
  PS_SAFE_AREA_VALUE = 1122,
};

constexpr int PROGRAM_SETTINGS_WIDTH = 458, PROGRAM_SETTINGS_HEIGHT = 568;
// Has to stay at or above the row count.
constexpr int PROGRAM_SETTINGS_CAPACITY = 80;

enum { PROGRAM_SETTINGS_ROW_COUNT = 33 };
extern const DialogRow programSettingsRows[PROGRAM_SETTINGS_ROW_COUNT];
