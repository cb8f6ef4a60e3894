// The "Select your own map" dialog.
//
// Sections: the names; the layout; the dialog's run.
#include "maps/own_map_import.h"

#include <iterator>
#include <string>

#include "engine/document.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/dialog_adapters.h"
#include "gui/file_dialog.h"
#include "gui/file_dialog_words.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/message_box.h"
#include "gui/raster.h"
#include "gui/ui_text.h"
#include "maps/dialog_controls.h"
#include "maps/own_map_builder.h"
#include "platform/utf16.h"

int ownMapImportSimple = 0;
char16_t ownMapName[MAP_NAME_UNITS];

// These return the preferences' own buffers, not copies: a chosen path is written straight into
// them, and cancelling the import does not bring the old one back.
char16_t* mapImagePath() { return preferences.mapFolder; }
char16_t* mapCacheFolder() { return preferences.mapCacheFolder; }

// ---------------------------------------------------------------- the names

namespace {

bool isSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }

// The name of a chosen or typed image, cut to the name field.
void nameFromImagePath() {
  char16_t title[FILE_TITLE_LENGTH + 1];
  fileTitleWithoutExtension(mapImagePath(), title, std::size(title));
  // The title can have 120 characters, the name only 30. For a shorter title this write lands
  // behind its terminator and changes nothing.
  title[OWN_MAP_NAME_LENGTH] = 0;
  u16copy(ownMapName, MAP_NAME_UNITS, title);
}

}  // namespace

// Looks for the dot only after the last separator, so "v1.2/europe.north.tif" gives "europe". A
// path ending in a separator, or a file name starting with a dot, gives an empty title.
void fileTitleWithoutExtension(const char16_t* path, char16_t* title, std::size_t capacity) {
  if (capacity == 0) return;
  title[0] = 0;
  if (!path) return;
  const char16_t* start = path;
  for (const char16_t* c = path; *c; ++c)
    if (isSeparator(*c)) start = c + 1;
  std::size_t n = 0;
  while (start[n] && start[n] != u'.' && n < FILE_TITLE_LENGTH && n + 1 < capacity) {
    title[n] = start[n];
    ++n;
  }
  title[n] = 0;
}

// Works in place: the write position never passes the read position, as skip is not negative. "
// a/b" becomes "a_b"; blanks at the end stay.
bool sanitizeOwnMapName(char16_t* name) {
  std::size_t skip = 0;
  while (name[skip] == u' ') ++skip;
  std::size_t n = 0;
  for (; name[skip + n]; ++n) {
    const char16_t unit = name[skip + n];
    const bool refused = unit < 0x20 || unit == 0x7F || isSeparator(unit) || unit == u'|' || unit == u'=';
    name[n] = refused ? u'_' : unit;
  }
  name[n] = 0;
  // The name becomes a folder below the cache folder, where "." or ".." would mean that folder
  // itself or its parent.
  for (std::size_t i = 0; i < n; ++i)
    if (name[i] != u'.' && name[i] != u' ') return true;
  return false;
}

