// The automatic camera's presets: range, pitch, heading and horizon over the
// whole route (route units 0..20000). A track without keys yields the
// caller's default.
#include <iterator>

#include "engine/camera_track.h"
#include "engine/track_eval.h"

namespace {

struct PresetKey {
  double time, value;
  int type;
};
// Only the first count keys are meaningful; the rest of the four are zero.
struct PresetTrackRow {
  int count;
  PresetKey keys[4];
};
struct PresetRow {
  PresetTrackRow tracks[PRESET_TRACK_COUNT];  // range, pitch, heading, horizon
};

constexpr PresetTrackRow NONE = {0, {}};
constexpr PresetTrackRow PITCH_70 = {1, {{0, 70, KEY_SMOOTH}}};
// Starts and ends at 21576525, which is what automaticCameraRange gives for 180 degrees before any
// zoom correction (21576025 + 500). The range falls to 0 by route unit 4000 and climbs again from
// 16000.
constexpr PresetTrackRow ZOOM_RANGE = {4,
                                       {{0, 21576525, KEY_LINEAR},
                                        {4000, 0, KEY_LINEAR},
                                        {16000, 0, KEY_LINEAR},
                                        {20000, 21576525, KEY_LINEAR}}};
constexpr PresetTrackRow ZOOM_PITCH = {
    4, {{0, 0, KEY_SMOOTH}, {4000, 60, KEY_SMOOTH}, {16000, 60, KEY_SMOOTH}, {20000, 0, KEY_SMOOTH}}};

enum { PRESET_ROWS = 9 };
// The row number is the preset number stored in the project, so reordering rows would change the
// camera of existing projects.
constexpr PresetRow PRESETS[] = {
    /* 0 */ {{NONE, NONE, NONE, NONE}},
    /* 1 */ {{NONE, {1, {{0, 30, KEY_SMOOTH}}}, NONE, NONE}},
    /* 2 */ {{NONE, {1, {{0, 45, KEY_SMOOTH}}}, NONE, NONE}},
    /* 3 */ {{NONE, PITCH_70, NONE, NONE}},
    /* 4 */ {{NONE, PITCH_70, {2, {{0, 0, KEY_SMOOTH}, {20000, 180, KEY_SMOOTH}}}, NONE}},
    /* 5 */ {{NONE, PITCH_70, {2, {{0, 0, KEY_SMOOTH}, {20000, -180, KEY_SMOOTH}}}, NONE}},
    /* 6 */ {{ZOOM_RANGE, ZOOM_PITCH, NONE, NONE}},
    /* 7 */ {{ZOOM_RANGE, ZOOM_PITCH, {2, {{0, 0, KEY_SMOOTH}, {20000, 360, KEY_SMOOTH}}}, NONE}},
    /* 8 */
    {{NONE, PITCH_70, {2, {{0, 0, KEY_SMOOTH}, {20000, -90, KEY_SMOOTH}}},
      {4, {{0, 0, KEY_SMOOTH}, {5000, 30, KEY_SMOOTH}, {15000, -30, KEY_SMOOTH}, {20000, 0, KEY_SMOOTH}}}}},
};
// Ties the table to PRESET_COUNT: the loop below indexes PRESETS up to that bound, so a new row
// needs both constants raised.
static_assert(std::size(PRESETS) == PRESET_ROWS && PRESET_ROWS == PRESET_COUNT);

}  // namespace

void setCameraPresetKeys() {
  for (int p = 0; p < PRESET_COUNT; ++p)
    for (int t = 0; t < PRESET_TRACK_COUNT; ++t) {
      const PresetTrackRow& row = PRESETS[p].tracks[t];
      CameraPresetTrack& track = cameraPresetTracks[p][t];
      // Clears the whole track first, so that a shorter row leaves no keys from an earlier fill
      // behind its count.
      track = CameraPresetTrack{};
      track.keyCount = row.count;
      for (int k = 0; k < row.count; ++k) track.keys[k] = TrackKey{row.keys[k].time, row.keys[k].value, row.keys[k].type, 0};
    }
}
