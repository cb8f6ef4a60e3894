// The video settings dialog's controls, relative to its 436 x 448 box:
// headings 262 x 19 left-aligned in the small font at x 20, captions
// 170 x 23 right-aligned in the text font at x 20, choices 215 wide at
// x 200, knobs at x 218 between their step arrows at x 200 and 298, value
// labels 93 x 23 right-aligned at x 320. The option captions 1210-1212 show
// the texts of the format chosen.
#include "gui/video_settings_rows.h"

#include "gui/video_settings.h"

#include <iterator>

namespace {

// Section headings stand 22 pixels above the first caption of their section, as with 45 and 67 or
// 213 and 235.
constexpr DialogRow heading(int id, int y, int textId) {
  return labelRow(id, 20, y, 262, 19, textId, ROW_SMALL_FONT, FLAG_ALIGN_LEFT);
}
// A caption's y is 2 more than that of the control beside it: caption 1203 at 67 goes with the
// format choice at 65. Moving a row means changing both by the same amount.
constexpr DialogRow caption(int id, int y, int textId) {
  return labelRow(id, 20, y, 170, 23, textId, ROW_TEXT_FONT, FLAG_ALIGN_RIGHT);
}
// Created without a text because the wording depends on the format, which can change while the
// dialog is open.
constexpr DialogRow optionCaption(int id, int y) {
  return labelRow(id, 20, y, 170, 23, NO_TEXT, ROW_TEXT_FONT, FLAG_ALIGN_RIGHT);
}
// One text id stands for the whole list of entries, so a different set of entries needs a
// different id, as with 515 and 516 for the formats.
constexpr DialogRow choice(int id, int y, int entriesTextId) {
  return choiceRow(id, 200, y, 215, entriesTextId);
}
// The bounds are inclusive and also stop the step arrows: a threshold of 1 stays 1 when stepped
// down.
constexpr DialogRow knob(int id, int y, int minimum, int maximum, RotaryValueCallback onValue) {
  return knobRow(id, 218, y, minimum, maximum, onValue);
}
// The arrow has an id of its own; knobId names the knob whose value it steps.
constexpr DialogRow down(int id, int y, int knobId) {
  return stepRow(id, ROW_STEP_DOWN, 200, y, knobId);
}
constexpr DialogRow up(int id, int y, int knobId) { return stepRow(id, ROW_STEP_UP, 298, y, knobId); }
// Starts without a text; the knob's value callback writes it.
constexpr DialogRow value(int id, int y) { return valueRow(id, 320, y, 93, 23, FLAG_ALIGN_RIGHT); }

}  // namespace

// Several option rows share a place on purpose: VS_WMV_QUALITY, VS_QUICKTIME_CODEC and
// VS_IMAGE_TYPE all lie at y 121, and only the chosen format's controls are visible. A new option
// can reuse these places as long as it is hidden for the other formats.
const DialogRow videoSettingsRows[] = {
    /* 1100 */ labelRow(1100, 20, 8, 262, 26, 561, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 215 */ heading(215, 45, 513),
    /* 1203 */ caption(1203, 67, 514),
    /* 203 */ choice(VS_FORMAT, 65, TEXT_ALL_FORMATS),
    /* 1202 */ heading(1202, 101, 571),
    /* 1210 */ optionCaption(VS_OPTION_LABEL_1, 123),
    /* 1211 */ optionCaption(VS_OPTION_LABEL_2, 151),
    /* 1212 */ optionCaption(VS_OPTION_LABEL_3, 179),
    /* 220 */ choice(VS_WMV_QUALITY, 121, 573),
    /* 221 */ choice(VS_QUICKTIME_CODEC, 121, 575),
    /* 222 */ choice(VS_QUICKTIME_QUALITY, 149, 573),
    /* 210 */ choice(VS_IMAGE_TYPE, 121, 532),
    /* 211 */ choice(VS_IMAGE_FIELDS, 149, 534),
    /* 212 */ knob(VS_JPEG_QUALITY, 177, 1, 100, onVideoJpegQualityChanged),
    /* 213 */ down(VS_JPEG_DOWN, 177, VS_JPEG_QUALITY),
    /* 214 */ up(VS_JPEG_UP, 177, VS_JPEG_QUALITY),
    /* 1213 */ value(VS_JPEG_VALUE, 179),
    /* 1106 */ heading(1106, 213, 562),
    /* 1101 */ caption(1101, 235, 564),
    /* 102 */ choice(VS_DEINTERLACE, 233, 565),
    /* 1102 */ caption(1102, 263, 566),
    /* 103 */ knob(VS_THRESHOLD, 261, 1, 100, onVideoDeinterlaceThresholdChanged),
    /* 104 */ down(VS_THRESHOLD_DOWN, 261, VS_THRESHOLD),
    /* 105 */ up(VS_THRESHOLD_UP, 261, VS_THRESHOLD),
    /* 1103 */ value(VS_THRESHOLD_VALUE, 263),
    /* 1104 */ caption(1104, 291, 567),
    /* 106 */ knob(VS_POWER, 289, 1, 100, onVideoDeinterlacePowerChanged),
    /* 107 */ down(VS_POWER_DOWN, 289, VS_POWER),
    /* 108 */ up(VS_POWER_UP, 289, VS_POWER),
    /* 1105 */ value(VS_POWER_VALUE, 291),
    /* 1303 */ heading(1303, 325, 563),
    /* 1300 */ caption(1300, 347, 568),
    /* 300 */ choice(VS_STEREO_MODE, 345, 569),
    /* 1301 */ caption(1301, 375, 570),
    /* 301 */ knob(VS_EYE_DISTANCE, 373, 0, 1000, onVideoEyeDistanceChanged),
    /* 302 */ down(VS_EYE_DOWN, 373, VS_EYE_DISTANCE),
    /* 303 */ up(VS_EYE_UP, 373, VS_EYE_DISTANCE),
    /* 1302 */ value(VS_EYE_VALUE, 375),
    /* 100 */ buttonRow(VS_OK, 230, 409, 55),
    /* 101 */ buttonRow(VS_CANCEL, 324, 409, 56),
};
// The header declares the array with this count, so adding or removing a row means changing
// VIDEO_SETTINGS_ROW_COUNT as well.
static_assert(std::size(videoSettingsRows) == VIDEO_SETTINGS_ROW_COUNT);
