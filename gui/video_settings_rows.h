#pragma once
// The video settings dialog's controls, a row a control in creation order.
#include "gui/dialog_table.h"

enum VideoSettingsId {
  VS_OK = 100,
  VS_CANCEL = 101,
  VS_DEINTERLACE = 102,
  VS_THRESHOLD = 103,
  VS_THRESHOLD_DOWN = 104,
  VS_THRESHOLD_UP = 105,
  VS_POWER = 106,
  VS_POWER_DOWN = 107,
  VS_POWER_UP = 108,
  VS_FORMAT = 203,
  VS_IMAGE_TYPE = 210,
  VS_IMAGE_FIELDS = 211,
  VS_JPEG_QUALITY = 212,
  VS_JPEG_DOWN = 213,
  VS_JPEG_UP = 214,
  VS_WMV_QUALITY = 220,
  VS_QUICKTIME_CODEC = 221,
  VS_QUICKTIME_QUALITY = 222,
  VS_STEREO_MODE = 300,
  VS_EYE_DISTANCE = 301,
  VS_EYE_DOWN = 302,
  VS_EYE_UP = 303,
  VS_THRESHOLD_VALUE = 1103,
  VS_POWER_VALUE = 1105,
  VS_OPTION_LABEL_1 = 1210,
  VS_OPTION_LABEL_2 = 1211,
  VS_OPTION_LABEL_3 = 1212,
  VS_JPEG_VALUE = 1213,
  VS_EYE_VALUE = 1302,
};

constexpr int VIDEO_SETTINGS_WIDTH = 436, VIDEO_SETTINGS_HEIGHT = 448;
constexpr int VIDEO_SETTINGS_CAPACITY = 50;
// Texts of the format choice: all eight formats, or the five without DV.
constexpr int TEXT_ALL_FORMATS = 515, TEXT_FORMATS_WITHOUT_DV = 516;

enum { VIDEO_SETTINGS_ROW_COUNT = 40 };
extern const DialogRow videoSettingsRows[VIDEO_SETTINGS_ROW_COUNT];
