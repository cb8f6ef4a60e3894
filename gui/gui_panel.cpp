/*
 * Builds GUI panels and reads and changes the controls in them. A panel is a fixed-capacity array
 * that the add functions fill from the front, and its order matters, because a radio group is
 * found by neighbouring positions. Getters and setters look a control up by id; an unknown id
 * makes a setter do nothing and a getter return 0. Many setters repaint the control in mainWindow,
 * but those for visibility, tooltip and rectangle do not. Kinds share fields: a scroll bar keeps
 * its total in maximum, its position in minimum and its visible count in value.
 */
#include "gui/gui_panel.h"

#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "gui/skin.h"
#include "platform/aligned_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Functions without a panel parameter work on one of these. They start null, and the lookup by id
// treats a null panel as one without controls.
GuiPanel* mainPanel = nullptr;
GuiPanel* objectSelectionPanel = nullptr;
GuiPanel* placeSearchPanel = nullptr;

namespace {

// Equals 2 x 12 + 1, the minimum that setScrollPosition derives from the cap size of 12 given to
// new bars. If the two differ, a bar's thumb changes place on its first update.
constexpr int NEW_BAR_MIN_THUMB = 25;
constexpr int OBJECT_GRID_SCROLL_ID = 202;
constexpr int OBJECT_GRID_ROWS = 3;
constexpr int LIST_SCROLL_ID = 200;
constexpr int STRIP_SCROLL_ID = 218;
constexpr int OBJECT_NAME_FIELD_ID = 943;
constexpr int OBJECT_NAME_LENGTH = 30;

// The pointer leads into the panel's array. That array is not reallocated when controls are added,
// so the pointer holds until the panel is destroyed.
GuiControl* controlById(const GuiPanel* panel, int id) {
  int index = findControl(panel, id);
  return index < 0 ? nullptr : &panel->controls[index];
}

// A fresh control at the end of the list with the fields every constructor
// sets; nullptr when the list is full.
GuiControl* appendControl(GuiPanel* panel, int kind, int x, int y, int width, int height, int id,
                          int flags) {
  // A full panel drops the new control without any report; the add functions just return.
  if (!panel || panel->count >= panel->capacity) return nullptr;
  GuiControl& c = panel->controls[panel->count++];
  // createPanel leaves the slots uninitialised, and a reused slot holds old data. Zeroing gives
  // the fields not set below a defined start: hidden, unchecked, without images or callbacks.
  std::memset(&c, 0, sizeof c);
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.id = id;
  c.flags = flags;
  c.tooltip = -1;
  return &c;
}

// The array parameter is really a pointer, so the compiler does not check that callers pass
// STATE_IMAGE_COUNT entries. Pointers are copied, not pixels, so the images must outlive the
// control.
void setStateImages(GuiControl& c, const std::uint8_t* const images[STATE_IMAGE_COUNT]) {
  std::copy(images, images + STATE_IMAGE_COUNT, c.images);
}

void redrawInMainWindow(GuiPanel* panel, const GuiControl* c, bool backgroundFirst) {
  if (!panel || !c) return;
  // This subtraction needs c to point into the same panel's array.
  int index = static_cast<int>(c - panel->controls);
  if (backgroundFirst) paintControlBackground(mainWindow, panel->controls, index);
  paintControl(mainWindow, panel->controls, index);
}

// Index of value in a choice's table, -1 when absent.
int tableIndex(const std::int32_t* table, int count, int value) {
  for (int i = 0; i < count; ++i)
    if (table[i] == value) return i;
  return -1;
}

bool validEntry(const GuiControl& choice, int entry) {
  return entry >= 0 && entry < choice.groupSize;
}

// Thumb offset for a bar whose position and visible count compare unsigned,
// as the constructors of new bars do.
void computeThumbUnsigned(GuiControl& bar, int minimumLength) {
  // A negative position becomes a huge unsigned number, fails the range test and puts the thumb at
  // 0. The signed computeScrollThumb lets it through: with 175 pixels of room and 90 steps,
  // position -1 gives offset -1.
  int length = scrollBarLength(bar);
  auto total = static_cast<std::uint32_t>(scrollTotal(bar));
  auto visible = static_cast<std::uint32_t>(bar.value);
  auto position = static_cast<std::uint32_t>(bar.minimum);
  int thumb = static_cast<int>(static_cast<std::int64_t>(bar.value) * length / scrollTotal(bar));
  if (thumb < minimumLength) thumb = minimumLength;
  else if (thumb > length) thumb = length;
  // The order of the two tests matters: total - visible would wrap around if visible were the
  // larger.
  if (visible < total && position <= total - visible)
    bar.thumbOffset = static_cast<int>(static_cast<std::int64_t>(length - thumb) * position /
                                       (total - visible));
  else
    bar.thumbOffset = 0;
}

}  // namespace

