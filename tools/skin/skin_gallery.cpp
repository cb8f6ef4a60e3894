// Writes two pictures for looking at the skin: every piece of the sheet with
// its row number, and a test panel with one control of each kind in each
// state, painted by the widget kit itself.
//   skin_gallery <sheet.tga> <pieces.png> <panel.png>
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"
#include "platform/window_headless.h"
#include "window_png.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Sets the colour on the shared smallFont and leaves it there, so text drawn with that font later
// keeps this colour until something sets another.
void label(GuiWindow* w, int x, int y, const std::string& text, std::uint32_t colour = 0xC8CDD4) {
  const Text16 t = utf8ToUtf16(text);
  smallFont.color = colour;
  drawText(&smallFont, w, t.c_str(), x, y);
}

void checker(GuiWindow* w, int x, int y, int width, int height) {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // Squares are 6 pixels wide: at r = 0, columns 0 to 5 give 110 and columns 6 to 11 give 150.
      // The pattern shows through the clear parts of an RGBA piece.
      const int g = ((c / 6 + r / 6) & 1) ? 150 : 110;
      // setPixel takes the row before the column, the reverse of the x, y order used by the other
      // calls here.
      setPixel(w, y + r, x + c, g, g, g);
    }
}

// Every piece, in table order, shelf-packed with its row number above it.
void drawPieces(GuiWindow* w) {
  fillRect(w, 0, 0, w->width, w->height, 24, 26, 30);
  int x = 8, y = 8, shelf = 0;
  for (int row = 0; row < SKIN_PIECE_COUNT; ++row) {
    const SkinPiece& p = skinPieces[row];
    // Colour and corner pieces have no picture to show, so they get a fixed 48 x 16 swatch instead
    // of their own size.
    const bool colour = p.kind == PIECE_COLOUR || p.kind == PIECE_CORNERS;
    const int pw = colour ? 48 : p.width, ph = colour ? 16 : p.height;
    // The cell is at least 32 wide, so that the row number fits above a narrow piece. The 18 extra
    // rows are 14 for the number and 4 as a gap.
    const int cellW = std::max(pw, 26) + 6, cellH = ph + 18;
    // Starts a new shelf below the tallest cell of the current one. On an empty shelf the step
    // down is 0, so a piece wider than the window is still drawn and the loop moves on.
    if (x + cellW > w->width - 8) {
      x = 8;
      y += shelf;
      shelf = 0;
    }
    if (y + cellH > w->height) break;
    label(w, x, y, std::to_string(row), 0x8C96A0);
    const int top = y + 14;
    switch (p.kind) {
      case PIECE_RGB: drawImage(nullptr, p.destination, w, x, top, p.width, p.height, BLIT_RGB); break;
      case PIECE_RGBA:
        checker(w, x, top, p.width, p.height);
        drawImage(nullptr, p.destination, w, x, top, p.width, p.height, BLIT_RGBA);
        break;
      case PIECE_MASK: drawImage(nullptr, p.destination, w, x, top, p.width, p.height, BLIT_GREY); break;
      case PIECE_COLOUR: fillRect(w, x, top, 48, 16, frameFillColor[0], frameFillColor[1], frameFillColor[2]); break;
      case PIECE_CORNERS:
        // Four 12-pixel blocks, one for each corner colour, fill the same 48 pixels as a colour
        // swatch.
        for (int k = 0; k < 4; ++k)
          fillRect(w, x + 12 * k, top, 12, 16, redOf(backgroundCorners[k]), greenOf(backgroundCorners[k]), blueOf(backgroundCorners[k]));
        break;
    }
    x += cellW;
    shelf = std::max(shelf, cellH);
  }
}

const std::uint8_t* piece(int row) { return skinPiece(row); }

// One row of controls: the same control in the states normal, hover,
// pressed, checked and disabled.
struct Look {
  // fade runs from 0 at rest through 100 for hover to 200 for pressed; checked and disabled are
  // separate from it.
  int fade, checked, disabled;
  const char* name;
};
// The index is also the column in the panel picture, so the order here sets both the captions and
// the states below them.
const Look looks[] = {{0, 0, 0, "normal"}, {100, 0, 0, "hover"}, {200, 0, 0, "pressed"},
                      {0, 1, 0, "checked"}, {100, 1, 0, "checked hover"}, {0, 0, 1, "disabled"}};

// Shared by all rows. A control is added with the current id first, then the image builder is
// called with the same id and moves the counter on; swapping the two would leave the builder
// without its control.
int nextId = 1;

