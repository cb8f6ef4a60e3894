#pragma once
// The 3-D globe view: the viewer and its graphics context on the preview
// window, the cameras, the two sun lights, the shadowed scene, the sky
// pieces, the map node and the three groups scene objects are put into.
// One instance lives in the program (the shell's `sceneManager`).
//
//   scene_manager.cpp          construction, the map, attaching to a window,
//                              building the graph, destruction
//   scene_manager_overlay.cpp  the drop-shadow overlay and the screen quad
//   scene_manager_frame.cpp    frame update, rendering, lights, cameras
//   scene_manager_pieces.cpp   sky, sun, stars, flares and terrain shading
//                              in their simplest form
//   view_picking.cpp           objects in the view, input and picking
//   wgs84_view.cpp             geographic conversions, viewpoints
//   frame_capture.cpp          the read-back of a frame into BGR rows
//   scene_manager_hosts.cpp    layer opacity, shadow ambient and mask layer
//                              settings, and the view as the host of the map
//                              layers, scene settings and screen overlays
//
// Threads: everything runs on the thread that calls renderFrame, under the
// program's uiLock; the viewer is single-threaded.
#include <osg/Camera>
#include <osg/CoordinateSystemNode>
#include <osg/DisplaySettings>
#include <osg/GraphicsContext>
#include <osg/Group>
#include <osg/LightSource>
#include <osg/Projection>
#include <osg/Uniform>
#include <osg/ref_ptr>
#include <osgDB/DatabasePager>
#include <osgShadow/ShadowedScene>
#include <osgViewer/CompositeViewer>
#include <osgViewer/View>

#include <string>
#include <vector>

#include "globe/map.h"
#include "globe/map_node.h"
#include "globe/terrain.h"
#include "platform/known_folders.h"
#include "platform/window_system.h"
#include "scene/object.h"
#include "scene/scene_host.h"
#include "view/earth_manipulator.h"
#include "view/sky_host.h"
#include "view/sun_flares.h"

namespace MRV {

class SceneManager;
class Itinerary;

// The input and picking record of the view: the selection it keeps, the
// mouse and size events it passes to the viewer, and the window-to-globe
// queries. Window positions given to the pick and conversion calls count y
// from the bottom; the mouse calls take them from the top, as the window
// system gives them.
struct ViewInput : ObjectSelection {
  explicit ViewInput(SceneManager* manager) : sceneManager(manager) {}

  void mouseButtonPress(int x, int y, unsigned button);
  void mouseMotion(int x, int y);
  void mouseButtonRelease(int x, int y, unsigned button);
  void mouseScroll(int delta);
  void resize(int width, int height);

  void latLonToWindow(double latitude, double longitude, int* x, int* y);
  void pickLatLon(int x, int y, double* latitude, double* longitude);
  Object* pickObject(int x, int y);
  Itinerary* pickControlPoint(int x, int y, int* index);

  SceneManager* sceneManager = nullptr;
};

// Depth range of the screen-space projections (pixels across and up).
constexpr double SCREEN_SPACE_DEPTH = 10000.0;
// The sun light and the sun billboard sit this far out along the sun's
// direction (metres).
constexpr double SUN_DISTANCE = 1.46e11;

// Graphics-card classes that attachToWindow returns (0 is the failure).
enum RendererClass { RENDERER_FAILED = 0, RENDERER_OTHER = 1, RENDERER_RADEON = 2, RENDERER_INTEL = 3 };

class SceneManager : public SceneHost, public SkyHost {
 public:
  SceneManager(const globe::MapNodeOptions& options, globe::Cache* cache);
  virtual ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The map and the graph.
  void attachMap(globe::Map* map, globe::MapNodeOptions options);
  // 0 on failure, else the graphics-card class.
  int attachToWindow(WindowHandle window, int multisampleMode);
  int setupScene(osg::GraphicsContext* context);
  osg::Group* createOverlayCamera(int width, int height, bool shadowMode);
  osg::Projection* createScreenQuad(const osg::Vec4& color);
  void setOverlayAlpha(float alpha);
  float getOverlayAlpha() const;
  void clearPostDrawCallbacks();

  // Frames. renderFrame gives 1 when a frame was drawn, 0 when nothing (or
  // only the tile-loading step) was, and -1 when a frame was drawn but the
  // requested capture could not be read back (the buffer is left as it was).
  int renderFrame(unsigned char* buffer, int width, int height, int fieldMode, int fieldOrder,
                  bool waitForTiles);
  void setSimulationTime(double seconds) { simulationTime = seconds; }
  double getSimulationTime() const { return simulationTime; }
  void startClock() { clockRunning = true; }
  void stopClock() { clockRunning = false; }
  void setPixelAspect(float aspect);
  void setStereo(bool on);
  void setStereoMode(int mode);
  void setEyeSeparation(float separation);
  void setFusionDistance(float value);
  void setLighting(bool on);
  void updateFrame();
  void updateAuxiliaryCameras();
  // Whether a shown screen-fixed object casts a drop shadow.
  bool screenShadowCasterShown() const;

