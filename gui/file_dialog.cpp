// The file dialog: the checks a chosen path must pass, the scripted answers,
// and the drawn dialog with its folder line, list, file type and name.
#include "gui/file_dialog.h"

#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/dialog_list.h"
#include "gui/dialog_script.h"
#include "gui/file_dialog_paths.h"
#include "gui/file_dialog_words.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/message_box.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "platform/paths.h"
#include "platform/utf16.h"

#include <algorithm>

// Written twice in a run: showFileDialog stores the cut start folder before it asks anything, and
// acceptPath stores the result.
char16_t fileDialogPath[FILE_DIALOG_PATH_LENGTH] = {};

namespace {

constexpr int FILTER_UNITS_MAX = 4096;  // a filter text is read no further
constexpr int MESSAGE_NOTICE = MESSAGE_WARNING | MESSAGE_ONE_BUTTON;
constexpr int MESSAGE_REPLACE = MESSAGE_WARNING | MESSAGE_ONE_BUTTON | MESSAGE_TWO_BUTTONS | MESSAGE_YES_NO;

// --- the checks of a chosen path ------------------------------------------------

std::u16string withPath(FileDialogWord word, const std::string& path) {
  return std::u16string(fileDialogWord(word)) + u"\n" + utf8ToUtf16(path);
}

int ask(const std::u16string& text, int flags) {
  // Scripted answers are checked even when there is no main window, so the sizes fall back to 0.
  const int width = mainWindow ? mainWindow->width : 0;
  const int height = mainWindow ? mainWindow->height : 0;
  return showMessageBox(width, text.c_str(), flags, height);
}

// REFUSED keeps the dialog open, or moves a script on to its next answer. ENTER_FOLDER does the
// same after the folder has changed.
enum class Verdict { ACCEPTED, REFUSED, ENTER_FOLDER };

// A name typed or chosen in folder: where it leads, and whether the dialog
// may return it (else a message has said why not). accepted receives the
// path to return, or the folder to enter.
Verdict checkChoice(int mode, const std::string& folder, const std::u16string& name,
                    std::string* accepted) {
  // The drawn dialog has no name field in folder mode, so the name arrives empty and the folder on
  // show is the choice. In the other modes an empty name is refused.
  std::string path = mode == FILE_DIALOG_FOLDER && name.empty() ? folder : utf16ToUtf8(name);
  if (path.empty()) {
    ask(fileDialogWord(WORD_NAME_MISSING), MESSAGE_NOTICE);
    return Verdict::REFUSED;
  }
  // folder ends with "/", so the name can follow directly: "/maps/" and "a.prj" give
  // "/maps/a.prj". An absolute name ignores folder.
  if (path[0] != '/') path = folder + path;
  // This comes before the file checks, so a folder's name typed in open or save mode leads into
  // it. In "/maps/alps/" a typed ".." enters "/maps/".
  if (folderExists(path) && mode != FILE_DIALOG_FOLDER) {
    *accepted = plainFolder(path);
    return Verdict::ENTER_FOLDER;
  }
  if (mode == FILE_DIALOG_FOLDER) {
    if (!folderExists(path)) {
      ask(withPath(WORD_FOLDER_MISSING, path), MESSAGE_NOTICE);
      return Verdict::REFUSED;
    }
    // A returned folder loses its last slash: "/maps/alps/" becomes "/maps/alps", while "/" stays.
    path = folderResult(plainFolder(path));
  }
  // The whole path must fit the shared buffer: a cut one names another file.
  if (utf8ToUtf16(path).size() + 1 > static_cast<std::size_t>(FILE_DIALOG_PATH_LENGTH)) {
    ask(withPath(WORD_PATH_TOO_LONG, path), MESSAGE_NOTICE);
    return Verdict::REFUSED;
  }
  if (mode == FILE_DIALOG_OPEN && !fileExists(path)) {
    ask(withPath(WORD_FILE_MISSING, path), MESSAGE_NOTICE);
    return Verdict::REFUSED;
  }
  if (mode == FILE_DIALOG_SAVE) {
    const std::string parent = folderOf(path);
    // An empty parent stands for the root.
    if (!folderExists(parent.empty() ? "/" : parent)) {
      ask(withPath(WORD_FOLDER_MISSING, parent), MESSAGE_NOTICE);
      return Verdict::REFUSED;
    }
    if (fileExists(path)) {
      const int answer = ask(withPath(WORD_REPLACE_FILE, path), MESSAGE_REPLACE);
      // Only these two answers let the file be replaced; with any other the choice is refused and
      // the path is not returned.
      if (answer != MESSAGE_FIRST_BUTTON && answer != MESSAGE_FIRST_NOT_AGAIN)
        return Verdict::REFUSED;
    }
  }
  *accepted = path;
  return Verdict::ACCEPTED;
}

int acceptPath(const std::string& path) {
  // checkChoice has already measured the path. If the copy fails all the same, the 0 ends the
  // dialog as if it had been cancelled.
  return u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, utf8ToUtf16(path).c_str()) == 0 ? 1 : 0;
}