// Gives control firstIndex + i the look i, so the controls must lie next to each other in the
// panel and stateCount must not exceed the six looks.
void showStates(GuiPanel* panel, int firstIndex, int stateCount) {
  for (int i = 0; i < stateCount; ++i) {
    GuiControl& c = panel->controls[firstIndex + i];
    c.visible = 1;
    c.fade = looks[i].fade;
    c.checked = looks[i].checked;
    if (looks[i].disabled) c.flags |= FLAG_DISABLED;
  }
}

// Builds all rows of controls, paints them in one pass, then draws the loose frames and pictures
// below. Several painters and image builders take no window or panel, so main sets mainWindow and
// mainPanel before this call.
void drawPanelPicture(GuiWindow* w, GuiPanel* panel) {
  paintWindowBackground();
  drawShadedStrip(0, 0, w->width, 29);
  drawShadedStrip(0, w->height - 42, w->width, 42);
  drawImage(nullptr, piece(379), w, 12, w->height - 40, 269, 38, BLIT_RGB);
  const int col = 150, step = 130;
  for (int i = 0; i < 6; ++i) label(w, col + i * step, 36, looks[i].name);
  int y = 56;
  // Holds y by reference, so each call writes its caption at the row that y has reached by then.
  auto rowLabel = [&](const char* text) { label(w, 12, y + 8, text); };

  // Big buttons: composed from base, frame and face, style 8.
  rowLabel("button 36x33");
  // The count before adding is the index of the first new control, which showStates needs later.
  int first = panel->count;
  for (int i = 0; i < 6; ++i) {
    addButton(panel, col + i * step, y, 36, 33, nextId, nullptr, nullptr, nullptr, nullptr);
    buildButtonImages(nextId++, panel, piece(27), piece(28), piece(29), 8);
  }
  showStates(panel, first, 6);
  // A joined row of four.
  for (int k = 0; k < 4; ++k) {
    // Starts at x = 150 + 780 - 120 = 810 and steps by the button width of 36, so the four touch.
    // The two ends take styles of their own and the middle pair shares one.
    addButton(panel, col + 6 * step - 120 + 36 * k, y + 40, 36, 33, nextId, nullptr, nullptr, nullptr, nullptr);
    const int faces[4] = {27, 30, 33, 36}, styles[4] = {1, 2, 2, 4};
    buildButtonImages(nextId++, panel, piece(faces[k]), piece(faces[k] + 1), piece(faces[k] + 2), styles[k]);
    panel->controls[panel->count - 1].visible = 1;
  }
  y += 80;
  rowLabel("toggle 36x33");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    std::uint8_t* slots[6];
    // Each of the six state images is plain RGB, three bytes a pixel: 36 * 33 * 3 = 3564 bytes.
    // The size must follow the control's size.
    for (auto& s : slots) s = static_cast<std::uint8_t*>(alignedAlloc(36 * 33 * 3));
    addToggle(panel, col + i * step, y, 36, 33, nextId, 0, slots[0], slots[1], slots[2], slots[3], slots[4], slots[5]);
    const std::uint8_t* faces[6] = {piece(190), piece(191), piece(195), piece(193), piece(194), piece(192)};
    buildToggleImages(panel, nextId++, faces, 8);
  }
  showStates(panel, first, 6);
  y += 44;
  rowLabel("small 28x24");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    std::uint8_t* slots[6];
    for (auto& s : slots) s = static_cast<std::uint8_t*>(alignedAlloc(28 * 24 * 3));
    addToggle(panel, col + i * step, y, 28, 24, nextId, 0, slots[0], slots[1], slots[2], slots[3], slots[4], slots[5]);
    const std::uint8_t* faces[6] = {piece(293), piece(294), piece(295), piece(296), piece(297), piece(298)};
    buildToggleImages(panel, nextId++, faces, 8);
    addButton(panel, col + i * step + 36, y, 28, 24, nextId, nullptr, nullptr, nullptr, nullptr);
    buildButtonImages(nextId++, panel, piece(248), piece(249), piece(250), 8);
    // This toggle shows sheet pieces as they are, so no builder follows and the id moves on in the
    // add call itself.
    addToggle(panel, col + i * step + 72, y, 26, 26, nextId++, 0, piece(445), piece(446), piece(447), piece(448), piece(449), piece(450));
  }
  // Each column holds three controls, so control k of column i is first + 3 * i + k. These calls
  // make them visible with the normal look; the loop below must come after, or its fade and
  // checked values would be reset.
  for (int i = 0; i < 6; ++i) showStates(panel, first + 3 * i, 1), showStates(panel, first + 3 * i + 1, 1), showStates(panel, first + 3 * i + 2, 1);
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 3; ++k) {
      GuiControl& c = panel->controls[first + 3 * i + k];
      c.fade = looks[i].fade;
      c.checked = looks[i].checked;
      if (looks[i].disabled) c.flags |= FLAG_DISABLED;
    }
  y += 36;
  rowLabel("mode tab");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    addToggle(panel, col + i * step - 4, y, 120, 28, nextId, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    buildModeTabImages(nextId++, u"Route");
  }
  showStates(panel, first, 6);
  y += 36;
  rowLabel("sub-page tab");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    addRadioButton(panel, col + i * step, y, 73, 26, nextId, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    buildSubTabImages(nextId++, u"Position");
  }
  showStates(panel, first, 6);
  y += 34;
  rowLabel("label button");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    addButton(panel, col + i * step, y, 120, 24, nextId, nullptr, nullptr, nullptr, nullptr);
    setButtonLabel(nextId++, panel, u"Load style");
  }
  // A push button has no use for the checked looks, so only the first three columns and the
  // disabled last one are set here.
  showStates(panel, first, 3);
  panel->controls[first + 5].visible = 1;
  panel->controls[first + 5].flags |= FLAG_DISABLED;
  y += 32;
  rowLabel("view switch");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    // The builder takes no id and works on VIEW_SWITCH_ID, so every switch is added under that id
    // and renumbered once its images exist.
    addToggle(panel, col + i * step - 40, y, 124, 24, VIEW_SWITCH_ID, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    buildViewSwitchImages(u"Camera view", u"Editor view");
    panel->controls[panel->count - 1].id = 9000 + i;  // the composer finds the newest by its id
  }
  showStates(panel, first, 6);
  y += 32;
  rowLabel("selector");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    addChoice(panel, 3, nullptr, col + i * step - 10, y, 124, nextId, 1);
    // The entries are separated by bars, and their number must agree with the 3 given here and to
    // addChoice.
    buildChoiceImages(nextId++, panel, u"Route 1|Route with a long name|Route 3", 3);
  }
  showStates(panel, first, 6);
  y += 32;
  rowLabel("knob");
  first = panel->count;
  for (int i = 0; i < 6; ++i) {
    addRotaryControl(panel, col + i * step - 10, y, nextId++, 0, 100, i, nullptr);
    GuiControl& k = panel->controls[panel->count - 1];
    k.visible = 1;
    k.checked = i == 3 || i == 4;
    if (i == 5) k.flags |= FLAG_DISABLED;
    addButton(panel, col + i * step - 28, y, 18, 24, nextId++, piece(540), piece(541), piece(542), nullptr);
    addButton(panel, col + i * step + 70, y, 18, 24, nextId++, piece(543), piece(544), piece(545), nullptr);
    // The two arrow buttons were added last, so they sit at count - 1 and count - 2. They show the
    // fade, while the knob shows only checked and disabled.
    for (int a = 1; a <= 2; ++a) {
      GuiControl& b = panel->controls[panel->count - a];
      b.visible = 1;
      b.fade = std::min(looks[i].fade, 200);
    }
  }
  y += 40;
  rowLabel("text field");
  // Static, so the buffers outlive this function, as the panel that is handed them does.
  static char16_t texts[2][40] = {};
  u16copy(texts[0], 40, u"Lisbon to Porto");
  u16copy(texts[1], 40, u"Disabled field");
  for (int i = 0; i < 2; ++i) {
    addTextField(panel, col + i * 260 + 8, y + 4, 220, 20, FLAG_ALIGN_LEFT, nextId++, texts[i], 40, &smallFont, 0xD6DAE0);
    GuiControl& f = panel->controls[panel->count - 1];
    f.visible = 1;
    f.maximum = 6;
    if (i) f.flags |= FLAG_DISABLED;
  }
  addScrollBar(panel, 100, col + 560, y + 8, 220, 10, nextId++, 30, 20, 0, piece(519), piece(520), piece(521), piece(522), piece(523), piece(524), nullptr);
  panel->controls[panel->count - 1].visible = 1;
  computeScrollThumb(panel->controls[panel->count - 1], 25);
  y += 44;

  // Paints only after every state, image and thumb has been set, in the order the controls were
  // added.
  for (int i = 0; i < panel->count; ++i) drawControl(i, w, panel->controls);

  // Bars, frames and pictures.
  rowLabel("bars");
  drawCappedBar(col, y + 4, 300);
  // Set up on the first call, when main has already loaded the sheet.
  static const ProgressFillImage fill{34, 10, skinPiece(517)};
  ProgressBarStyle style;
  style.fill = &fill;
  style.emptyColor[0] = style.emptyColor[1] = style.emptyColor[2] = 214;
  // The frame leaves 4 pixels at each side of the bar: 260 - 2 * 4 = 252.
  drawSolidFrame(w, col + 330, y, 260, 19);
  drawProgressBar(&style, 62.5f, col + 334, y + 4, 252, 10);
  y += 30;
  // y has reached 496 here, so the frame ends at 746, clear of the bottom strip that starts at
  // 858.
  drawDialogFrame(w, 12, y, 470, 250);
  titleFont.color = 0xFFFFFF;
  drawText(&titleFont, w, u"Information", 32, y + 7);
  drawPanelFrame(w, 22, y + 41, 446, 150, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
  drawImage(nullptr, piece(39), w, 30, y + 50, 68, 73, BLIT_RGB);
  textFont.color = 0xAAA7A8;
  drawWrappedText(u"The project has been changed. Save the changes before the program ends? "
                  u"Unsaved routes and texts are lost otherwise.",
                  &textFont, 110, y + 56, MESSAGE_WRAP_WIDTH, 200, false);
  drawImage(nullptr, piece(40), w, 30 + 76 * 4, y + 118, 68, 73, BLIT_RGB);
  drawImage(nullptr, piece(41), w, 30 + 76 * 5, y + 118, 68, 73, BLIT_RGB);
  drawPanelFrame(w, 240, y + 200, 228, 40, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
  drawCaptionFrame(500, y, 300, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
  label(w, 512, y + 7, "Caption frame");
  drawImage(nullptr, piece(511), w, 520, y + 38, 141, 141, BLIT_RGB);
  // These two small images lie on top of the 141 x 141 picture and must be drawn after it.
  drawImage(piece(425), piece(424), w, 600, y + 60, 12, 12, BLIT_RGB);
  drawImage(piece(427), piece(426), w, 570, y + 42, 12, 12, BLIT_RGB);
  drawImage(nullptr, piece(380), w, 830, y, 333, 166, BLIT_RGB);
  drawImage(nullptr, piece(347), w, 900, y + 50, 17, 17, BLIT_RGBA);
  drawImage(nullptr, piece(375), w, 830, y + 176, 162, 110, BLIT_RGBA);
  drawImage(nullptr, piece(376), w, 1000, y + 176, 162, 110, BLIT_RGBA);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when loading, a window or a save fails, and 0 when both
// pictures are written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: skin_gallery sheet.tga pieces.png panel.png\n");
    return 2;
  }
  HeadlessWindowSystem system;
  setWindowSystem(&system);
  if (loadSkinFrom(argv[1]) != 0) return 1;
  installDrawingHooks();
  FontDescription small, title;
  small.height = -12;
  small.weight = 700;
  title.height = -19;
  // Seven units are the six letters and the closing zero.
  std::copy_n(u"Tahoma", 7, small.faceName);
  std::copy_n(u"Tahoma", 7, title.faceName);
  if (createFont(small, &smallFont) || createFont(small, &textFont) || createFont(title, &titleFont))
    std::fprintf(stderr, "skin_gallery: Tahoma not found, labels stay empty\n");

  GuiWindow* pieces = createGuiWindow(1400, 1500, 0, 0);
  if (!pieces) return 1;
  mainWindow = pieces;
  drawPieces(pieces);
  // The result is kept rather than acted on, so a failed first save does not stop the panel
  // picture. Saving reads the window's front buffer, so it comes before the destroy.
  const bool a = saveWindowPng(pieces, argv[2]);
  destroyGuiWindow(pieces);

  const int W = 1180, H = 900;
  // Four bytes a pixel. buildBackgroundImage gets only the size, so the buffer must be in place
  // before it runs.
  backgroundImage = static_cast<std::uint32_t*>(alignedAlloc(W * H * 4));
  buildBackgroundImage(W, H);
  GuiWindow* window = createGuiWindow(W, H, 0, 0);
  if (!window) return 1;
  mainWindow = window;
  GuiPanel* panel = createPanel(200);
  mainPanel = panel;
  smallFont.color = (labelTextColors[0] << 16) | (labelTextColors[1] << 8) | labelTextColors[2];
  drawPanelPicture(window, panel);
  const bool b = saveWindowPng(window, argv[3]);
  return a && b ? 0 : 1;
}
