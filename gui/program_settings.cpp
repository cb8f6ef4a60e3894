/*
 * Runs a modal dialog over a working copy of ten preference values. showProgramSettings fills the
 * copy from the record, hands the row table and the callbacks to runSettingsDialog and returns its
 * result. While the dialog runs, storeChoice and onSafeAreaSizeChanged change only the copy;
 * writeRecord, given as the Ok callback, moves it into the record. The callbacks reach the copy,
 * the open dialog and the record through file-level variables, so only one such dialog can run at
 * a time.
 */
#include "gui/program_settings.h"

#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/modal_layer.h"
#include "gui/program_settings_rows.h"
#include "gui/settings_fields.h"
#include "platform/text_format.h"

namespace {

// The display bits of viewFlags this dialog sets; the others (window mode,
// minimised) belong to the window and keep changing while it is open.
constexpr int DUAL_MONITOR_BIT = 0x2, PREVIEW_LEFT_BIT = 0x4;
constexpr int DISPLAY_BITS = DUAL_MONITOR_BIT | PREVIEW_LEFT_BIT;
// Only tested here, never set or cleared: it decides whether Ok also resizes the stored window
// rectangle.
constexpr int WINDOW_MODE_BIT = 0x1;
constexpr int SINGLE_WIDTH = 1024, DUAL_WIDTH = 2048, WINDOW_HEIGHT = 720;
// The group frames: y and height, 436 wide at x 10.
struct GroupFrame {
  int y, height;
};
// Each frame starts 4 above its heading in programSettingsRows (41 for the heading at 45) and is
// 52 high for one choice or 80 for two lines, so a moved row needs its frame moved too.
constexpr GroupFrame GROUP_FRAMES[] = {{41, 52}, {97, 80}, {181, 52}, {237, 52},
                                       {293, 80}, {377, 80}, {461, 52}};

struct Working {
  int dualMonitor;  // entry: 0 off, 1 preview right, 2 preview left
  int safeAreaShown, safeAreaSize;
  int gpsFormat, graphicsMode, previewCalculation, previewCalculationMode;
  int language, quickHelp, rotaryControlMode;
};
Working working;
// Points at a local of showProgramSettings, so it is set only while the dialog runs;
// drawSafeAreaValue does nothing when it is null.
GuiDialog* running = nullptr;
Preferences* record = nullptr;

// Control id, member, smallest value, largest value and the default that replaces a stored value
// outside that range: a language of 7 opens as 0.
const SettingsField<Working> FIELDS[] = {
    {PS_DUAL_MONITOR, &Working::dualMonitor, 0, 2, 0},
    {PS_SAFE_AREA_SHOWN, &Working::safeAreaShown, 0, 1, 0},
    {PS_SAFE_AREA_SIZE, &Working::safeAreaSize, 5, 25, 10},
    {PS_GPS_FORMAT, &Working::gpsFormat, 0, 2, 0},
    {PS_GRAPHICS_MODE, &Working::graphicsMode, 0, 2, 0},
    {PS_PREVIEW_CALCULATION, &Working::previewCalculation, 0, 2, 1},
    {PS_PREVIEW_CALCULATION_MODE, &Working::previewCalculationMode, 0, 1, 0},
    {PS_LANGUAGE, &Working::language, 0, 4, 0},
    {PS_QUICK_HELP, &Working::quickHelp, 0, 1, 1},
    {PS_ROTARY_MODE, &Working::rotaryControlMode, 0, 1, 0},
};

// The left bit counts only together with the dual-monitor bit: 0x3 gives 1, 0x7 gives 2, and 0x4
// alone gives 0.
int dualMonitorEntry(int viewFlags) {
  if (!(viewFlags & DUAL_MONITOR_BIT)) return 0;
  return (viewFlags & PREVIEW_LEFT_BIT) ? 2 : 1;
}

int displayBitsOf(int entry) {
  switch (entry) {
    case 1: return DUAL_MONITOR_BIT;
    case 2: return DUAL_MONITOR_BIT | PREVIEW_LEFT_BIT;
    default: return 0;
  }
}

void readRecord(const Preferences& p) {
  working.dualMonitor = dualMonitorEntry(p.viewFlags);
  working.safeAreaShown = p.showSafeArea;
  working.safeAreaSize = p.safeAreaSize;
  working.gpsFormat = p.gpsFormat;
  working.graphicsMode = p.graphicsMode;
  working.previewCalculation = p.previewCalculation;
  working.previewCalculationMode = p.previewCalculationMode;
  working.language = p.language;
  working.quickHelp = p.quickHelp;
  working.rotaryControlMode = p.rotaryControlMode;
  // Must come after the assignments. A corrected value stays in the copy, so Ok writes it back
  // even if the user touched nothing.
  holdFieldsInRange(working, FIELDS);
}

// Ok: the working copy into the record. Only the display bits of viewFlags
// are this dialog's; the window's own bits are taken as they are now.
int writeRecord() {
  Preferences& p = *record;
  p.quickHelp = working.quickHelp;
  p.showSafeArea = static_cast<std::int16_t>(working.safeAreaShown);
  p.safeAreaSize = static_cast<std::int16_t>(working.safeAreaSize);
  p.gpsFormat = static_cast<std::int16_t>(working.gpsFormat);
  p.graphicsMode = static_cast<std::int16_t>(working.graphicsMode);
  p.previewCalculation = static_cast<std::int16_t>(working.previewCalculation);
  p.previewCalculationMode = static_cast<std::int16_t>(working.previewCalculationMode);
  p.rotaryControlMode = working.rotaryControlMode;
  // With viewFlags 0x1 and entry 2 this gives 0x1 | 0x6 = 0x7; the window mode bit passes through
  // untouched.
  const int flags = (p.viewFlags & ~DISPLAY_BITS) | displayBitsOf(working.dualMonitor);
  const bool displayChanged = flags != p.viewFlags;
  int result = 0;
  // Both comparisons need the record's old values, so language and viewFlags are stored only
  // further down.
  if (working.language != p.language || displayChanged) {
    relayoutRequested = 1;
    result = 2;
  }
  p.language = working.language;
  // A window that is not in window mode keeps its stored rectangle; otherwise elements 2 and 3
  // take the width and height for the new mode.
  if (displayChanged && (flags & WINDOW_MODE_BIT)) {
    p.windowRect[2] = (flags & DUAL_MONITOR_BIT) ? DUAL_WIDTH : SINGLE_WIDTH;
    p.windowRect[3] = WINDOW_HEIGHT;
  }
  p.viewFlags = flags;
  return result;
}

// Ids without a field, such as headings and buttons, start at 0.
int startValue(int id) {
  const int* field = fieldOf(working, FIELDS, id);
  return field ? *field : 0;
}

void drawSafeAreaValue() {
  if (!running) return;
  char16_t text[16];
  formatText(text, 16, u"%d%%", {working.safeAreaSize});
  drawDialogValueLabel(*running, PS_SAFE_AREA_VALUE, text, &textFont);
}

void drawFrames(GuiDialog& dialog) {
  drawDialogBoxFrame(dialog);
  for (const GroupFrame& g : GROUP_FRAMES) drawDialogGroupFrame(dialog, 10, g.y, 436, g.height);
  drawDialogPanel(dialog, 247, 517, 199, 32);
}

void storeChoice(GuiDialog& dialog, int id) {
  if (int* field = fieldOf(working, FIELDS, id)) *field = getChoiceValue(dialog.panel, id);
}

}  // namespace

