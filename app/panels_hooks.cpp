/*
 * Holds the one panelsHooks table and forwards the shell's argument-free calls to its entries. An
 * entry is read at the moment of the call, so wiring done or changed later takes effect at once.
 * The scroll callbacks, formatters and knob callbacks have no forwarder here.
 */
#include "app/panels_hooks.h"

#include "app/hook_call.h"

PanelsHooks panelsHooks;

void refreshSidePanel() { callHook(panelsHooks.refreshSidePanel); }
void refreshToolbarStates() { callHook(panelsHooks.refreshToolbarStates); }
void placeMainWindowControls() { callHook(panelsHooks.placeMainWindowControls); }
void drawTimelineArea() { callHook(panelsHooks.drawTimelineArea); }
void redrawMainWindow() { callHook(panelsHooks.redrawMainWindow); }
void redrawEditorArea() { callHook(panelsHooks.redrawEditorArea); }
void drawOverviewMap() { callHook(panelsHooks.drawOverviewMap); }
void drawPreviewSnapshot() { callHook(panelsHooks.drawPreviewSnapshot); }
void scrollThumbnailStripToCurrent() { callHook(panelsHooks.scrollThumbnailStripToCurrent); }
void showCameraValues() { callHook(panelsHooks.showCameraValues); }
void buildControlCaptions() { callHook(panelsHooks.buildControlCaptions); }
void freeControlCaptions() { callHook(panelsHooks.freeControlCaptions); }
