/*
 * Runs both map dialogs from one loop, with a MapDialogKind supplying the table of controls and
 * the callbacks for everything the two do differently. runMapDialog reloads the store, lets
 * countMapClasses sort the image layers into index lists, turns the rows into controls, draws them
 * and hands events to handleEvent until one ends the pass. The index lists and the name pointers
 * taken from them refer to imageLayers, so they hold only until the next reload. The list text and
 * the skin face table are shared buffers that the next choice or the next face lookup overwrites.
 */
#include "maps/map_dialog_frame.h"

#include <cstring>

#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_event.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/message_box.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "maps/map_cache_removal.h"
#include "maps/map_dialog_services.h"
#include "maps/map_dialog_state.h"
#include "maps/map_store.h"
#include "maps/own_map_import.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_OFF = 472;
constexpr int TEXT_NO_OWN_MAP = 162;  // "---"
constexpr int TEXT_REMOVE_QUESTION = 374;
constexpr int REMOVE_QUESTION_FLAGS = MESSAGE_WARNING | MESSAGE_ONE_BUTTON | MESSAGE_TWO_BUTTONS | MESSAGE_YES_NO;
static_assert(REMOVE_QUESTION_FLAGS == 0x5a);
constexpr char16_t RESERVED_MAP_MARK[] = u"Velturon_";  // maps of the program's own data: never removed
constexpr char16_t ENTRY_SEPARATOR = u'|';
constexpr char16_t SHOWN_SEPARATOR = u'\u00A6';  // a "|" inside a name
constexpr int SEPARATOR_BELOW_TOP = 21;
// Skin rows of the kit's check box (unchecked normal, hover, pressed, then
// checked) and of the small buttons' edit face (normal, hover, pressed).
constexpr int CHECK_BOX_FACES = 293;
constexpr int EDIT_FACES = 242;
constexpr int SMALL_BUTTON_STYLE = 8;  // a button standing alone

// Stops at the field's width, so a result of MAP_NAME_UNITS means that no terminator was found;
// copyMapName relies on this.
std::size_t nameLength(const char16_t* name) { return u16nlen(name, MAP_NAME_UNITS); }

// Finds the mark anywhere in the name, not just at its start, and with exact case. The bounded
// copy keeps the search inside a field that has no terminator.
bool containsReservedMark(const char16_t* name) {
  const std::u16string text(name, nameLength(name));
  return text.find(RESERVED_MAP_MARK) != std::u16string::npos;
}

// Joins the entries into mapListText; the count of entries that fit.
int joinMapList(const std::vector<const char16_t*>& entries) {
  std::size_t used = 0;
  int count = 0;
  mapListText[0] = 0;
  for (const char16_t* entry : entries) {
    const std::size_t length = entry ? u16nlen(entry, MAP_LIST_TEXT_UNITS) : 0;
    const std::size_t separator = count > 0 ? 1 : 0;
    // The last 1 keeps room for the terminator: with 5 units used, a second entry of 3 needs 5 + 1
    // + 3 + 1 = 10. Stopping here, rather than skipping to a shorter entry, keeps entry k of the
    // text equal to entry k of the vector.
    if (used + separator + length + 1 > std::size_t(MAP_LIST_TEXT_UNITS)) break;  // left off
    if (separator) mapListText[used++] = ENTRY_SEPARATOR;
    for (std::size_t i = 0; i < length; ++i)
      mapListText[used++] = entry[i] == ENTRY_SEPARATOR ? SHOWN_SEPARATOR : entry[i];
    mapListText[used] = 0;
    ++count;
  }
  return count;
}

// Finds the control a row has just added, expected at the end of the list. Another id there, or an
// empty list, means the row was not added, and addRowControl then leaves it out.
GuiControl* lastControl(GuiPanel* panel, int id) {
  if (!panel || panel->count == 0 || panel->controls[panel->count - 1].id != id) return nullptr;
  return &panel->controls[panel->count - 1];
}

// Returns one static table that the next call refills, so the pointers must be used before another
// lookup. count may be at most STATE_IMAGE_COUNT.
const std::uint8_t* const* skinFaces(int firstRow, int count) {
  static const std::uint8_t* faces[STATE_IMAGE_COUNT];
  for (int i = 0; i < count; ++i) faces[i] = skinPiece(firstRow + i);
  return faces;
}

