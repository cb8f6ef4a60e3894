// What the object selection dialog shows: the layout, the description with
// its appearance, particle and import controls, the thumbnail grid and the
// entries of its selectors; and the objects of the current type group.
//
// Sections: the type group's objects; the reference; the selectors'
// entries; the grid; the description; the layout.
#include "maps/object_selection.h"

#include "engine/document.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/sorted_choice.h"
#include "gui/ui_text.h"
#include "maps/object_selection_parts.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_file_format.h"
#include "maps/pool_resources.h"
#include "platform/paths.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int THUMB_GREY = 58;
constexpr int THUMB_ROUNDING = 14790;  // 58 x 255: the grey's share at alpha 0
constexpr std::uint8_t CHOSEN_CELL[3] = {128, 0, 0};

// The number of objects the current category's table holds.
int tableSize() {
  // A missing category counts as an empty table, so the loops over tableSize() end at once.
  const PoolCategory* category = poolCategoryAt(currentPoolCategory);
  return category ? category->objectCount : 0;
}

// False as well when there is no such object or no reference. Once it is true, callers may read
// the type and currentRef without a null check.
bool inCurrentGroup(int objectIndex) {
  const PoolObjectType* type = poolObjectTypeAt(currentPoolCategory, objectIndex);
  return type && currentRef && type->group == int(currentRef->typeGroup);
}

}  // namespace

// ------------------------------------------------------------ the type group's objects

int countPoolTypesInGroup() {
  int count = 0;
  for (int i = 0; i < tableSize(); ++i) count += inCurrentGroup(i) ? 1 : 0;
  return count;
}

// Turns a rank within the group, counted from 0, into an index of the category's table. With the
// group's objects at rows 2, 5 and 6, rank 1 gives 5.
int poolTypeIndexInGroup(int n) {
  int seen = 0;
  for (int i = 0; i < tableSize(); ++i) {
    if (!inCurrentGroup(i)) continue;
    if (seen == n) return i;
    ++seen;
  }
  return seen;
}

// The inverse of poolTypeIndexInGroup: with members at rows 2, 5 and 6, object 6 has rank 2. Gives
// 0 for the group's first object and also for an object outside the group, so the result alone
// does not tell the two apart.
int poolTypeRankInGroup() {
  if (!currentRef) return 0;
  int rank = 0;
  for (int i = 0; i < tableSize(); ++i) {
    if (!inCurrentGroup(i)) continue;
    if (i == currentRef->objectIndex) return rank;
    ++rank;
  }
  return 0;
}

// ---------------------------------------------------------------------- the reference

void chooseGroupObject(int objectIndex) {
  // currentRef must be set and its typeGroup already name the wanted group, because inCurrentGroup
  // compares against it.
  PoolObjectRef& ref = *currentRef;
  // A style number counts within one object's styles, so the previous object's number is dropped
  // first, even when no new object is found.
  ref.styleIndex = 0;
  if (countPoolTypesInGroup() == 0 || !inCurrentGroup(objectIndex)) {
    // No row to read: the reference names no object, so the preview says
    // so and the description hides its controls.
    ref.objectIndex = 0;
    ref.objectName[0] = 0;
    return;
  }
  ref.objectIndex = std::uint16_t(objectIndex);
  ref.typeGroup = std::uint16_t(poolObjectTypeAt(currentPoolCategory, objectIndex)->group);
  fillPoolObjectRef(ref, currentPoolCategory, objectIndex);
}

// ------------------------------------------------------------------ the selectors' entries

