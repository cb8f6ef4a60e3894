/*
 * Draws the row of camera-point images and fills its gaps by rendering the 3-D view.
 * drawThumbnailStrip drops stale images, has makeThumbnail capture the missing ones, then blits
 * the visible cells. makeThumbnail moves the current camera point and currentFrame, and
 * captureThumbnail renders whatever these globals describe, so the strip puts both back after the
 * batch. The view, skin and windows are reached through engineHooks; each hook is tested before
 * its call, and an unset one just drops its step.
 */
#include "engine/thumbnail_strip.h"

#include <algorithm>
#include <cstring>

#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_evaluation.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_store.h"
#include "platform/aligned_memory.h"
#include "platform/clock.h"

ThumbnailRenderLimits thumbnailRenderLimits;

namespace {

// Three bytes a pixel, as renderView delivers them: 160 * 90 * 3 = 43200. captureThumbnail widens
// them to four.
constexpr int SCRATCH_BYTES = THUMBNAIL_WIDTH * THUMBNAIL_HEIGHT * 3;
constexpr float CAPTURE_STAR_SIZE = 0.5f;
constexpr int TEXT_MAKING_PREVIEWS = 391;

// Pieces of the strip in the skin, and the kit's blit modes.
constexpr int SKIN_STALE_MARK = 1;
constexpr int SKIN_FRAME = 375;
constexpr int SKIN_FRAME_SELECTED = 376;
constexpr int BLIT_BGRX = 0x8;
constexpr int BLIT_RGBA = 0x400;

// Strip geometry (pixels from the control area's x and the strip's top).
constexpr int STRIP_LEFT = 10, STRIP_TOP = 25, STRIP_HEIGHT = 114, STRIP_NARROWER = 20;
constexpr int CELL_LEFT = 15, CELL_TOP = 29;
// The frame starts one pixel outside the image (14 against 15, 28 against 29) and closes one pixel
// beyond its 160 columns; its rows below the image hold the label.
constexpr int FRAME_LEFT = 14, FRAME_TOP = 28, FRAME_WIDTH = 162, FRAME_HEIGHT = 110;
constexpr int MARK_LEFT = 133, MARK_TOP = 33, MARK_SIZE = 42;
constexpr int LABEL_LEFT = 104, LABEL_TOP = 120, LABEL_WIDTH = 160, LABEL_HEIGHT = 20;

enum Calculation { CALCULATION_NONE = 0, CALCULATION_FAST = 1 };
enum Refresh { REFRESH_AUTOMATIC = 0 };

void setSimulationTime(double seconds) {
  if (engineHooks.setSimulationTime) engineHooks.setSimulationTime(seconds);
}

// Frame 50 at 25 frames a second is 2.0 seconds; a rate of 0 or less gives 0 instead of a division
// by zero.
double frameSeconds(int frame) {
  return projectHeader.frameRate > 0.0 ? frame / projectHeader.frameRate : 0.0;
}

// Passes on the view's answer, where 1 means complete. Without a hook the answer is 0, so an
// accurate capture runs to its maximum.
int render(unsigned char* buffer, bool waitForMap) {
  return engineHooks.renderView ? engineHooks.renderView(buffer, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, waitForMap) : 0;
}

// The cap keeps strip indices inside the thumbnails table, however many points the slot has.
int cameraPointCount() { return std::min(slotPointCount(CAMERA_SLOT), int(MAX_THUMBNAILS)); }

struct Strip {
  int x = 0, y = 0, width = 0;  // control area x and width, strip top
  int scroll = 0;
  int clipLeft() const { return x + STRIP_LEFT; }
  int clipTop() const { return y + STRIP_TOP; }
  int clipWidth() const { return width - STRIP_NARROWER; }
  // Window x of image i: with x 0 and scroll 100, image 1 starts at 15 + 166 - 100 = 81.
  int cellX(int i) const { return x + CELL_LEFT + THUMBNAIL_PITCH * i - scroll; }