// Works in two steps: the first switch adds the control, the second gives it its images once
// lastControl has confirmed that it exists. A label needs no images and returns early; it also
// takes box-relative coordinates, while the others get window coordinates.
void addRowControl(MapDialogPass& pass, const MapDialogKind& kind, const MapControlRow& row) {
  GuiDialog& dialog = pass.dialog;
  GuiPanel* panel = dialog.panel;
  const int x = dialog.x + row.x, y = dialog.y + row.y;
  switch (row.kind) {
    case MAP_LABEL:
      addDialogLabel(dialog, row.x, row.y, row.width, row.height, row.flags, row.id);
      return;
    case MAP_BUTTON:
    case MAP_COLOUR_BUTTON:
    case MAP_ICON_BUTTON:
      addButton(panel, x, y, row.width, row.height, row.id, nullptr, nullptr, nullptr, nullptr);
      break;
    case MAP_CHOICE: {
      const MapChoiceContent content = kind.choiceContent(pass, row.id);
      // Leaves the text in mapListText for buildChoiceImages further down, so no other list may be
      // joined in between. The count covers the entries that fitted, and a start entry beyond it
      // falls back to 0.
      const int count = joinMapList(content.entries);
      addChoice(panel, count, nullptr, x, y, row.width, row.id, content.initial < count ? content.initial : 0);
      break;
    }
    case MAP_TOGGLE: {
      const std::uint8_t* const* faces = skinFaces(CHECK_BOX_FACES, STATE_IMAGE_COUNT);
      addToggle(panel, x, y, row.width, row.height, row.id, kind.toggleChecked(row.id), faces[0], faces[1],
                faces[2], faces[3], faces[4], faces[5]);
      break;
    }
  }
  GuiControl* c = lastControl(panel, row.id);
  if (!c) return;
  c->visible = 1;
  if (kind.disabled(pass, row.id)) c->flags |= FLAG_DISABLED;
  switch (row.kind) {
    case MAP_BUTTON:
      ownDialogImages(dialog, row.id, RELEASE_BUTTON_IMAGES);
      setButtonLabel(row.id, panel, uiText(row.textId));
      break;
    case MAP_COLOUR_BUTTON: {
      ownDialogImages(dialog, row.id, RELEASE_BUTTON_IMAGES);
      setButtonLabel(row.id, panel, uiText(row.textId));
      std::uint32_t colour = 0;
      bool checkerboard = false;
      kind.swatch(row.id, &colour, &checkerboard);
      paintColorSwatch(row.id, panel, colour, checkerboard ? 1 : 0);
      break;
    }
    case MAP_ICON_BUTTON: {
      ownDialogImages(dialog, row.id, RELEASE_BUTTON_IMAGES);
      const std::uint8_t* const* faces = skinFaces(EDIT_FACES, 3);
      buildButtonImages(row.id, panel, faces[0], faces[1], faces[2], SMALL_BUTTON_STYLE);
      break;
    }
    case MAP_CHOICE:
      ownDialogImages(dialog, row.id, RELEASE_ALL_IMAGES);
      buildChoiceImages(row.id, panel, mapListText, c->groupSize);
      break;
    case MAP_TOGGLE:
      ownDialogImages(dialog, row.id, RELEASE_ALL_IMAGES);
      buildToggleImages(panel, row.id, skinFaces(CHECK_BOX_FACES, STATE_IMAGE_COUNT), SMALL_BUTTON_STYLE);
      break;
    case MAP_LABEL:
      break;
  }
}

GuiFont* fontOf(MapLabelFont font) {
  switch (font) {
    case MAP_TITLE_FONT: return &titleFont;
    case MAP_HEADING_FONT: return &smallFont;
    case MAP_FIELD_FONT: return &textFont;
    case MAP_NO_FONT: break;
  }
  return nullptr;
}

// The box itself is drawn in the first pass; later passes draw over it, as the layer stays open
// between them. Frames come before the texts because the headings lie on top of them.
void drawPass(MapDialogPass& pass, const MapDialogKind& kind, bool firstPass) {
  GuiDialog& dialog = pass.dialog;
  if (firstPass) drawDialogBoxFrame(dialog);
  for (int i = 0; i < kind.frameCount; ++i) {
    const MapGroupFrame& f = kind.frames[i];
    drawDialogPanel(dialog, f.x, f.y, f.width, f.height);
    if (!f.separator) continue;
    // Into the background too, so that the heading's label keeps it.
    const int x = dialog.x + f.x + 1, y = dialog.y + f.y + SEPARATOR_BELOW_TOP;
    // Keeps one pixel clear at each side: a frame 100 wide gets a line of 98 that starts at its x
    // + 1.
    drawSeparatorLine(f.width - 2, mainWindow, x, y);
    storeRectInBackground(x, y, f.width - 2, 2);
  }
  for (int i = 0; i < kind.rowCount; ++i) {
    const MapControlRow& row = kind.rows[i];
    if (row.kind != MAP_LABEL) continue;
    if (row.font == MAP_TITLE_FONT) drawDialogTitle(dialog, row.id, uiText(row.textId));
    else drawControlText(dialog.panel, row.id, uiText(row.textId), fontOf(row.font));
  }
  showDialogControls(dialog);
}

