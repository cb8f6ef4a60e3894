#pragma once
// What the object selection dialog's files share: the layout's ids, places
// and texts, and the dialog while it runs.
#include "gui/gui_dialog.h"

#include <cstdint>

enum ObjectSelectionId {
  ID_OK = 100,
  ID_CANCEL = 101,
  ID_PRODUCT = 200,
  ID_TYPE_GROUP = 201,
  ID_GRID_SCROLL = 202,
  ID_GRID_UP = 203,
  ID_GRID_DOWN = 204,
  ID_STYLE = 205,
  ID_GRID = 206,
  ID_PARTICLES = 208,
  ID_IMPORT_SINGLE = 209,
  ID_IMPORT_ALL = 210,
  ID_COLOUR = 300,
  ID_TITLE = 1000,
  ID_PRODUCT_CAPTION = 1200,
  ID_TYPE_CAPTION = 1201,
  ID_NAME = 1206,
  ID_PARTICLE_CAPTION = 1208,
  ID_APPEARANCE_CAPTION = 1209,
  ID_IMPORT_SINGLE_CAPTION = 1210,
  ID_IMPORT_ALL_CAPTION = 1211,
};

enum ObjectSelectionText {
  TEXT_OK = 55,
  TEXT_CANCEL = 56,
  TEXT_CHOOSE_COLOUR = 230,
  TEXT_PRODUCT = 412,
  TEXT_TYPE = 414,
  TEXT_PARTICLE = 417,
  TEXT_OFF_ON = 418,
  TEXT_APPEARANCE = 419,
  TEXT_IMPORT_SINGLE = 420,
  TEXT_IMPORT_ALL = 421,
  TEXT_TITLE = 422,
};

constexpr int SELECTION_BOX_WIDTH = 876, SELECTION_BOX_HEIGHT = 596;
constexpr int SELECTION_CONTROL_CAPACITY = 50;
// The preview window inside the box.
constexpr int PREVIEW_X = 24, PREVIEW_Y = 80, PREVIEW_WIDTH = 512, PREVIEW_HEIGHT = 400;

// The thumbnail grid: 2 columns and 3 visible rows of cells.
constexpr int GRID_COLUMNS = 2, GRID_ROWS = 3, GRID_CELLS = GRID_COLUMNS * GRID_ROWS;
constexpr int GRID_X = 579, GRID_Y = 124, GRID_PITCH_X = 124, GRID_PITCH_Y = 116;
constexpr int CELL_WIDTH = 120, CELL_HEIGHT = 112;
constexpr int CELL_NAME_DX = 4, CELL_NAME_DY = 4, CELL_NAME_WIDTH = 112, CELL_NAME_HEIGHT = 20;
constexpr int CELL_THUMB_DX = 4, CELL_THUMB_DY = 24;
// The objects the grid's rows hold before it scrolls, and the rank from
// which a dialog opens further down.
constexpr int GRID_UNSCROLLED_OBJECTS = 6, GRID_FIRST_SCROLLED_RANK = 5;

// A choice here shows at most this many entries (each entry is an image).
constexpr int SELECTION_CHOICE_ENTRY_LIMIT = 256;

// The dialog while it runs; none between dialogs.
extern GuiDialog* runningSelection;

// The dialog's panel colour (0x00RRGGBB).
std::uint32_t selectionPanelColour();
// The grid's scroll bar: its first visible row and its row total.
int gridFirstRow();
int gridRowTotal();
// Sets both as the dialog's opening does for the current object: a total of
// 3 rows for at most 6 objects, else (count - 5) / 2 + 3, and the first row
// 0 below rank 5, else (rank - 4) / 2.
void resetGridScroll();
// Fills selector 201's entries (texts 1 .. typeGroupCount of the current
// category) into choiceTextBuffer; their number.
int fillTypeGroupChoices();
// The object of the current group at object index `objectIndex` becomes the
// reference's (group, style 0 and the catalogue's values); with an empty
// group no row is read and the object name is emptied.
void chooseGroupObject(int objectIndex);
// The camera at the preview place, pitched 45 degrees, at the range and
// heading given.
void aimPreviewCamera(double range, double heading);
// Paints a control of the running dialog when it is visible.
void paintSelectionControl(int id);