// --- scroll-bar thumb -------------------------------------------------------------

int scrollBarLength(const GuiControl& bar) {
  if (isHorizontal(bar.orientation)) return bar.width;
  if (isVertical(bar.orientation)) return bar.height;
  return 0;
}

// At least 1, so the thumb calculations can divide by it even when maximum is zero or negative.
int scrollTotal(const GuiControl& bar) { return std::max(1, bar.maximum); }

// Places the thumb for the current position. With length 200, total 100, visible 10 and position
// 45, the thumb of 10 x 200 / 100 = 20 is raised to 25, which leaves 175 pixels, and 175 x 45 / 90
// gives offset 87. The range, orientation and size must be set before the call.
void computeScrollThumb(GuiControl& bar, int minimumLength) {
  int length = scrollBarLength(bar);
  int total = scrollTotal(bar);
  int visible = bar.value, position = bar.minimum;
  // Widened to 64 bits before multiplying: 20,000,000 visible items times 200 pixels would not fit
  // into an int.
  int thumb = static_cast<int>(static_cast<std::int64_t>(visible) * length / total);
  if (thumb < minimumLength) thumb = minimumLength;
  else if (thumb > length) thumb = length;
  // Strictly less keeps the divisor above zero. A position past the last page, such as 95 of 100
  // with 10 visible, sends the thumb to the start, not to the end; the stored position is left
  // alone.
  if (visible < total && position <= total - visible)
    bar.thumbOffset = static_cast<int>(static_cast<std::int64_t>(length - thumb) * position /
                                       (total - visible));
  else
    bar.thumbOffset = 0;
}

// --- panels -------------------------------------------------------------------------

GuiPanel* createPanel(int capacity) {
  if (capacity < 0) return nullptr;
  // Raw memory, no constructor runs: capacity and count are set by hand below, and each control is
  // cleared when appendControl hands it out.
  auto* panel = static_cast<GuiPanel*>(alignedAlloc(sizeof(GuiPanel)));
  if (!panel) return nullptr;
  panel->controls = static_cast<GuiControl*>(
      alignedAlloc(static_cast<std::ptrdiff_t>(capacity) * static_cast<std::ptrdiff_t>(sizeof(GuiControl))));
  // Without the array the panel is useless, so the first allocation is given back before reporting
  // failure.
  if (!panel->controls) {
    alignedFree(panel);
    return nullptr;
  }
  panel->capacity = capacity;
  panel->count = 0;
  return panel;
}

void destroyPanel(GuiPanel* panel) {
  if (!panel) return;
  // The array goes first because its address is read from the panel. Texts, images and value
  // tables that the controls point to are not freed here.
  alignedFree(panel->controls);
  alignedFree(panel);
}

int findControl(const GuiPanel* panel, int id) {
  // A linear search in which the first match counts; a second control with the same id cannot be
  // reached through its id.
  if (!panel) return -1;
  for (int i = 0; i < panel->count; ++i)
    if (panel->controls[i].id == id) return i;
  return -1;
}

// --- constructors -----------------------------------------------------------------------

void addButton(GuiPanel* panel, int x, int y, int width, int height, int id,
               const std::uint8_t* image0, const std::uint8_t* image1, const std::uint8_t* image2,
               const std::uint8_t* mask) {
  GuiControl* c = appendControl(panel, KIND_BUTTON, x, y, width, height, id, FLAG_ANIMATED_FADE);
  if (!c) return;
  c->images[0] = image0;
  c->images[1] = image1;
  c->images[2] = image2;
  c->mask = mask;
}

