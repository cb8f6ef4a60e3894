/*
 * Forwards the shell's preview and player calls through one shared table of function pointers, so
 * callers need not know who implements them.
 */
#include "app/export_hooks.h"

#include "app/hook_call.h"

ExportHooks exportHooks;
PlayerDisplay playerDisplay;

void refreshPreview() { callHook(exportHooks.refreshPreview); }
int totalFrameCount() { return callHookOr(0, exportHooks.totalFrameCount); }
void drawFrameCounter() { callHook(exportHooks.drawFrameCounter); }
void showPlayerFrame(int frame, int flag) { callHook(exportHooks.showPlayerFrame, frame, flag); }
void drawPlayerProgress() { callHook(exportHooks.drawPlayerProgress); }
