/*
 * Runs the modal font chooser: it builds the box around a list of the nodes in fontFiles, handles
 * events until Ok or Cancel, and returns the node at the list's position. The drawing functions
 * take the dialog and its list from the shared state "running", which showFontChooser fills before
 * the first draw and puts back before it closes the dialog. Drawing the rows also draws the
 * preview, so both show the same position. Without a running chooser or a main window these
 * functions do nothing.
 */
#include "gui/font_chooser.h"

#include "gui/dialog_list.h"
#include "gui/dialog_words.h"
#include "gui/font_chooser_rows.h"
#include "gui/font_preview.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "platform/utf16.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

enum ChooserWord { WORD_TITLE, WORD_OK, WORD_CANCEL, CHOOSER_WORD_COUNT };
// Indexed by ChooserWord, so the rows keep the order of that enum.
const DialogWordRow chooserWords[] = {
    /* WORD_TITLE */ {u"Schriftart wählen", u"Choose Font", u"Sélectionner le type", u"Seleziona font"},
    /* WORD_OK */ {u"Ok", u"Ok", u"Ok", u"Ok"},
    /* WORD_CANCEL */ {u"Abbrechen", u"Cancel", u"Arrêter", u"Annulla"},
};
static_assert(std::size(chooserWords) == CHOOSER_WORD_COUNT);

// The places below are relative to the box. With the list's top at 45, the rows begin at 49 and
// the preview's fill at 283.
constexpr int L = FONT_LIST_TOP;
constexpr int ROW_HEIGHT = 20;
constexpr int ROWS_X = 18, ROWS_Y = L + 4, ROWS_FILL_WIDTH = 320, LIST_WIDTH = 328;
constexpr int TEXT_X = 28, TEXT_Y = L + 9;
constexpr int PREVIEW_X = 14, PREVIEW_Y = L + 234;
constexpr int PREVIEW_FILL_X = 18, PREVIEW_FILL_Y = L + 238, PREVIEW_FILL_WIDTH = 348,
              PREVIEW_FILL_HEIGHT = 72;
constexpr std::uint32_t ROW_TEXT = 0x202020;           // (32, 32, 32)
constexpr int HIGHLIGHT_RED = 154, HIGHLIGHT_GREEN = 151, HIGHLIGHT_BLUE = 152;

const char16_t* rowText(int id) {
  switch (id) {
    case FC_TITLE: return dialogWord(chooserWords[WORD_TITLE]);
    case FC_OK: return dialogWord(chooserWords[WORD_OK]);
    case FC_CANCEL: return dialogWord(chooserWords[WORD_CANCEL]);
    default: return nullptr;
  }
}

struct ChooserState {
  GuiDialog* dialog = nullptr;
  DialogList list;
};
ChooserState running;

// Compares device and inode, so two different paths to one file, for instance through a link,
// count as the same. An empty path or a failing stat never matches.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The box centred in the control area and held inside it.
void placeBox(GuiDialog& dialog, int windowWidth, int windowHeight) {
  const int left = controlArea.x, width = dialogAreaWidth(windowWidth);
  dialog.width = FONT_CHOOSER_WIDTH;
  dialog.height = FONT_CHOOSER_HEIGHT;
  // With an area 1024 wide starting at 0, the box stands at (1024 - 388) / 2 = 318.
  int x = left + (width - FONT_CHOOSER_WIDTH) / 2;
  int y = (windowHeight - FONT_CHOOSER_HEIGHT) / 2;
  x = std::max(x, left);
  y = std::max(y, 0);
  // The lower and right limits come last and so win when the window is too small: at a height of
  // 400, y goes from -7 to 0 and then to -14, which keeps the buttons at the bottom in view.
  if (y + FONT_CHOOSER_HEIGHT >= windowHeight) y = windowHeight - FONT_CHOOSER_HEIGHT;
  if (x + FONT_CHOOSER_WIDTH >= left + width) x = left + width - FONT_CHOOSER_WIDTH;
  dialog.x = x;
  dialog.y = y;
}

void drawFrames(GuiDialog& dialog) {
  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, 366, 324);
  drawDialogPanel(dialog, 177, 369, 199, 32);
  drawDialogSolidFrame(dialog, 14, L, LIST_WIDTH, 228, frameCentreColour());
  drawDialogSolidFrame(dialog, PREVIEW_X, PREVIEW_Y, PREVIEW_BOX_WIDTH, PREVIEW_BOX_HEIGHT,
                       frameCentreColour());
}

}  // namespace

int fontEntryFor(const char16_t* fileName) {
  if (!fileName) return 0;
  // The name may fill its field with no closing 0, so the reading stops at FONT_FILE_UNITS.
  const std::u16string name(fileName, u16nlen(fileName, FONT_FILE_UNITS));
  if (name.empty()) return 0;
  int index = 0;
  for (const FontNode* n = fontFiles.head; n; n = n->next, ++index)
    if (name == n->fileName) return index;
  // Only a name that no node carries gets here, as this second pass calls stat for the nodes one
  // by one.
  const std::string wanted = listedFontPath(name.c_str());
  if (wanted.empty()) return 0;
  index = 0;
  for (const FontNode* n = fontFiles.head; n; n = n->next, ++index)
    if (sameFile(wanted, listedFontPath(n->fileName))) return index;
  return 0;
}

