/*
 * Runs a dialog that edits a project's video format, time calculation and map mode, and blocks
 * until Ok or Cancel. readHeader fills the shared working state and the two size texts,
 * buildControls makes the controls from them, and handleEvent carries choices back. Choosing a
 * template ends one pass of controls and starts another, so everything worth keeping has to be in
 * that state before the old controls are released. The header is written by writeHeader, which
 * runs after Ok and not after Cancel. The time labels draw through the running pointer, which has
 * to be set before the first pass.
 */
#include "app/project_settings.h"

#include <cmath>
#include <cstdint>

#include "app/project_settings_rows.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/route_timing.h"
#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/raster.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"

namespace {

constexpr int DV_TEMPLATES = 4;       // 0-3 are the DV formats
constexpr int DV_OUTPUT_FORMATS = 3;  // output formats 0-2 write DV
constexpr int ROUTE_TIME_MIN = 30, ROUTE_TIME_MAX = 60000;
// Switching to the total mode replaces a route time of 25 frames or less by 300; 26 is kept.
constexpr int ROUTE_TIME_DEFAULT = 300, ROUTE_TIME_RESET_AT_OR_BELOW = 25;
constexpr int TIME_MODE_TOTAL = 0;

// The dialog's state, kept across the rebuilds after a template choice.
struct Working {
  // All three are frame counts. The stop and fade sums are computed once on opening; after that
  // routeTime alone changes.
  int routeTime, stopSum, fadeSum;
  // rateEntry indexes frameRates, and mapModeEntry runs opposite to the header's mapMode: header 0
  // is entry 1.
  int rateEntry, fieldOrder, pixelAspect, timeMode, mapModeEntry;
  int templateIndex;
  // Kept here so that a rebuild can lock the map mode again.
  int mapModeFlag;
};
// Shared by the whole file because startValue gets just an id and the knob's callback just a
// control list, an id and a value.
Working working;
// Points at a local of showProjectSettings, so it must be null again before that function returns.
GuiDialog* running = nullptr;

const int ROUTE_TIME_CONTROLS[] = {PS_ROUTE_TIME, PS_ROUTE_TIME_DOWN, PS_ROUTE_TIME_UP};

// The rates are compared as exact doubles. That works for rates taken from frameRates; 30000/1001
// does not equal the listed 29.97 and matches nothing.
bool matches(const VideoTemplate& t, const ProjectHeader& h) {
  return t.width == h.videoWidth && t.height == h.videoHeight && frameRates[t.rateEntry] == h.frameRate &&
         t.fieldOrder == h.fieldOrder && t.pixelAspect == h.pixelAspect;
}

// "%d" of the value, cut to the five digits the field takes.
void writeSizeText(char16_t* text, int value) {
  // Sixteen units hold the longest 32-bit value, "-2147483648", with its terminator.
  char16_t full[16];
  formatText(full, 16, u"%d", {value});
  int i = 0;
  // Stops after five units, so 1234567 becomes "12345".
  for (; i < SIZE_TEXT_UNITS - 1 && full[i]; ++i) text[i] = full[i];
  text[i] = 0;
}

// The number of a digits-only text; large enough to clamp, never overflowing.
int sizeTextValue(const char16_t* text) {
  std::int64_t value = 0;
  for (int i = 0; i < SIZE_TEXT_UNITS && text[i]; ++i) {
    // An empty text or one starting with a minus sign gives 0, which holdSizeText then raises to
    // the minimum.
    if (text[i] < u'0' || text[i] > u'9') break;
    value = value * 10 + (text[i] - u'0');
    // The cap lies above both size maxima, so a capped number still counts as too large.
    if (value > 1000000) value = 1000000;
  }
  return int(value);
}

// A size text held to its limits: the corrected text; true when it changed.
bool holdSizeText(char16_t* text, int minimum, int maximum) {
  const int value = sizeTextValue(text);
  // A text within the limits stays as typed, leading zeros included: "00500" is not rewritten.
  if (value >= minimum && value <= maximum) return false;
  writeSizeText(text, value < minimum ? minimum : maximum);
  return true;
}

void holdBothSizeTexts() {
  holdSizeText(projectWidthText, MIN_VIDEO_WIDTH, MAX_VIDEO_WIDTH);
  holdSizeText(projectHeightText, MIN_VIDEO_HEIGHT, MAX_VIDEO_HEIGHT);
}

int stopSumOf(int slot) {
  std::int64_t sum = 0;
  // Sums the type 1 points that have a positive stop; empty entries and negative stops add
  // nothing. The 64-bit sum is cut to int only at the end.
  for (int i = 0; i < slotPointCount(slot); ++i)
    if (const RoutePoint* p = routePoints[slot][i]; p && p->type == 1 && p->stopFrames > 0) sum += p->stopFrames;
  return clampToInt(sum);
}

// The route the time rows describe: the slot with the longest total time.
void findReferenceRoute(const ProjectHeader& h) {
  // The timing functions take no slot argument, so the current route is switched for each
  // measurement and put back afterwards.
  const std::int32_t kept = projectHeader.currentRoute;
  int best = 0;
  std::int64_t bestTotal = 0;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    // The camera slot takes part unconditionally, a route slot only with an object and its enabled
    // flag at 1.
    const bool route = slot == CAMERA_SLOT || (routeObjects[slot] && projectHeader.routeEnabled[slot] == 1);
    if (!route) continue;
    projectHeader.currentRoute = slot;
    const std::int64_t total = std::int64_t(routeFadeFrames()) + routeStopFrames() +
                               (h.timeMode == TIME_MODE_TOTAL ? std::int64_t(h.frameCount) : routeTravelFrames());
    // A tie keeps the lower slot, and slot 0 stays when no total is above 0.
    if (total > bestTotal) bestTotal = total, best = slot;
  }
  // The winning slot has to be current again for these readings, because the loop leaves the last
  // slot it measured selected.
  projectHeader.currentRoute = best;
  working.routeTime = h.timeMode == TIME_MODE_TOTAL ? h.frameCount : routeTravelFrames();
  working.fadeSum = routeFadeFrames();
  projectHeader.currentRoute = kept;
  working.stopSum = stopSumOf(best);
  // A frame count read from a file may be negative: no time at all.
  if (working.routeTime < 0) working.routeTime = 0;
  if (working.fadeSum < 0) working.fadeSum = 0;
}

