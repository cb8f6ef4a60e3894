#pragma once
// What the gallery tools share: the widget kit started on the headless
// window system (the skin sheet, the painters, the selection list and the
// three fonts in Tahoma with the skin's label colours), a main window with
// something to darken behind the dialogs, and the PNG of what it shows.
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/selection_list.h"
#include "gui/skin.h"
#include "platform/aligned_memory.h"
#include "platform/window_headless.h"
#include "window_png.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// false when the sheet cannot be loaded; missing fonts only leave the texts
// empty (with a note on the error stream).
inline bool startGalleryKit(HeadlessWindowSystem& system, const char* sheet, const char* tool) {
  setWindowSystem(&system);
  if (loadSkinFrom(sheet) != 0) return false;
  installDrawingHooks();
  installSelectionList();
  FontDescription small, title;
  small.height = -12;
  small.weight = 700;
  title.height = -19;
  title.weight = 700;
  std::copy_n(u"Tahoma", 7, small.faceName);
  std::copy_n(u"Tahoma", 7, title.faceName);
  if (createFont(small, &smallFont) || createFont(small, &textFont) || createFont(title, &titleFont))
    std::fprintf(stderr, "%s: Tahoma not found, texts stay empty\n", tool);
  textFont.color = 0xAAA7A8;
  smallFont.color = packRgb(labelTextColors[0], labelTextColors[1], labelTextColors[2]);
  return true;
}

// The main window's picture: the gradient, the two bars, the emblem, a
// preview area and a caption frame.
inline void drawGalleryMainWindow() {
  const int w = mainWindow->width, h = mainWindow->height;
  paintWindowBackground();
  drawShadedStrip(0, 0, w, 29);
  drawShadedStrip(0, h - 42, w, 42);
  drawImage(nullptr, skinPiece(379), mainWindow, 12, h - 40, 269, 38, BLIT_RGB);
  fillRect(mainWindow, 60, 60, 820, 520, 40, 70, 110);
  drawText(&textFont, mainWindow, u"3-D preview", 420, 300);
  drawCaptionFrame(w - 340, 60, 320, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
  drawText(&smallFont, mainWindow, u"Route", w - 320, 68);
  std::copy(mainWindow->frontBuffer, mainWindow->frontBuffer + w * h, mainWindow->background);
}

// The main window of the given size, drawn; the dialogs' timer ticks call
// onTick. Null when it cannot be made.
inline GuiWindow* openGalleryWindow(int width, int height, void (*onTick)()) {
  backgroundImage = static_cast<std::uint32_t*>(alignedAlloc(static_cast<std::ptrdiff_t>(width) * height * 4));
  buildBackgroundImage(width, height);
  GuiWindow* window = createGuiWindow(width, height, 0, 0);
  if (!window) return nullptr;
  mainWindow = window;
  controlArea = {0, width};
  layoutHeight = height;
  guiHost.renderPreviewFrame = onTick;
  guiHost.redrawMainWindow = drawGalleryMainWindow;
  drawGalleryMainWindow();
  return window;
}

inline bool saveGalleryPng(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name + ".png";
  const bool ok = saveWindowPng(mainWindow, path.c_str());
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
  return ok;
}

inline void closeGalleryWindow(GuiWindow* window) {
  std::printf("live blocks at the end: %d\n", liveBlockCount());
  destroyGuiWindow(window);
}

// The control with the id in the innermost open dialog (none when there is
// no such control), and a left click on a point or on a control's centre.
inline const GuiControl* galleryControl(int id) {
  const GuiDialog* d = topDialog();
  if (!d || !d->panel) return nullptr;
  const int index = findControl(d->panel, id);
  return index < 0 ? nullptr : &d->panel->controls[index];
}
inline void galleryClick(HeadlessWindowSystem& system, int x, int y) {
  system.postMouse(mainWindow->hwnd, PM_LEFT_DOWN, x, y);
  system.postMouse(mainWindow->hwnd, PM_LEFT_UP, x, y);
}
inline void galleryClickControl(HeadlessWindowSystem& system, int id) {
  if (const GuiControl* c = galleryControl(id)) galleryClick(system, c->x + c->width / 2, c->y + c->height / 2);
}

// Steps run one a dialog's timer tick; once they have run out, Cancel (id
// 101 in every dialog) closes whatever is left open. Hand galleryTick to
// openGalleryWindow.
struct GalleryScript {
  HeadlessWindowSystem* system = nullptr;
  std::vector<std::function<void()>> steps;
  std::size_t step = 0;
  void run(std::vector<std::function<void()>> s) {
    steps = std::move(s);
    step = 0;
  }
  void tick() {
    if (step < steps.size()) steps[step++]();
    else if (system) galleryClickControl(*system, 101);
  }
};
inline GalleryScript galleryScript;
inline void galleryTick() { galleryScript.tick(); }