// Scripted answers pass the same checks; a refused one is followed by the
// next, a scripted folder (outside folder mode) is entered like a click.
int answerFromScript(int mode, std::string folder, std::u16string answer, bool chosen) {
  for (;;) {
    // An answer that chose nothing counts as a cancel and ends the run, even if more answers are
    // queued.
    if (!chosen) return 0;
    std::string accepted;
    const Verdict verdict = checkChoice(mode, folder, answer, &accepted);
    if (verdict == Verdict::ACCEPTED) return acceptPath(accepted);
    // Later relative answers start from the new folder: from "/maps/", the answers "alps" (a
    // folder) and "a.prj" lead to "/maps/alps/a.prj".
    if (verdict == Verdict::ENTER_FOLDER) folder = accepted;
    // A script that runs out after a refusal or a folder ends as a cancel, so the loop cannot
    // spin.
    if (!takeNextScriptedFileAnswer(&answer, &chosen)) return 0;
  }
}

// --- the drawn dialog -------------------------------------------------------------

constexpr int BOX_WIDTH = 548, BOX_HEIGHT = 430;
// Has to hold what addControls adds, including whatever the list and the file type choice need.
constexpr int CONTROL_CAPACITY = 20;
// These share one panel with the LIST_ ids, and onRelease switches over both kinds. A clash among
// its cases fails to compile, but TYPE_ID and NAME_ID have no case there and must be kept apart by
// hand.
constexpr int OK_ID = 100, CANCEL_ID = 101, UP_ID = 204, TYPE_ID = 205, NAME_ID = 206;
constexpr int TITLE_ID = 1000, FOLDER_WORD_ID = 1001, FOLDER_PATH_ID = 1002;
constexpr int TYPE_WORD_ID = 1003, NAME_WORD_ID = 1004;
constexpr int LIST_TOP = 80, ROWS_WIDTH = 480, ROW_HEIGHT = 20;
constexpr int UP_WIDTH = 28, UP_HEIGHT = 24;
constexpr int ICON_SIZE = 16, ICON_X = 5, NAME_X = 27;
constexpr std::uint32_t ROW_TEXT = 0x202020, HIGHLIGHT_TEXT = 0xFFFFFF;
constexpr char16_t ELLIPSIS = u'\u2026';

// The state of one run, held on the stack of runFileDialog. entries, list.count and chosen belong
// together: enterFolder renews all three, since chosen is an index into entries.
struct RunningDialog {
  GuiDialog dialog;
  int mode = FILE_DIALOG_OPEN;
  std::vector<FileFilter> filters;
  int filterShown = 0;
  std::string folder;
  std::vector<FileEntry> entries;
  DialogList list;
  int chosen = -1;           // the file clicked in the list, highlighted
  // Borrowed from the main window, not owned; null in folder mode, which has no name field.
  char16_t* name = nullptr;  // the name field's buffer
};
// The list calls drawFileRows without arguments, so the function finds its dialog here.
// runFileDialog saves the previous value and puts it back at the end.
RunningDialog* running = nullptr;

std::vector<std::string> currentPatterns(const RunningDialog& d) {
  // With no filter given, files of every name are listed.
  if (d.filters.empty()) return {"*"};
  return d.filters[std::clamp(d.filterShown, 0, static_cast<int>(d.filters.size()) - 1)].patterns;
}