namespace {

// Appends an entry behind a "|" (a "|" inside it shown as "¦"); false when
// it does not fit the choice text.
bool appendChoiceEntry(std::size_t& length, const char16_t* entry, bool first) {
  const std::size_t n = std::min(u16len(entry), std::size_t(CHOICE_ENTRY_MAX));
  // The 1 counts the separator, and the strict bound leaves a unit for the closing 0. With a
  // capacity of 100 and 90 units used, 8 more fit: separator at 90, text up to 98, zero at 99. 9
  // more are refused. A first entry is measured the same way, though it has no separator.
  if (length + n + 1 >= std::size_t(CHOICE_TEXT_CAPACITY)) return false;
  if (!first) choiceTextBuffer[length++] = u'|';
  for (std::size_t i = 0; i < n; ++i) choiceTextBuffer[length++] = entry[i] == u'|' ? u'\u00A6' : entry[i];
  choiceTextBuffer[length] = 0;
  return true;
}

// Fills choiceTextBuffer from entry(i) for i = 0, 1, ... while it gives one,
// at most `wanted` and at most what a choice shows; the entries written.
template <typename Entry>
int fillChoiceEntries(int wanted, Entry entry) {
  std::size_t length = 0;
  choiceTextBuffer[0] = 0;
  const int limit = std::min(wanted, SELECTION_CHOICE_ENTRY_LIMIT);
  int count = 0;
  for (; count < limit; ++count) {
    const std::u16string text = entry(count);
    // An empty name alone does not end the list: it keeps its place, so entry i stays the name of
    // style or group i. The source must also report the entry as missing.
    if (text.empty() && entry.missing) break;
    if (!appendChoiceEntry(length, text.c_str(), count == 0)) break;
  }
  return count;
}

// An entry source whose missing entries end the list.
struct StyleNames {
  const PoolCategory& category;
  const PoolObjectType& type;
  int row;
  bool missing = false;
  std::u16string operator()(int i) {
    // Style names come from one of two places: with description 1 from localesModule, under
    // consecutive ids from styleNameId; otherwise from an info.txt in the style's own folder.
    // Either way missing is set anew on each call.
    if (category.description == 1) {
      const void* text = DLLApplyEffect(category.localesModule, type.styleNameId + i);
      missing = !text;
      return text ? static_cast<const char16_t*>(text) : u"";
    }
    const std::string info =
        resolvePath(poolStyleFolder(category.path, type.name, std::uint32_t(type.flags), i) + "info.txt");
    std::FILE* file = info.empty() ? nullptr : std::fopen(info.c_str(), "rb");
    missing = !file;
    if (!file) return u"";
    std::u16string name = readStyleName(file);
    std::fclose(file);
    return name;
  }
};

}  // namespace

// Group i takes its name from text i + 1, so group 0 shows text 1. missing stays false here, so a
// nameless group still takes up an entry and the later groups keep their numbers.
int fillTypeGroupChoices() {
  const PoolCategory* category = poolCategoryAt(currentPoolCategory);
  struct GroupNames {
    int row;
    bool missing = false;
    std::u16string operator()(int i) { return poolText(row, i + 1); }
  } names{currentPoolCategory};
  return fillChoiceEntries(category ? category->typeGroupCount : 0, names);
}

namespace {

// The style names of the current object sorted into selector 205; the
// number of entries (0 when it shows none).
int fillStyleSelector(GuiPanel* panel, const PoolObjectType& type) {
  const PoolCategory* category = poolCategoryAt(currentPoolCategory);
  if (!category) return 0;
  StyleNames names{*category, type, currentPoolCategory};
  // The names go into choiceTextBuffer, which the type group choices use too. Nothing may refill
  // it before buildChoiceImages has read it below.
  const int entries = fillChoiceEntries(type.styleCount, names);
  freeAllControlImages(ID_STYLE, panel);
  // The sort has to run before reconfigureChoice, which takes its table. An empty list has no
  // table and gets no images.
  std::int32_t* table = entries > 0 ? sortChoiceList(entries, 0) : nullptr;
  reconfigureChoice(-1, panel, -1, -1, -1, -1, ID_STYLE, currentRef->styleIndex, entries, -1, keepImage(),
                    keepImage(), keepImage(), keepImage(), nullptr, -1, table);
  if (entries > 0) buildChoiceImages(ID_STYLE, panel, choiceTextBuffer, entries);
  return entries;
}

}  // namespace

// ------------------------------------------------------------------------ the grid

int compositeThumbnailChannel(int value, int alpha) {
  // This is grey + (value - grey) * alpha / 255 with the grey moved inside the division. Alpha 0
  // gives 14790 / 255 = 58, alpha 255 gives the value itself, and 200 at alpha 128 gives 32966 /
  // 255 = 129. For byte inputs the numerator does not go below 0, so the division rounds down.
  return ((value - THUMB_GREY) * alpha + THUMB_ROUNDING) / 255;
}

// rgb must hold three bytes a pixel. A null rgba is allowed and gives a plain grey field.
void compositePoolThumbnail(const std::uint8_t* rgba, std::uint8_t* rgb) {
  const int pixels = POOL_THUMB_WIDTH * POOL_THUMB_HEIGHT;
  for (int i = 0; i < pixels; ++i)
    for (int k = 0; k < 3; ++k)
      rgb[3 * i + k] = std::uint8_t(rgba ? compositeThumbnailChannel(rgba[4 * i + k], rgba[4 * i + 3]) : THUMB_GREY);
}

