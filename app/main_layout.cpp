/*
 * Turns a client size, the view flags and the project's video shape into the rectangles held in
 * mainLayout. The horizontal split comes first, because the side panel, editor, timeline and
 * preview are all measured from controlX and L. The preview is then fitted, with pixelAspectRatio
 * correcting the video's shape, and timelineY follows from its height. A changed size, view flag,
 * video size or pixel aspect reaches mainLayout only through another call of layoutMainWindow.
 */
#include "app/main_layout.h"

#include "engine/document.h"
#include "gui/gui_window.h"
#include "gui/raster.h"

MainLayout mainLayout;

namespace {

constexpr int SIDE_PANEL_WIDTH = 350;
constexpr int TOP_BAR_HEIGHT = 19;
constexpr int TOP_ROW_Y = 2;
constexpr int OVERVIEW_MAP_Y = 658;
constexpr int BOTTOM_BAR_HEIGHT = 38;
constexpr int EDITOR_BOTTOM_MARGIN = 40;
constexpr int PREVIEW_Y = 42;
constexpr int PREVIEW_MARGIN = 370;        // the side panel and the preview's margins
constexpr int PREVIEW_HEIGHT_RESERVE = 300;  // bars and timeline under and over it
constexpr int TIMELINE_BELOW_PREVIEW = 54;
// A project without a video size is laid out as full HD.
constexpr int FALLBACK_VIDEO_WIDTH = 1920, FALLBACK_VIDEO_HEIGHT = 1080;
// View flag of the preferences: the player half lies on the left.
constexpr int VIEW_PLAYER_LEFT = 0x4;

constexpr double PIXEL_ASPECTS[] = {1.0, 1.0666667, 1.4222222, 0.8888889, 1.1851852, 1.3333334};

}  // namespace

double pixelAspectRatio() {
  const int aspect = projectHeader.pixelAspect;
  if (aspect < 0 || aspect >= int(sizeof PIXEL_ASPECTS / sizeof PIXEL_ASPECTS[0])) return 1.0;
  return PIXEL_ASPECTS[aspect];
}

void layoutMainWindow(int width, int height) {
  MainLayout& m = mainLayout;
  const int flags = preferences.viewFlags;
  if (flags & VIEW_DUAL_MONITOR) {
    const int playerWidth = width / 2;
    const bool playerLeft = (flags & VIEW_PLAYER_LEFT) != 0;
    m.previewHalfX = playerLeft ? 0 : width - playerWidth;
    m.previewHalfWidth = playerWidth;
    m.controlX = playerLeft ? playerWidth : 0;
    m.controlWidth = width - playerWidth;
    // With an odd width the spare pixel goes to controlWidth but not to L: 2561 gives the player
    // 1280, the controls 1281 and L 1280.
    m.layoutWidth = width / 2;
  } else {
    m.controlX = 0;
    m.controlWidth = width;
    m.previewHalfX = 0;
    m.previewHalfWidth = width;
    m.layoutWidth = width;
  }
  const int L = m.layoutWidth;
  m.clientHeight = height;
  m.bottomBarX = m.controlX;
  m.bottomBarY = height - BOTTOM_BAR_HEIGHT;
  m.sidePanelX = m.controlX + L - SIDE_PANEL_WIDTH;
  m.sidePanelWidth = SIDE_PANEL_WIDTH;
  m.topBarHeight = TOP_BAR_HEIGHT;
  m.topRowY = TOP_ROW_Y;
  m.overviewMapY = OVERVIEW_MAP_Y;
  m.editorWidth = L - SIDE_PANEL_WIDTH;
  m.editorBottom = height - EDITOR_BOTTOM_MARGIN;
  m.toolbarX = m.controlX;
  m.previewY = PREVIEW_Y;
  m.timelineX = m.controlX;
  m.timelineWidth = L - SIDE_PANEL_WIDTH;

  int videoWidth = projectHeader.videoWidth, videoHeight = projectHeader.videoHeight;
  if (videoWidth <= 0 || videoHeight <= 0) {
    videoWidth = FALLBACK_VIDEO_WIDTH;
    videoHeight = FALLBACK_VIDEO_HEIGHT;
  }
  const double aspect = pixelAspectRatio();
  m.previewWidth = L - PREVIEW_MARGIN;
  // The width is tried first and the height follows; if that is too tall, the height is fixed and
  // the width follows instead. 1920 x 1080 video in a 1920 x 1080 client: 1550 wide would need 871
  // rows, above 780, so the height becomes 780 and the width 1386, both truncated.
  m.previewHeight = int(double(m.previewWidth) * videoHeight / (videoWidth * aspect));
  if (m.previewHeight > height - PREVIEW_HEIGHT_RESERVE) {
    m.previewHeight = height - PREVIEW_HEIGHT_RESERVE;
    m.previewWidth = int(double(m.previewHeight) * videoWidth * aspect / videoHeight);
  }
  m.previewX = m.controlX + (L - SIDE_PANEL_WIDTH - m.previewWidth) / 2;
  m.timelineY = m.previewHeight + TIMELINE_BELOW_PREVIEW;

  controlArea = {m.controlX, m.controlWidth};
  previewArea = {m.previewHalfX, m.previewHalfWidth};
  layoutHeight = height;
}