// The text cut to the width: at its end, or (fromStart) at its start, where
// an ellipsis shows the cut.
std::u16string fitted(const GuiFont* font, std::u16string text, int width, bool fromStart) {
  if (textWidth(font, text.c_str()) <= width) return text;
  // Drops one unit a turn and measures again with the ellipsis, so the longest text that fits
  // wins: "/home/maps/alps/" may end as "…maps/alps/". If not even the ellipsis fits, the result
  // is empty.
  while (!text.empty()) {
    if (fromStart) text.erase(0, 1);
    else text.pop_back();
    const std::u16string shown = fromStart ? ELLIPSIS + text : text + ELLIPSIS;
    if (textWidth(font, shown.c_str()) <= width) return shown;
  }
  return text;
}

void drawLabelText(const RunningDialog& d, int id, const std::u16string& text, bool fromStart) {
  const int index = findControl(d.dialog.panel, id);
  if (index < 0) return;
  const std::u16string shown = fitted(&smallFont, text, d.dialog.panel->controls[index].width, fromStart);
  drawControlText(d.dialog.panel, id, shown.c_str(), &smallFont);
}

void drawRow(const RunningDialog& d, int entry, int x, int y, bool highlighted) {
  const FileEntry& e = d.entries[entry];
  if (highlighted) {
    const std::uint8_t* strip = skinPiece(SKIN_HIGHLIGHT_STRIP);
    const int stripRows = skinPieces[SKIN_HIGHLIGHT_STRIP].height;
    for (int r = 0; r < ROW_HEIGHT && strip; ++r) {
      // Stretches or squeezes the strip to the row height, reading three bytes for each strip row.
      // With 30 strip rows, row 10 takes strip row 10 * 30 / 20 = 15, at byte 45.
      const std::uint8_t* p = strip + 3 * (r * stripRows / ROW_HEIGHT);
      fillRect(mainWindow, x, y + r, d.list.rowsWidth, 1, p[0], p[1], p[2]);
    }
  }
  drawImage(nullptr, skinPiece(e.folder ? SKIN_FOLDER_ICON : SKIN_FILE_ICON), mainWindow,
            x + ICON_X, y + (ROW_HEIGHT - ICON_SIZE) / 2, ICON_SIZE, ICON_SIZE,
            BLIT_RGBA | BLIT_NO_INVALIDATE);
  // smallFont is shared with other text of the kit, so its colour is put back after the name.
  const std::uint32_t saved = smallFont.color;
  smallFont.color = highlighted ? HIGHLIGHT_TEXT : ROW_TEXT;
  // The name gets what the icon column and a margin of 4 leave over: with rows 480 wide, 480 - 27
  // - 4 = 449 pixels.
  const std::u16string name = fitted(&smallFont, utf8ToUtf16(e.name), d.list.rowsWidth - NAME_X - 4, false);
  drawText(&smallFont, mainWindow, name.c_str(), x + NAME_X, y + (ROW_HEIGHT - smallFont.height) / 2);
  smallFont.color = saved;
}

void drawFileRows() {
  // The list holds this function as a callback; without a running dialog there is nothing to draw.
  if (!running) return;
  const RunningDialog& d = *running;
  const std::uint32_t background = listFrameColour();
  // Clearing all the rows first wipes old names and the old highlight, also below the last entry
  // of a short folder.
  fillRect(mainWindow, d.list.rowsX, d.list.rowsY, d.list.rowsWidth, LIST_ROWS * d.list.rowHeight,
           redOf(background), greenOf(background), blueOf(background));
  const int top = listPosition(d.dialog);
  for (int row = 0; row < LIST_ROWS && top + row < d.list.count; ++row)
    drawRow(d, top + row, d.list.rowsX, d.list.rowsY + row * d.list.rowHeight, top + row == d.chosen);
}

// Unlike the choice lists, whose current entry stands in the middle row, a
// folder's listing reads from the top: the scroll position is the entry in
// the top row, and it scrolls no further than the last entry in the bottom
// row, so a short folder never leaves rows empty above its entries.
void fitListToFolder(RunningDialog& d) {
  // Reads list.count, so call it after addDialogList or resetDialogList has set the list up.
  const int index = findControl(d.dialog.panel, LIST_SCROLL_ID);
  if (index < 0) return;
  d.dialog.panel->controls[index].maximum = std::max(d.list.count, LIST_ROWS);
  setListPosition(d.dialog, 0);
}

