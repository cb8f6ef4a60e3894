// The camera values the Camera page shows, a row a value in the order of
// the page: its knob, its value label, how each is worked out, and where
// the value lives (cameraValues keep longitude, latitude, range, pitch,
// heading, horizon; the sun's date and time are globals of their own).
#include <iterator>

#include "engine/document.h"
#include "panels/camera_values.h"

namespace panels {

const CameraValueRow cameraValueRows[] = {
    /* CAMERA_VALUE_LONGITUDE */ {321, 1322, KNOB_POSITION, LABEL_LONGITUDE_OR_SHARE, 0, nullptr},
    /* CAMERA_VALUE_LATITUDE */ {324, 1324, KNOB_POSITION, LABEL_LATITUDE_OR_SHARE, 1, nullptr},
    /* CAMERA_VALUE_RANGE */ {327, 1326, KNOB_ZOOM, LABEL_ZOOM_SHARE, 2, nullptr},
    /* CAMERA_VALUE_HEADING */ {330, 1328, KNOB_TENTHS, LABEL_TWO_DECIMAL_DEGREES, 4, nullptr},
    /* CAMERA_VALUE_PITCH */ {333, 1330, KNOB_TENTHS, LABEL_TWO_DECIMAL_DEGREES, 3, nullptr},
    /* CAMERA_VALUE_HORIZON */ {336, 1332, KNOB_TENTHS, LABEL_TWO_DECIMAL_DEGREES, 5, nullptr},
    /* CAMERA_VALUE_SUN_TIME */ {339, 1514, KNOB_WHOLE, LABEL_CLOCK, -1, &sunTimeOfDay},
    /* CAMERA_VALUE_SUN_DATE */ {342, 1516, KNOB_WHOLE, LABEL_DATE, -1, &sunDayOfYear},
    /* CAMERA_VALUE_SUN_YEAR */ {345, 1518, KNOB_WHOLE, LABEL_NUMBER, -1, &sunYear},
};
static_assert(std::size(cameraValueRows) == CAMERA_VALUE_COUNT);

}  // namespace panels
