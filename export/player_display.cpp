#include "export/player_display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "export/export_view.h"
#include "export/preview_refresh.h"
#include "export/preview_state.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "gui/ui_text.h"
#include "platform/ui_lock.h"
#include "platform/utf16.h"
#include "scene/object.h"

namespace {

constexpr int BAR_EXTRA_WIDTH = 37, BAR_EXTRA_HEIGHT = 134;
constexpr int MIN_VIEW_WIDTH = 492;
constexpr int VIEW_X = 18, VIEW_Y = 49;
constexpr int TITLE_ID = 120, COUNTER_ID = 121;
constexpr int TEXT_REALTIME_PREVIEW = 560;
constexpr int BUTTON_WIDTH = 28, BUTTON_HEIGHT = 24;
constexpr int COUNTER_WIDTH = 75, COUNTER_HEIGHT = 20;
constexpr int MARKER_WIDTH = 6, MARKER_HEIGHT = 8;
constexpr int SKIN_MARKER_KEY = 382;
constexpr int SKIN_PROGRESS_FRAME = 394;  // eight pieces, corners of 8
constexpr int GROUP_FIRST = 1, GROUP_MIDDLE = 2, GROUP_LAST = 4;
constexpr int HIGHLIGHT_NONE = 0, HIGHLIGHT_SELECTED = 1, HIGHLIGHT_HOVERED = 2;
// The timeline's counter and its label.
constexpr int TIMELINE_COUNTER_ID = 1400;
constexpr int TIMELINE_COUNTER_FROM_RIGHT = 73, TIMELINE_COUNTER_WIDTH = 67, TIMELINE_COUNTER_HEIGHT = 16;
constexpr int COUNTER_CORNER = 8;
constexpr int COUNTER_FONT_PIXELS = 10;

// The ten buttons: id, offset from the view's centre, group style and the
// first of the three skin rows of their face.
struct PlayerButton {
  int id, offset, style, faceRow;
};
constexpr int FACE_PLAY = 212, FACE_FIRST = 221, FACE_LAST = 224, FACE_STEP_BACK = 227, FACE_STEP_FORWARD = 230,
              FACE_LOOP = 233;
constexpr PlayerButton PLAYER_BUTTONS[] = {
    {122, -140, GROUP_FIRST, FACE_FIRST},         // first frame
    {123, -112, GROUP_MIDDLE, FACE_STEP_BACK},    // 10 frames back
    {124, -84, GROUP_MIDDLE, FACE_STEP_BACK},     // one frame back
    {125, -56, GROUP_MIDDLE, FACE_PLAY},          // play the whole animation / stop
    {126, -28, GROUP_MIDDLE, FACE_STEP_FORWARD},  // one frame forward
    {127, 0, GROUP_MIDDLE, FACE_STEP_FORWARD},    // 10 frames forward
    {128, 28, GROUP_LAST, FACE_LAST},             // last frame
    {129, 84, GROUP_FIRST, FACE_FIRST},           // set the in point
    {130, 112, GROUP_MIDDLE, FACE_LOOP},          // play the range / stop
    {131, 140, GROUP_LAST, FACE_LAST},            // set the out point
};

ProgressFillImage playerFill;

void fillProgressStyle(ProgressBarStyle& s) {
  const SkinPiece& row = skinPieces[SKIN_PROGRESS_FILL];
  playerFill = ProgressFillImage{1, row.height, skinPiece(SKIN_PROGRESS_FILL)};
  s = ProgressBarStyle{};
  s.fill = &playerFill;
  s.cornerSize = COUNTER_CORNER;
  for (int i = 0; i < 3; ++i) s.emptyColor[i] = valueLabelColor[i];
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) s.framePieces[i] = skinPiece(SKIN_PROGRESS_FRAME + i);
}

