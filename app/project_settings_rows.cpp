// The project settings dialog's controls relative to its 458 x 512 box, and
// the video templates and frame rates its choices offer.
#include "app/project_settings_rows.h"

#include <iterator>

#include "app/project_settings.h"

char16_t projectWidthText[SIZE_TEXT_UNITS] = {};
char16_t projectHeightText[SIZE_TEXT_UNITS] = {};

const double frameRates[FRAME_RATE_COUNT] = {12, 12.5, 15, 23.976, 24, 25, 29.97, 30, 48, 50, 59.94, 60, 100, 120};

namespace {
// Entries of frameRates by their rate.
enum RateEntry { FPS_23_976 = 3, FPS_24 = 4, FPS_25 = 5, FPS_29_97 = 6, FPS_30 = 7, FPS_48 = 8, FPS_50 = 9, FPS_60 = 11 };
}  // namespace

const VideoTemplate videoTemplates[OWN_FORMAT_TEMPLATE] = {
    /* 0 PAL DV */ {720, 576, FPS_25, 1, 1},
    /* 1 PAL DV wide */ {720, 576, FPS_25, 1, 2},
    /* 2 NTSC DV */ {720, 480, FPS_29_97, 1, 3},
    /* 3 NTSC DV wide */ {720, 480, FPS_29_97, 1, 4},
    /* 4 HDV 1080/50i */ {1440, 1080, FPS_25, 2, 5},
    /* 5 HDV 1080/60i */ {1440, 1080, FPS_30, 2, 5},
    /* 6 HDTV 720/25p */ {1280, 720, FPS_25, 0, 0},
    /* 7 HDTV 720/30p */ {1280, 720, FPS_30, 0, 0},
    /* 8 HDTV 1080/50i */ {1920, 1080, FPS_25, 2, 0},
    /* 9 HDTV 1080/60i */ {1920, 1080, FPS_30, 2, 0},
    /* 10 HDTV 1080/24p */ {1920, 1080, FPS_23_976, 0, 0},
    /* 11 HDTV 1080/25p */ {1920, 1080, FPS_25, 0, 0},
    /* 12 HDTV 1080/30p */ {1920, 1080, FPS_30, 0, 0},
    /* 13 HDTV 1080/50p */ {1920, 1080, FPS_50, 0, 0},
    /* 14 HDTV 1080/60p */ {1920, 1080, FPS_60, 0, 0},
    /* 15 UHD 2160/50i */ {3840, 2160, FPS_25, 2, 0},
    /* 16 UHD 2160/60i */ {3840, 2160, FPS_30, 2, 0},
    /* 17 UHD 2160/24p */ {3840, 2160, FPS_24, 0, 0},
    /* 18 UHD 2160/25p */ {3840, 2160, FPS_25, 0, 0},
    /* 19 UHD 2160/30p */ {3840, 2160, FPS_30, 0, 0},
    /* 20 UHD 2160/48p */ {3840, 2160, FPS_48, 0, 0},
    /* 21 UHD 2160/50p */ {3840, 2160, FPS_50, 0, 0},
    /* 22 UHD 2160/60p */ {3840, 2160, FPS_60, 0, 0},
    /* 23 4k2k 2304/24p */ {4096, 2304, FPS_24, 0, 0},
    /* 24 4k2k 2304/48p */ {4096, 2304, FPS_48, 0, 0},
    /* 25 4k2k 2304/50p */ {4096, 2304, FPS_50, 0, 0},
    /* 26 4k2k 2304/60p */ {4096, 2304, FPS_60, 0, 0},
    /* 27 PC 640x480 */ {640, 480, FPS_25, 0, 0},
    /* 28 PC 800x600 */ {800, 600, FPS_25, 0, 0},
    /* 29 PC 1024x768 */ {1024, 768, FPS_25, 0, 0},
    /* 30 PC 1280x1024 */ {1280, 1024, FPS_25, 0, 0},
};

namespace {

constexpr DialogRow heading(int id, int y, int textId) {
  return labelRow(id, 20, y, 262, 19, textId, ROW_SMALL_FONT, FLAG_ALIGN_LEFT);
}
constexpr DialogRow caption(int id, int y, int textId) {
  return labelRow(id, 20, y, 170, 23, textId, ROW_TEXT_FONT, FLAG_ALIGN_RIGHT);
}
constexpr DialogRow choice(int id, int y, int entriesTextId) { return choiceRow(id, 200, y, 239, entriesTextId); }
constexpr DialogRow sizeField(int id, int y, char16_t* buffer) {
  return textFieldRow(id, 208, y, 231, 16, FLAG_DIGITS_ONLY | FLAG_ALIGN_LEFT, buffer, SIZE_TEXT_UNITS, ROW_TEXT_FONT);
}
constexpr DialogRow timeValue(int id, int y) { return valueRow(id, 320, y, 70, 23, FLAG_ALIGN_RIGHT); }

}  // namespace

const DialogRow projectSettingsRows[] = {
    /* 102 */ labelRow(102, 20, 8, 262, 26, 442, ROW_TITLE_FONT, FLAG_ALIGN_LEFT),
    /* 1111 */ heading(1111, 45, 506),
    /* 110 */ choice(PS_MAP_MODE, 65, 505),
    /* 104 */ heading(104, 101, 446),
    /* 443 */ heading(443, 297, 210),
    /* 100 */ buttonRow(PS_OK, 252, 465, 55),
    /* 101 */ buttonRow(PS_CANCEL, 346, 465, 56),
    /* 103 */ choice(PS_TEMPLATE, 121, 444),
    /* 105 */ sizeField(PS_WIDTH, 155, projectWidthText),
    /* 106 */ sizeField(PS_HEIGHT, 183, projectHeightText),
    /* 107 */ choice(PS_RATE, 205, 455),
    /* 1110 */ caption(1110, 67, 504),
    /* 1103 */ caption(1103, 123, 443),
    /* 1105 */ caption(1105, 151, 452),
    /* 1106 */ caption(1106, 179, 453),
    /* 1107 */ caption(1107, 207, 454),
    /* 1108 */ caption(1108, 235, 447),
    /* 1109 */ caption(1109, 263, 449),
    /* 108 */ choice(PS_FIELD_ORDER, 233, 448),
    /* 109 */ choice(PS_PIXEL_ASPECT, 261, 450),
    /* 400 */ choice(PS_TIME_MODE, 317, 460),
    /* 440 */ knobRow(PS_ROUTE_TIME, 218, 345, 30, 60000, onProjectRouteTimeChanged),
    /* 441 */ stepRow(PS_ROUTE_TIME_DOWN, ROW_STEP_DOWN, 200, 345, PS_ROUTE_TIME),
    /* 442 */ stepRow(PS_ROUTE_TIME_UP, ROW_STEP_UP, 298, 345, PS_ROUTE_TIME),
    /* 1440 */ caption(1440, 347, 211),
    /* 1442 */ caption(1442, 375, 212),
    /* 1444 */ caption(1444, 403, 213),
    /* 1446 */ caption(1446, 431, 214),
    /* 1400 */ caption(1400, 319, 459),
    /* 1441 */ timeValue(PS_ROUTE_TIME_VALUE, 347),
    /* 1443 */ timeValue(PS_STOP_TIME_VALUE, 375),
    /* 1445 */ timeValue(PS_FADING_VALUE, 403),
    /* 1447 */ timeValue(PS_TOTAL_TIME_VALUE, 431),
};
static_assert(std::size(projectSettingsRows) == PROJECT_SETTINGS_ROW_COUNT);