namespace {

// ---------------------------------------------------------------- the layout

constexpr int BOX_WIDTH = 433, BOX_HEIGHT = 258;
constexpr int CONTROL_CAPACITY = 50;

enum ImportControl {
  OK_ID = 100,
  CANCEL_ID = 101,
  TITLE_ID = 102,
  IMAGE_FIELD = 103,
  IMAGE_BUTTON = 104,
  CACHE_FIELD = 105,
  CACHE_BUTTON = 106,
  NAME_FIELD = 107,
};

enum ImportText {
  TEXT_OK = 55,
  TEXT_CANCEL = 56,
  TEXT_NOT_APPLIED = 37,
  TEXT_FILL_ALL_FIELDS = 372,
  TEXT_IMAGES = 436,
  TEXT_TITLE = 507,
};
constexpr int ERROR_FLAGS = MESSAGE_WARNING | MESSAGE_ONE_BUTTON;

struct Caption {
  int id, y, textId;
};
constexpr Caption CAPTIONS[] = {
    {1100, 45, 508},   // "Path and filename of the map"
    {1101, 101, 509},  // "Select the cache directory"
    {1102, 157, 510},  // "Enter the map name for the selection list"
};
constexpr int CAPTION_X = 20, CAPTION_WIDTH = 262, CAPTION_HEIGHT = 19;

// One text field of the dialog. The text is reached through a function that returns the buffer
// edited; maxLength leaves out the terminator, hence the "- 1" for the path buffers.
struct Field {
  int id, y, width;
  char16_t* (*text)();
  int maxLength;
};
char16_t* nameText() { return ownMapName; }
const Field FIELDS[] = {
    {IMAGE_FIELD, 71, 355, mapImagePath, PREFERENCE_PATH_UNITS - 1},
    {CACHE_FIELD, 127, 355, mapCacheFolder, PREFERENCE_PATH_UNITS - 1},
    {NAME_FIELD, 183, 386, nameText, OWN_MAP_NAME_LENGTH},
};
constexpr int FIELD_X = 26, FIELD_HEIGHT = 16;

struct GroupBox {
  int y, separatorY;
};
constexpr GroupBox GROUPS[] = {{41, 62}, {97, 118}, {153, 174}};
// The separator starts one pixel inside its box and is two shorter (411 - 2 = 409), so it stays
// clear of the frame on both sides.
constexpr int GROUP_X = 10, GROUP_WIDTH = 411, GROUP_HEIGHT = 52, SEPARATOR_LENGTH = 409;

constexpr int CHOOSE_X = 384, CHOOSE_WIDTH = 28, CHOOSE_HEIGHT = 24;
constexpr int IMAGE_BUTTON_Y = 65, CACHE_BUTTON_Y = 121;
constexpr int OK_X = 227, CANCEL_X = 321, BUTTONS_Y = 213;
// Ends at 222 + 199 = 421, flush with the right edge of the group boxes (10 + 411).
constexpr int BUTTON_BOX_X = 222, BUTTON_BOX_Y = 209, BUTTON_BOX_WIDTH = 199, BUTTON_BOX_HEIGHT = 32;

// Labels are created without text here; drawFrames fills them in by id, so it has to run
// afterwards on the same panel.
void addControls(GuiDialog& dialog) {
  addDialogLabel(dialog, 20, 8, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  for (const Caption& c : CAPTIONS)
    addDialogLabel(dialog, CAPTION_X, c.y, CAPTION_WIDTH, CAPTION_HEIGHT, FLAG_ALIGN_LEFT, c.id);
  for (const Field& f : FIELDS) {
    addTextField(dialog.panel, dialog.x + FIELD_X, dialog.y + f.y, f.width, FIELD_HEIGHT, FLAG_ALIGN_LEFT, f.id,
                 f.text(), f.maxLength, &smallFont, static_cast<int>(listFrameColour()));
    setControlVisible(dialog.panel, f.id, 1);
  }
  addFaceButton(dialog, CHOOSE_X, IMAGE_BUTTON_Y, CHOOSE_WIDTH, CHOOSE_HEIGHT, IMAGE_BUTTON, FACES_EDIT);
  addFaceButton(dialog, CHOOSE_X, CACHE_BUTTON_Y, CHOOSE_WIDTH, CHOOSE_HEIGHT, CACHE_BUTTON, FACES_EDIT);
  addDialogButton(dialog, OK_X, BUTTONS_Y, OK_ID, uiText(TEXT_OK));
  addDialogButton(dialog, CANCEL_X, BUTTONS_Y, CANCEL_ID, uiText(TEXT_CANCEL));
}

// The outer frame is drawn on the first pass only. Panels, title and captions are drawn on every
// pass, since each pass creates its controls anew.
void drawFrames(GuiDialog& dialog, bool firstPass) {
  if (firstPass) drawDialogBoxFrame(dialog);
  for (const GroupBox& g : GROUPS) {
    drawDialogPanel(dialog, GROUP_X, g.y, GROUP_WIDTH, GROUP_HEIGHT);
    // Into the background too, so that the caption's label keeps it.
    const int x = dialog.x + GROUP_X + 1, y = dialog.y + g.separatorY;
    drawSeparatorLine(SEPARATOR_LENGTH, mainWindow, x, y);
    storeRectInBackground(x, y, SEPARATOR_LENGTH, 2);
  }
  drawDialogPanel(dialog, BUTTON_BOX_X, BUTTON_BOX_Y, BUTTON_BOX_WIDTH, BUTTON_BOX_HEIGHT);
  drawDialogTitle(dialog, TITLE_ID, uiText(TEXT_TITLE));
  for (const Caption& c : CAPTIONS) drawControlText(dialog.panel, c.id, uiText(c.textId), &smallFont);
}

// ---------------------------------------------------------------- the dialog's run

struct ImportPass {
  GuiDialog dialog;
  int windowWidth = 0, windowHeight = 0;
};

void sayTooLong(const ImportPass& pass) {
  const std::u16string text = std::u16string(fileDialogWord(WORD_PATH_TOO_LONG)) + u"\n" + fileDialogPath;
  showMessageBox(pass.windowWidth, text.c_str(), ERROR_FLAGS, pass.windowHeight);
}

// Runs the file dialog from start in the mode; true with the chosen path in
// target (capacity units) when one was chosen and fits.
bool choosePath(const ImportPass& pass, const char16_t* start, int mode, char16_t* target, std::size_t capacity) {
  // fileDialogPath is both the dialog's starting point and its result. The target is written only
  // at the end, so after a cancel or a path that is too long it keeps its old entry, even where
  // start and target are the same buffer.
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, start);
  // The explicit length of 1 keeps the null as a character of the string; with the terminator of
  // c_str() the filter then ends in two nulls.
  const std::u16string filter = mode == FILE_DIALOG_OPEN ? fileFilterForText(TEXT_IMAGES) : std::u16string(u"\0", 1);
  if (showFileDialog(filter.c_str(), mode) != 1) return false;
  // A path of exactly capacity units is refused too, because the terminator needs one.
  if (u16len(fileDialogPath) >= capacity) {
    sayTooLong(pass);
    return false;
  }
  u16copy(target, capacity, fileDialogPath);
  return true;
}

bool chooseImage(const ImportPass& pass) {
  if (!choosePath(pass, mapImagePath(), FILE_DIALOG_OPEN, mapImagePath(), PREFERENCE_PATH_UNITS)) return false;
  nameFromImagePath();
  return true;
}

void chooseCacheFolder(const ImportPass& pass) {
  // Started inside the folder, not beside it.
  std::u16string start = mapCacheFolder();
  if (!start.empty() && !isSeparator(start.back())) start.push_back(u'/');
  choosePath(pass, start.c_str(), FILE_DIALOG_FOLDER, mapCacheFolder(), PREFERENCE_PATH_UNITS);
}

// What a released control leads to: wait for the next event on the same panel, build the panel
// again, build the map, or leave.
enum PassOutcome { PASS_WAIT, PASS_AGAIN, PASS_BUILD, PASS_CANCEL };

PassOutcome onRelease(ImportPass& pass, int id) {
  GuiDialog& dialog = pass.dialog;
  switch (id) {
    case OK_ID: {
      // Cleans the name in place before anything is checked, so when a field is missing the dialog
      // comes back showing the cleaned name.
      const bool named = sanitizeOwnMapName(ownMapName);
      if (!mapImagePath()[0] || !mapCacheFolder()[0] || !named) {
        showMessageBox(pass.windowWidth, uiText(TEXT_FILL_ALL_FIELDS), ERROR_FLAGS, pass.windowHeight);
        return PASS_AGAIN;
      }
      return PASS_BUILD;
    }
    case CANCEL_ID:
      return PASS_CANCEL;
    // The file dialog lay over this one: it is drawn again whole, with the
    // entries as they are now.
    case IMAGE_BUTTON:
      chooseImage(pass);
      return PASS_AGAIN;
    case CACHE_BUTTON:
      chooseCacheFolder(pass);
      return PASS_AGAIN;
    // The name follows the image path again, replacing a name typed before. No other dialog
    // covered this one, so repainting the name field is enough.
    case IMAGE_FIELD:
      nameFromImagePath();
      repaintDialogControl(dialog, NAME_FIELD);
      return PASS_WAIT;
    default:
      return PASS_WAIT;
  }
}

// Cuts the image path after its folder.
void cutImagePathToFolder() {
  char16_t* path = mapImagePath();
  std::size_t end = 0;
  for (std::size_t i = 0; path[i] && i < PREFERENCE_PATH_UNITS; ++i)
    if (isSeparator(path[i])) end = i + 1;
  path[end] = 0;
}

}  // namespace