// The counters' font, made on first use. Its size is set by the narrowest
// counter, the timeline's 50-pixel label, which does not cut its text: every
// timecode ("888:88.88" is 48 pixels wide) must fit inside it.
GuiFont* counters() {
  if (!counterFont.fontHandle) {
    FontDescription description;
    description.height = -COUNTER_FONT_PIXELS;
    description.weight = 700;
    u16copy(description.faceName, FONT_FACE_NAME_LENGTH, u"Tahoma");
    createFont(description, &counterFont);
  }
  setFontColor(&counterFont, packRgb(labelTextColors[0], labelTextColors[1], labelTextColors[2]));
  return &counterFont;
}

// The counter's box is a solid frame of RGB pieces; the panels' frame has
// RGBA pieces and is blended as every panel frame of the kit.
void drawPanelBox(int x, int y, int width, int height, int corner) {
  if (corner != COUNTER_CORNER) {
    drawPanelFrame(mainWindow, x, y, width, height, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
    return;
  }
  const std::uint8_t* pieces[FRAME_PIECE_COUNT];
  for (int i = 0; i < FRAME_PIECE_COUNT; ++i) pieces[i] = skinPiece(SKIN_SOLID_FRAME + i);
  drawNineSliceSolid(mainWindow, x, y, width, height, corner, valueLabelColor[0], valueLabelColor[1],
                     valueLabelColor[2], FRAME_BOTH, pieces);
}

// The counter box and the timecode of a frame in a label of the panel.
void drawCounter(GuiPanel* panel, int x, int y, int width, int height, int labelId, int frame) {
  if (!mainWindow) return;
  drawPanelBox(x, y, width, height, COUNTER_CORNER);
  const char16_t* text = engineHooks.formatTimecode ? engineHooks.formatTimecode(frame) : nullptr;
  if (text && panel) drawControlLabel(counters(), panel, labelId, text, valueLabelColor[0], valueLabelColor[1],
                                      valueLabelColor[2]);
}
void drawCounter(int x, int y, int width, int height, int labelId, int frame) {
  drawCounter(mainPanel, x, y, width, height, labelId, frame);
}

void placeControls(const PlayerGeometry& g) {
  const int centre = g.left + g.viewWidth / 2, rowY = g.top + g.barHeight - 40;
  const bool created = playerControlsCreated != 0;
  if (!created) {
    addLabel(mainPanel, g.left + 20, g.top + 8, 262, 32, FLAG_ALIGN_CENTRE, TITLE_ID);
    addLabel(mainPanel, g.left + 17, g.top + g.barHeight - 35, COUNTER_WIDTH, COUNTER_HEIGHT, FLAG_ALIGN_RIGHT,
             COUNTER_ID);
  } else {
    resetControlAsLabel(g.left + 20, g.top + 8, 262, 32, FLAG_ALIGN_CENTRE, TITLE_ID);
    resetControlAsLabel(g.left + 17, g.top + g.barHeight - 35, COUNTER_WIDTH, COUNTER_HEIGHT, FLAG_ALIGN_RIGHT,
                        COUNTER_ID);
  }
  for (const PlayerButton& b : PLAYER_BUTTONS) {
    if (!created) {
      addButton(mainPanel, centre + b.offset, rowY, BUTTON_WIDTH, BUTTON_HEIGHT, b.id, nullptr, nullptr, nullptr,
                nullptr);
      buildButtonImages(b.id, mainPanel, skinPiece(b.faceRow), skinPiece(b.faceRow + 1), skinPiece(b.faceRow + 2),
                        b.style);
    } else {
      setControlPos(b.id, centre + b.offset, rowY);
    }
    setControlVisible(mainPanel, b.id, 1);
  }
  playerControlsCreated = 1;
}

void drawMarker(int x, int y) {
  if (const std::uint8_t* marker = skinPiece(SKIN_MARKER_KEY))
    drawImage(nullptr, marker, mainWindow, x, y, MARKER_WIDTH, MARKER_HEIGHT, BLIT_RGBA);
}

void paintDisplay(const PlayerGeometry& g) {
  paintPreviewAreaBackground();
  drawPlayerBoxes(g);
  for (const PlayerButton& b : PLAYER_BUTTONS) drawControlImage(mainPanel, b.id);
  drawControlText(mainPanel, TITLE_ID, uiText(TEXT_REALTIME_PREVIEW), &titleFont);
}

// Puts back the selection of the view that a player frame cleared: an
// object selected meanwhile loses its look, and the remembered ones get theirs.
void restoreSelection(MRV::ObjectSelection& s, MRV::Object* selected, MRV::Object* hovered) {
  if (s.selectedObject && s.selectedObject != selected) s.selectedObject->setHighlightState(HIGHLIGHT_NONE);
  s.selectedObject = selected;
  if (selected) selected->setHighlightState(HIGHLIGHT_SELECTED);
  if (s.hoveredObject && s.hoveredObject != hovered)
    s.hoveredObject->setHighlightState(s.hoveredObject == selected ? HIGHLIGHT_SELECTED : HIGHLIGHT_NONE);
  s.hoveredObject = hovered;
  if (hovered) hovered->setHighlightState(HIGHLIGHT_HOVERED);
}

}  // namespace

