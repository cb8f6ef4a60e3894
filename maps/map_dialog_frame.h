#pragma once
// The frame both map dialogs run in. A dialog runs in passes over one modal
// layer: each pass reloads the map store, counts the maps the dialog lists,
// builds its controls from its table, draws the frames, texts and controls
// and waits for an event. An event either keeps the pass (the controls stay)
// or ends it: the controls and their images are freed, and the next pass
// builds everything anew from the store and the dialog's state, or the
// dialog ends. Ok, Cancel, the own-map choice and the own-map removal are
// handled here alike for both dialogs.
#include <cstdint>
#include <vector>

#include "gui/gui_dialog.h"
#include "maps/map_layer_info.h"

// Control ids both dialogs use.
enum MapDialogControl {
  MAP_OK = 100,
  MAP_CANCEL = 101,
  MAP_TITLE = 102,
  MAP_IMPORT = 111,
  MAP_CHOICE_1 = 112,
  MAP_REMOVE = 115,
  MAP_OWN_CHOICE = 118,
};

// Result flags of the dialogs and of the map selection.
enum MapDialogResult {
  MAP_RESULT_CANCELLED = 0x1,
  MAP_RESULT_CHANGED = 0x4,
};

enum MapControlKind {
  MAP_LABEL,          // text drawn in the row's font
  MAP_BUTTON,         // a label button with the row's text
  MAP_COLOUR_BUTTON,  // a label button with a colour swatch at its left
  MAP_CHOICE,         // entries from the dialog
  MAP_TOGGLE,         // the kit's check-box faces
  MAP_ICON_BUTTON,    // a small button with the kit's edit face
};

enum MapLabelFont { MAP_NO_FONT, MAP_TITLE_FONT, MAP_HEADING_FONT, MAP_FIELD_FONT };

// One control of a dialog's table, placed relative to the box.
struct MapControlRow {
  int id;
  MapControlKind kind;
  int x, y, width, height;
  int flags;         // labels: FLAG_ALIGN_LEFT or FLAG_ALIGN_RIGHT
  MapLabelFont font;
  int textId;        // the label's or button's text; -1 none
};

// A group frame of a dialog, with or without the separator under its heading.
struct MapGroupFrame {
  int x, y, width, height;
  bool separator;
};

enum MapDialogOutcome { MAP_WAIT, MAP_NEXT_PASS, MAP_END };

// What a dialog knows during a pass.
struct MapDialogPass {
  GuiDialog dialog;
  int windowWidth = 0, windowHeight = 0;
  int result = 0;
  int ownChoice = 0;           // which own map the removal acts on
  std::vector<int> modeMaps;   // the image layers of the dialog's map mode, in table order
  std::vector<int> ownMaps;    // those of them the user may remove
};

// The entries a choice shows and the one it starts on.
struct MapChoiceContent {
  std::vector<const char16_t*> entries;
  int initial = 0;
};

struct MapDialogKind {
  int height;
  int simpleValue;  // the Simple value of the maps the dialog lists
  const MapControlRow* rows;
  int rowCount;
  const MapGroupFrame* frames;
  int frameCount;
  void (*openFromProject)();
  MapChoiceContent (*choiceContent)(const MapDialogPass& pass, int id);
  int (*toggleChecked)(int id);
  // The swatch of a colour button: its colour and whether it shows the
  // colour's transparency over a checkerboard.
  void (*swatch)(int id, std::uint32_t* colour, bool* checkerboard);
  bool (*disabled)(const MapDialogPass& pass, int id);
  void (*afterDraw)(MapDialogPass& pass);  // may be null
  MapDialogOutcome (*onChoice)(MapDialogPass& pass, int id, int entry);
  MapDialogOutcome (*onRelease)(MapDialogPass& pass, int id, int checked);
  void (*store)(const MapDialogPass& pass);
};

// Runs a dialog over the main window of the given client size; the result
// flags.
int runMapDialog(const MapDialogKind& kind, int windowWidth, int windowHeight);

// Map names of the dialogs' state: a stored name (read at most its field's
// width) copied into a name buffer; one that fills its field without a
// terminator matches no map, so it is taken as empty.
void copyMapName(char16_t* dest, const char16_t* field);
// Whether a map is named name; an empty name (Off) names no map.
bool isMapNamed(const MapLayerEntry& map, const char16_t* name);
// The entries of a choice of maps: first (Off, when given), then the names.
MapChoiceContent mapChoice(const char16_t* first, const std::vector<const MapLayerEntry*>& maps,
                           const char16_t* selected);
// The maps of the dialog's mode and its own maps as entries.
std::vector<const MapLayerEntry*> modeMapEntries(const MapDialogPass& pass);
// The own-map choice: the own maps' names, or "---" when there are none.
MapChoiceContent ownMapChoice(const MapDialogPass& pass);
// The image layer of the dialog's mode at entry k of a choice that starts
// with Off (k >= 1); null for Off or an entry beyond the list.
const MapLayerInfo* modeMapAt(const MapDialogPass& pass, int entry);
// Starts the own-map import from the dialog; 0 when a map was built.
int importOwnMapFrom(MapDialogPass& pass, int simple);
// The colour requester over the dialog (nothing without one).
void chooseColour(const MapDialogPass& pass, int mode, std::uint32_t* colour);
// Entry 0 of the map choices: "Off".
const char16_t* offEntryText();
