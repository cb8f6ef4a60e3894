// Popup grids: the drop-down list of a choice and the tile popup of an image
// grid, drawn over the window with a saved copy of what they cover.
#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "gui/gui_interactions.h"
#include "gui/skin.h"
#include "platform/aligned_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Writes a tightly packed image into the window's background, clipped to the window. The mode
// flags are tested in the order RGB, swapped words, words, and the first match decides; with none
// of them set nothing is written.
void copyImageToBackground(GuiWindow* window, const void* image, int x, int y, int width,
                           int height, int mode) {
  if (!window || !window->background || !image) return;
  const auto* bytes = static_cast<const std::uint8_t*>(image);
  for (int row = 0; row < height; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= window->height) continue;
    for (int col = 0; col < width; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= window->width) continue;
      // Counted in the unclipped image, so the visible part keeps its place when the image hangs
      // over the left or top edge.
      std::size_t source = static_cast<std::size_t>(row) * width + col;
      std::uint32_t pixel;
      if (mode & COPY_RGB) {
        const std::uint8_t* p = bytes + source * 3;
        // Bytes 12 34 56 (hex) become 0x00123456.
        pixel = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      } else if (mode & COPY_SWAPPED_WORDS) {
        std::uint32_t word;
        std::memcpy(&word, bytes + source * 4, 4);
        // On a little-endian machine the bytes 00 12 34 56 load as 0x56341200 and swap to
        // 0x00123456.
        pixel = __builtin_bswap32(word);
      } else if (mode & COPY_WORDS) {
        std::memcpy(&pixel, bytes + source * 4, 4);
      } else {
        return;
      }
      window->background[static_cast<std::size_t>(ty) * window->width + tx] = pixel;
    }
  }
}

