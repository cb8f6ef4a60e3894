#pragma once
// What the widget kit needs from code outside its event machinery: the
// painters and the text metrics (filled in by the drawing code), the skin's
// shared control images, and two settings of the preferences. Everything has
// a harmless default, so the kit links and runs on its own (the install-media
// launcher uses it for a single window, the tests use it headless).
#include "gui/gui_control.h"

#include <cstdint>

struct GuiWindow;

struct GuiHost {
  // Painting. Null hooks draw nothing; the front buffer, invalidation and
  // the blit work regardless.
  void (*drawControl)(int index, GuiWindow* window, GuiControl* controls) = nullptr;
  void (*drawHoverOutline)(int index, GuiWindow* window, GuiControl* controls) = nullptr;
  void (*restoreControlBackground)(GuiWindow* window, int index, GuiControl* controls) = nullptr;
  // Inverts length pixels downwards from (x, y); the text caret.
  void (*invertColumn)(GuiWindow* window, int length, int x, int y) = nullptr;
  // The frame of a drop-down list: RGBA pieces clockwise from the top-left
  // corner around a centre of one colour blended by alpha.
  void (*drawNineSlice)(GuiWindow* window, int x, int y, int width, int height, int corner,
                        int red, int green, int blue, int alpha, int flags,
                        const std::uint8_t* const pieces[FRAME_PIECE_COUNT]) = nullptr;

  // Text metrics of a text field's font. Without hooks every character is
  // fallbackCharWidth wide and a line fallbackFontHeight high.
  int (*textWidthN)(const GuiFont* font, const char16_t* text, int n) = nullptr;
  int (*fontHeight)(const GuiFont* font) = nullptr;
  int fallbackCharWidth = 7;
  int fallbackFontHeight = 14;

  // The list of all entries of a choice too tall for the window; the chosen
  // index or -1. Without it the choice keeps its entry.
  int (*runSelectionList)(GuiControl* control, int windowWidth, int windowHeight) = nullptr;

  // Settings of the preferences: the window-state word (0x1 window mode,
  // 0x8 minimised) and how knobs are turned (0 mouse, else keys and wheel).
  int* viewFlags = nullptr;
  int* rotaryControlMode = nullptr;

  // Shared skin images the constructors put into new controls.
  const std::uint8_t* knobStrip = nullptr;        // 80 x 192 RGB, normal
  const std::uint8_t* knobActiveStrip = nullptr;  // 80 x 192 RGB, while turned
  const std::uint8_t* knobMask = nullptr;         // 80 x 192 coverage
  const std::uint8_t* choiceFrame[FRAME_PIECE_COUNT] = {};
  const std::uint8_t* textFieldFrame[FRAME_PIECE_COUNT] = {};
  const std::uint8_t* stripScrollImages[STATE_IMAGE_COUNT] = {};
  // The thumbnail strip's scroll callback (control 218 of the main window).
  PlainCallback stripScrollCallback = nullptr;
  // Top row of the main window's mode tabs.
  int topRowY = 0;
  // The 3-D preview's rectangle in the main window's layout.
  void (*previewArea)(int* x, int* y, int* width, int* height) = nullptr;
};

extern GuiHost guiHost;

// The settings through the hooks (a kit-local word when none is set).
int& guiViewFlags();
int guiRotaryControlMode();
bool guiWindowMinimised();

// The kit's own calls of the painters.
void paintControl(GuiWindow* window, GuiControl* controls, int index);
void paintHoverOutline(GuiWindow* window, GuiControl* controls, int index);
void paintControlBackground(GuiWindow* window, GuiControl* controls, int index);
// Paints the control and shows it at once (unless minimised).
void repaintControl(GuiWindow* window, GuiControl* controls, int index);
// Text metrics through the hooks.
int textFieldTextWidth(const GuiControl& field, const char16_t* text, int n);
int textFieldFontHeight(const GuiControl& field);
