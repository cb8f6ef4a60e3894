/*
 * Takes a press on a drop-down list to the table row for its id and carries that row out. Effect
 * selectors are offered the press first; an id that neither side knows gives 0. A plain row reads
 * its old value, records the undo step, stores, runs its extra step and then its finish, in that
 * order, while a row with a run function replaces all of it. The finish decides which of the
 * panel, the preview and the camera strip are refreshed.
 */
#include "app/selector_dispatch.h"

#include "app/command_dispatch.h"
#include "app/effect_blocks.h"
#include "app/export_hooks.h"
#include "app/panels_hooks.h"
#include "app/selector_rows.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"

namespace {

// The value before the store, as the row's field holds it (a bit reads 0 or 1).
int storedValue(const SelectorRow& row, const FieldSlot& field) {
  const int stored = readField(field);
  // Reduced to 0 or 1 so that it compares with the list's value: bit 0x2 set reads 1, not 2.
  return row.bit ? ((stored & row.bit) != 0 ? 1 : 0) : stored;
}

void storeValue(const SelectorRow& row, const FieldSlot& field, int value) {
  // The neighbouring bits stay: with 0x2 stored, setting bit 0x1 gives 0x3. A value other than 1
  // clears the bit.
  if (row.bit)
    writeField(field, value == 1 ? (readField(field) | row.bit) : (readField(field) & ~row.bit));
  else
    writeField(field, value);
}

void runRow(const SelectorRow& row, int value) {
  if (row.run) {
    row.run(row, value);
    return;
  }
  // A row whose item does not exist does nothing.
  const FieldSlot field = row.field ? row.field() : FieldSlot{};
  if (!field.at) return;
  const int before = storedValue(row, field);
  if (row.stop == STOP_BEFORE_UNDO && value == before) return;
  // Recorded before the store, so the step holds the old state, including what the extra step is
  // about to change.
  if (row.undoKind != NO_UNDO_STEP) recordUndoStep(row.undoKind);
  // Rows that stop here leave an undo step behind even though nothing changed.
  if (row.stop == STOP_AFTER_UNDO && value == before) return;
  storeValue(row, field, value);
  if (row.extra) row.extra(row, before, value);
  finishSelector(row.finish);
}

}  // namespace

int readField(const FieldSlot& field) { return field.at && field.read ? field.read(field.at) : 0; }

void writeField(const FieldSlot& field, int value) {
  if (field.at && field.write) field.write(field.at, value);
}

void finishSelector(SelectorFinish finish) {
  switch (finish) {
    case FINISH_NONE: break;
    case FINISH_PANEL_RENDER:
      refreshSidePanel();
      previewUpToDate = 0;
      refreshPreview();
      break;
    case FINISH_PANEL_MARK:
      refreshSidePanel();
      invalidatePreview();
      break;
    case FINISH_MARK: invalidatePreview(); break;
    case FINISH_PANEL: refreshSidePanel(); break;
    case FINISH_RENDER:
      previewUpToDate = 0;
      refreshPreview();
      break;
    case FINISH_CAMERA: {
      // Taken first because the track calls below can move currentFrame.
      const int frameBefore = currentFrame;
      initGlobalTracks();
      applyCameraTrackAtFrame();
      // The static camera films from frame 0: the play head and its counter
      // show the frame the view now stands at, not the one left behind.
      if (currentFrame != frameBefore) updatePlayHead();
      scrollThumbnailStripToCurrent();
      drawThumbnailStrip(1);
      invalidatePreview();
      refreshPreview();
      refreshSidePanel();
      break;
    }
  }
}

int dispatchSelectorPress(int controlId) {
  if (dispatchEffectSelector(controlId)) return 1;
  const SelectorRow* row = findSelectorRow(controlId);
  if (!row) return 0;
  runRow(*row, getChoiceValue(mainPanel, controlId));
  return 1;
}