namespace {

// A grid of cells over the window, each the size of the control.
struct PopupGrid {
  int columns = 1, rows = 0, entries = 0;
  int cellWidth = 0, cellHeight = 0, frame = 0;
  int left = 0, top = 0;  // the first cell
  int width() const { return columns * cellWidth; }
  int height() const { return rows * cellHeight; }
  WindowRect outer() const {
    return {left - frame, top - frame, left + width() + frame, top + height() + frame};
  }
  // The entry under (x, y), -1 outside or beyond the last entry.
  int cellAt(int x, int y) const {
    if (x < left || y < top || x >= left + width() || y >= top + height()) return -1;
    // With left 100, top 50, three columns and 20 x 10 cells, the point (145, 65) is in row 1,
    // column 2, so cell 5. A grid of five entries has no such entry and gives -1.
    int cell = (y - top) / cellHeight * columns + (x - left) / cellWidth;
    return cell < entries ? cell : -1;
  }
};

// Takes the columns from groupIndex and the entry count from groupSize. The lower bounds of 1 keep
// the divisions here and in cellAt from dividing by zero; left and top stay 0 for the caller to
// set.
PopupGrid gridFor(const GuiControl& c) {
  PopupGrid grid;
  grid.columns = std::max(1, c.groupIndex);
  grid.entries = std::max(0, c.groupSize);
  // Rounds up, so seven entries in three columns take (7 + 2) / 3 = 3 rows.
  grid.rows = (grid.entries + grid.columns - 1) / grid.columns;
  grid.cellWidth = std::max(1, c.width);
  grid.cellHeight = std::max(1, c.height);
  grid.frame = std::max(0, c.frameSize);
  return grid;
}

// Keeps the grid and its frame inside the window where it fits.
void keepInside(PopupGrid& grid, const GuiWindow* window) {
  grid.left = std::max(grid.left, grid.frame);
  grid.top = std::max(grid.top, grid.frame);
  // In a 600 high window a 100 high grid with frame 4 and top 520 would end at 624, so top becomes
  // 496 and the frame ends at 600. This runs after the top and left limits, so a grid too large
  // for the window gets a start beyond the top or left edge, and the drawing code clips it.
  if (grid.top + grid.frame + grid.height() >= window->height)
    grid.top = window->height - grid.frame - grid.height();
  if (grid.left + grid.frame + grid.width() >= window->width)
    grid.left = window->width - grid.frame - grid.width();
}

// Copies an image of the cell size (RGB) opaque into the front buffer at
// entry e's cell.
void drawCellImage(GuiWindow* window, const PopupGrid& grid, const std::uint8_t* image, int entry) {
  if (!image) return;
  int cx = grid.left + entry % grid.columns * grid.cellWidth;
  int cy = grid.top + entry / grid.columns * grid.cellHeight;
  for (int row = 0; row < grid.cellHeight; ++row) {
    int ty = cy + row;
    if (ty < 0 || ty >= window->height) continue;
    const std::uint8_t* source = image + static_cast<std::size_t>(row) * grid.cellWidth * 3;
    // Front-buffer rows are stride pixels apart, which need not equal the visible width.
    std::uint32_t* target = window->frontBuffer + static_cast<std::size_t>(ty) * window->stride;
    for (int col = 0; col < grid.cellWidth; ++col) {
      int tx = cx + col;
      if (tx < 0 || tx >= window->width) continue;
      const std::uint8_t* p = source + col * 3;
      target[tx] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
}

// Entry e of an image stack (entries of the cell size stacked vertically).
void drawCell(GuiWindow* window, const PopupGrid& grid, const std::uint8_t* stack, int entry) {
  if (!stack) return;
  // Entry 2 of a stack of 20 x 10 cells starts at byte 2 * 10 * 20 * 3 = 1200.
  drawCellImage(window, grid,
                stack + static_cast<std::size_t>(entry) * grid.cellHeight * grid.cellWidth * 3, entry);
}

// The block of front-buffer pixels a popup covers, put back when it closes.
class SavedArea {
 public:
  // Copies only the pixels that lie inside the window. The rest of the block is not filled, and
  // restore skips the same pixels, as does copyImageToBackground when it reads the block.
  SavedArea(GuiWindow* window, const WindowRect& rect) : window_(window), rect_(rect) {
    pixels_ = static_cast<std::uint32_t*>(
        alignedAlloc(static_cast<std::ptrdiff_t>(rect.width()) * rect.height() * 4));
    if (!pixels_) return;
    forEachPixel([](std::uint32_t& saved, std::uint32_t& front) { saved = front; });
  }
  // Frees the copy without putting it back; restore must be called first.
  ~SavedArea() { alignedFree(pixels_); }
  SavedArea(const SavedArea&) = delete;
  SavedArea& operator=(const SavedArea&) = delete;
  // False when the block could not be allocated; pixels and restore must not be used then.
  bool ok() const { return pixels_ != nullptr; }
  const std::uint32_t* pixels() const { return pixels_; }
  void restore() {
    forEachPixel([](std::uint32_t& saved, std::uint32_t& front) { front = saved; });
    invalidateRect(window_, rect_.left, rect_.top, rect_.width(), rect_.height());
  }

 private:
  template <typename F>
  void forEachPixel(F f) {
    for (int row = 0; row < rect_.height(); ++row) {
      int y = rect_.top + row;
      if (y < 0 || y >= window_->height) continue;
      for (int col = 0; col < rect_.width(); ++col) {
        int x = rect_.left + col;
        if (x < 0 || x >= window_->width) continue;
        f(pixels_[static_cast<std::size_t>(row) * rect_.width() + col],
          window_->frontBuffer[static_cast<std::size_t>(y) * window_->stride + x]);
      }
    }
  }
  GuiWindow* window_;
  WindowRect rect_;
  std::uint32_t* pixels_ = nullptr;
};

void drawDropDownCells(GuiWindow* window, const GuiControl& c, const PopupGrid& grid,
                       int hovered) {
  // A choice that keeps its entry texts has its cells composed one by one.
  auto* scratch = c.entryTexts ? static_cast<std::uint8_t*>(alignedAlloc(
                                     static_cast<std::ptrdiff_t>(grid.cellWidth) * grid.cellHeight * 3))
                               : nullptr;
  for (int e = 0; e < grid.entries; ++e) {
    // The selected look wins over the hovered one, so the selected entry does not change under the
    // pointer.
    int look = e == c.selected ? 2 : e == hovered ? 1 : 0;
    // One scratch buffer serves all entries, because each cell is drawn before the next is
    // composed.
    drawCellImage(window, grid, choiceEntryImage(c, e, look, scratch), e);
  }
  alignedFree(scratch);
  WindowRect r = grid.outer();
  invalidateRect(window, r.left, r.top, r.width(), r.height());
}

// Takes messages up to the release of the click that opened a list.
void waitForOpeningRelease(GuiWindow* window) {
  // The callback returns true to go on, so the release of either button ends the wait.
  forEachWindowMessage(window, [&] {
    return window->eventCode != EVENT_LEFT_RELEASE && window->eventCode != EVENT_RIGHT_RELEASE;
  });
}

}  // namespace

// Only the height matters, and the count given replaces the control's own. Thirty entries in one
// column of 20 pixel cells with frame 4 need 608 pixels, so they do not fit a 600 high window.
// Without a window the answer is true.
bool dropDownFits(const GuiControl& c, int entryCount, const GuiWindow* window) {
  if (!window) return true;
  PopupGrid grid = gridFor(c);
  grid.entries = std::max(0, entryCount);
  grid.rows = (grid.entries + grid.columns - 1) / grid.columns;
  return window->height >= grid.height() + 2 * grid.frame;
}

// Lets the user pick an entry of the choice and stores it in selected. A list too tall for the
// window is handed to the host's selection list; otherwise the grid is drawn over the window and
// runs its own message loop until a click closes it.
void runDropDown(int index, GuiWindow* window, GuiControl* controls) {
  GuiControl& c = controls[index];
  PopupGrid grid = gridFor(c);
  if (!dropDownFits(c, grid.entries, window)) {
    // Taken first, so that the selection list does not receive the release of the click that
    // opened it.
    waitForOpeningRelease(window);
    if (guiHost.runSelectionList) {
      int chosen = guiHost.runSelectionList(&c, window->width, window->height);
      // A result outside the entries, such as -1 for failure, leaves the selection as it was.
      if (chosen >= 0 && chosen < grid.entries) c.selected = chosen;
    }
    return;
  }
  const int selectedAtStart = c.selected;
  // Places the grid so that the selected entry covers the control. With entry 4, three columns and
  // 20 x 10 cells, the grid starts 20 pixels left of the control and 10 above it. A selection out
  // of range anchors at entry 0.
  int anchor = c.selected >= 0 && c.selected < grid.entries ? c.selected : 0;
  grid.left = c.x - anchor % grid.columns * grid.cellWidth;
  grid.top = c.y - anchor / grid.columns * grid.cellHeight;
  keepInside(grid, window);

  WindowRect outer = grid.outer();
  SavedArea saved(window, outer);
  // Without the copy the covered pixels could not be put back, so the popup does not open.
  if (!saved.ok()) return;
  // The frame's pieces are blended over what the window shows now.
  copyImageToBackground(window, saved.pixels(), outer.left, outer.top, outer.width(),
                        outer.height(), COPY_WORDS);
  if (guiHost.drawNineSlice)
    guiHost.drawNineSlice(window, outer.left, outer.top, outer.width(), outer.height(),
                          grid.frame, 0, 0, 0, 0, 1, c.frameImages);

  int hovered = -1;
  // While both coordinates are -1 nothing is drawn yet; the cells then first appear with a mouse
  // move.
  if (window->mouseX != -1 || window->mouseY != -1) {
    hovered = grid.cellAt(window->mouseX, window->mouseY);
    drawDropDownCells(window, c, grid, hovered);
    updateWindowNow(window);
  }
  bool openingReleaseSeen = false;
  int lastX = window->mouseX, lastY = window->mouseY;
  forEachWindowMessage(window, [&] {
    window->mouseX = window->pointerX;
    window->mouseY = window->pointerY;
    bool open = true;
    switch (window->eventCode) {
      case EVENT_MOUSE_MOVE:
        // Moves that report the same position cause no redraw.
        if (window->mouseX != lastX || window->mouseY != lastY) {
          hovered = grid.cellAt(window->mouseX, window->mouseY);
          drawDropDownCells(window, c, grid, hovered);
          updateWindowNow(window);
        }
        break;
      case EVENT_LEFT_RELEASE:
        // The first left release belongs to the click that opened the list; only the second one
        // chooses.
        if (!openingReleaseSeen) {
          openingReleaseSeen = true;
          break;
        }
        hovered = grid.cellAt(window->mouseX, window->mouseY);
        // A click outside the entries closes the list and keeps the selection.
        if (hovered >= 0) c.selected = hovered;
        open = false;
        break;
      case EVENT_RIGHT_RELEASE:
        // A right release cancels at once, even before the opening release has come.
        c.selected = selectedAtStart;
        open = false;
        break;
      default:
        break;
    }
    lastX = window->mouseX;
    lastY = window->mouseY;
    return open;
  });
  saved.restore();
  updateWindowNow(window);
}

// Shows the tiles with the first cell over the control. Unlike the drop-down it has no opening
// release to skip: the first left release closes it, choosing the tile under the pointer or
// keeping the selection if there is none. A right release does not close it.
void runImageGridPopup(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& c = controls[index];
  PopupGrid grid = gridFor(c);
  grid.left = c.x;
  grid.top = c.y;
  keepInside(grid, window);
  SavedArea saved(window, grid.outer());
  if (!saved.ok()) return;
  // Redraws all tiles on each call, with image stack 1 for the hovered entry and stack 2 for the
  // others; the selected tile gets no look of its own.
  auto draw = [&](int hovered) {
    for (int e = 0; e < grid.entries; ++e)
      drawCell(window, grid, c.images[e == hovered ? 1 : 2], e);
    WindowRect r = grid.outer();
    invalidateRect(window, r.left, r.top, r.width(), r.height());
    updateWindowNow(window);
  };
  draw(grid.cellAt(window->mouseX, window->mouseY));
  forEachWindowMessage(window, [&] {
    window->mouseX = window->pointerX;
    window->mouseY = window->pointerY;
    if (window->eventCode == EVENT_MOUSE_MOVE) {
      draw(grid.cellAt(window->mouseX, window->mouseY));
    } else if (window->eventCode == EVENT_LEFT_RELEASE) {
      int tile = grid.cellAt(window->mouseX, window->mouseY);
      if (tile >= 0) c.selected = tile;
      return false;
    }
    return true;
  });
  saved.restore();
  updateWindowNow(window);
}

// Draws nothing and changes no control; it returns once either button is released.
void runHotAreaPopup(GuiWindow* window, GuiControl* controls, int index) {
  // No control of the program asks for a popup on its hot areas; the press
  // is taken up to its release so that it does not reach the caller half.
  waitForOpeningRelease(window);
}