std::uint32_t selectionPanelColour() { return packRgb(valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]); }

int gridFirstRow() {
  return runningSelection ? getScrollPosition(runningSelection->panel, ID_GRID_SCROLL) : 0;
}

int gridRowTotal() {
  if (!runningSelection) return GRID_ROWS;
  const int index = findControl(runningSelection->panel, ID_GRID_SCROLL);
  return index < 0 ? GRID_ROWS : runningSelection->panel->controls[index].maximum;
}

void resetGridScroll() {
  const int count = countPoolTypesInGroup(), rank = poolTypeRankInGroup();
  // Beyond the limit a further row is added for two objects, and for an odd one left over: by the
  // formula 7 and 8 objects add 1 row to GRID_ROWS, 9 add 2.
  const int total = count <= GRID_UNSCROLLED_OBJECTS ? GRID_ROWS : (count - 5) / 2 + GRID_ROWS;
  // The formula counts two objects to a row, so the chosen one is in row rank / 2 and the grid
  // starts two rows above it: ranks 6 and 7 start at row 1, rank 8 at row 2.
  const int first = rank < GRID_FIRST_SCROLLED_RANK ? 0 : (rank - 4) / 2;
  setObjectGridScroll(first, total);
}

void drawPoolThumbnails() {
  if (!runningSelection || !currentRef) return;
  const GuiDialog& d = *runningSelection;
  // Drawn before the empty group is tested, so the cells shown before are wiped even when no new
  // ones follow.
  drawDialogSolidFrame(d, GRID_X - 10, GRID_Y - 12, 264, 368, selectionPanelColour());
  const int count = countPoolTypesInGroup();
  if (count == 0) return;
  static std::uint8_t rgb[POOL_THUMB_WIDTH * POOL_THUMB_HEIGHT * 3];
  const std::uint32_t panel = selectionPanelColour();
  int cell = 0;
  // Starts at the table row of the first visible object. cell counts the objects drawn and not the
  // table rows passed, so objects of other groups leave no gap in the grid.
  for (int i = poolTypeIndexInGroup(GRID_COLUMNS * gridFirstRow()); i < tableSize() && cell < GRID_CELLS; ++i) {
    if (!inCurrentGroup(i)) continue;
    const PoolObjectType& type = *poolObjectTypeAt(currentPoolCategory, i);
    const int x = d.x + GRID_X + GRID_PITCH_X * (cell % GRID_COLUMNS);
    const int y = d.y + GRID_Y + GRID_PITCH_Y * (cell / GRID_COLUMNS);
    if (i == currentRef->objectIndex || importAll)
      fillRect(mainWindow, x, y, CELL_WIDTH, CELL_HEIGHT, CHOSEN_CELL[0], CHOSEN_CELL[1], CHOSEN_CELL[2]);
    else
      fillRect(mainWindow, x, y, CELL_WIDTH, CELL_HEIGHT, redOf(panel), greenOf(panel), blueOf(panel));
    compositePoolThumbnail(poolThumbnail(currentPoolCategory, type), rgb);
    drawImage(nullptr, rgb, mainWindow, x + CELL_THUMB_DX, y + CELL_THUMB_DY, POOL_THUMB_WIDTH, POOL_THUMB_HEIGHT,
              BLIT_RGB);
    drawWrappedText(poolText(currentPoolCategory, type.nameId), &smallFont, x + CELL_NAME_DX, y + CELL_NAME_DY,
                    CELL_NAME_WIDTH, CELL_NAME_HEIGHT, true);
    ++cell;
  }
}

// -------------------------------------------------------------------- the description

void paintSelectionControl(int id) {
  if (!runningSelection) return;
  GuiPanel* panel = runningSelection->panel;
  const int index = findControl(panel, id);
  if (index >= 0 && panel->controls[index].visible) paintControl(mainWindow, panel->controls, index);
}