// With LIST_ROWS + 5 entries the top row goes no further than entry 5; a folder that fits gives 0.
int lastTopEntry(const RunningDialog& d) { return std::max(0, d.list.count - LIST_ROWS); }

// The entry in the row under the mouse, -1 outside the rows or beyond the
// entries.
int entryUnder(const RunningDialog& d, int mouseX, int mouseY) {
  const DialogList& l = d.list;
  if (mouseX < l.rowsX || mouseX >= l.rowsX + l.rowsWidth || mouseY < l.rowsY ||
      mouseY >= l.rowsY + LIST_ROWS * l.rowHeight)
    return -1;
  // The row under the mouse is counted from the scroll position: 45 pixels down with rows of 20 is
  // row 2, and with entry 7 on top that is entry 9.
  const int entry = listPosition(d.dialog) + (mouseY - l.rowsY) / l.rowHeight;
  return entry < l.count ? entry : -1;
}

FileDialogWord titleWord(int mode) {
  if (mode == FILE_DIALOG_SAVE) return WORD_SAVE_TITLE;
  return mode == FILE_DIALOG_FOLDER ? WORD_FOLDER_TITLE : WORD_OPEN_TITLE;
}

// Everything that is not in the dialog's background image: after a box
// opened over the dialog closes, the dialog paints it again.
void paintContents(RunningDialog& d) {
  drawDialogTitle(d.dialog, TITLE_ID, fileDialogWord(titleWord(d.mode)));
  drawLabelText(d, FOLDER_WORD_ID, fileDialogWord(WORD_FOLDER), false);
  drawLabelText(d, FOLDER_PATH_ID, utf8ToUtf16(d.folder), true);
  // addControls adds these two labels only outside folder mode.
  if (d.mode != FILE_DIALOG_FOLDER) {
    drawLabelText(d, TYPE_WORD_ID, fileDialogWord(WORD_FILE_TYPE), false);
    drawLabelText(d, NAME_WORD_ID, fileDialogWord(WORD_FILE_NAME), false);
  }
  GuiPanel* panel = d.dialog.panel;
  for (int i = 0; i < panel->count; ++i) paintControl(mainWindow, panel->controls, i);
  // The rows follow the controls, so that no control painted in the loop covers them.
  drawFileRows();
  updateWindowNow(mainWindow);
}

void enterFolder(RunningDialog& d, const std::string& folder) {
  // folder may be d.folder itself, as when the file type changes; the same folder is then listed
  // again with the new patterns.
  d.folder = folder;
  d.entries = listFolderEntries(folder, currentPatterns(d), d.mode == FILE_DIALOG_FOLDER);
  // The entries are replaced before the list is reset and redrawn, since the count and the drawn
  // rows both come from them.
  resetDialogList(d.dialog, d.list, static_cast<int>(d.entries.size()), 0);
  fitListToFolder(d);
  d.chosen = -1;
  drawLabelText(d, FOLDER_PATH_ID, utf8ToUtf16(d.folder), true);
  drawFileRows();
  updateWindowNow(mainWindow);
}

void setName(RunningDialog& d, const std::string& name) {
  if (!d.name) return;
  // A name that cannot be converted into the buffer leaves the field empty, never with part of a
  // name.
  if (utf8ToUtf16Buffer(name.c_str(), d.name, FILE_DIALOG_PATH_LENGTH) != 0) d.name[0] = 0;
  const int index = findControl(d.dialog.panel, NAME_ID);
  if (index >= 0) {
    d.dialog.panel->controls[index].maximum = 0;
    d.dialog.panel->controls[index].minimum = 0;
    paintControl(mainWindow, d.dialog.panel->controls, index);
  }
}

