#pragma once
// The one painter of the widget kit: draws any control from its state images,
// its fade and its kind's fields, plus the text painters that fill a control's
// rectangle with a caption or a number and the hover outline of frames, hot
// areas and scroll bars.
#include "gui/gui_control.h"

#include <cstdint>

struct GuiWindow;
struct GuiFont;

// The colour requester's control list while it is open (for drawControlNumber).
extern GuiPanel* colorRequesterPanel;

void drawControl(int index, GuiWindow* window, GuiControl* controls);
void drawPanel(GuiPanel* panel);
void drawHoverOutline(int index, GuiWindow* window, GuiControl* controls);
void drawControlLabel(GuiFont* font, GuiPanel* panel, int id, const char16_t* text, int red,
                      int green, int blue);
void drawControlText(GuiPanel* panel, int id, const char16_t* text, GuiFont* font);
void drawControlNumber(int id, int number);
void drawTextFieldText(int index, GuiWindow* window, GuiControl* controls, GuiFont* font);

// The cross-fade of two state images by weight 0-100, one channel.
inline int crossFade(int first, int second, int weight) {
  return (second * weight + first * (100 - weight)) / 100;
}
// The grey of a disabled control's channel.
inline int disabledGrey(int value) { return (30 * value + 2590) / 100; }
// The frame of a knob strip shown for a value.
inline int knobFrame(int value, int frames) {
  if (frames <= 0) return 0;
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  return frames - 1 - static_cast<int>(magnitude % frames);
}
// The thumb length of a scroll bar on a track of the given length.
int scrollThumbLength(int length, int total, int visible, int cap);

// Hands the painters, text metrics and shared skin images to the kit's host.
void installDrawingHooks();
