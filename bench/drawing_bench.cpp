// The widget kit's hot drawing paths: image blits of each common mode, the
// cross-faded control painter and text.
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "platform/window_headless.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Puts a headless window system and a main window in place for one benchmark. The system is set
// before the window is created, and the window is destroyed while the system is still set, because
// the system is a member and dies right after the destructor's body.
struct Window {
  Window() {
    setWindowSystem(&system);
    window = createGuiWindow(1024, 768, 0, 0);
    mainWindow = window;
  }
  ~Window() {
    destroyGuiWindow(window);
    setWindowSystem(nullptr);
  }
  HeadlessWindowSystem system;
  GuiWindow* window = nullptr;
};

void blit(benchmark::State& state, int flags, int bytes) {
  Window w;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * height * bytes, 128);
  for (auto _ : state) {
    drawImage(nullptr, image.data(), w.window, 10, 10, width, height, flags | BLIT_NO_INVALIDATE);
    // Makes the compiler treat the written pixels as read, so it cannot drop the drawing as unused
    // work.
    benchmark::ClobberMemory();
  }
  // An item is one pixel, so the rates of the two image sizes can be compared: 36 x 33 counts
  // 1,188 a pass and 720 x 576 counts 414,720.
  state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_BlitRgb(benchmark::State& s) { blit(s, BLIT_RGB, 3); }
void BM_BlitRgba(benchmark::State& s) { blit(s, BLIT_RGBA, 4); }
void BM_BlitBgrx(benchmark::State& s) { blit(s, BLIT_BGRX, 4); }
void BM_BlitBgr(benchmark::State& s) { blit(s, BLIT_BGR, 3); }
BENCHMARK(BM_BlitRgb)->Args({36, 33})->Args({720, 576});
BENCHMARK(BM_BlitRgba)->Args({36, 33})->Args({720, 576});
BENCHMARK(BM_BlitBgrx)->Args({720, 576});
BENCHMARK(BM_BlitBgr)->Args({720, 576});

void BM_FadingButton(benchmark::State& state) {
  Window w;
  GuiPanel* panel = createPanel(1);
  std::vector<std::uint8_t> a(36 * 33 * 3, 10), b(36 * 33 * 3, 200), mask(36 * 33, 180);
  addButton(panel, 20, 20, 36, 33, 1, a.data(), b.data(), a.data(), mask.data());
  panel->controls[0].visible = 1;
  int fade = 0;
  for (auto _ : state) {
    // 7 and 200 share no factor, so the fade takes each value from 0 to 199 once before it
    // repeats; 196, for example, is followed by 3. The local copy keeps this sequence whatever the
    // drawing does to the control's own field.
    panel->controls[0].fade = fade = (fade + 7) % 200;
    drawControl(0, w.window, panel->controls);
  }
  destroyPanel(panel);
}
BENCHMARK(BM_FadingButton);

void BM_LabelText(benchmark::State& state) {
  Window w;
  GuiFont font;
  FontDescription d;
  d.height = -12;
  d.weight = 700;
  // Seven units are the six letters and the closing zero.
  std::copy_n(u"Tahoma", 7, d.faceName);
  if (createFont(d, &font) != 0) {
    state.SkipWithError("Tahoma is not installed");
    return;
  }
  for (auto _ : state) drawText(&font, w.window, u"Waypoint 12 of 240: 48.8566 N", 20, 100);
  destroyFont(&font);
}
BENCHMARK(BM_LabelText);

}  // namespace

BENCHMARK_MAIN();
