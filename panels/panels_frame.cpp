/*
 * Enters the panels' layout, drawing and caption functions in the panelsHooks table, through which
 * they can be called without naming the panels code, and then installs the value callbacks.
 */
#include "panels/panels_frame.h"

#include "app/panels_hooks.h"
#include "panels/control_captions.h"
#include "panels/main_window_layout.h"
#include "panels/main_window_redraw.h"
#include "panels/overview_map.h"
#include "panels/timeline_area.h"
#include "panels/value_callbacks.h"

// The test fixture calls this before startProgram, so the entries are in place when the program
// starts.
void installPanelsFrame() {
  PanelsHooks& p = panelsHooks;
  p.refreshToolbarStates = panels::refreshToolbarStates;
  p.placeMainWindowControls = panels::placeMainWindowControls;
  p.drawTimelineArea = panels::drawTimelineArea;
  p.redrawMainWindow = panels::redrawMainWindow;
  p.redrawEditorArea = panels::redrawEditorArea;
  p.drawOverviewMap = panels::drawOverviewMap;
  p.drawPreviewSnapshot = panels::drawPreviewSnapshot;
  p.scrollThumbnailStripToCurrent = panels::scrollThumbnailStripToCurrent;
  p.buildControlCaptions = panels::buildControlCaptions;
  p.freeControlCaptions = panels::freeControlCaptions;
  panels::installValueCallbacks();
}