void readHeader(const ProjectHeader& h, int mapModeFlag) {
  working.mapModeFlag = mapModeFlag;
  working.rateEntry = frameRateEntry(h.frameRate);
  working.fieldOrder = valueOrDefault(h.fieldOrder, 0, 2, 0);
  working.pixelAspect = valueOrDefault(h.pixelAspect, 0, 5, 0);
  working.timeMode = valueOrDefault(h.timeMode, 0, 2, 0);
  // Header 0 becomes entry 1 and every other value entry 0; writeHeader turns it back with 1 -
  // entry.
  working.mapModeEntry = h.mapMode == 0 ? 1 : 0;
  writeSizeText(projectWidthText, h.videoWidth);
  writeSizeText(projectHeightText, h.videoHeight);
  findReferenceRoute(h);
  // The match looks at projectHeader, not at the texts and choices filled above.
  working.templateIndex = matchVideoTemplate();
}

// Asked again in each pass of the controls, which is how choices survive a rebuild. Width and
// height are missing because their fields edit the shared text buffers directly.
int startValue(int id) {
  switch (id) {
    case PS_MAP_MODE: return working.mapModeEntry;
    case PS_TEMPLATE: return working.templateIndex;
    case PS_RATE: return working.rateEntry;
    case PS_FIELD_ORDER: return working.fieldOrder;
    case PS_PIXEL_ASPECT: return working.pixelAspect;
    case PS_TIME_MODE: return working.timeMode;
    case PS_ROUTE_TIME: return working.routeTime;
    default: return 0;
  }
}

void drawTime(int labelId, std::int64_t frames) {
  if (!running) return;
  const char16_t* text = engineHooks.formatTimecode ? engineHooks.formatTimecode(clampToInt(frames)) : nullptr;
  // Declared outside the if because text may still point into it when the label is drawn.
  char16_t plain[16];
  if (!text) {
    formatText(plain, 16, u"%d", {clampToInt(frames)});
    text = plain;
  }
  drawDialogValueLabel(*running, labelId, text, &textFont);
}

void drawRouteTimes() {
  drawTime(PS_ROUTE_TIME_VALUE, working.routeTime);
  // Added in 64 bits, since three large ints could overflow; drawTime clamps the result. For
  // example 300 + 50 + 25 shows 375 frames.
  drawTime(PS_TOTAL_TIME_VALUE, std::int64_t(working.routeTime) + working.stopSum + working.fadeSum);
}

void drawAllTimes() {
  drawRouteTimes();
  drawTime(PS_STOP_TIME_VALUE, working.stopSum);
  drawTime(PS_FADING_VALUE, working.fadeSum);
}

void enableRouteTime(GuiDialog& dialog, bool enabled) {
  enableDialogControlsById(dialog, ROUTE_TIME_CONTROLS, 3, enabled);
}