PlayerGeometry playerGeometry(int videoWidth, int videoHeight, double aspect, int areaX, int areaWidth,
                              int availableHeight) {
  // A size or aspect that cannot be divided by counts as one.
  const double vw = std::max(videoWidth, 1), vh = std::max(videoHeight, 1);
  const double a = std::isfinite(aspect) && aspect > 0 ? aspect : 1.0;
  PlayerGeometry g;
  double w = vw, h = std::trunc(vh / a);
  g.barWidth = int(w) + BAR_EXTRA_WIDTH;
  g.barHeight = int(h) + BAR_EXTRA_HEIGHT;
  if (g.barWidth > areaWidth) {
    w = areaWidth - BAR_EXTRA_WIDTH;
    h = std::trunc(vh * w / vw / a);
    g.barWidth = areaWidth;
    // The bar keeps its rows under the narrower view.
    g.barHeight = int(h) + BAR_EXTRA_HEIGHT;
  }
  if (g.barHeight > availableHeight) {
    h = availableHeight - BAR_EXTRA_HEIGHT;
    w = std::trunc(h * vw / vh * a);
    g.barWidth = int(w) + BAR_EXTRA_WIDTH;
    g.barHeight = availableHeight;
  }
  // Under a narrower view the bottom row overlaps itself: the counter (to
  // the left edge + 92), the ten buttons (the centre - 140 to the centre +
  // 168) and the real-time dialog's Cancel (from the right edge - 115), and
  // a covered Cancel leaves that dialog without a way out. A small or tall
  // video gets this width, its height following as far as the rows allow.
  if (w < MIN_VIEW_WIDTH) {
    w = MIN_VIEW_WIDTH;
    h = std::min(std::trunc(vh * w / vw / a), double(availableHeight - BAR_EXTRA_HEIGHT));
    g.barWidth = int(w) + BAR_EXTRA_WIDTH;
    g.barHeight = std::max(int(h), 1) + BAR_EXTRA_HEIGHT;
  }
  g.viewWidth = std::max(int(w), 1);
  g.viewHeight = std::max(int(h), 1);
  g.left = (areaWidth - g.barWidth) / 2 + areaX;
  g.top = (availableHeight - g.barHeight) / 2;
  return g;
}

int startPlayerBar(int availableHeight) {
  if (playerBarActive) return 0;
  playerBarActive = 1;
  fillProgressStyle(playerProgressStyle);
  const PlayerGeometry g = playerGeometry(projectHeader.videoWidth, projectHeader.videoHeight, pixelAspectRatio(),
                                          mainLayout.previewHalfX, mainLayout.previewHalfWidth, availableHeight);
  playerDisplay = PlayerDisplay{g.left, g.top, g.viewWidth, g.viewHeight, g.barWidth, g.barHeight};
  if (mainPanel && mainWindow) {
    placeControls(g);
    paintDisplay(g);
  }
  playerRangeStart = 0;
  playerRangeEnd = countTotalFrames();
  if (mainWindow) {
    drawMarker(g.left + 12, g.top + g.viewHeight + 66);
    drawMarker(g.left + g.viewWidth + 14, g.top + g.viewHeight + 66);
  }
  validateWindowRect(g.left + VIEW_X, g.top + VIEW_Y, g.viewWidth, g.viewHeight);
  UiLockGuard lock;
  showPlayerBarFrame(playerFrame > countTotalFrames() ? 0 : int(playerFrame), 1);
  drawPlayerBarProgress();
  return 0;
}