  void blit(const void* image, int left, int top, int w, int h, int flags) const {
    if (image && engineHooks.drawImageClipped)
      engineHooks.drawImageClipped(image, left, top, w, h, flags, clipLeft(), clipTop(), clipWidth(), STRIP_HEIGHT);
  }
  void piece(int row, int left, int top, int w, int h) const {
    if (engineHooks.skinPiece) blit(engineHooks.skinPiece(row), left, top, w, h, BLIT_RGBA);
  }
};

bool stripOf(Strip* strip) {
  if (!engineHooks.thumbnailStripOrigin || !engineHooks.thumbnailStripOrigin(&strip->x, &strip->y, &strip->width))
    return false;
  strip->scroll = engineHooks.thumbnailScrollPosition ? engineHooks.thumbnailScrollPosition() : 0;
  return true;
}

// The frame at which camera point i is reached, with the current camera
// point put back.
int framesToCameraPoint(int i) {
  // framesToCurrentCameraPoint takes no index, so the point is switched for the call.
  std::int32_t& current = projectHeader.currentPoint[CAMERA_SLOT];
  const std::int32_t kept = current;
  current = i;
  const int frames = framesToCurrentCameraPoint();
  current = kept;
  return frames;
}

void drawLabel(const Strip& strip, int i) {
  if (!engineHooks.formatTimecode || !engineHooks.renderThumbnailCaption) return;
  // One static buffer serves all labels. Without the clearing, a shorter timecode would show
  // remains of the one before.
  static std::uint8_t label[LABEL_WIDTH * LABEL_HEIGHT * 4];
  std::memset(label, 0, sizeof label);
  engineHooks.renderThumbnailCaption(engineHooks.formatTimecode(framesToCameraPoint(i)), label, LABEL_HEIGHT);
  strip.blit(label, strip.cellX(i) - CELL_LEFT + LABEL_LEFT, strip.y + LABEL_TOP, LABEL_WIDTH, LABEL_HEIGHT,
             BLIT_RGBA);
}

void drawCell(const Strip& strip, int i, bool selected) {
  const int left = strip.cellX(i) - CELL_LEFT;
  // Order matters: the stale mark, the frame and the label are laid over the image.
  strip.blit(thumbnails[i], left + CELL_LEFT, strip.y + CELL_TOP, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, BLIT_BGRX);
  if (projectHeader.thumbnailsStale == 1) strip.piece(SKIN_STALE_MARK, left + MARK_LEFT, strip.y + MARK_TOP, MARK_SIZE, MARK_SIZE);
  strip.piece(selected ? SKIN_FRAME_SELECTED : SKIN_FRAME, left + FRAME_LEFT, strip.y + FRAME_TOP, FRAME_WIDTH,
              FRAME_HEIGHT);
  drawLabel(strip, i);
}

// One thumbnail for camera point i, stored when it could be made.
void makeThumbnail(int i, int mode) {
  auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES));
  if (!pixels) return;
  // Neither the point nor currentFrame is put back here; the caller does that once after its loop.
  projectHeader.currentPoint[CAMERA_SLOT] = i;
  currentFrame = framesToCurrentCameraPoint();
  // captureThumbnail may leave the block untouched, and the zeros then keep stray memory out of
  // the stored image.
  std::memset(pixels, 0, THUMBNAIL_BYTES);
  captureThumbnail(pixels, mode);
  storeThumbnail(i, pixels);
}

}  // namespace

void captureThumbnail(std::uint8_t* destination, int mode) {
  ProjectHeader& h = projectHeader;
  const std::int16_t keptMode = h.editorMode;
  const int keptFrame = currentFrame;
  // A null scratch or destination skips the rendering but still runs the resets at the end.
  auto* scratch = static_cast<unsigned char*>(alignedAlloc(SCRATCH_BYTES));
  if (scratch && destination) {
    h.editorMode = EDITOR_MODE_CAMERA;
    animRendering = 1;
    exactFrameEvaluation = 1;
    if (engineHooks.setPixelAspect) engineHooks.setPixelAspect(1.0f);
    // The flags, editor mode and currentFrame must be set before this, since the evaluation and
    // renders run under them.
    evaluateAllItineraries(2 * currentFrame, 1);
    const float stars = engineHooks.starPointSize ? engineHooks.starPointSize() : 1.0f;
    if (engineHooks.setStarPointSize) engineHooks.setStarPointSize(CAPTURE_STAR_SIZE);
    const double seconds = frameSeconds(currentFrame);
    if (mode == CAPTURE_FAST) {
      // Two renders in all: this one without a buffer, then the one below that is read.
      setSimulationTime(seconds);
      render(nullptr, false);
    } else {
      const ThumbnailRenderLimits& limits = thumbnailRenderLimits;
      // With the defaults, a map complete at once still gets 40 renders, and one that never
      // completes stops after 250.
      for (int n = 0; n < limits.maximumRenders; ++n) {
        // A negative setting is raised to 0, as the unsigned cast would turn it into a very long
        // sleep.
        sleepMilliseconds(std::uint32_t(std::max(limits.sleepMilliseconds, 0)));
        setSimulationTime(seconds);
        const bool complete = render(nullptr, true) == 1;
        if (complete && n + 1 >= limits.minimumRenders) break;
      }
    }
    setSimulationTime(seconds);
    std::memset(scratch, 0, SCRATCH_BYTES);
    render(scratch, false);
    if (engineHooks.setStarPointSize) engineHooks.setStarPointSize(stars);
    for (int pixel = 0; pixel < THUMBNAIL_WIDTH * THUMBNAIL_HEIGHT; ++pixel) {
      // Pixel 2 moves from scratch bytes 6 to 8 to destination bytes 8 to 10, and byte 11 becomes
      // 255.
      std::memcpy(destination + 4 * pixel, scratch + 3 * pixel, 3);
      destination[4 * pixel + 3] = 255;
    }
  }
  exactFrameEvaluation = 0;
  alignedFree(scratch);
  animRendering = 0;
  h.editorMode = keptMode;
  currentFrame = keptFrame;
}