void addToggle(GuiPanel* panel, int x, int y, int width, int height, int id, int checked,
               const std::uint8_t* image0, const std::uint8_t* image1, const std::uint8_t* image2,
               const std::uint8_t* image3, const std::uint8_t* image4, const std::uint8_t* image5) {
  GuiControl* c = appendControl(panel, KIND_TOGGLE, x, y, width, height, id, FLAG_ANIMATED_FADE);
  if (!c) return;
  c->checked = checked;
  const std::uint8_t* images[] = {image0, image1, image2, image3, image4, image5};
  setStateImages(*c, images);
}

void addRadioButton(GuiPanel* panel, int x, int y, int width, int height, int id, int checked,
                    int groupIndex, int groupSize, const std::uint8_t* image0,
                    const std::uint8_t* image1, const std::uint8_t* image2,
                    const std::uint8_t* image3, const std::uint8_t* image4,
                    const std::uint8_t* image5) {
  GuiControl* c = appendControl(panel, KIND_RADIO, x, y, width, height, id, FLAG_ANIMATED_FADE);
  if (!c) return;
  c->checked = checked;
  // The button's place within its group. checkRadioControl subtracts it from the list index to
  // find the first member, so the buttons of a group have to be added one after another in this
  // order.
  c->groupIndex = groupIndex;
  c->groupSize = groupSize;
  const std::uint8_t* images[] = {image0, image1, image2, image3, image4, image5};
  setStateImages(*c, images);
}

// Adds a tab to mainPanel. The row is read from guiHost at this moment, so topRowY must be set
// first; changing it later does not move the tab.
void addModeTab(int x, int id, int checked, int groupIndex) {
  constexpr int TAB_WIDTH = 110, TAB_HEIGHT = 24, TAB_COUNT = 6;
  GuiControl* c = appendControl(mainPanel, KIND_MODE_TAB, x, guiHost.topRowY, TAB_WIDTH,
                                TAB_HEIGHT, id, FLAG_ANIMATED_FADE);
  if (!c) return;
  c->checked = checked;
  c->groupIndex = groupIndex;
  c->groupSize = TAB_COUNT;
}

void addFrame(GuiPanel* panel, int x, int y, int width, int height, int id) {
  appendControl(panel, KIND_FRAME, x, y, width, height, id, 0);
}

void addHotArea(GuiPanel* panel, int x, int y, int width, int height, int id, AreaCallback onValue,
                AreaCallback onPress, AreaCallback onRelease) {
  GuiControl* c = appendControl(panel, KIND_HOT_AREA, x, y, width, height, id, 0);
  if (!c) return;
  // The callback fields hold functions of different signatures (area, plain, rotary), so the
  // function stored must be one that suits the control's kind.
  c->onValue = asCallback(onValue);
  c->onPress = asCallback(onPress);
  c->onRelease = asCallback(onRelease);
}

void addLabel(GuiPanel* panel, int x, int y, int width, int height, int flags, int id) {
  appendControl(panel, KIND_LABEL, x, y, width, height, id, flags);
}

void addScrollBar(GuiPanel* panel, int total, int x, int y, int width, int height, int id,
                  int position, int visibleCount, int orientation, const std::uint8_t* image0,
                  const std::uint8_t* image1, const std::uint8_t* image2,
                  const std::uint8_t* image3, const std::uint8_t* image4,
                  const std::uint8_t* image5, PlainCallback onValue) {
  constexpr int CAP_SIZE = 12;
  GuiControl* c = appendControl(panel, KIND_SCROLL_BAR, x, y, width, height, id, 0);
  if (!c) return;
  // Protects against an empty list at creation; a negative total is stored as it is and raised to
  // 1 by scrollTotal on each read.
  c->maximum = total == 0 ? 1 : total;
  c->minimum = position;
  c->value = visibleCount;
  c->orientation = orientation;
  c->frameSize = CAP_SIZE;
  const std::uint8_t* images[] = {image0, image1, image2, image3, image4, image5};
  setStateImages(*c, images);
  c->onValue = asCallback(onValue);
  // Comes last because it reads the range, orientation and size set above.
  computeThumbUnsigned(*c, NEW_BAR_MIN_THUMB);
}

