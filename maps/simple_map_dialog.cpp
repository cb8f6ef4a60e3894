// The simple map dialog: the background colour, one flat map of the simple
// map mode, and the import and removal of own maps of that mode.
#include <cstring>
#include <iterator>

#include "engine/document.h"
#include "maps/map_dialog_frame.h"
#include "maps/map_dialog_state.h"
#include "maps/map_selection.h"
#include "gui/gui_panel.h"
#include "maps/own_map_import.h"

namespace {

enum SimpleControl {
  SIMPLE_BACKGROUND_HEADING = 1104,
  SIMPLE_BACKGROUND_LABEL = 1100,
  SIMPLE_BACKGROUND_COLOUR = 125,
  SIMPLE_MAPS_HEADING = 110,
  SIMPLE_MAP_LABEL = 1112,
  SIMPLE_REMOVE_HEADING = 1116,
  SIMPLE_REMOVE_LABEL = 1115,
};

constexpr int L = FLAG_ALIGN_LEFT, R = FLAG_ALIGN_RIGHT;

// After the id and kind come position, size, alignment, font and text id. The two choices have -1
// as their text, since choiceContent supplies their entries.
const MapControlRow simpleRows[] = {
    {MAP_TITLE, MAP_LABEL, 20, 8, 262, 26, L, MAP_TITLE_FONT, 464},                       // "Select the map"
    {SIMPLE_BACKGROUND_HEADING, MAP_LABEL, 20, 45, 262, 19, L, MAP_HEADING_FONT, 503},    // "Choose a color for the background"
    {SIMPLE_BACKGROUND_LABEL, MAP_LABEL, 20, 67, 150, 23, R, MAP_FIELD_FONT, 502},        // "Background Color"
    {SIMPLE_BACKGROUND_COLOUR, MAP_COLOUR_BUTTON, 180, 65, 232, 24, 0, MAP_NO_FONT, 230}, // "Choose color"
    {SIMPLE_MAPS_HEADING, MAP_LABEL, 20, 101, 262, 19, L, MAP_HEADING_FONT, 451},         // "Additional maps selection"
    {MAP_IMPORT, MAP_BUTTON, 20, 121, 392, 24, 0, MAP_NO_FONT, 477},                      // "Import new map"
    {SIMPLE_MAP_LABEL, MAP_LABEL, 20, 151, 150, 23, R, MAP_FIELD_FONT, 473},              // "Select map"
    {MAP_CHOICE_1, MAP_CHOICE, 180, 149, 232, 24, 0, MAP_NO_FONT, -1},                    // Off and the simple maps
    {SIMPLE_REMOVE_HEADING, MAP_LABEL, 20, 185, 262, 19, L, MAP_HEADING_FONT, 480},       // "Remove map data and delete cache"
    {SIMPLE_REMOVE_LABEL, MAP_LABEL, 20, 207, 150, 23, R, MAP_FIELD_FONT, 479},           // "Delete map"
    {MAP_OWN_CHOICE, MAP_CHOICE, 180, 207, 232, 24, 0, MAP_NO_FONT, -1},                  // the own maps, or "---"
    {MAP_REMOVE, MAP_BUTTON, 20, 235, 392, 24, 0, MAP_NO_FONT, 478},                      // "Remove map and delete cache"
    {MAP_OK, MAP_BUTTON, 227, 269, 93, 24, 0, MAP_NO_FONT, 55},                           // "Ok"
    {MAP_CANCEL, MAP_BUTTON, 321, 269, 93, 24, 0, MAP_NO_FONT, 56},                       // "Cancel"
};

// These coordinates are not derived from the rows, so moving a row may mean changing its frame.
// The second frame, for example, spans 97 to 177 and encloses the rows from 101 to 174.
const MapGroupFrame simpleFrames[] = {
    {10, 41, 411, 52, true},
    {10, 97, 411, 80, true},
    {10, 181, 411, 80, true},
    {222, 265, 199, 32, false},  // the buttons
};

// Fills the working copies that the controls edit. In this dialog's own callbacks projectHeader is
// written only by store, so choices made before that leave the project's map and background alone.
void openFromProject() {
  copyMapName(selectedMapName, projectHeader.mapLayers[1].name);
  simpleBackgroundColour = projectHeader.mapBackgroundColor;
}

MapChoiceContent choiceContent(const MapDialogPass& pass, int id) {
  if (id == MAP_OWN_CHOICE) return ownMapChoice(pass);
  return mapChoice(offEntryText(), modeMapEntries(pass), selectedMapName);
}

// simpleRows has no control to toggle, so this only fills the callback's place in simpleDialog.
int toggleChecked(int) { return 0; }

// The id is ignored because the dialog has a single colour button.
void swatch(int, std::uint32_t* colour, bool* checkerboard) {
  *colour = simpleBackgroundColour;
  *checkerboard = false;
}

// With no image layers there is no own map to remove.
bool disabled(const MapDialogPass&, int id) { return id == MAP_REMOVE && imageLayerCount == 0; }

MapDialogOutcome onChoice(MapDialogPass& pass, int id, int entry) {
  if (id != MAP_CHOICE_1) return MAP_WAIT;
  const MapLayerInfo* map = modeMapAt(pass, entry);
  // modeMapAt gives null when the entry is no map, as with Off; the empty name then stands for "no
  // map chosen".
  copyMapName(selectedMapName, map ? map->entry.name : u"");
  pass.result |= MAP_RESULT_CHANGED;
  return MAP_NEXT_PASS;
}

MapDialogOutcome onRelease(MapDialogPass& pass, int id, int) {
  switch (id) {
    case MAP_IMPORT:
      // The choice moves to the imported map only on success (0); after any other result the
      // earlier choice stays.
      if (importOwnMapFrom(pass, 1) == 0) copyMapName(selectedMapName, ownMapName);  // the new map is chosen
      return MAP_NEXT_PASS;
    case SIMPLE_BACKGROUND_COLOUR:
      chooseColour(pass, 0, &simpleBackgroundColour);
      return MAP_NEXT_PASS;
    default:
      return MAP_WAIT;
  }
}

// Takes the map from the choice control itself, not from selectedMapName, and copies its whole
// entry together with its extent, so layer and extent in the project always belong to the same
// map.
void store(const MapDialogPass& pass) {
  const MapLayerInfo* map = modeMapAt(pass, getChoiceValue(pass.dialog.panel, MAP_CHOICE_1));
  double* extent = projectHeader.ownMapExtent;  // west, south, east, north
  if (map) {
    projectHeader.mapLayers[1] = map->entry;
    extent[0] = map->mapMinLon;
    extent[1] = map->mapMinLat;
    extent[2] = map->mapMaxLon;
    extent[3] = map->mapMaxLat;
  } else {
    // With Off the entire entry is cleared, so nothing of the previous map stays behind. The
    // extent becomes 0 to 1 in both directions, which keeps its width and height at 1 instead of
    // 0.
    std::memset(&projectHeader.mapLayers[1], 0, sizeof(MapLayerEntry));
    extent[0] = 0.0;
    extent[1] = 0.0;
    extent[2] = 1.0;
    extent[3] = 1.0;
  }
  projectHeader.value3328 = 80.0;
  // Outside the branches, as the background colour is kept with or without a map.
  projectHeader.mapBackgroundColor = simpleBackgroundColour;
}

// The members are set by position, so the callbacks must stay in the order MapDialogKind declares
// them. std::size keeps both counts in step when a row or frame is added.
const MapDialogKind simpleDialog = {
    SIMPLE_MAP_DIALOG_HEIGHT, 1, simpleRows, static_cast<int>(std::size(simpleRows)), simpleFrames,
    static_cast<int>(std::size(simpleFrames)), openFromProject, choiceContent, toggleChecked, swatch, disabled,
    nullptr, onChoice, onRelease, store,
};

}  // namespace

int showSimpleMapDialog(int width, int height) { return runMapDialog(simpleDialog, width, height); }