void onSafeAreaSizeChanged(GuiControl* controls, int id, int value) {
  // Stored before drawing, because the label text is made from the working copy.
  working.safeAreaSize = value;
  drawSafeAreaValue();
}

int showProgramSettings(int windowWidth, Preferences* preferences, int windowHeight) {
  if (!preferences || !mainWindow) return -1;
  GuiDialog dialog;
  openDialog(dialog);
  // Has to run before runSettingsDialog, whose startValue callback reads the copy.
  readRecord(*preferences);
  centreDialogBox(dialog, windowWidth, windowHeight, PROGRAM_SETTINGS_WIDTH, PROGRAM_SETTINGS_HEIGHT);
  SettingsDialog settings;
  settings.rows = programSettingsRows;
  settings.count = PROGRAM_SETTINGS_ROW_COUNT;
  settings.capacity = PROGRAM_SETTINGS_CAPACITY;
  settings.binding.startValue = startValue;
  settings.drawFrames = drawFrames;
  settings.drawValues = [](GuiDialog&) { drawSafeAreaValue(); };
  settings.onChoice = storeChoice;
  settings.onOk = writeRecord;
  // Both pointers are set before the run, since writeRecord uses record without a null check, and
  // cleared after it, since dialog ends with this function.
  running = &dialog;
  record = preferences;
  const int result = runSettingsDialog(dialog, settings);
  running = nullptr;
  record = nullptr;
  return result;
}