void drawFrames(GuiDialog& dialog) {
  drawDialogBoxFrame(dialog);
  drawDialogGroupFrame(dialog, 10, 293, 436, 164);
  drawDialogPanel(dialog, 247, 461, 199, 32);
}

// One pass of the dialog's controls: 0, or -1 when the list cannot be made.
int buildControls(GuiDialog& dialog) {
  if (createDialogPanel(dialog, PROJECT_SETTINGS_CAPACITY) != 0) return -1;
  DialogRowBinding binding;
  binding.startValue = startValue;
  addDialogRows(dialog, projectSettingsRows, PROJECT_SETTINGS_ROW_COUNT, binding);
  for (int id : {PS_WIDTH, PS_HEIGHT})
    if (const int i = findControl(dialog.panel, id); i >= 0)
      dialog.panel->controls[i].backgroundColor = int(frameCentreColour());
  drawFrames(dialog);
  drawDialogRowTexts(dialog, projectSettingsRows, PROJECT_SETTINGS_ROW_COUNT, binding);
  drawAllTimes();
  // New controls know nothing of the mode, so the route time's state is set in every pass, before
  // the controls are shown.
  enableRouteTime(dialog, working.timeMode == TIME_MODE_TOTAL);
  if (working.mapModeFlag == PROJECT_SETTINGS_EDIT) setControlDisabled(dialog.panel, PS_MAP_MODE, 1);
  showDialogControls(dialog);
  return 0;
}

// Must run before the controls are released. The route time is not read here because its callback
// has already stored it.
void readChoices(const GuiDialog& dialog) {
  working.templateIndex = getChoiceValue(dialog.panel, PS_TEMPLATE);
  working.rateEntry = getChoiceValue(dialog.panel, PS_RATE);
  working.fieldOrder = getChoiceValue(dialog.panel, PS_FIELD_ORDER);
  working.pixelAspect = getChoiceValue(dialog.panel, PS_PIXEL_ASPECT);
  working.timeMode = getChoiceValue(dialog.panel, PS_TIME_MODE);
  working.mapModeEntry = getChoiceValue(dialog.panel, PS_MAP_MODE);
}

// A template chosen: its format goes into the texts and choices (the own
// format changes nothing).
void applyTemplate(int index) {
  // videoTemplates has 31 entries, 0 to 30, so the own format's index 31 must not reach the lookup
  // below.
  if (index < 0 || index >= OWN_FORMAT_TEMPLATE) return;
  const VideoTemplate& t = videoTemplates[index];
  writeSizeText(projectWidthText, t.width);
  writeSizeText(projectHeightText, t.height);
  working.rateEntry = t.rateEntry;
  working.fieldOrder = t.fieldOrder;
  working.pixelAspect = t.pixelAspect;
}

void changeTimeMode(GuiDialog& dialog, int entry) {
  working.timeMode = entry;
  if (entry == TIME_MODE_TOTAL) {
    enableRouteTime(dialog, true);
    // Coming from a mode without travel frames the time is 0, which becomes 300.
    if (working.routeTime <= ROUTE_TIME_RESET_AT_OR_BELOW) working.routeTime = ROUTE_TIME_DEFAULT;
  } else {
    enableRouteTime(dialog, false);
    working.routeTime = routeTravelFrames();
  }
  // The knob and the labels both take working.routeTime, so they show the same number.
  setControlValue(PS_ROUTE_TIME, dialog.panel, working.routeTime);
  drawPanel(dialog.panel);
  drawRouteTimes();
  updateWindowNow(mainWindow);
}

void redrawSizeField(GuiDialog& dialog, int id) {
  const int index = findControl(dialog.panel, id);
  if (index >= 0) repaintControl(mainWindow, dialog.panel->controls, index);
}

void writeHeader(ProjectHeader& h) {
  // Ok can arrive while a size is still being edited, before any event has held it to its limits.
  holdBothSizeTexts();
  h.videoWidth = sizeTextValue(projectWidthText);
  h.videoHeight = sizeTextValue(projectHeightText);
  h.fieldOrder = working.fieldOrder;
  h.pixelAspect = working.pixelAspect;
  h.timeMode = working.timeMode;
  h.mapMode = std::int16_t(1 - working.mapModeEntry);
  // Written in every time mode, so in the other modes the frame count becomes the travel frames.
  h.frameCount = working.routeTime;
  // A rate outside the list is replaced by its nearest entry here: 29.0 is stored as 29.97.
  h.frameRate = frameRates[working.rateEntry];
}

// Waiting keeps the inner event loop going, Rebuild the outer one; Ok and Cancel end both.
enum class Outcome { Waiting, Rebuild, Ok, Cancel };