void addChoice(GuiPanel* panel, int entryCount, std::int32_t* valueTable, int x, int y, int width,
               int id, int initialValue) {
  constexpr int CHOICE_HEIGHT = 24, LIST_FRAME = 9;
  GuiControl* c = appendControl(panel, KIND_CHOICE, x, y, width, CHOICE_HEIGHT, id,
                                FLAG_ANIMATED_FADE);
  if (!c) return;
  c->frameSize = LIST_FRAME;
  // For a choice this field is the number of columns; reconfigureChoice fills it from its columns
  // argument.
  c->groupIndex = 1;
  c->groupSize = entryCount;
  c->valueTable = valueTable;
  std::copy(guiHost.choiceFrame, guiHost.choiceFrame + FRAME_PIECE_COUNT, c->frameImages);
  // With a table the initial value is looked up, without one it is the entry index. In a table
  // {10, 20, 40}, 20 selects entry 1, while 30 is not found and ends as entry 0.
  int entry = valueTable ? tableIndex(valueTable, entryCount, initialValue) : initialValue;
  // An initial value that names no entry selects the first one.
  c->selected = validEntry(*c, entry) ? entry : 0;
}

void addRotaryControl(GuiPanel* panel, int x, int y, int id, int minimum, int maximum, int value,
                      RotaryValueCallback onValue) {
  constexpr int KNOB_WIDTH = 80, KNOB_HEIGHT = 24, KNOB_FRAMES = 8;
  GuiControl* c = appendControl(panel, KIND_ROTARY, x, y, KNOB_WIDTH, KNOB_HEIGHT, id, 0);
  if (!c) return;
  c->minimum = minimum;
  c->maximum = maximum;
  // Stored as given. Neither this function nor setControlValue, setRotaryMin or setRotaryMax
  // limits it to the range, so callers must pass a value that fits.
  c->value = value;
  c->frameSize = KNOB_FRAMES;
  c->orientation = 0;
  // The first two states share one strip, so the knob's picture differs in the third state alone.
  c->images[0] = guiHost.knobStrip;
  c->images[1] = guiHost.knobStrip;
  c->images[2] = guiHost.knobActiveStrip;
  c->mask = guiHost.knobMask;
  c->onValue = asCallback(onValue);
}

void addTextField(GuiPanel* panel, int x, int y, int width, int height, int flags, int id,
                  char16_t* text, int maxLength, GuiFont* font, int backgroundColor) {
  constexpr int FIELD_FRAME = 8;
  constexpr std::int32_t FIELD_TEXT_COLOUR = 0x202020;
  GuiControl* c = appendControl(panel, KIND_TEXT_FIELD, x, y, width, height, id, flags);
  if (!c) return;
  c->frameSize = FIELD_FRAME;
  c->textColor = FIELD_TEXT_COLOUR;
  c->backgroundColor = backgroundColor;
  // The control keeps the caller's buffer and makes no copy, so the buffer must outlive the
  // control.
  c->text = text;
  c->maxLength = maxLength;
  c->font = font;
  std::copy(guiHost.textFieldFrame, guiHost.textFieldFrame + FRAME_PIECE_COUNT, c->frameImages);
}

// --- getters ------------------------------------------------------------------------------

int getChoiceValue(const GuiPanel* panel, int id) {
  const GuiControl* c = controlById(panel, id);
  // A missing control gives 0, which a caller cannot tell from a real value of 0.
  if (!c) return 0;
  if (!c->valueTable) return c->selected;
  // A selection outside the entries has no value in the table.
  return validEntry(*c, c->selected) ? c->valueTable[c->selected] : -1;
}

int getControlChecked(const GuiPanel* panel, int id) {
  const GuiControl* c = controlById(panel, id);
  return c ? c->checked : 0;
}

int getScrollPosition(const GuiPanel* panel, int id) {
  const GuiControl* c = controlById(panel, id);
  return c ? c->minimum : 0;
}