  // Objects in the view.
  void addSceneObject(Object* object);
  bool removeSceneObject(Object* object);

  // Geography and the camera.
  void latLongHeightToXYZ(double latitude, double longitude, double height, double* x, double* y,
                          double* z) const;
  void xyzToLatLongHeight(double* x, double* y, double* z, double* latitude, double* longitude,
                          double* height) const;
  void getViewpoint(double* latitude, double* longitude, double* range, double* heading, double* pitch,
                    double* roll) const;
  void flyToViewpoint(double latitude, double longitude, double range, double heading, double pitch,
                      double roll);

  // The sky, flares and terrain shading (their simplest form for now).
  osg::Node* createSky();
  osg::Node* createSun(osg::EllipsoidModel* ellipsoidModel, osg::Image* image);
  void createDefaultFlares();
  void setFlaresEnabled(bool on);
  // The sun billboard's size as a factor of the sun's radius.
  void setSunScale(double factor);
  // The date and time (UTC) the stars and the moon are shown for; false for
  // an impossible date, changing nothing.
  bool setEphemerisDateTime(int year, int month, int day, int hour, int minute, int second);
  // The stars' point size ("pointSize", 0 before the sky is made) and the
  // moon's scale ("moonScale"); the setters do nothing before then.
  float getStarPointSize() const;
  void setStarPointSize(float size);
  void setMoonScale(float scale);
  // Kept in the flare camera's callback (which does not use it).
  void setFlareCallbackFlag(int flag);

  // What the sky, sun and flares read of the view.
  osg::LightSource* skySunLight() const override { return dynamicSunLight.get(); }
  float skySunScale() const override { return sunScale; }
  osg::EllipsoidModel* skyEllipsoid() const override { return ellipsoid.get(); }
  osg::Node* skyNode() const override { return sky.get(); }
  // The main camera draws the terrain (opaque, first bin) before the sky.
  const osg::Camera* skyGlobeCamera() const override { return mapNode.valid() ? getMainCamera() : nullptr; }
  void setupTerrainShaders();
  // The overlay slots and colours are remembered and passed to the shadow
  // technique, whose receiving pass draws them.
  void setBoundariesLayer(int slot);
  void setCityNamesLayer(int slot);
  void setCityLightsLayer(int slot);
  void setBoundariesColor(float r, float g, float b, float a);
  void setCityNamesColor(float r, float g, float b, float a);
  // Layers of the map: added or taken out with a map node and a layer only.
  void addImageLayer(globe::ImageLayer* layer);
  void removeImageLayer(globe::ImageLayer* layer);
  void removeElevationLayer(globe::ElevationLayer* layer);
  // Opacity of image layer n of the map (when it has one) and the fade
  // value of that layer number in the shadow technique (which takes 1-5).
  void setImageLayerOpacity(int layer, float opacity);
  // The shadow technique's ambient bias (ambient, 0.5).
  void setShadowAmbient(float ambient);
  // Our globe layer has no normal-map effect: a layer is ignored, null
  // releases the one held (none).
  void setNormalMapLayer(globe::ImageLayer* layer);
  // Makes the terrain sample the mask overlay (city lights, boundaries,
  // city names, water) from the layer's texture unit; null takes it away.
  void setCitiesBoundariesLightsLayer(globe::ImageLayer* layer);

  // SceneHost.
  osg::EllipsoidModel* getEllipsoid() const override { return ellipsoid.get(); }
  bool hasTerrain() const override { return terrain.valid(); }
  int getTerrainRevision() const override { return terrainRevision; }
  osgViewer::View* getMainView() const override { return mainView.get(); }
  osg::Camera* getMainCamera() const override { return mainView.valid() ? mainView->getCamera() : nullptr; }
  std::string getDataFolder() const override;
  void computeEyeDistance(double latitude, double longitude, double altitude, double* distance,
                          double* facing) const override;

