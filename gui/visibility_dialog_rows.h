#pragma once
// The visibility dialog's controls, a row a control in creation order.
#include "gui/dialog_table.h"

enum VisibilityDialogId {
  VD_OK = 100,
  VD_CANCEL = 101,
  VD_MODE = 116,
  VD_START = 117,
  VD_START_DOWN = 118,
  VD_START_UP = 119,
  VD_END = 120,
  VD_END_DOWN = 121,
  VD_END_UP = 122,
  VD_START_VALUE = 1122,
  VD_END_VALUE = 1124,
};

constexpr int VISIBILITY_WIDTH = 460, VISIBILITY_HEIGHT = 176;
constexpr int VISIBILITY_CAPACITY = 50;

enum { VISIBILITY_ROW_COUNT = 15 };
extern const DialogRow visibilityRows[VISIBILITY_ROW_COUNT];