// Rebuilds both index lists after a reload, since the old indexes may point at other maps by then.
// A map counts as an own map when its name lacks the reserved mark and its further field is not
// empty.
void countMapClasses(MapDialogPass& pass, int simpleValue) {
  pass.modeMaps.clear();
  pass.ownMaps.clear();
  for (int i = 0; i < imageLayerCount; ++i) {
    const MapLayerInfo& map = imageLayers[i];
    if (map.simple != simpleValue) continue;
    pass.modeMaps.push_back(i);
    if (!containsReservedMark(map.entry.name) && map.entry.further[0] != 0) pass.ownMaps.push_back(i);
  }
  // Both counts are cleared but one is set, so the count of the mode that is not open reads 0.
  simpleMapCount = advancedMapCount = 0;
  (simpleValue == 1 ? simpleMapCount : advancedMapCount) = static_cast<int>(pass.modeMaps.size());
  ownMapCount = static_cast<int>(pass.ownMaps.size());
}

// Button 115: the chosen own map and its tile cache, after a Yes.
void removeChosenOwnMap(MapDialogPass& pass) {
  // With no own maps the choice shows its "---" entry, which stands for no map, so the click ends
  // here before any question.
  if (imageLayerCount <= 0 || pass.ownMaps.empty()) return;
  if (showMessageBox(pass.windowWidth, uiText(TEXT_REMOVE_QUESTION), REMOVE_QUESTION_FLAGS, pass.windowHeight) !=
      MESSAGE_FIRST_BUTTON)
    return;
  pass.result |= MAP_RESULT_CHANGED;
  // Two lookups lead to the map: with ownMaps {2, 5}, choice 1 means image layer 5. ownMaps is not
  // empty here, so the clamp cannot give -1.
  const int chosen = pass.ownChoice < ownMapCount ? pass.ownChoice : ownMapCount - 1;
  const int index = pass.ownMaps[chosen];
  // imageLayers still lists the map after this call. The caller answers MAP_NEXT_PASS, and the
  // reload there brings the table in line with the disk.
  removeOwnMap(imageLayers[index], imageLayerSource(index));
}

// Choices act on the press and buttons and toggles on the release; other events, and those without
// a control of this panel, keep the pass waiting. Ids that are not handled here go to the kind's
// callbacks.
MapDialogOutcome handleEvent(MapDialogPass& pass, const MapDialogKind& kind, const GuiEvent& event) {
  GuiPanel* panel = pass.dialog.panel;
  if (event.control < 0 || event.control >= panel->count) return MAP_WAIT;
  const GuiControl& c = panel->controls[event.control];
  if (event.code == EVENT_LEFT_PRESS && c.kind == KIND_CHOICE) {
    // The drop-down has run; its entry is the choice's now.
    const int entry = getChoiceValue(panel, c.id);
    if (c.id == MAP_OWN_CHOICE) {
      pass.ownChoice = entry;
      return MAP_NEXT_PASS;
    }
    return kind.onChoice(pass, c.id, entry);
  }
  if (event.code != EVENT_LEFT_RELEASE || (c.kind != KIND_BUTTON && c.kind != KIND_TOGGLE)) return MAP_WAIT;
  switch (c.id) {
    case MAP_OK:
      kind.store(pass);
      return MAP_END;
    case MAP_CANCEL:
      // Replaces the flags instead of adding to them, so an import or removal made earlier in the
      // dialog is no longer reported: 0x4 becomes 0x1.
      pass.result = MAP_RESULT_CANCELLED;
      return MAP_END;
    case MAP_REMOVE:
      removeChosenOwnMap(pass);
      return MAP_NEXT_PASS;
    default:
      return kind.onRelease(pass, c.id, c.checked);
  }
}

}  // namespace