int getControlValue(const GuiPanel* panel, int id) {
  const GuiControl* c = controlById(panel, id);
  return c ? c->value : 0;
}

// Returns the stored total: a bar created by addScrollBar with 0 items reports 1, while one set by
// setPlaceResultCount can report 0.
int getListScrollTotal(const GuiPanel* panel) {
  const GuiControl* c = controlById(panel, LIST_SCROLL_ID);
  return c ? c->maximum : 0;
}

// --- setters ------------------------------------------------------------------------------

void setControlVisible(GuiPanel* panel, int id, int visible) {
  if (GuiControl* c = controlById(panel, id)) c->visible = visible;
}

void setControlDisabled(GuiPanel* panel, int id, int disabled) {
  GuiControl* c = controlById(panel, id);
  if (!c) return;
  // Touches this one bit, so other flags such as FLAG_ANIMATED_FADE survive.
  if (disabled) c->flags |= FLAG_DISABLED;
  else c->flags &= ~FLAG_DISABLED;
  redrawInMainWindow(panel, c, false);
}

// Changes a single control of mainPanel. Other members of a radio group keep their state;
// checkRadioControl is the function that clears them.
void setControlChecked(int id, int value) {
  GuiControl* c = controlById(mainPanel, id);
  if (!c) return;
  c->checked = value;
  redrawInMainWindow(mainPanel, c, false);
}

void checkRadioControl(GuiPanel* panel, int id, GuiWindow* window) {
  int index = findControl(panel, id);
  if (index < 0) return;
  GuiControl& chosen = panel->controls[index];
  // A button at list index 7 with groupIndex 2 and groupSize 4 gives first = 5, so the loop covers
  // 5 to 8, checks 7 and clears the rest. Each member is repainted in the window passed in, not in
  // mainWindow.
  int first = index - chosen.groupIndex;
  for (int i = 0; i < chosen.groupSize; ++i) {
    int member = first + i;
    if (member < 0 || member >= panel->count) continue;  // a group cut off by the list's ends
    panel->controls[member].checked = member == index ? 1 : 0;
    paintControl(window, panel->controls, member);
  }
  // Also covers a groupSize of 0: the loop does not run, yet the chosen control is still checked
  // and painted.
  if (first > index || first + chosen.groupSize <= index) {  // not inside its own group
    chosen.checked = 1;
    paintControl(window, panel->controls, index);
  }
}

void setControlValue(int id, GuiPanel* panel, int value) {
  GuiControl* c = controlById(panel, id);
  if (!c) return;
  // The control's callback is not called here, so code that changes a value this way must pass the
  // news on itself.
  c->value = value;
  redrawInMainWindow(panel, c, true);
}

void setRotaryMin(int id, int minimum) {
  GuiControl* c = controlById(mainPanel, id);
  if (!c) return;
  // The current value is not adjusted to the new limit. On a scroll bar this field is the
  // position, which setScrollPosition changes together with the thumb.
  c->minimum = minimum;
  redrawInMainWindow(mainPanel, c, true);
}

void setRotaryMax(int id, int maximum) {
  GuiControl* c = controlById(mainPanel, id);
  if (!c) return;
  c->maximum = maximum;
  redrawInMainWindow(mainPanel, c, true);
}

void setChoiceValue(int id, GuiPanel* panel, int value) {
  GuiControl* c = controlById(panel, id);
  if (!c) return;
  int entry = c->valueTable ? tableIndex(c->valueTable, c->groupSize, value) : value;
  // Unlike addChoice, a value that names no entry leaves the selection as it was; the control is
  // repainted either way.
  if (validEntry(*c, entry)) c->selected = entry;
  redrawInMainWindow(panel, c, false);
}

void setScrollPosition(int id, GuiPanel* panel, int position) {
  GuiControl* c = controlById(panel, id);
  if (!c) return;
  // Stored without a range check, so callers clamp it first. A position beyond the last page would
  // draw the thumb at the start.
  c->minimum = position;
  // Room for both caps and one pixel between them: frameSize 12 gives 25.
  computeScrollThumb(*c, 2 * c->frameSize + 1);
  redrawInMainWindow(panel, c, true);
}

