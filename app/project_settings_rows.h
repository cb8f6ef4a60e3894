#pragma once
// The project settings dialog's controls, a row a control in creation order.
#include "gui/dialog_table.h"

enum ProjectSettingsId {
  PS_OK = 100,
  PS_CANCEL = 101,
  PS_TEMPLATE = 103,
  PS_WIDTH = 105,
  PS_HEIGHT = 106,
  PS_RATE = 107,
  PS_FIELD_ORDER = 108,
  PS_PIXEL_ASPECT = 109,
  PS_MAP_MODE = 110,
  PS_TIME_MODE = 400,
  PS_ROUTE_TIME = 440,
  PS_ROUTE_TIME_DOWN = 441,
  PS_ROUTE_TIME_UP = 442,
  PS_ROUTE_TIME_VALUE = 1441,
  PS_STOP_TIME_VALUE = 1443,
  PS_FADING_VALUE = 1445,
  PS_TOTAL_TIME_VALUE = 1447,
};

constexpr int PROJECT_SETTINGS_WIDTH = 458, PROJECT_SETTINGS_HEIGHT = 512;
constexpr int PROJECT_SETTINGS_CAPACITY = 100;
// Units of the width and height texts: five digits and the terminator.
constexpr int SIZE_TEXT_UNITS = 6;
extern char16_t projectWidthText[SIZE_TEXT_UNITS];
extern char16_t projectHeightText[SIZE_TEXT_UNITS];

enum { PROJECT_SETTINGS_ROW_COUNT = 33 };
extern const DialogRow projectSettingsRows[PROJECT_SETTINGS_ROW_COUNT];