void drawFontPreview(const char16_t* fileName) {
  if (!running.dialog || !mainWindow) return;
  const GuiDialog& d = *running.dialog;
  const std::uint32_t background = listFrameColour();
  // Filled first, so nothing of the previous font's preview remains.
  fillRect(mainWindow, d.x + PREVIEW_FILL_X, d.y + PREVIEW_FILL_Y, PREVIEW_FILL_WIDTH,
           PREVIEW_FILL_HEIGHT, redOf(background), greenOf(background), blueOf(background));
  renderFontPreview(listedFontPath(fileName).c_str(), d.x + PREVIEW_X, d.y + PREVIEW_Y, ROW_TEXT);
}

void drawFontListRows() {
  if (!running.dialog || !mainWindow) return;
  const GuiDialog& d = *running.dialog;
  const std::uint32_t background = listFrameColour();
  fillRect(mainWindow, d.x + ROWS_X, d.y + ROWS_Y, ROWS_FILL_WIDTH, LIST_ROWS * ROW_HEIGHT,
           redOf(background), greenOf(background), blueOf(background));
  // Painted after the background and before the texts, so the middle row's name stands on the
  // highlight.
  fillRect(mainWindow, d.x + ROWS_X, d.y + ROWS_Y + LIST_MIDDLE_ROW * ROW_HEIGHT, ROWS_FILL_WIDTH,
           ROW_HEIGHT, HIGHLIGHT_RED, HIGHLIGHT_GREEN, HIGHLIGHT_BLUE);
  const int position = listPosition(d);
  const FontNode* node = nullptr;
  // smallFont is shared with other drawing, so its colour is put back after the rows.
  const std::uint32_t savedColour = smallFont.color;
  smallFont.color = ROW_TEXT;
  forEachListRow(running.list, position, [&](int row, int entry, int, int) {
    // The first row looks its node up by index and the following ones step along the links. This
    // relies on forEachListRow giving consecutive entries in rising order.
    node = node ? node->next : fontNodeAt(entry);
    if (node)
      drawText(&smallFont, mainWindow, node->displayName, d.x + TEXT_X, d.y + TEXT_Y + row * ROW_HEIGHT);
  });
  smallFont.color = savedColour;
  // With no fonts there is nothing to preview: the area stays filled.
  if (const FontNode* current = fontNodeAt(position)) drawFontPreview(current->fileName);
}

void scrollFontListToClick(int mouseX, int mouseY) {
  if (running.dialog && scrollListToClick(*running.dialog, running.list, mouseX, mouseY))
    drawFontListRows();
}

const FontNode* showFontChooser(const char16_t* currentFile, int windowWidth, int windowHeight) {
  if (!mainWindow) return nullptr;
  GuiDialog dialog;
  openDialog(dialog);
  placeBox(dialog, windowWidth, windowHeight);
  const int start = fontEntryFor(currentFile);
  if (createDialogPanel(dialog, FONT_CHOOSER_CAPACITY) != 0) return nullptr;
  DialogRowBinding binding;
  binding.textOf = rowText;
  addDialogRows(dialog, fontChooserRows, FONT_CHOOSER_ROW_COUNT, binding);
  const DialogListPlaces places{ROWS_X,  ROWS_Y,  LIST_WIDTH, ROW_HEIGHT, 350, L + 23, 182,
                                342,     L,       342,        L + 210};
  // Kept for a chooser opened while another one runs: the outer one gets its state back at the
  // end.
  const ChooserState outer = running;
  running.dialog = &dialog;
  running.list = addDialogList(dialog, places, fontFiles.count, start, drawFontListRows);

  drawFrames(dialog);
  drawDialogRowTexts(dialog, fontChooserRows, FONT_CHOOSER_ROW_COUNT, binding);
  showDialogControls(dialog);
  drawFontListRows();
  updateWindowNow(mainWindow);

  // -2 means still open, -1 no font, and 0 or more the chosen entry.
  int chosen = -2;
  while (chosen == -2) {
    const GuiEvent event = waitDialogEvent(dialog, TICK_RENDER_ONLY);
    if (isButtonRelease(dialog, event, FC_OK)) {
      // The entry in the middle row is the choice; an empty list has none, so Ok then counts as
      // Cancel.
      chosen = fontFiles.count > 0 ? listPosition(dialog) : -1;
    } else if (isButtonRelease(dialog, event, FC_CANCEL)) {
      chosen = -1;
    } else if (event.code == EVENT_LEFT_RELEASE) {
      const int id = dialogControlId(dialog, event.control);
      if (handleListRelease(dialog, running.list, id, event.mouseX, event.mouseY)) {
        drawFontListRows();
        updateWindowNow(mainWindow);
      }
    }
  }
  // From here on the drawing functions no longer reach this dialog, a local object that ends with
  // the call.
  running = outer;
  closeDialog(dialog);
  // The node still belongs to fontFiles, so the caller may use it only as long as that list is
  // kept.
  return fontNodeAt(chosen);
}