void addControls(RunningDialog& d) {
  GuiDialog& dialog = d.dialog;
  addDialogLabel(dialog, 20, 8, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  addDialogLabel(dialog, 20, 47, 76, 24, FLAG_ALIGN_LEFT, FOLDER_WORD_ID);
  addDialogLabel(dialog, 98, 47, 396, 24, FLAG_ALIGN_LEFT, FOLDER_PATH_ID);
  addDialogSkinButton(dialog, ROWS_WIDTH + 22, 47, UP_WIDTH, UP_HEIGHT, UP_ID, SKIN_FOLDER_UP);
  const DialogListPlaces places{18, LIST_TOP + 4, ROWS_WIDTH, ROW_HEIGHT,
                                ROWS_WIDTH + 30, LIST_TOP + 23, LIST_ROWS * ROW_HEIGHT - 38,
                                ROWS_WIDTH + 22, LIST_TOP, ROWS_WIDTH + 22,
                                LIST_TOP + LIST_ROWS * ROW_HEIGHT - 10};
  d.list = addDialogList(dialog, places, static_cast<int>(d.entries.size()), 0, drawFileRows);
  fitListToFolder(d);
  if (d.mode != FILE_DIALOG_FOLDER) {
    addDialogLabel(dialog, 20, 316, 90, 24, FLAG_ALIGN_LEFT, TYPE_WORD_ID);
    addDialogLabel(dialog, 20, 347, 90, 24, FLAG_ALIGN_LEFT, NAME_WORD_ID);
    // The choice gets one entry even when the caller gave no filter.
    const int filterCount = std::max(1, static_cast<int>(d.filters.size()));
    // addChoice and addTextField work on the panel and take window coordinates, so the dialog's
    // corner is added here; the addDialog functions take places within the dialog.
    addChoice(dialog.panel, filterCount, nullptr, dialog.x + 112, dialog.y + 316, 300, TYPE_ID, 0);
    setControlVisible(dialog.panel, TYPE_ID, 1);
    ownDialogImages(dialog, TYPE_ID, RELEASE_ALL_IMAGES);
    std::u16string labels;
    for (const FileFilter& f : d.filters) {
      if (!labels.empty()) labels += u'|';
      // "|" separates the labels, so one inside a description becomes a broken bar: "A|B" shows as
      // "A¦B" and stays one entry.
      for (char16_t c : f.description) labels += c == u'|' ? u'\u00A6' : c;
    }
    buildChoiceImages(TYPE_ID, dialog.panel, labels.c_str(), filterCount);
    // The field edits the main window's path buffer in place. It is emptied here, and again when
    // runFileDialog ends.
    d.name = mainWindow->path;
    d.name[0] = 0;
    addTextField(dialog.panel, dialog.x + 120, dialog.y + 351, 402, 16, FLAG_ALIGN_LEFT, NAME_ID,
                 d.name, FILE_DIALOG_PATH_LENGTH, &smallFont, static_cast<int>(listFrameColour()));
    setControlVisible(dialog.panel, NAME_ID, 1);
  }
  addDialogButton(dialog, 342, 388, OK_ID, fileDialogWord(WORD_OK));
  addDialogButton(dialog, 436, 388, CANCEL_ID, fileDialogWord(WORD_CANCEL));
}

void drawFrames(const RunningDialog& d) {
  // Frames are drawn once, before the controls are shown; paintContents does not repeat them.
  const GuiDialog& dialog = d.dialog;
  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, BOX_WIDTH - 20, 339);
  drawDialogPanel(dialog, 337, 384, 199, 32);
  // The frame leaves 4 pixels around the rows: its left edge 14 and top 80 against the rows' 18
  // and 84, with 8 added to the width and height.
  drawDialogSolidFrame(dialog, 14, LIST_TOP, ROWS_WIDTH + 8, LIST_ROWS * ROW_HEIGHT + 8,
                       frameCentreColour(), FRAME_BOTH);
}

