/*
 * Adds skinned buttons and check boxes to a dialog's panel and repaints single controls. Both
 * adders place the control relative to the dialog, confirm that the panel took it, make it
 * visible, register its images with the dialog and then build them. The face pointers pass through
 * one shared static array.
 */
#include "maps/dialog_controls.h"

#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"

namespace {

constexpr int SMALL_BUTTON_STYLE = 8;  // a button standing alone

const std::uint8_t* const* skinFaces(int firstRow, int count) {
  // The next call overwrites these pointers, so they must be used up before it, and count may not
  // exceed STATE_IMAGE_COUNT.
  static const std::uint8_t* faces[STATE_IMAGE_COUNT];
  for (int i = 0; i < count; ++i) faces[i] = skinPiece(firstRow + i);
  return faces;
}

GuiControl* added(GuiDialog& dialog, int id) {
  GuiPanel* panel = dialog.panel;
  // A control just added is the last one; another id there means that nothing was added.
  if (!panel || panel->count == 0 || panel->controls[panel->count - 1].id != id) return nullptr;
  return &panel->controls[panel->count - 1];
}

}  // namespace

void addFaceButton(GuiDialog& dialog, int x, int y, int width, int height, int id, int firstFaceRow) {
  addButton(dialog.panel, dialog.x + x, dialog.y + y, width, height, id, nullptr, nullptr, nullptr, nullptr);
  GuiControl* c = added(dialog, id);
  if (!c) return;
  c->visible = 1;
  ownDialogImages(dialog, id, RELEASE_BUTTON_IMAGES);
  const std::uint8_t* const* faces = skinFaces(firstFaceRow, 3);
  buildButtonImages(id, dialog.panel, faces[0], faces[1], faces[2], SMALL_BUTTON_STYLE);
}

void addCheckToggle(GuiDialog& dialog, int x, int y, int width, int height, int id, int checked) {
  const std::uint8_t* const* faces = skinFaces(FACES_CHECK_BOX, STATE_IMAGE_COUNT);
  addToggle(dialog.panel, dialog.x + x, dialog.y + y, width, height, id, checked, faces[0], faces[1], faces[2],
            faces[3], faces[4], faces[5]);
  GuiControl* c = added(dialog, id);
  if (!c) return;
  c->visible = 1;
  ownDialogImages(dialog, id, RELEASE_ALL_IMAGES);
  buildToggleImages(dialog.panel, id, skinFaces(FACES_CHECK_BOX, STATE_IMAGE_COUNT), SMALL_BUTTON_STYLE);
}

void repaintDialogControl(const GuiDialog& dialog, int id) {
  const int index = findControl(dialog.panel, id);
  if (index >= 0) repaintControl(mainWindow, dialog.panel->controls, index);
}