void showPlayerBarFrame(int frame, int force) {
  if (playerBarActive != 1 || exactFrameEvaluation != 0) return;
  UiLockGuard lock;
  const int dialog = dialogOnWindow;
  const std::int16_t mode = projectHeader.editorMode;
  animRendering = 1;
  realtimePlayback = 1;
  MRV::ObjectSelection* selection = exportView().selection();
  MRV::Object* selected = selection ? selection->selectedObject : nullptr;
  MRV::Object* hovered = selection ? selection->hoveredObject : nullptr;
  if (selection) clearObjectSelection(*selection);

  const int requested = std::max(frame, 0);
  playerFrame = requested < countTotalFrames() ? requested : 0;
  const PlayerDisplay& d = playerDisplay;
  placePreviewWindow(d.x + VIEW_X, d.y + VIEW_Y, d.width, d.height, 1);

  double camera[6];
  std::memcpy(camera, cameraValues, sizeof camera);
  const int output = exactFrameEvaluation;
  exactFrameEvaluation = 1;
  evaluateExportField(clampToInt(std::int64_t(playerFrame) * 2), 0);
  std::memcpy(cameraValues, camera, sizeof camera);
  exactFrameEvaluation = output;

  if (!guiWindowMinimised()) {
    exportView().renderFrame(nullptr, 0, 0, 0, 0, false);
    if (requested == 0 || force == 1) exportView().renderFrame(nullptr, 0, 0, 0, 0, false);
  }
  if (selection) restoreSelection(*selection, selected, hovered);
  realtimePlayback = 0;
  animRendering = 0;
  projectHeader.editorMode = mode;
  dialogOnWindow = dialog;
}

void drawPlayerBarProgress() {
  if (playerBarActive != 1 || !mainWindow) return;
  const PlayerDisplay& d = playerDisplay;
  const int total = countTotalFrames();
  const float percent = total > 0 ? float(double(playerFrame) * 100.0 / total) : 0.0f;
  drawProgressBar(&playerProgressStyle, percent, d.x + VIEW_X, d.y + d.height + 79, d.width - 4, 10);
  drawCounter(d.x + 17, d.y + d.barHeight - 36, COUNTER_WIDTH, COUNTER_HEIGHT, COUNTER_ID, playerFrame);
}

void drawTimelineFrameCounter() {
  const MainLayout& m = mainLayout;
  drawCounter(m.timelineX + m.timelineWidth - TIMELINE_COUNTER_FROM_RIGHT, m.timelineY, TIMELINE_COUNTER_WIDTH,
              TIMELINE_COUNTER_HEIGHT, TIMELINE_COUNTER_ID, currentFrame);
}

void fillPlayerProgressStyle(ProgressBarStyle& style) { fillProgressStyle(style); }

void drawPlayerBoxes(const PlayerGeometry& g) {
  if (!mainWindow) return;
  drawDialogFrame(mainWindow, g.left, g.top, g.barWidth, g.barHeight);
  drawPanelBox(g.left + 10, g.top + 41, g.barWidth - 22, g.viewHeight + 16, 24);
  drawPanelBox(g.left + 10, g.top + g.viewHeight + 61, g.barWidth - 22, 64, 24);
}

void drawTimecodeCounter(GuiPanel* panel, int x, int y, int labelId, int frame) {
  drawCounter(panel, x, y, COUNTER_WIDTH, COUNTER_HEIGHT, labelId, frame);
}

void drawRangeMarker(int x, int y) {
  if (mainWindow) drawMarker(x, y);
}

PlayerButtonFace playerButtonFace(int index) {
  const PlayerButton& b = PLAYER_BUTTONS[index];
  return {b.offset, b.style, b.faceRow};
}