int runMapDialog(const MapDialogKind& kind, int windowWidth, int windowHeight) {
  MapDialogPass pass;
  pass.windowWidth = windowWidth;
  pass.windowHeight = windowHeight;
  GuiDialog& dialog = pass.dialog;
  openDialog(dialog);
  // Called once, before the loop. Run in each pass, it would overwrite what the user has chosen so
  // far with the project's values.
  kind.openFromProject();
  for (bool firstPass = true;; firstPass = false) {
    centreDialogBox(dialog, windowWidth, windowHeight, MAP_DIALOG_WIDTH, kind.height);
    mapDialogX = dialog.x;
    mapDialogY = dialog.y;
    mapDialogHeight = kind.height;
    // Must come before countMapClasses, which indexes the tables filled here. It is repeated
    // because an import or removal may have changed the files since the last pass.
    loadMapPackages();
    countMapClasses(pass, kind.simpleValue);
    // After the last of three own maps is removed, choice 2 becomes 1. With no own maps left the
    // old value stays, and addRowControl starts the choice on entry 0.
    if (ownMapCount > 0 && pass.ownChoice >= ownMapCount) pass.ownChoice = ownMapCount - 1;
    if (pass.ownChoice < 0) pass.ownChoice = 0;
    if (baseLayerCount == 0) {  // no base map installed: nothing to choose from
      closeDialog(dialog);
      return MAP_RESULT_CANCELLED;
    }
    if (createDialogPanel(dialog, MAP_DIALOG_CAPACITY) != 0) {
      // The error box was shown and the layer closed. What earlier passes
      // did on disk still asks for new layers, but nothing was chosen.
      return pass.result | MAP_RESULT_CANCELLED;
    }
    mapDialogPanel = dialog.panel;
    for (int i = 0; i < kind.rowCount; ++i) addRowControl(pass, kind, kind.rows[i]);
    drawPass(pass, kind, firstPass);
    if (kind.afterDraw) kind.afterDraw(pass);
    MapDialogOutcome outcome = MAP_WAIT;
    while (outcome == MAP_WAIT) outcome = handleEvent(pass, kind, waitDialogEvent(dialog));
    releaseDialogControls(dialog);
    // Cleared together with the controls, so that nothing reaches a released list between passes
    // or after the dialog.
    mapDialogPanel = nullptr;
    if (outcome == MAP_END) break;
  }
  closeDialog(dialog);
  return pass.result;
}

// Clears the whole buffer first, so dest and field must not overlap. A name is copied when it
// leaves at least one unit free, and that zero unit ends it.
void copyMapName(char16_t* dest, const char16_t* field) {
  std::memset(dest, 0, MAP_NAME_UNITS * sizeof(char16_t));
  const std::size_t length = nameLength(field);
  if (length < MAP_NAME_UNITS) std::memcpy(dest, field, length * sizeof(char16_t));
}

// Comparing the lengths first keeps a beginning from matching: "Alp" is not "Alpen". Case counts.
bool isMapNamed(const MapLayerEntry& map, const char16_t* name) {
  const std::size_t length = nameLength(name);
  return length > 0 && nameLength(map.name) == length &&
         std::memcmp(map.name, name, length * sizeof(char16_t)) == 0;
}

MapChoiceContent mapChoice(const char16_t* first, const std::vector<const MapLayerEntry*>& maps,
                           const char16_t* selected) {
  MapChoiceContent content;
  if (first) content.entries.push_back(first);
  // Shifts the start entry past Off: a match at maps[1] gives entry 2 with Off and 1 without. With
  // no match the choice starts on entry 0, which is Off or the first map.
  const int offset = first ? 1 : 0;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    content.entries.push_back(maps[i]->name);
    if (isMapNamed(*maps[i], selected)) content.initial = offset + static_cast<int>(i);  // the last one wins
  }
  return content;
}

std::vector<const MapLayerEntry*> modeMapEntries(const MapDialogPass& pass) {
  std::vector<const MapLayerEntry*> maps;
  for (const int index : pass.modeMaps) maps.push_back(&imageLayers[index].entry);
  return maps;
}

MapChoiceContent ownMapChoice(const MapDialogPass& pass) {
  MapChoiceContent content;
  for (const int index : pass.ownMaps) content.entries.push_back(imageLayers[index].entry.name);
  if (content.entries.empty()) content.entries.push_back(uiText(TEXT_NO_OWN_MAP));
  content.initial = pass.ownChoice;
  return content;
}

// Undoes the shift mapChoice makes for Off: with modeMaps {4, 7}, entry 2 gives layer 7, while 0
// and 3 give null.
const MapLayerInfo* modeMapAt(const MapDialogPass& pass, int entry) {
  if (entry < 1 || entry > static_cast<int>(pass.modeMaps.size())) return nullptr;
  return &imageLayers[pass.modeMaps[entry - 1]];
}

int importOwnMapFrom(MapDialogPass& pass, int simple) {
  // Set before the call, because the import is passed nothing but the window size and reads the
  // mode from this global.
  ownMapImportSimple = simple;
  pass.result |= MAP_RESULT_CHANGED;  // a failed import rebuilds the lists all the same
  int (*import)(int, int) = mapDialogServices.importOwnMap ? mapDialogServices.importOwnMap : showOwnMapImport;
  return import(pass.windowWidth, pass.windowHeight);
}

void chooseColour(const MapDialogPass& pass, int mode, std::uint32_t* colour) {
  if (mapDialogServices.showColorRequester)
    mapDialogServices.showColorRequester(mode, colour, pass.windowWidth, pass.windowHeight);
}

const char16_t* offEntryText() { return uiText(TEXT_OFF); }