namespace {

// This helper and the next two use runningSelection untested; the functions that call them return
// early when no dialog is running.
void showControl(int id, bool visible) {
  setControlVisible(runningSelection->panel, id, visible ? 1 : 0);
}

void fillPanelColour(int x, int y, int width, int height) {
  const GuiDialog& d = *runningSelection;
  const std::uint32_t c = selectionPanelColour();
  fillRect(mainWindow, d.x + x, d.y + y, width, height, redOf(c), greenOf(c), blueOf(c));
}

void caption(int id, int textId) { drawControlText(runningSelection->panel, id, uiText(textId), &smallFont); }

constexpr int DESCRIPTION_CONTROLS[] = {ID_COLOUR, ID_STYLE, ID_PARTICLES, ID_IMPORT_SINGLE, ID_IMPORT_ALL};

}  // namespace

void drawPoolDescription() {
  if (!runningSelection || !currentRef) return;
  GuiPanel* panel = runningSelection->panel;
  const PoolObjectRef& ref = *currentRef;
  fillPanelColour(20, 48, 518, 28);
  // The appearance area stops above the inner panel's lower frame; the
  // import option stands right of it.
  fillPanelColour(20, 492, 522, 53);
  fillPanelColour(566, 488, 290, 56);
  const PoolObjectType* type = poolObjectTypeAt(currentPoolCategory, ref.objectIndex);
  if (countPoolTypesInGroup() == 0 || !type) {
    for (int id : DESCRIPTION_CONTROLS) showControl(id, false);
    importAll = 0;
    return;
  }
  drawControlText(panel, ID_NAME, poolText(currentPoolCategory, type->nameId), &smallFont);

  // Both start hidden and at most one comes back: the colour for an object without styles, the
  // selector for two or more styles with at least one entry to show. A single style leaves nothing
  // to choose.
  showControl(ID_COLOUR, false);
  showControl(ID_STYLE, false);
  if (type->styleCount == 0) {
    paintColorSwatch(ID_COLOUR, panel, ref.userColor, 0);
    showControl(ID_COLOUR, true);
    caption(ID_APPEARANCE_CAPTION, TEXT_APPEARANCE);
  } else if (type->styleCount > 1 && fillStyleSelector(panel, *type) > 0) {
    showControl(ID_STYLE, true);
    caption(ID_APPEARANCE_CAPTION, TEXT_APPEARANCE);
  }

  const bool offerImport = (std::uint32_t(type->flags) & POOL_IMPORT_ALL) && (dialogMode & SELECTION_OFFERS_IMPORT) &&
                           projectHeader.mapMode == 0;
  // Reset on each drawing, in step with the radio button checked below, so "import all" chosen for
  // one object does not carry over to the next.
  importAll = 0;
  showControl(ID_IMPORT_SINGLE, offerImport);
  showControl(ID_IMPORT_ALL, offerImport);
  if (offerImport) {
    checkRadioControl(panel, ID_IMPORT_SINGLE, mainWindow);
    caption(ID_IMPORT_SINGLE_CAPTION, TEXT_IMPORT_SINGLE);
    caption(ID_IMPORT_ALL_CAPTION, TEXT_IMPORT_ALL);
  }

  const bool particles = std::uint32_t(type->flags) & POOL_PARTICLES;
  showControl(ID_PARTICLES, particles);
  if (particles) {
    setChoiceValue(ID_PARTICLES, panel, (ref.flags & POOL_PARTICLES_ON) ? 1 : 0);
    caption(ID_PARTICLE_CAPTION, TEXT_PARTICLE);
  }
  // Comes last, once visibility and values are settled; hidden controls are passed over.
  for (int id : DESCRIPTION_CONTROLS) paintSelectionControl(id);
}

// ------------------------------------------------------------------------- the layout

void layoutObjectSelection() {
  if (!runningSelection) return;
  GuiDialog& d = *runningSelection;
  // Panels and frames come first, since the later drawing lies on them. drawPoolDescription must
  // run before showDialogControls, because it decides which of the description's controls are
  // visible.
  drawDialogPanel(d, 10, 41, 854, 508);
  drawDialogPanel(d, 665, 553, 199, 32);
  drawDialogSolidFrame(d, PREVIEW_X - 4, PREVIEW_Y - 4, PREVIEW_WIDTH + 8, PREVIEW_HEIGHT + 8, 0, FRAME_BOTH);
  drawDialogTitle(d, ID_TITLE, uiText(TEXT_TITLE));
  caption(ID_PRODUCT_CAPTION, TEXT_PRODUCT);
  caption(ID_TYPE_CAPTION, TEXT_TYPE);
  drawPoolDescription();
  showDialogControls(d);
  drawPoolThumbnails();
}