// What a release on a control does; true when the dialog ends with path.
bool onRelease(RunningDialog& d, int id, const GuiEvent& event, int* result) {
  // result is written only in the cases that return true, and the loop in runFileDialog ends on
  // result, not on the return value.
  switch (id) {
    case CANCEL_ID:
      *result = 0;
      return true;
    case OK_ID: {
      std::string accepted;
      const std::u16string typed = d.name ? std::u16string(d.name) : std::u16string();
      const Verdict verdict = checkChoice(d.mode, d.folder, typed, &accepted);
      if (verdict == Verdict::ACCEPTED) {
        *result = acceptPath(accepted);
        return true;
      }
      if (verdict == Verdict::ENTER_FOLDER) {
        // The typed text named the folder just entered; left in the field, the next OK would look
        // for it inside that folder.
        setName(d, "");
        enterFolder(d, accepted);
      }
      paintContents(d);  // a message box may have covered the dialog
      return false;
    }
    case UP_ID:
      if (d.folder != "/") enterFolder(d, parentFolder(d.folder));
      return false;
    case LIST_ROWS_ID: {
      const int entry = entryUnder(d, event.mouseX, event.mouseY);
      if (entry < 0) return false;
      // A copy, because enterFolder replaces d.entries.
      const FileEntry chosen = d.entries[entry];
      if (chosen.folder) {
        enterFolder(d, plainFolder(d.folder + chosen.name));
      } else {
        // A click on a file only fills in its name; the checks and the return wait for OK.
        setName(d, chosen.name);
        d.chosen = entry;
        drawFileRows();
        updateWindowNow(mainWindow);
      }
      return false;
    }
    case LIST_UP_ID:
    case LIST_DOWN_ID: {
      const int top = listPosition(d.dialog);
      // One entry a click, held within the range. At either end next equals top and nothing is
      // redrawn.
      const int next = std::clamp(top + (id == LIST_UP_ID ? -1 : 1), 0, lastTopEntry(d));
      if (next != top) {
        setListPosition(d.dialog, next);
        drawFileRows();
        updateWindowNow(mainWindow);
      }
      return false;
    }
    default:
      return false;
  }
}

int runFileDialog(int mode, std::vector<FileFilter> filters, const std::string& folder) {
  RunningDialog d;
  d.mode = mode;
  d.filters = std::move(filters);
  d.folder = folder;
  // Listed before the controls are made, since addControls needs the number of entries.
  d.entries = listFolderEntries(folder, currentPatterns(d), mode == FILE_DIALOG_FOLDER);
  GuiDialog& dialog = d.dialog;
  openDialog(dialog);
  centreDialogBox(dialog, mainWindow->width, mainWindow->height, BOX_WIDTH, BOX_HEIGHT);
  if (createDialogPanel(dialog, CONTROL_CAPACITY) != 0) return 0;
  RunningDialog* outer = running;
  // Set before addControls, which hands drawFileRows to the list.
  running = &d;
  addControls(d);
  drawFrames(d);
  showDialogControls(dialog);
  paintContents(d);

  // -1 keeps the loop going, 0 is a cancel and 1 a path stored in fileDialogPath.
  int result = -1;
  while (result < 0) {
    const GuiEvent event = waitDialogEvent(dialog);
    // An event that belongs to no control of this panel is skipped before its index is used.
    if (event.control < 0 || event.control >= dialog.panel->count) continue;
    const GuiControl& c = dialog.panel->controls[event.control];
    if (event.code == EVENT_LEFT_PRESS && c.id == TYPE_ID) {
      // The drop-down has run (or the selection list over the dialog).
      const int chosen = getChoiceValue(dialog.panel, TYPE_ID);
      // The folder is read again only when the type really changed; the repaint below happens
      // either way, as the drop-down may have covered the dialog.
      if (chosen >= 0 && chosen != d.filterShown) {
        d.filterShown = chosen;
        enterFolder(d, d.folder);
      }
      paintContents(d);
    } else if (event.code == EVENT_LEFT_RELEASE &&
               (c.kind == KIND_BUTTON || c.kind == KIND_FRAME)) {
      onRelease(d, c.id, event, &result);
    }
  }
  running = outer;
  if (d.name) d.name[0] = 0;
  closeDialog(dialog);
  return result;
}

}  // namespace

int showFileDialog(const char16_t* filter, int mode) {
  if (mode != FILE_DIALOG_SAVE && mode != FILE_DIALOG_OPEN && mode != FILE_DIALOG_FOLDER) return 0;
  // From "/maps/alps/a.prj" this keeps "/maps/alps/". The buffer keeps that text on a cancel even
  // where startFolder fell back to the home folder.
  const std::u16string cut = cutAfterLastSeparator(fileDialogPath);
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, cut.c_str());
  std::vector<FileFilter> filters = parseFileFilter(filter, FILTER_UNITS_MAX);
  const std::string folder = startFolder(cut);

  std::u16string answer;
  bool chosen = false;
  if (takeScriptedFileAnswer(joinedFilter(filters), mode, fileDialogPath, &answer, &chosen))
    return answerFromScript(mode, folder, answer, chosen);
  // Tested after the script, so scripted answers work without a window.
  if (!mainWindow) return 0;
  return runFileDialog(mode, std::move(filters), folder);
}