void setControlTooltip(int id, int textId) {
  if (GuiControl* c = controlById(mainPanel, id)) c->tooltip = textId;
}

void setControlRect(int id, int x, int y, int width, int height) {
  GuiControl* c = controlById(mainPanel, id);
  if (!c) return;
  // Nothing is repainted and no thumb is placed, so a resized scroll bar needs a setScrollPosition
  // call afterwards.
  c->x = x;
  c->y = y;
  c->width = width;
  c->height = height;
}

void setControlPos(int id, int x, int y) {
  GuiControl* c = controlById(mainPanel, id);
  if (!c) return;
  c->x = x;
  c->y = y;
}

namespace {
// Clears every field from checked to pressY: the state, images, kind values
// and callbacks; the rectangle, kind, flags, id, visibility and text stay.
void clearControlState(GuiControl& c) {
  // The range is defined by the order of members in GuiControl: a field moved or inserted between
  // checked and pressY is cleared too, and one placed outside is kept.
  auto* first = reinterpret_cast<unsigned char*>(&c.checked);
  auto* end = reinterpret_cast<unsigned char*>(&c.pressY) + sizeof c.pressY;
  std::memset(first, 0, static_cast<std::size_t>(end - first));
}
}  // namespace

void resetControlAsLabel(int x, int y, int width, int height, int flags, int id) {
  GuiControl* c = controlById(mainPanel, id);
  if (!c) return;
  // The control keeps its slot and its id, so it can still be found and the indexes of the others
  // do not shift. It is not repainted here.
  clearControlState(*c);
  c->kind = KIND_LABEL;
  c->x = x;
  c->y = y;
  c->width = width;
  c->height = height;
  c->flags = flags;
}

void reconfigureChoice(int x, GuiPanel* panel, int y, int width, int height, int flags, int id,
                       int value, int entryCount, int columns, const std::uint8_t* image0,
                       const std::uint8_t* image1, const std::uint8_t* image2,
                       const std::uint8_t* mask,
                       const std::uint8_t* const framePieces[FRAME_PIECE_COUNT], int frameSize,
                       std::int32_t* valueTable) {
  GuiControl* c = controlById(panel, id);
  if (!c) return;
  // -1 means "leave as it is" for the integer arguments, so -1 itself cannot be set, for instance
  // as a coordinate.
  auto keepInt = [](std::int32_t& field, int argument) {
    if (argument != -1) field = argument;
  };
  // Images use the keepImage() marker instead of null, because null is a real argument that
  // removes the image.
  auto keepPointer = [](const std::uint8_t*& field, const std::uint8_t* argument) {
    if (argument != keepImage()) field = argument;
  };
  keepInt(c->x, x);
  keepInt(c->y, y);
  keepInt(c->width, width);
  keepInt(c->height, height);
  keepInt(c->flags, flags);
  // Images handed over are not the ones a kept entry text is composed into.
  if (image0 != keepImage() || image1 != keepImage() || image2 != keepImage() || mask != keepImage())
    freeChoiceEntryTexts(*c);
  keepPointer(c->images[0], image0);
  keepPointer(c->images[1], image1);
  keepPointer(c->images[2], image2);
  keepPointer(c->mask, mask);
  // Null or an all-ones pointer keeps the whole frame; otherwise each piece can still be kept on
  // its own with keepImage().
  if (framePieces && framePieces != reinterpret_cast<const std::uint8_t* const*>(-1))
    for (int i = 0; i < FRAME_PIECE_COUNT; ++i) keepPointer(c->frameImages[i], framePieces[i]);
  keepInt(c->frameSize, frameSize);
  c->kind = KIND_CHOICE;
  // From here the control starts afresh as a closed choice. Its callbacks are dropped as well, so
  // a caller who needs them has to set them again.
  c->checked = c->fade = c->hovered = 0;
  c->minimum = c->maximum = c->value = c->thumbOffset = c->orientation = 0;
  c->onValue = c->onPress = c->onRelease = nullptr;
  c->pressX = c->pressY = 0;
  keepInt(c->groupIndex, columns);
  // Set before the value is looked up, because tableIndex and validEntry below work with the new
  // entry count.
  keepInt(c->groupSize, entryCount);
  bool keepTable = valueTable == keepValueTable();
  if (value != -1) {
    int entry = value;
    // A value is looked up in a newly given table. When the old table is kept, the argument is
    // taken as an entry index: with {10, 20, 40} kept, 2 selects the entry that stands for 40.
    if (!keepTable && valueTable) entry = tableIndex(valueTable, c->groupSize, value);
    if (validEntry(*c, entry)) c->selected = entry;
  }
  if (!keepTable) {
    // The control owns its table and releases it here, so a table must come from alignedAlloc. To
    // retain the current table pass keepValueTable(); handing over the same pointer again would
    // free it while it stays in use.
    if (c->valueTable) alignedFree(c->valueTable);
    c->valueTable = valueTable;
  }
  if (!validEntry(*c, c->selected)) c->selected = 0;  // fewer entries than before
}

