#pragma once
// The control record of the widget kit and the list that holds a window's or
// dialog's controls. A control is a plain entry in an array: painted by one
// painter, hit-tested and driven by the event pump, addressed by the caller's
// numeric id.
#include <cstdint>

struct GuiFont;  // the text engine's font record
struct ChoiceEntryTexts;  // the entry texts of a long selector (skin.h)

enum GuiControlKind {
  KIND_BUTTON = 0,
  KIND_DRAG_BAR = 1,
  KIND_TOGGLE = 2,
  KIND_IMAGE_GRID = 3,
  KIND_CLICK_AREA = 4,
  KIND_RADIO = 5,
  KIND_FRAME = 6,
  KIND_HOT_AREA = 7,
  KIND_DRAG_AREA = 8,
  KIND_LABEL = 9,
  KIND_SCROLL_BAR = 10,
  KIND_CHOICE = 11,
  KIND_ROTARY = 12,
  KIND_HOVER_AREA = 13,
  KIND_CODED_AREA = 14,
  KIND_TEXT_FIELD = 15,
  KIND_MOUSE_LOOK = 16,
  KIND_MODE_TAB = 17,
  KIND_COUNT
};

enum GuiControlFlag {
  FLAG_ANIMATED_FADE = 0x1,
  FLAG_DISABLED = 0x4,
  FLAG_HOVER_OUTLINE = 0x10,
  FLAG_NO_HOVER_FADE = 0x20,
  FLAG_POPUP_ON_RIGHT = 0x40,
  FLAG_ALIGN_LEFT = 0x400,
  FLAG_ALIGN_CENTRE = 0x800,
  FLAG_ALIGN_RIGHT = 0x1000,
  FLAG_DIGITS_ONLY = 0x10000,
  FLAG_DIGITS_AND_POINT = 0x20000,
};

struct GuiControl;
// Callbacks by kind. The argument lists differ, so the record keeps untyped
// function pointers and the kit casts them to the kind's signature.
using GuiCallback = void (*)();
// Knob: (controls, id, value). Mouse-look: (controls, id, dx, dy).
using RotaryValueCallback = void (*)(GuiControl* controls, int id, int value);
using MouseLookCallback = void (*)(GuiControl* controls, int id, int dx, int dy);
// Scroll bar and drag bar: no arguments.
using PlainCallback = void (*)();
// Hot and hover area: (controls, index, code, mouseX, mouseY, control x, control y, phase).
using AreaCallback = void (*)(GuiControl* controls, int index, int code, int mouseX, int mouseY,
                              int controlX, int controlY, int phase);
// Coded area: (controls, index, code, mouseX, mouseY) returns int.
using CodedCallback = int (*)(GuiControl* controls, int index, int code, int mouseX, int mouseY);
// Hot area with a popup: the release gets the popup's description.
struct GuiPopupGrid;
using PopupReleaseCallback = void (*)(GuiPopupGrid* popup);

template <typename F>
GuiCallback asCallback(F function) {
  return reinterpret_cast<GuiCallback>(function);
}
template <typename F>
F callbackAs(GuiCallback callback) {
  return reinterpret_cast<F>(callback);
}

constexpr int FRAME_PIECE_COUNT = 8;
constexpr int STATE_IMAGE_COUNT = 6;

struct GuiControl {
  std::int32_t visible;
  std::int32_t x, y, width, height;
  std::int32_t kind;
  std::int32_t flags;
  std::int32_t id;
  std::int32_t checked;
  std::int32_t fade;
  std::int32_t hovered;
  const std::uint8_t* images[STATE_IMAGE_COUNT];
  const std::uint8_t* mask;
  std::int32_t minimum;
  std::int32_t maximum;
  std::int32_t frameSize;
  std::int32_t value;
  std::int32_t thumbOffset;
  std::int32_t orientation;
  std::int32_t groupIndex;
  std::int32_t groupSize;
  std::int32_t selected;
  GuiCallback onValue;
  GuiCallback onPress;
  GuiCallback onRelease;
  std::int32_t* valueTable;
  std::int32_t pressX, pressY;
  char16_t* text;
  std::int32_t maxLength;
  GuiFont* font;
  std::int32_t textColor;
  std::int32_t backgroundColor;
  const std::uint8_t* frameImages[FRAME_PIECE_COUNT];
  std::int32_t tooltip;
  // A selector whose list is too long to drop down keeps its entry texts
  // here and pictures of its selected entry only; null for every other.
  ChoiceEntryTexts* entryTexts;
};

struct GuiPanel {
  std::int32_t capacity;
  std::int32_t count;
  GuiControl* controls;
};

// Orientation along a bar or knob: 0 or 3 horizontal, 1 or 4 vertical.
inline bool isHorizontal(int orientation) { return orientation == 0 || orientation == 3; }
inline bool isVertical(int orientation) { return orientation == 1 || orientation == 4; }
