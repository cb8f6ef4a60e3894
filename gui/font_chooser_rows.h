#pragma once
// The font chooser's controls besides its list, a row a control.
#include "gui/dialog_table.h"

enum FontChooserId { FC_OK = 100, FC_CANCEL = 101, FC_TITLE = 1000 };

constexpr int FONT_CHOOSER_WIDTH = 388, FONT_CHOOSER_HEIGHT = 414;
constexpr int FONT_CHOOSER_CAPACITY = 10;
constexpr int FONT_LIST_TOP = 45;  // the list's top inside the box

enum { FONT_CHOOSER_ROW_COUNT = 3 };
extern const DialogRow fontChooserRows[FONT_CHOOSER_ROW_COUNT];
