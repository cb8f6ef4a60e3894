#pragma once
// What the document and its files need of the scene, the view and the user
// interface, which are built above this folder. The shell fills these in at
// start-up; every hook may stay null, and the engine then does without
// (messages go to standard error, no scene objects are made).
#include <cstddef>

#include "engine/pool_object_ref.h"

namespace MRV {
class Object;
class Itinerary;
class RouteStyleImplementation;
}  // namespace MRV

// Message-box flags of the kit: warning title with a single Ok button.
constexpr int MESSAGE_WARNING_OK = 0x8 | 0x2;

struct EngineHooks {
  // ---- texts and boxes (the shell looks the text ids up in its tables)
  const char16_t* (*uiText)(int textId) = nullptr;
  int (*showMessageBox)(int textId, int flags) = nullptr;
  void (*showErrorBox)(const int textIds[4]) = nullptr;
  // ---- the file dialog over the shared path buffer (1 confirmed, 0 cancelled)
  int (*showFileDialog)(int titleTextId, int openMode) = nullptr;
  // ---- progress window
  int (*openProgressWindow)(int titleTextId, int flags) = nullptr;  // 0 open, -1 not
  int (*updateProgressWindow)(float percent) = nullptr;
  void (*closeProgressWindow)() = nullptr;
  // ---- scene objects
  MRV::Object* (*loadPoolObject)(const PoolObjectRef& ref, int screenFixed) = nullptr;
  MRV::Object* (*createImage)(const char16_t* picturePath, int screenFixed) = nullptr;
  // A text object with depth test on and character size 24. text: the lines
  // joined by line breaks; fontPath: the font folder followed by the slot's
  // font file, multi-byte.
  MRV::Object* (*createText)(const char16_t* text, const char* fontPath, int screenFixed) = nullptr;
  const char* fontFolder = "";  // ends in a slash when set
  void (*addSceneObject)(MRV::Object* object) = nullptr;
  void (*deleteSceneObject)(MRV::Object* object) = nullptr;  // removes it from the scene first
  void (*clearHighlights)() = nullptr;
  void (*renderFrame)() = nullptr;
  int (*mainWindowMinimised)() = nullptr;
  // ---- route objects
  // Creates the route object of a slot with its control points and stores it
  // in routeObjects.
  void (*createRouteObject)(int slot) = nullptr;
  void (*deleteAllRoutes)() = nullptr;
  void (*deleteCurrentRoute)() = nullptr;
  void (*setControlPointIcon)(int slot, int point, int icon) = nullptr;
  // Rebuilds the control points of a slot from its keys and selects one.
  void (*rebuildControlPoints)(int slot, int selectedPoint) = nullptr;
  void (*updateRouteLineRange)(int slot, double from, double to) = nullptr;
  // ---- map layers
  void (*removeMapLayers)() = nullptr;
  void (*buildMapLayers)() = nullptr;
  // ---- undo: what undoing an edit needs of the route objects, the view and
  // the shell beyond the entries above
  void (*insertControlPoint)(int slot, int index, double latitude, double longitude, int icon) = nullptr;
  void (*removeControlPoint)(int slot, int index) = nullptr;
  // Makes a rebuilt free object or text the view's selected object.
  void (*selectSceneObject)(MRV::Object* object) = nullptr;
  // The shell's picked object: cleared when undo removes that object, set to
  // a library object that undo puts back in place of a replaced one.
  MRV::Object** pickedObject = nullptr;
  void (*removeNavigationGlobe)() = nullptr;
  // The undo tool button (464) of the main panel: enabled while there is a
  // step, redrawn in the main window when redraw is 1.
  void (*setUndoButtonEnabled)(int enabled, int redraw) = nullptr;
  // ---- the shell around an open
  void (*setPreviewPlacementHold)(int hold) = nullptr;
  // Resets the controls, lays out and redraws the main window, places the
  // preview, refreshes the side panel and moves the camera after an open.
  void (*refreshAfterProjectOpened)() = nullptr;
  // ---- start-up: the desktop size, asked before the preferences are read,
  // and the language setting taken from them
  int (*desktopSize)(int* width, int* height) = nullptr;  // 0 when known
  void (*applyLanguage)(int language) = nullptr;

  // ---- the field evaluation and the camera-point strip. The globe view and
  // the kit sit above this folder; the shell points these at them. Each may
  // stay null: that step is then left out.
  // The scene manager's simulation clock (seconds).
  void (*setSimulationTime)(double seconds) = nullptr;
  // The safe-area mask, navigation globe and compass rose for the present
  // flags, and the project's scene settings, both as the preview applies them.
  void (*updateScreenOverlays)() = nullptr;
  void (*applySceneSettings)() = nullptr;
  // The eye's distance to a place and the cosine between the place's up
  // direction and the direction to the eye; false without a view.
  bool (*eyeDistance)(double latitude, double longitude, double altitude, double* distance,
                      double* facing) = nullptr;
  // The line styles built from the project: the body or object 1 (second 0)
  // and object 2 (second 1) of line style 0-9, and the course preview line.
  MRV::RouteStyleImplementation* (*lineStyle)(int lineStyle, int second) = nullptr;
  MRV::RouteStyleImplementation* (*previewLineStyle)() = nullptr;
  // Capture of the 3-D view: the pixel aspect, one frame (1 when it was drawn
  // completely; buffer null: shown only) and the star field's point size.
  void (*setPixelAspect)(float aspect) = nullptr;
  int (*renderView)(unsigned char* bgrBuffer, int width, int height, bool waitForMap) = nullptr;
  float (*starPointSize)() = nullptr;
  void (*setStarPointSize)(float size) = nullptr;
  // The view at 160 x 90 for the thumbnails, and back to the editor layout.
  void (*enterThumbnailCapture)() = nullptr;
  void (*leaveCaptureMode)() = nullptr;
  // The camera-point buttons enabled by the camera mode (flag 1: the strip
  // shows no current point).
  void (*updateCameraPointButtons)(int flag) = nullptr;
  // Frames as the timeline's timecode, in the kit's shared label text.
  const char16_t* (*formatTimecode)(int frames) = nullptr;
  // Where the strip lies in the main window: the control area's x and width
  // and the strip's top; false while there is no main window.
  bool (*thumbnailStripOrigin)(int* x, int* y, int* controlWidth) = nullptr;
  int (*thumbnailScrollPosition)() = nullptr;  // scroll bar 218
  // Main-window drawing of the kit: the shaded strip, a rectangle of the
  // front buffer kept as the background image (so that what the controls
  // restore there is the strip), a skin piece, an image clipped to a
  // rectangle, and the small-font caption into a 160-pixel-wide RGBA image.
  void (*drawShadedStrip)(int x, int y, int width, int height) = nullptr;
  void (*storeRectInBackground)(int x, int y, int width, int height) = nullptr;
  const unsigned char* (*skinPiece)(int row) = nullptr;
  void (*drawImageClipped)(const void* image, int x, int y, int width, int height, int flags, int clipLeft,
                           int clipTop, int clipWidth, int clipHeight) = nullptr;
  void (*renderThumbnailCaption)(const char16_t* text, unsigned char* rgbaImage, int rows) = nullptr;
};

extern EngineHooks engineHooks;

// The shared in and out path of every file dialog (the kit's buffer once the
// shell points this at it).
constexpr std::size_t FILE_DIALOG_PATH_UNITS = 2532;
extern char16_t* sharedDialogPath;
extern std::size_t sharedDialogPathCapacity;

// Thin callers that fall back to standard error when no hook is set.
void engineMessage(int textId, int flags = MESSAGE_WARNING_OK);
const char16_t* engineText(int textId);
