#pragma once
// The "Color requester": a colour (and, in transparency mode, its opacity)
// set through six knobs (R, G, B and H, S, V) with their step arrows, or a
// colour field of a hue ring around a saturation/value square. RGB and HSV
// stay in step through the conversions of color_model.h.
#include "gui/gui_control.h"

#include <cstdint>

constexpr int COLOR_MODE_TRANSPARENCY = 0x1;

// The requester's working state (one requester at a time). The hue keeps
// its last value while the colour is grey, so the ring marker stays put.
enum ColorFieldTarget { TARGET_SQUARE, TARGET_RING };
struct ColorRequesterState {
  int red = 0, green = 0, blue = 0;
  int hue = 0, saturation = 0, value = 0;
  int alpha = 0;
  int mode = 0;
  ColorFieldTarget target = TARGET_SQUARE;
};
extern ColorRequesterState colorState;

// colour: the caller's four bytes blue, green, red, A. 0 Ok (blue, green and
// red rewritten, and A in transparency mode), 1 Cancel (untouched), -1 when
// the dialog cannot be built.
int showColorRequester(int mode, std::uint8_t* colour, int windowWidth, int windowHeight);

// R, G, B from the value and saturation given and the state's hue.
void hsvToRgb(int value, int saturation);
// V and S, and unless S is 0 the hue, from the channels given.
void rgbToHsv(int red, int green, int blue);

// Knob value callbacks: store the value, convert and redraw the field.
void onColorRedChanged(GuiControl* controls, int id, int value);
void onColorGreenChanged(GuiControl* controls, int id, int value);
void onColorBlueChanged(GuiControl* controls, int id, int value);
void onColorHueChanged(GuiControl* controls, int id, int value);
void onColorSaturationChanged(GuiControl* controls, int id, int value);
void onColorValueChanged(GuiControl* controls, int id, int value);
void onColorAlphaChanged(GuiControl* controls, int id, int value);

// The colour field: the ring and square, the colour preview, the markers,
// the knobs and their values.
void drawColorField();
// The field's press callback picks the square or the ring as the drag's
// target; the drag and release callback follows it.
void pressColorField(GuiControl* controls, int index, int code, int mouseX, int mouseY,
                     int fieldX, int fieldY, int phase);
void dragColorField(GuiControl* controls, int index, int code, int mouseX, int mouseY,
                    int fieldX, int fieldY, int phase);

// Hit tests of the field, (dx, dy) relative to its top-left corner. The
// square covers 38..101 in both directions; the ring the distances 48 up to
// (not including) 64 from the centre (70.5, 70.5), hue 0 at the top growing
// clockwise. -1 outside.
bool insideColorSquare(int dx, int dy);
int ringHueAt(double dx, double dy);