Outcome handleEvent(GuiDialog& dialog, const GuiEvent& event) {
  const int id = dialogControlId(dialog, event.control);
  // The id is tested first because event.control is used as an index right after it.
  if (event.code == EVENT_LEFT_PRESS && id >= 0 && dialog.panel->controls[event.control].kind == KIND_CHOICE) {
    const int entry = getChoiceValue(dialog.panel, id);
    switch (id) {
      case PS_TEMPLATE:
        // The order matters: reading the choices after applyTemplate would put the old rate, field
        // order and pixel aspect back over the template's.
        readChoices(dialog);
        applyTemplate(entry);
        return Outcome::Rebuild;
      case PS_TIME_MODE: changeTimeMode(dialog, entry); break;
      case PS_MAP_MODE: working.mapModeEntry = entry; break;
      case PS_RATE: working.rateEntry = entry; break;
      case PS_FIELD_ORDER: working.fieldOrder = entry; break;
      case PS_PIXEL_ASPECT: working.pixelAspect = entry; break;
      default: break;
    }
    return Outcome::Waiting;
  }
  if (isButtonRelease(dialog, event, PS_OK)) return Outcome::Ok;
  if (isButtonRelease(dialog, event, PS_CANCEL)) return Outcome::Cancel;
  if (event.code != EVENT_LEFT_RELEASE) return Outcome::Waiting;
  if (stepDialogKnob(dialog, projectSettingsRows, PROJECT_SETTINGS_ROW_COUNT, id)) return Outcome::Waiting;
  if (id == PS_WIDTH || id == PS_HEIGHT) {
    // The editing of a field ended (or moved on to the other one).
    if (holdSizeText(projectWidthText, MIN_VIDEO_WIDTH, MAX_VIDEO_WIDTH)) redrawSizeField(dialog, PS_WIDTH);
    if (holdSizeText(projectHeightText, MIN_VIDEO_HEIGHT, MAX_VIDEO_HEIGHT)) redrawSizeField(dialog, PS_HEIGHT);
  }
  return Outcome::Waiting;
}

}  // namespace

int frameRateEntry(double rate) {
  int nearest = 0;
  for (int i = 0; i < FRAME_RATE_COUNT; ++i) {
    if (frameRates[i] == rate) return i;
    // The strict comparison keeps the lower entry on a tie: 13.75 lies 1.25 from both 12.5 and 15
    // and gives entry 1, 12.5.
    if (std::fabs(frameRates[i] - rate) < std::fabs(frameRates[nearest] - rate)) nearest = i;
  }
  // NaN compares false everywhere and stays on the first entry.
  return nearest;
}

int matchVideoTemplate() {
  // With videoFormat 1 the search ends before entry 4, so 1920 x 1080 at 23.976 gives 31 although
  // entry 10 equals it.
  const int last = preferences.videoFormat >= 0 && preferences.videoFormat < DV_OUTPUT_FORMATS ? DV_TEMPLATES
                                                                                               : OWN_FORMAT_TEMPLATE;
  for (int i = 0; i < last; ++i)
    if (matches(videoTemplates[i], projectHeader)) return i;
  return OWN_FORMAT_TEMPLATE;
}

void onProjectRouteTimeChanged(GuiControl*, int, int value) {
  working.routeTime = value;
  drawRouteTimes();
}

int showProjectSettings(int windowWidth, ProjectHeader* header, int mapModeFlag, int windowHeight) {
  if (!header || !mainWindow) return -1;
  readHeader(*header, mapModeFlag);
  GuiDialog dialog;
  openDialog(dialog);
  centreDialogBox(dialog, windowWidth, windowHeight, PROJECT_SETTINGS_WIDTH, PROJECT_SETTINGS_HEIGHT);
  // Set before the controls are built, because buildControls draws the times through it.
  running = &dialog;
  Outcome outcome = Outcome::Rebuild;
  while (outcome == Outcome::Rebuild) {
    if (buildControls(dialog) != 0) {
      running = nullptr;
      return -1;  // the dialog closed itself after its error box
    }
    outcome = Outcome::Waiting;
    while (outcome == Outcome::Waiting) outcome = handleEvent(dialog, waitDialogEvent(dialog));
    // Releases the controls alone; the dialog stays open for the next pass.
    if (outcome == Outcome::Rebuild) releaseDialogControls(dialog);
  }
  if (outcome == Outcome::Ok) writeHeader(*header);
  closeDialog(dialog);
  running = nullptr;
  return outcome == Outcome::Ok ? 0 : 1;
}
