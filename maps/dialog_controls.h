#pragma once
// Controls of the map dialogs drawn from the kit's skin faces, with their
// images registered for the dialog to free.
#include "gui/gui_dialog.h"

// Skin rows: the check box faces (unchecked normal, hover, pressed, then
// checked), the small buttons' edit, zoom-in and zoom-out faces (normal,
// hover, pressed).
enum DialogFaceRow {
  FACES_CHECK_BOX = 293,
  FACES_EDIT = 242,
  FACES_ZOOM_IN = 260,
  FACES_ZOOM_OUT = 263,
};

// A button of the given size showing a face composed on the small buttons'
// base, at a box-relative place.
void addFaceButton(GuiDialog& dialog, int x, int y, int width, int height, int id, int firstFaceRow);
// A check-box toggle at a box-relative place.
void addCheckToggle(GuiDialog& dialog, int x, int y, int width, int height, int id, int checked);
// Paints one control of the dialog again and shows it.
void repaintDialogControl(const GuiDialog& dialog, int id);