int drawThumbnailStrip(int flags) {
  ProjectHeader& h = projectHeader;
  if (engineHooks.updateCameraPointButtons) engineHooks.updateCameraPointButtons(flags & STRIP_NO_CURRENT_POINT ? 1 : 0);
  std::int32_t& current = h.currentPoint[CAMERA_SLOT];
  const std::int32_t keptPoint = current;
  const int keptFrame = currentFrame;
  Strip strip;
  // Without a strip origin nothing is drawn, yet missing thumbnails are still made.
  const bool shown = stripOf(&strip);
  if (shown) {
    if (engineHooks.drawShadedStrip)
      engineHooks.drawShadedStrip(strip.clipLeft(), strip.clipTop(), strip.clipWidth(), STRIP_HEIGHT);
    if (engineHooks.storeRectInBackground)
      engineHooks.storeRectInBackground(strip.clipLeft(), strip.clipTop(), strip.clipWidth(), STRIP_HEIGHT);
  }
  const int count = cameraPointCount();
  if (count == 0) return keptPoint;
  // Freeing all images makes the count below find them missing, so they are captured again in this
  // same call.
  if (preferences.previewCalculationMode == REFRESH_AUTOMATIC && h.thumbnailsStale == 1) {
    freeAllThumbnails();
    h.thumbnailsStale = 0;
  }
  const int calculation = preferences.previewCalculation;
  const bool fast = (flags & STRIP_FAST_CAPTURE) != 0 || calculation == CALCULATION_FAST;
  const bool staticCamera = h.cameraMode == CAMERA_STATIC;
  const int used = staticCamera ? 1 : count;
  int missing = 0;
  for (int i = 0; i < used; ++i)
    if (!thumbnails[i]) ++missing;
  if (missing > 0 && calculation != CALCULATION_NONE) {
    // True only when the window really opened (result 0); the hook comes last in the condition so
    // that it isn't called when progress is unwanted.
    const bool progress = !staticCamera && !(flags & STRIP_NO_PROGRESS) && engineHooks.openProgressWindow &&
                          engineHooks.openProgressWindow(TEXT_MAKING_PREVIEWS, 0) == 0;
    if (engineHooks.enterThumbnailCapture) engineHooks.enterThumbnailCapture();
    int made = 0;
    for (int i = 0; i < used; ++i) {
      if (thumbnails[i]) continue;
      if (progress && engineHooks.updateProgressWindow) engineHooks.updateProgressWindow(float(made * 100.0 / missing));
      // Any mode but CAPTURE_FAST takes the repeated renders in captureThumbnail, so 1 and 2 act
      // alike there.
      const int accurate = staticCamera || made == 0 ? CAPTURE_ACCURATE : 2;
      makeThumbnail(i, fast ? CAPTURE_FAST : accurate);
      ++made;
    }
    current = keptPoint;
    currentFrame = keptFrame;
    if (engineHooks.leaveCaptureMode) engineHooks.leaveCaptureMode();
    if (progress && engineHooks.closeProgressWindow) engineHooks.closeProgressWindow();
  }
  if (shown) {
    for (int i = 0; i < used; ++i) {
      // The cell's origin, from which the skip test reaches 14 + 104 + 160 = 278 pixels right.
      // With x 0 and scroll 300, cell 0 ends at -22, left of the clip edge 10, and is skipped.
      const int left = strip.cellX(i) - CELL_LEFT;
      // Cells wholly outside the strip draw nothing.
      if (left + FRAME_LEFT + LABEL_LEFT + LABEL_WIDTH < strip.clipLeft() ||
          left > strip.clipLeft() + strip.clipWidth())
        continue;
      const bool selected = staticCamera || (i == keptPoint && !(flags & STRIP_NO_CURRENT_POINT));
      drawCell(strip, i, selected);
    }
  }
  current = keptPoint;
  return keptPoint;
}

int thumbnailCellAt(int x) {
  const int count = cameraPointCount();
  Strip strip;
  if (count == 0 || projectHeader.cameraMode == CAMERA_STATIC || !stripOf(&strip)) return -1;
  const long offset = long(x) - strip.cellX(0);
  // Tested before dividing, because integer division rounds toward zero and would put offsets -165
  // to -1 in cell 0.
  if (offset < 0) return -1;
  // The gap after an image belongs to its cell: unscrolled at x 0, 180 gives 165 / 166 = 0 and 181
  // gives 1.
  const long i = offset / THUMBNAIL_PITCH;
  return i < count ? int(i) : -1;
}

int thumbnailIndexAt(int x) { return std::max(thumbnailCellAt(x), 0); }
