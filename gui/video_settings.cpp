/*
 * Edits the video output preferences in a modal dialog by way of a working copy that only Ok
 * writes back. showVideoSettings loads the copy and hands a set of callbacks to runSettingsDialog;
 * choices then arrive in storeChoice and knob movements in storeKnob, and both update the copy
 * before they redraw or enable what depends on it. The copy and the pointers to the running dialog
 * and its record are shared by the whole file, so only one such dialog can run at a time.
 */
#include "gui/video_settings.h"

#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/raster.h"
#include "gui/settings_fields.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "gui/video_settings_rows.h"
#include "platform/text_format.h"

#include <iterator>

namespace {

// Output formats; the first three are DV and need a DV video format.
enum VideoFormat {
  // Formats 1 to 3 have no names here but are valid values; showFormatOptions treats them as
  // formats without options.
  FORMAT_DV_RAW = 0,
  FORMAT_AVI_DIRECTSHOW = 4,
  FORMAT_QUICKTIME = 5,
  FORMAT_WINDOWS_MEDIA = 6,
  FORMAT_IMAGES = 7,
  FORMAT_COUNT = 8,
};
constexpr int FIRST_FORMAT_WITHOUT_DV = 3;
constexpr int IMAGE_TYPE_JPEG = 3;
constexpr int TEXT_IMAGE_FORMAT = 531, TEXT_SAVE_IMAGES_AS = 533, TEXT_JPEG_QUALITY = 535;
constexpr int TEXT_QUICKTIME_CODEC = 574, TEXT_QUICKTIME_QUALITY = 576, TEXT_WMV_QUALITY = 572;
constexpr int TEXT_NO_FURTHER_OPTIONS = 577;

// Every member is an int, although some preferences are 16 bits wide, so that FIELDS can reach
// them all through one kind of member pointer.
struct Working {
  int format;
  int wmvQuality, quickTimeCodec, quickTimeQuality;
  int imageType, imageFields, jpegQuality;
  int deinterlace, threshold, power;
  int stereoMode, eyeDistance;
};
Working working;
// Decides whether the format list starts at format 0 or 3. It must be set before readRecord and
// stay fixed while the dialog runs, because entries are converted with it in both directions.
bool dvOffered = false;
// Both pointers are set only while the dialog runs; drawKnobValue does nothing without the first,
// and writeRecord needs the second.
GuiDialog* running = nullptr;
Preferences* record = nullptr;

// The choices (but the format) and the knobs, and their ranges and defaults.
const SettingsField<Working> FIELDS[] = {
    {VS_WMV_QUALITY, &Working::wmvQuality, 0, 5, 3},
    {VS_QUICKTIME_CODEC, &Working::quickTimeCodec, 0, 6, 0},
    {VS_QUICKTIME_QUALITY, &Working::quickTimeQuality, 0, 5, 3},
    {VS_IMAGE_TYPE, &Working::imageType, 0, 3, 0},
    {VS_IMAGE_FIELDS, &Working::imageFields, 0, 1, 1},
    {VS_DEINTERLACE, &Working::deinterlace, 0, 1, 1},
    {VS_STEREO_MODE, &Working::stereoMode, 0, 5, 0},
    {VS_JPEG_QUALITY, &Working::jpegQuality, 1, 100, 85},
    {VS_THRESHOLD, &Working::threshold, 1, 100, 50},
    {VS_POWER, &Working::power, 1, 100, 50},
    {VS_EYE_DISTANCE, &Working::eyeDistance, 0, 1000, 60},
};
// The knobs' value labels.
struct KnobLabel {
  int knob, label;
  const char16_t* format;
};
// A knob without a row here still stores its value, but no label shows it.
const KnobLabel KNOB_LABELS[] = {
    {VS_JPEG_QUALITY, VS_JPEG_VALUE, u"%d%%"},
    {VS_THRESHOLD, VS_THRESHOLD_VALUE, u"%d%%"},
    {VS_POWER, VS_POWER_VALUE, u"%d%%"},
    {VS_EYE_DISTANCE, VS_EYE_VALUE, u"%dmm"},
};

// Controls shown, enabled or disabled together.
const int OPTION_CONTROLS[] = {VS_IMAGE_TYPE,  VS_IMAGE_FIELDS,    VS_JPEG_QUALITY,
                               VS_JPEG_DOWN,   VS_JPEG_UP,         VS_WMV_QUALITY,
                               VS_QUICKTIME_CODEC, VS_QUICKTIME_QUALITY};
const int IMAGE_CONTROLS[] = {VS_IMAGE_TYPE, VS_IMAGE_FIELDS, VS_JPEG_QUALITY, VS_JPEG_DOWN,
                              VS_JPEG_UP};
const int QUICKTIME_CONTROLS[] = {VS_QUICKTIME_CODEC, VS_QUICKTIME_QUALITY};
const int WMV_CONTROLS[] = {VS_WMV_QUALITY};
// A subset of IMAGE_CONTROLS: shown with the image format, but enabled only for one image type.
const int JPEG_CONTROLS[] = {VS_JPEG_QUALITY, VS_JPEG_DOWN, VS_JPEG_UP};
const int DEINTERLACE_CONTROLS[] = {VS_THRESHOLD, VS_THRESHOLD_DOWN, VS_THRESHOLD_UP,
                                    VS_POWER,     VS_POWER_DOWN,     VS_POWER_UP};
const int STEREO_CONTROLS[] = {VS_EYE_DISTANCE, VS_EYE_DOWN, VS_EYE_UP};
const int OPTION_CAPTIONS[] = {VS_OPTION_LABEL_1, VS_OPTION_LABEL_2, VS_OPTION_LABEL_3};
// The area the options of a format stand in.
constexpr int OPTIONS_X = 20, OPTIONS_Y = 120, OPTIONS_WIDTH = 396, OPTIONS_HEIGHT = 84;
constexpr int NO_OPTIONS_X = 20, NO_OPTIONS_Y = 129;

void readRecord(const Preferences& p) {
  int format = valueOrDefault(p.videoFormat, 0, FORMAT_COUNT - 1, FORMAT_WINDOWS_MEDIA);
  // Without DV the list has no entry for formats 0 to 2, and formatEntry would turn format 0 into
  // -3. The replacement, format 4, is entry 1, and Ok stores it even if the user changes nothing.
  if (!dvOffered && format < FIRST_FORMAT_WITHOUT_DV) format = FORMAT_AVI_DIRECTSHOW;
  working.format = format;
  working.wmvQuality = p.wmvQuality;
  working.quickTimeCodec = p.quickTimeCodec;
  working.quickTimeQuality = p.quickTimeQuality;
  working.imageType = p.imageFormat;
  working.imageFields = p.imageFields;
  working.deinterlace = p.deinterlace;
  working.stereoMode = p.outputStereo;
  working.jpegQuality = p.jpegQuality;
  working.threshold = p.deinterlaceThreshold;
  working.power = p.deinterlacePower;
  working.eyeDistance = p.outputEyeDistance;
  // Has to follow the assignments, as it works on the values just loaded. The format is not in
  // FIELDS and is dealt with above.
  holdFieldsInRange(working, FIELDS);
}

int writeRecord() {
  Preferences& p = *record;
  p.videoFormat = working.format;
  // The ranges in FIELDS of the members narrowed here end at 100 or below, well within 16 bits.
  p.wmvQuality = static_cast<std::int16_t>(working.wmvQuality);
  p.quickTimeCodec = static_cast<std::int16_t>(working.quickTimeCodec);
  p.quickTimeQuality = static_cast<std::int16_t>(working.quickTimeQuality);
  p.imageFormat = working.imageType;
  p.imageFields = working.imageFields;
  p.jpegQuality = working.jpegQuality;
  p.deinterlace = static_cast<std::int16_t>(working.deinterlace);
  p.deinterlaceThreshold = static_cast<std::int16_t>(working.threshold);
  p.deinterlacePower = static_cast<std::int16_t>(working.power);
  p.outputStereo = static_cast<std::int16_t>(working.stereoMode);
  p.outputEyeDistance = working.eyeDistance;
  return 0;
}

// Converts a format to its entry in the list shown: format 6 is entry 6 with DV and entry 3
// without. changeFormat does the reverse.
int formatEntry() { return dvOffered ? working.format : working.format - FIRST_FORMAT_WITHOUT_DV; }

int startValue(int id) {
  if (id == VS_FORMAT) return formatEntry();
  const int* field = fieldOf(working, FIELDS, id);
  return field ? *field : 0;
}

const char16_t* rowText(int id) {
  // The two texts must list the formats in numerical order, the second from format 3 on, or
  // entries and formats would no longer match.
  if (id == VS_FORMAT) return uiText(dvOffered ? TEXT_ALL_FORMATS : TEXT_FORMATS_WITHOUT_DV);
  return nullptr;
}

void drawKnobValue(int knobId) {
  const int* field = fieldOf(working, FIELDS, knobId);
  if (!running || !field) return;
  for (const KnobLabel& k : KNOB_LABELS) {
    if (k.knob != knobId) continue;
    // The longest text within the ranges, "1000mm", takes 7 units with its terminator.
    char16_t text[16];
    formatText(text, 16, k.format, {*field});
    drawDialogValueLabel(*running, k.label, text, &textFont);
  }
}

void storeKnob(int id, int value) {
  // Stored first, because drawKnobValue reads the number back from the working copy.
  if (int* field = fieldOf(working, FIELDS, id)) *field = value;
  drawKnobValue(id);
}

// The array's length is deduced, so a list can grow without a count to keep in step.
template <std::size_t N>
void enable(GuiDialog& dialog, const int (&ids)[N], bool enabled) {
  enableDialogControlsById(dialog, ids, static_cast<int>(N), enabled);
}
template <std::size_t N>
void show(GuiDialog& dialog, const int (&ids)[N]) {
  showDialogControlsById(dialog, ids, static_cast<int>(N), true);
}

void applyJpegRule(GuiDialog& dialog) {
  enable(dialog, JPEG_CONTROLS, working.imageType == IMAGE_TYPE_JPEG);
}

// The option controls and captions of the current format.
void showFormatOptions(GuiDialog& dialog) {
  // Everything is hidden first, so only the current format's controls come back. A control added
  // to one of the format lists must also be in OPTION_CONTROLS, or it would stay visible after a
  // change of format.
  showDialogControlsById(dialog, OPTION_CONTROLS, static_cast<int>(std::size(OPTION_CONTROLS)),
                         false);
  int captions[3] = {NO_TEXT, NO_TEXT, NO_TEXT};
  switch (working.format) {
    case FORMAT_IMAGES:
      show(dialog, IMAGE_CONTROLS);
      captions[0] = TEXT_IMAGE_FORMAT, captions[1] = TEXT_SAVE_IMAGES_AS, captions[2] = TEXT_JPEG_QUALITY;
      break;
    case FORMAT_QUICKTIME:
      show(dialog, QUICKTIME_CONTROLS);
      captions[0] = TEXT_QUICKTIME_CODEC, captions[1] = TEXT_QUICKTIME_QUALITY;
      break;
    case FORMAT_WINDOWS_MEDIA:
      show(dialog, WMV_CONTROLS);
      captions[0] = TEXT_WMV_QUALITY;
      break;
    // Formats 0 to 4 end here with no captions, which selects the message further down.
    default:
      break;
  }
  // All three are written each time, so a caption of the previous format is replaced by the empty
  // text: going from images to Windows Media keeps the first and blanks the other two.
  for (int i = 0; i < 3; ++i)
    drawControlText(dialog.panel, OPTION_CAPTIONS[i], captions[i] == NO_TEXT ? u"" : uiText(captions[i]),
                    &textFont);
  if (captions[0] == NO_TEXT) {  // over the empty captions
    drawText(&textFont, mainWindow, uiText(TEXT_NO_FURTHER_OPTIONS), dialog.x + NO_OPTIONS_X,
             dialog.y + NO_OPTIONS_Y);
    invalidateRect(mainWindow, dialog.x + OPTIONS_X, dialog.y + OPTIONS_Y, OPTIONS_WIDTH, OPTIONS_HEIGHT);
  }
  // Only with images is the JPEG knob shown, so its value is not drawn among the options of
  // another format.
  if (working.format == FORMAT_IMAGES) drawKnobValue(VS_JPEG_QUALITY);
  applyJpegRule(dialog);
}

void changeFormat(GuiDialog& dialog, int entry) {
  working.format = entry + (dvOffered ? 0 : FIRST_FORMAT_WITHOUT_DV);
  // Wipes the old options before the new ones are drawn; afterwards it would erase them. The area
  // ends at x 416 and y 204, just inside the group frame that ends at 424 and 205, so the frame
  // survives.
  fillRect(mainWindow, dialog.x + OPTIONS_X, dialog.y + OPTIONS_Y, OPTIONS_WIDTH, OPTIONS_HEIGHT,
           valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
  showFormatOptions(dialog);
  drawPanel(dialog.panel);
  updateWindowNow(mainWindow);
}

void storeChoice(GuiDialog& dialog, int id) {
  const int entry = getChoiceValue(dialog.panel, id);
  // The format is not in FIELDS and its entry may be shifted by 3, so it takes a path of its own.
  if (id == VS_FORMAT) {
    changeFormat(dialog, entry);
    return;
  }
  // Comes before the rules below, which read the working copy and not the entry.
  if (int* field = fieldOf(working, FIELDS, id)) *field = entry;
  if (id == VS_IMAGE_TYPE) applyJpegRule(dialog);
  if (id == VS_DEINTERLACE) enable(dialog, DEINTERLACE_CONTROLS, working.deinterlace == 1);
  // Any mode but 0 makes the eye distance adjustable.
  if (id == VS_STEREO_MODE) enable(dialog, STEREO_CONTROLS, working.stereoMode != 0);
}

void drawFrames(GuiDialog& dialog) {
  struct GroupFrame {
    int y, height;
  };
  // The frames follow each other with gaps of 4: 41 + 52 = 93, then 97; 205, then 209; 317, then
  // 321; 401, then the button panel at 405. A change of one height moves all that follows.
  constexpr GroupFrame groups[] = {{41, 52}, {97, 108}, {209, 108}, {321, 80}};
  drawDialogBoxFrame(dialog);
  for (const GroupFrame& g : groups) drawDialogGroupFrame(dialog, 10, g.y, 414, g.height);
  drawDialogPanel(dialog, 225, 405, 199, 32);
}

// Brings the labels and the enabled states into line with the loaded values. The JPEG value is
// left to showFormatOptions, which knows whether its knob is visible.
void drawValues(GuiDialog& dialog) {
  drawKnobValue(VS_THRESHOLD);
  drawKnobValue(VS_POWER);
  drawKnobValue(VS_EYE_DISTANCE);
  showFormatOptions(dialog);
  enable(dialog, DEINTERLACE_CONTROLS, working.deinterlace == 1);
  enable(dialog, STEREO_CONTROLS, working.stereoMode != 0);
}

}  // namespace

// Only 720 x 576 at 25 and 720 x 480 at 29.97 qualify, and the rates are compared exactly; 720 x
// 576 at 29.97 does not. Without a project header DV is not offered.
bool projectAllowsDv(const ProjectHeader* header) {
  if (!header || header->videoWidth != 720) return false;
  return (header->videoHeight == 576 && header->frameRate == 25.0) ||
         (header->videoHeight == 480 && header->frameRate == 29.97);
}

// The handlers pass on a fixed knob id and ignore the one they receive, so the value reaches the
// right field whichever id is reported.
void onVideoDeinterlaceThresholdChanged(GuiControl*, int id, int value) { storeKnob(VS_THRESHOLD, value); }
void onVideoDeinterlacePowerChanged(GuiControl*, int id, int value) { storeKnob(VS_POWER, value); }
void onVideoJpegQualityChanged(GuiControl*, int id, int value) { storeKnob(VS_JPEG_QUALITY, value); }
void onVideoEyeDistanceChanged(GuiControl*, int id, int value) { storeKnob(VS_EYE_DISTANCE, value); }

int showVideoSettings(int windowWidth, Preferences* preferences, int windowHeight) {
  if (!preferences || !mainWindow) return -1;
  GuiDialog dialog;
  openDialog(dialog);
  // Must come before readRecord, which replaces a stored DV format depending on this answer.
  dvOffered = projectAllowsDv(guiHost.projectHeader);
  readRecord(*preferences);
  centreDialogBox(dialog, windowWidth, windowHeight, VIDEO_SETTINGS_WIDTH, VIDEO_SETTINGS_HEIGHT);
  SettingsDialog settings;
  settings.rows = videoSettingsRows;
  settings.count = VIDEO_SETTINGS_ROW_COUNT;
  settings.capacity = VIDEO_SETTINGS_CAPACITY;
  settings.binding.startValue = startValue;
  settings.binding.textOf = rowText;
  settings.drawFrames = drawFrames;
  settings.drawValues = drawValues;
  settings.onChoice = storeChoice;
  settings.onOk = writeRecord;
  // Set before the dialog runs, since its callbacks draw through one pointer and save through the
  // other.
  running = &dialog;
  record = preferences;
  const int result = runSettingsDialog(dialog, settings);
  // The dialog is a local variable, so the pointer to it must not outlast this call.
  running = nullptr;
  record = nullptr;
  return result;
}
