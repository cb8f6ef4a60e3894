// The advanced map dialog: the base map with its preview, the three
// overlays of the mask layer (boundaries, city names, city lights) with
// their colours, up to three additional maps with their fading, and the
// import and removal of own maps of the advanced mode.
#include <cstring>
#include <iterator>

#include "engine/document.h"
#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "maps/map_dialog_frame.h"
#include "maps/map_dialog_services.h"
#include "maps/map_dialog_state.h"
#include "maps/map_preview.h"
#include "maps/map_selection.h"

namespace {

// Ids of the controls that this dialog adds to the shared ones such as MAP_OK, MAP_IMPORT and
// MAP_CHOICE_1. They tie a row of advancedRows to the handlers below, so each must be unique
// within the dialog; their order here is that of the screen, not of the numbers.
enum AdvancedControl {
  BASE_HEADING = 1104,
  BASE_LABEL = 1100,
  BASE_CHOICE = 103,
  OVERLAY_HEADING = 1101,
  BOUNDARIES_LABEL = 1102,
  BOUNDARIES_TOGGLE = 116,
  BOUNDARIES_COLOUR = 117,
  CITY_NAMES_LABEL = 1103,
  CITY_NAMES_TOGGLE = 119,
  CITY_NAMES_COLOUR = 120,
  CITY_LIGHTS_LABEL = 1117,
  CITY_LIGHTS_TOGGLE = 124,
  MAPS_HEADING = 110,
  MAP_1_LABEL = 1112,
  // The three fading ids must stay consecutive, 121 to 123, because onRelease subtracts this one
  // to get the number of the map.
  MAP_1_FADING = 121,
  MAP_2_LABEL = 1113,
  MAP_2_CHOICE = 113,
  MAP_2_FADING = 122,
  MAP_3_LABEL = 1114,
  MAP_3_CHOICE = 114,
  MAP_3_FADING = 123,
  REMOVE_HEADING = 1116,
  REMOVE_LABEL = 1115,
};

constexpr int L = FLAG_ALIGN_LEFT, R = FLAG_ALIGN_RIGHT;

// One row a control: id, kind, x, y, width, height, alignment, font and text number, with -1 where
// there is no fixed text. The fields end at x 412 (180 + 232, 212 + 200, 384 + 28), and a label
// sits 2 below the top of its field. The lines for the three additional maps are 28 apart, at 485,
// 513 and 541.
const MapControlRow advancedRows[] = {
    {MAP_TITLE, MAP_LABEL, 20, 8, 262, 26, L, MAP_TITLE_FONT, 464},                  // "Select the map"
    {BASE_HEADING, MAP_LABEL, 20, 45, 262, 19, L, MAP_HEADING_FONT, 466},            // "Selection of the basis map"
    {BASE_LABEL, MAP_LABEL, 20, 67, 150, 23, R, MAP_FIELD_FONT, 467},                // "Select the basis map"
    {BASE_CHOICE, MAP_CHOICE, 180, 65, 232, 24, 0, MAP_NO_FONT, -1},                 // the base maps
    {OVERLAY_HEADING, MAP_LABEL, 20, 325, 262, 19, L, MAP_HEADING_FONT, 468},        // "Indicate additional information"
    {BOUNDARIES_LABEL, MAP_LABEL, 20, 347, 150, 23, R, MAP_FIELD_FONT, 469},         // "Boundaries"
    {BOUNDARIES_TOGGLE, MAP_TOGGLE, 180, 345, 28, 24, 0, MAP_NO_FONT, -1},
    {BOUNDARIES_COLOUR, MAP_COLOUR_BUTTON, 212, 345, 200, 24, 0, MAP_NO_FONT, 230},  // "Choose color"
    {CITY_NAMES_LABEL, MAP_LABEL, 20, 375, 150, 23, R, MAP_FIELD_FONT, 470},         // "City names"
    {CITY_NAMES_TOGGLE, MAP_TOGGLE, 180, 373, 28, 24, 0, MAP_NO_FONT, -1},
    {CITY_NAMES_COLOUR, MAP_COLOUR_BUTTON, 212, 373, 200, 24, 0, MAP_NO_FONT, 230},  // "Choose color"
    {CITY_LIGHTS_LABEL, MAP_LABEL, 20, 403, 150, 23, R, MAP_FIELD_FONT, 471},        // "City lights"
    {CITY_LIGHTS_TOGGLE, MAP_TOGGLE, 180, 401, 28, 24, 0, MAP_NO_FONT, -1},
    {MAPS_HEADING, MAP_LABEL, 20, 437, 262, 19, L, MAP_HEADING_FONT, 451},           // "Additional maps selection"
    {MAP_IMPORT, MAP_BUTTON, 20, 457, 392, 24, 0, MAP_NO_FONT, 477},                 // "Import new map"
    {MAP_1_LABEL, MAP_LABEL, 20, 487, 150, 23, R, MAP_FIELD_FONT, 474},              // "Select map 1"
    {MAP_CHOICE_1, MAP_CHOICE, 180, 485, 200, 24, 0, MAP_NO_FONT, -1},               // Off and the advanced maps
    {MAP_1_FADING, MAP_ICON_BUTTON, 384, 485, 28, 24, 0, MAP_NO_FONT, -1},
    {MAP_2_LABEL, MAP_LABEL, 20, 515, 150, 23, R, MAP_FIELD_FONT, 475},              // "Select map 2"
    {MAP_2_CHOICE, MAP_CHOICE, 180, 513, 200, 24, 0, MAP_NO_FONT, -1},
    {MAP_2_FADING, MAP_ICON_BUTTON, 384, 513, 28, 24, 0, MAP_NO_FONT, -1},
    {MAP_3_LABEL, MAP_LABEL, 20, 543, 150, 23, R, MAP_FIELD_FONT, 476},              // "Select map 3"
    {MAP_3_CHOICE, MAP_CHOICE, 180, 541, 200, 24, 0, MAP_NO_FONT, -1},
    {MAP_3_FADING, MAP_ICON_BUTTON, 384, 541, 28, 24, 0, MAP_NO_FONT, -1},
    {REMOVE_HEADING, MAP_LABEL, 20, 577, 262, 19, L, MAP_HEADING_FONT, 480},         // "Remove map data and delete cache"
    {REMOVE_LABEL, MAP_LABEL, 20, 599, 150, 23, R, MAP_FIELD_FONT, 479},             // "Delete map"
    {MAP_OWN_CHOICE, MAP_CHOICE, 180, 597, 232, 24, 0, MAP_NO_FONT, -1},             // the own maps, or "---"
    {MAP_REMOVE, MAP_BUTTON, 20, 625, 392, 24, 0, MAP_NO_FONT, 478},                 // "Remove map and delete cache"
    {MAP_OK, MAP_BUTTON, 227, 661, 93, 24, 0, MAP_NO_FONT, 55},                      // "Ok"
    {MAP_CANCEL, MAP_BUTTON, 321, 661, 93, 24, 0, MAP_NO_FONT, 56},                  // "Cancel"
};

// The frames are not derived from the rows, so moving a row means adjusting its frame here too.
// Each group's first control begins 4 below the top of its frame, and 4 pixels separate the
// groups: the first ends at 41 + 276 = 317 and the next begins at 321.
const MapGroupFrame advancedFrames[] = {
    {10, 41, 411, 276, true},
    {10, 321, 411, 108, true},
    {10, 433, 411, 136, true},
    {10, 573, 411, 80, true},
    {222, 657, 199, 32, false},  // the buttons
};

// The preview's frame around the picture at (24, 104); without a picture
// the frame stays black inside, like a screen showing nothing.
constexpr int PREVIEW_FRAME_X = 20, PREVIEW_FRAME_Y = 100, PREVIEW_FRAME_WIDTH = 392, PREVIEW_FRAME_HEIGHT = 200;
constexpr std::uint32_t EMPTY_PREVIEW_COLOUR = 0x000000;

// The three additional maps: their choice, fading button and name.
struct AdditionalMap {
  int choice;
  int fading;
  // Points at the dialog's working name, not into the project, so writing through it changes the
  // choice without touching projectHeader.
  char16_t* name;
};
// The order is that of the project's layers: store writes element k to mapLayers[1 + k], and
// openFromProject reads the names back from the same places. Reordering the rows would swap maps
// on saving.
const AdditionalMap additionalMaps[] = {
    {MAP_CHOICE_1, MAP_1_FADING, selectedMapName},
    {MAP_2_CHOICE, MAP_2_FADING, additionalMapName2},
    {MAP_3_CHOICE, MAP_3_FADING, additionalMapName3},
};

// Accepts the id of either control, so 113 and 122 both give the second map. Other ids give
// nullptr, which the callers use to tell these controls from the rest.
const AdditionalMap* additionalMapOf(int id) {
  for (const AdditionalMap& map : additionalMaps)
    if (map.choice == id || map.fading == id) return &map;
  return nullptr;
}

// The base map the dialog shows: the last one named baseMapName, else the
// first one.
int baseIndex() {
  int index = 0;
  // There is no break, so the last match wins; without a match the index stays 0.
  for (int i = 0; i < baseLayerCount; ++i)
    if (isMapNamed(baseLayers[i].entry, baseMapName)) index = i;
  return index;
}

// Fills the working copies from the project, layer 0 being the base map and 1 to 3 the additional
// ones. The handlers for choices, toggles and colours then change these copies, and store writes
// them back.
void openFromProject() {
  copyMapName(baseMapName, projectHeader.mapLayers[0].name);
  copyMapName(selectedMapName, projectHeader.mapLayers[1].name);
  copyMapName(additionalMapName2, projectHeader.mapLayers[2].name);
  copyMapName(additionalMapName3, projectHeader.mapLayers[3].name);
  boundariesShown = projectHeader.boundariesShown;
  boundaryColour = projectHeader.boundariesColor;
  cityNamesShown = projectHeader.cityNamesShown;
  cityNamesColour = projectHeader.cityNamesColor;
  cityLightsShown = projectHeader.cityLightsShown;
}

// Gives the entries of a list and the one selected at first. The base list has no Off entry, so
// its entry numbers are indexes into baseLayers, as onChoice expects; the additional lists start
// with Off, followed by the maps of the mode.
MapChoiceContent choiceContent(const MapDialogPass& pass, int id) {
  if (id == MAP_OWN_CHOICE) return ownMapChoice(pass);
  if (id == BASE_CHOICE) {
    MapChoiceContent content;
    for (int i = 0; i < baseLayerCount; ++i) content.entries.push_back(baseLayers[i].entry.name);
    content.initial = baseIndex();
    return content;
  }
  const AdditionalMap* map = additionalMapOf(id);
  return mapChoice(offEntryText(), modeMapEntries(pass), map ? map->name : u"");
}

int toggleChecked(int id) {
  switch (id) {
    // The stored flag may be any non-zero number; the comparison turns it into 0 or 1.
    case BOUNDARIES_TOGGLE: return boundariesShown != 0;
    case CITY_NAMES_TOGGLE: return cityNamesShown != 0;
    case CITY_LIGHTS_TOGGLE: return cityLightsShown != 0;
    default: return 0;
  }
}

void swatch(int id, std::uint32_t* colour, bool* checkerboard) {
  *colour = id == CITY_NAMES_COLOUR ? cityNamesColour : boundaryColour;
  *checkerboard = true;
}

// Greys out Remove while there are no own maps, and a fading button while its map is Off. The
// choice lists share additionalMapOf with the fading buttons, hence the test that the id is really
// the fading one.
bool disabled(const MapDialogPass& pass, int id) {
  if (id == MAP_REMOVE) return imageLayerCount == 0;
  const AdditionalMap* map = additionalMapOf(id);
  if (!map || map->fading != id) return false;
  // Off has no fading to set.
  return mapChoice(offEntryText(), modeMapEntries(pass), map->name).initial == 0;
}

void drawPreview() {
  // A result other than 0 means there is no picture to draw, and what is already in the frame
  // stays.
  if (findBaseMapPreview(baseLayers[baseIndex()].entry.name) == 0) drawMapPreview();
  updateWindowNow(mainWindow);
}

void afterDraw(MapDialogPass& pass) {
  // The frame is filled first and the picture drawn over it; the other way round the black filling
  // would cover the picture.
  drawDialogSolidFrame(pass.dialog, PREVIEW_FRAME_X, PREVIEW_FRAME_Y, PREVIEW_FRAME_WIDTH, PREVIEW_FRAME_HEIGHT,
                       EMPTY_PREVIEW_COLOUR, FRAME_BOTH);
  drawPreview();
}

// Takes over a new list entry by name and ends the pass, so that what depends on it, such as the
// preview or a fading button, can be worked out again.
MapDialogOutcome onChoice(MapDialogPass& pass, int id, int entry) {
  if (id == BASE_CHOICE) {
    // An entry outside the list leaves the base map as it was.
    if (entry >= 0 && entry < baseLayerCount) copyMapName(baseMapName, baseLayers[entry].entry.name);
  } else if (const AdditionalMap* map = additionalMapOf(id)) {
    const MapLayerInfo* chosen = modeMapAt(pass, entry);
    // With no map at that entry, as for Off, the name becomes empty.
    copyMapName(map->name, chosen ? chosen->entry.name : u"");
  } else {
    // The list of own maps ends here: picking an entry in it alters nothing in the project's
    // selection.
    return MAP_WAIT;
  }
  pass.result |= MAP_RESULT_CHANGED;
  return MAP_NEXT_PASS;
}

// A toggle keeps the pass: only its flag and, for the boundaries, the
// preview's tint follow.
MapDialogOutcome onToggle(MapDialogPass& pass, std::int16_t* shown, int checked) {
  *shown = static_cast<std::int16_t>(checked != 0);
  pass.result |= MAP_RESULT_CHANGED;
  return MAP_WAIT;
}

MapDialogOutcome onRelease(MapDialogPass& pass, int id, int checked) {
  switch (id) {
    case BOUNDARIES_TOGGLE:
      // The flag has to be set before the preview is drawn, or the picture would show the state
      // before the click.
      onToggle(pass, &boundariesShown, checked);
      drawPreview();
      return MAP_WAIT;
    case CITY_NAMES_TOGGLE: return onToggle(pass, &cityNamesShown, checked);
    case CITY_LIGHTS_TOGGLE: return onToggle(pass, &cityLightsShown, checked);
    case MAP_IMPORT:
      // The pass ends whether or not a map was imported, so the lists are filled again from the
      // current maps.
      importOwnMapFrom(pass, 0);
      return MAP_NEXT_PASS;
    case BOUNDARIES_COLOUR:
      // The colour is changed through the pointer, in the working copy; the project gets it in
      // store.
      chooseColour(pass, 1, &boundaryColour);
      return MAP_NEXT_PASS;
    case CITY_NAMES_COLOUR:
      chooseColour(pass, 1, &cityNamesColour);
      return MAP_NEXT_PASS;
    case MAP_1_FADING:
    case MAP_2_FADING:
    case MAP_3_FADING:
      // The service may be unset, and then the click opens nothing. The middle argument is the
      // number of the additional map from 0: MAP_2_FADING gives 122 - 121 = 1.
      if (mapDialogServices.showVisibilityDialog)
        mapDialogServices.showVisibilityDialog(pass.windowWidth, id - MAP_1_FADING, pass.windowHeight);
      return MAP_NEXT_PASS;
    default:
      return MAP_WAIT;
  }
}

// Writes the dialog's state into the project, the counterpart of openFromProject.
void store(const MapDialogPass& pass) {
  // Goes through baseIndex, so if no base map has the remembered name, the first one shown in its
  // place is also the one stored.
  projectHeader.mapLayers[0] = baseLayers[baseIndex()].entry;
  for (int k = 0; k < 3; ++k) {
    // Read from the list itself rather than from the remembered name, so the panel must still
    // exist when this runs.
    const int entry = getChoiceValue(pass.dialog.panel, additionalMaps[k].choice);
    // Copies the map's whole entry, not just its name. Without a map the whole layer is zeroed, so
    // nothing of an earlier choice remains in the project.
    if (const MapLayerInfo* map = modeMapAt(pass, entry)) projectHeader.mapLayers[1 + k] = map->entry;
    else std::memset(&projectHeader.mapLayers[1 + k], 0, sizeof(MapLayerEntry));
  }
  projectHeader.boundariesShown = boundariesShown;
  projectHeader.cityLightsShown = cityLightsShown;
  projectHeader.boundariesColor = boundaryColour;
  projectHeader.cityNamesShown = cityNamesShown;
  projectHeader.cityNamesColor = cityNamesColour;
}

// What sets this dialog apart for runMapDialog, which does the rest. The values are positional and
// must follow the member order of MapDialogKind. Both counts come from the arrays, so a row or
// frame can be added without changing anything here.
const MapDialogKind advancedDialog = {
    ADVANCED_MAP_DIALOG_HEIGHT, 0, advancedRows, static_cast<int>(std::size(advancedRows)), advancedFrames,
    static_cast<int>(std::size(advancedFrames)), openFromProject, choiceContent, toggleChecked, swatch, disabled,
    afterDraw, onChoice, onRelease, store,
};

}  // namespace

int showAdvancedMapDialog(int width, int height) { return runMapDialog(advancedDialog, width, height); }