int showOwnMapImport(int windowWidth, int windowHeight) {
  ImportPass pass;
  pass.windowWidth = windowWidth;
  pass.windowHeight = windowHeight;
  GuiDialog& dialog = pass.dialog;
  openDialog(dialog);
  ownMapName[0] = 0;
  // The path buffers come from the preferences, so their last unit is set to null before they are
  // read as strings.
  mapImagePath()[PREFERENCE_PATH_UNITS - 1] = 0;
  mapCacheFolder()[PREFERENCE_PATH_UNITS - 1] = 0;
  cutImagePathToFolder();
  // The file dialog comes up before the import dialog is drawn. If it is cancelled, the image
  // field shows only the folder and the name stays empty, which Ok refuses.
  chooseImage(pass);
  int result = 1;
  for (bool firstPass = true;; firstPass = false) {
    centreDialogBox(dialog, windowWidth, windowHeight, BOX_WIDTH, BOX_HEIGHT);
    if (createDialogPanel(dialog, CONTROL_CAPACITY) != 0) return 1;  // the error box was shown, the layer closed
    addControls(dialog);
    drawFrames(dialog, firstPass);
    showDialogControls(dialog);
    PassOutcome outcome = PASS_WAIT;
    while (outcome == PASS_WAIT) {
      const GuiEvent event = waitDialogEvent(dialog);
      // event.control is an index into the panel's controls, not an id, and can lie outside them;
      // it is checked before the id is looked up.
      if (event.code != EVENT_LEFT_RELEASE || event.control < 0 || event.control >= dialog.panel->count) continue;
      outcome = onRelease(pass, dialog.panel->controls[event.control].id);
    }
    // Done for every outcome, before the builder puts up its own windows and before the next pass
    // creates a new panel.
    releaseDialogControls(dialog);
    if (outcome == PASS_CANCEL) break;
    // When the build returns anything but 0, the loop goes round again and the dialog reappears
    // with its entries kept, for example to enter another name.
    if (outcome == PASS_BUILD &&
        buildOwnMapTiles(mapCacheFolder(), mapImagePath(), ownMapName, windowWidth, windowHeight) == 0) {
      result = 0;
      break;
    }
  }
  closeDialog(dialog);
  return result;
}