void bindObjectNameField(char16_t* text) {
  GuiControl* c = controlById(mainPanel, OBJECT_NAME_FIELD_ID);
  if (!c) return;
  // The field goes on using this buffer after the call, so it must stay alive until another one is
  // bound.
  c->text = text;
  c->maxLength = OBJECT_NAME_LENGTH;
  redrawInMainWindow(mainPanel, c, false);
}

void configureStripScrollBar(int total, int visibleCount, int x, int y, int width, int position) {
  constexpr int STRIP_BAR_HEIGHT = 10, STRIP_ORIENTATION = 3, CAP_SIZE = 12;
  GuiControl* c = controlById(mainPanel, STRIP_SCROLL_ID);
  if (!c) return;
  c->kind = KIND_SCROLL_BAR;
  c->x = x;
  c->y = y;
  c->width = width;
  c->height = STRIP_BAR_HEIGHT;
  c->flags = 0;
  c->orientation = STRIP_ORIENTATION;
  c->frameSize = CAP_SIZE;
  setStateImages(*c, guiHost.stripScrollImages);
  c->onValue = asCallback(guiHost.stripScrollCallback);
  // Stored as given, even 0; scrollTotal raises it when the thumb is calculated.
  c->maximum = total;
  c->value = visibleCount;
  auto t = static_cast<std::uint32_t>(total);
  auto v = static_cast<std::uint32_t>(visibleCount);
  // Pulls a position beyond the last page back: total 50, visible 10 and position 45 give 40.
  if (static_cast<std::uint32_t>(position) + v > t) position = total - visibleCount;
  // Must follow the line above, which yields a negative position when fewer items exist than fit:
  // 5 - 10 = -5 becomes 0.
  if (t < v) position = 0;
  c->minimum = position;
  computeThumbUnsigned(*c, NEW_BAR_MIN_THUMB);
}

void setObjectGridScroll(int row, int totalRows) {
  GuiControl* c = controlById(objectSelectionPanel, OBJECT_GRID_SCROLL_ID);
  if (!c) return;
  c->value = OBJECT_GRID_ROWS;
  c->maximum = totalRows;
  if (totalRows <= OBJECT_GRID_ROWS) {
    c->minimum = 0;
    c->thumbOffset = 0;
  } else {
    // Keeps the last page full: with 10 rows, row 9 is cut to 7. There is no lower limit, so row
    // must not be negative.
    c->minimum = std::min(row, totalRows - OBJECT_GRID_ROWS);
    // Run after value, maximum and minimum are set, since it calculates the thumb from all three.
    computeScrollThumb(*c, 2 * c->frameSize + 1);
  }
  redrawInMainWindow(objectSelectionPanel, c, true);
}

void setPlaceResultCount(int count) {
  GuiControl* c = controlById(placeSearchPanel, LIST_SCROLL_ID);
  if (!c) return;
  // Changes the total alone. Position and thumb offset keep their old values until
  // setScrollPosition is called for this bar.
  c->maximum = count;
  redrawInMainWindow(placeSearchPanel, c, true);
}