  // Fields, in the order the rest of the program knows them.
  float pixelAspectRatio = 1.0f;
  bool clockRunning = true;
  double simulationTime = 0;
  double lastReferenceTime = 0;
  double sunLatitude = 0;   // radians
  double sunLongitude = 0;  // radians
  int terrainRevision = 0;
  osg::ref_ptr<osgDB::DatabasePager> databasePager;
  osg::ref_ptr<osgViewer::CompositeViewer> viewer;
  osg::ref_ptr<osgViewer::View> mainView;
  osg::ref_ptr<osgViewer::View> outputView;
  osg::ref_ptr<osg::DisplaySettings> displaySettings;
  osg::ref_ptr<osgShadow::ShadowedScene> shadowedScene;
  osg::ref_ptr<osg::LightSource> dynamicSunLight;
  osg::ref_ptr<osg::LightSource> staticSunLight;
  osg::ref_ptr<globe::MapNode> mapNode;
  osg::ref_ptr<MRVEarthManipulator> manipulator;
  ViewInput* viewInput = nullptr;
  osg::ref_ptr<osg::CoordinateSystemNode> coordinateSystemNode;
  osg::ref_ptr<globe::Terrain> terrain;
  osg::ref_ptr<osg::EllipsoidModel> ellipsoid;
  osg::ref_ptr<osg::Group> objectGroup;
  osg::ref_ptr<osg::Group> controlPointGroup;
  osg::ref_ptr<osg::Group> routeLineGroup;
  osg::ref_ptr<osg::Camera> hudCamera;
  osg::ref_ptr<osg::Group> overlayGroup;
  osg::ref_ptr<osg::Camera> overlayCamera;
  osg::ref_ptr<osg::Camera> skyCamera;
  osg::ref_ptr<osg::Group> ephemeris;  // the star and moon model's place
  osg::ref_ptr<osg::Node> sky;
  osg::ref_ptr<osg::Camera> flareCamera;
  bool flaresEnabled = true;
  osg::ref_ptr<osg::Node> sun;
  std::string sunTexturePath = "gfx/flares/sun.png";
  // The folder the sun's and the flares' pictures are named relative to:
  // the program's own folder, whatever the working folder is.
  std::string pictureFolder = programFolder();
  float sunScale = 1.5f;
  FlareTextureCache flareTextureCache;
  std::vector<Object*> addedObjects;  // owned
  double shadowOffset = 5.0;          // pixels
  double staticLightAngle = 135.0;    // degrees
  bool lightingEnabled = true;
  float lightAmbient[4] = {0.25f, 0.25f, 0.25f, 1.0f};
  float lightDiffuse[4] = {1, 1, 1, 1};
  float lightSpecular[4] = {1, 1, 1, 1};
  osg::ref_ptr<osg::Uniform> waterSpecular;
  osg::ref_ptr<osg::Uniform> waterShininess;
  osg::ref_ptr<osg::Uniform> starPointSize;
  osg::ref_ptr<osg::Uniform> starAlpha;
  osg::ref_ptr<osg::Uniform> moonScale;
  int boundariesLayerSlot = -1;
  int cityNamesLayerSlot = -1;
  int cityLightsLayerSlot = -1;
  float boundariesColor[4] = {0, 0, 0, 0};
  float cityNamesColor[4] = {0, 0, 0, 0};
  osg::ref_ptr<osg::Referenced> normalMap;

  // The side of the shadow map the set-up chose (4096 with multisampling,
  // else 1024); the shadow technique is made with it.
  int shadowTextureSize = 0;
  // The view root: scene root, overlay group and screen-space camera.
  osg::ref_ptr<osg::Group> viewRoot;
  osg::ref_ptr<osg::Group> sceneRoot;
  // Counts the terrain tiles into terrainRevision.
  osg::ref_ptr<globe::TerrainCallback> earthCallback;
};

// The options a map of the globe view is made with: no cache, triangulated
// elevation, elevation tiles of 31.
globe::MapOptions makeMapOptions();

// A graphics context for the traits: with mode 1 or 2 multisampled, trying
// fewer samples down to none (only counts the display offers); mode 0
// plain; any other mode gives null.
osg::GraphicsContext* createGraphicsContext(osg::GraphicsContext::Traits* traits, int multisampleMode);

// The sample counts tried for a multisample mode, in order (0 = none);
// empty for an unknown mode.
std::vector<int> multisampleAttempts(int multisampleMode);
// Those of them that a display offering these sample counts can give (a
// request for n samples takes a configuration of n or more); 0 stays.
std::vector<int> multisampleAttempts(int multisampleMode, const std::vector<int>& offeredSamples);
// The sample counts of the window layer's display's multisampled
// configurations that fit the traits, ascending: 0, or -1 when the display
// cannot be asked (no X connection, no GLX 1.3).
int offeredSampleCounts(const osg::GraphicsContext::Traits& traits, std::vector<int>& counts);

// On the current GL context: whether the extension list holds `name` as a
// whole name, and the renderer string in lower case ("" without one).
bool hasGLExtension(const char* name);
std::string getRendererString();
// The same tests on given strings.
bool extensionListHas(const char* list, const char* name);
RendererClass rendererClassOf(const std::string& lowerCaseRenderer);

// Folder prefix of the program's data files (shaders, styles).
void setDataFolder(const char16_t* path);
std::string getDataFolder();
// A file below the data folder, whether or not the folder was given with its
// closing separator; the file as given without a data folder.
std::string dataFolderFile(const std::string& file);

// Near and far planes for an eye r metres from the earth's centre over a
// surface e metres from it; false (planes untouched) when the eye is not
// above it.
bool nearFarForEye(double r, double e, double* nearPlane, double* farPlane);
// The planes of an eye at a geocentric point, from its height above the
// ellipsoid under it; an eye at or below the ellipsoid (on coarse terrain,
// which lies below it) gets those of an eye a centimetre above it.
void nearFarForEyeAt(const osg::Vec3d& eye, double* nearPlane, double* farPlane);

}  // namespace MRV
