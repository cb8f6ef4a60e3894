#pragma once
// The shell's answers to what the document, the point editing and the
// widget kit ask of the folders above them, in the shapes of their hook
// tables. The program's wiring puts these into engineHooks,
// trackViewHooks, routeObjectHooks and guiHost.
#include <string>

namespace MRV {
class Object;
class Itinerary;
class RouteStyleImplementation;
}  // namespace MRV

// ---- scene objects (engineHooks)
MRV::Object* createPictureObject(const char16_t* picturePath, int screenFixed);
MRV::Object* createTextObject(const char16_t* text, const char* fontPath, int screenFixed);
void addObjectToView(MRV::Object* object);
void renderFrameForProgress();
int mainWindowIsMinimised();
// The view's selected object (a rebuilt free object or text).
void selectObjectInView(MRV::Object* object);

// ---- route objects (engineHooks)
void createRouteObject(int slot);
void rebuildRouteControlPoints(int slot, int selectedPoint);

// ---- the undo history's view of the shell (engineHooks)
void removeNavigationGlobeFromView();
// The undo button 464: enabled while there is a step; redrawn at once with redraw 1.
void setUndoButtonEnabled(int enabled, int redraw);

// ---- map layers (engineHooks)
void removeProjectMapLayers();
void buildProjectMapLayers();

// ---- start-up (engineHooks)
void setPreviewPlacementHold(int hold);
int desktopSize(int* width, int* height);
void applyLanguageSetting(int language);

// ---- the view for the track evaluation (trackViewHooks)
bool viewLatLongHeightToXYZ(double latitude, double longitude, double height, double xyz[3]);
bool viewXyzToLatLongHeight(const double xyz[3], double* latitude, double* longitude, double* height);
void viewFlyToViewpoint(double latitude, double longitude, double range, double heading, double pitch, double roll);
bool viewGetViewpoint(double values[6]);
// The sky's date and the sun light set together from one UTC date (a day of
// 0 or one past the month's end counts on into the next or previous month),
// so that the moon's phase and the stars' fading, which follow the sky's own
// sun, agree with the light.
void setSkyAndSunDate(int year, int month, int day, int hour, int minute, int second);
// A day counted past either end of its month moved into the month it falls in.
void normaliseCalendarDate(int* year, int* month, int* day);
void setSunZenith(double latitudeRadians, double longitudeRadians);
bool viewPickLatLon(int x, int y, double* latitude, double* longitude);
bool viewLatLonToWindow(double latitude, double longitude, double height, double* wx, double* wy);
double viewEyeFacing(double latitude, double longitude, double height);
// The sun and sky of the editor's view (noon under the camera), set at once.
void showEditorSun();

// ---- route objects in the view (routeObjectHooks)
void addRouteToView(MRV::Itinerary* route);
bool previewViewportSize(int* width, int* height);

// ---- the field evaluation and the camera-point strip (engineHooks)
void setViewSimulationTime(double seconds);
void updateViewOverlays();
void applyProjectSceneSettings();
bool viewEyeDistance(double latitude, double longitude, double altitude, double* distance, double* facing);
MRV::RouteStyleImplementation* projectLineStyle(int lineStyle, int second);
MRV::RouteStyleImplementation* projectPreviewLineStyle();
void setViewPixelAspect(float aspect);
int renderViewFrame(unsigned char* bgrBuffer, int width, int height, bool waitForMap);
float viewStarPointSize();
void setViewStarPointSize(float size);
const unsigned char* skinPieceOfRow(int row);
void renderThumbnailCaptionText(const char16_t* text, unsigned char* rgbaImage, int rows);

// ---- the kit's dialogs (guiHost)
void previewAreaOfLayout(int* x, int* y, int* width, int* height);
void placePreviewForDialogs(int x, int y, int width, int height, int playerFlag);
// The camera track's view in camera mode or camera view, else the editor's.
void restoreEditorCamera();
void stopCameraFlight();
void setRelayoutInProgress(int inProgress);
void scrollThumbnailStrip();
