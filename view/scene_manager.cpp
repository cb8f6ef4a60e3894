/*
 * Builds the globe view's OpenSceneGraph scene on a GL context made for an existing window, and
 * takes it apart again. The constructor makes the map node and the pointers derived from it;
 * attachToWindow then makes a context current, checks for two GL extensions and passes it to
 * setupScene, which fills the remaining graph fields and returns a renderer class. The map must
 * come first: setupScene refuses to run without a map node, and refuses a second run once the main
 * view exists. The data folder is one string for the whole process and must be set before
 * setupScene, which reads the star data and the flare shaders through it.
 */
#include "view/scene_manager.h"

#include <osg/AlphaFunc>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/GL>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Program>
#include <osg/Shader>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgViewer/Renderer>
#include <osgViewer/api/X11/GraphicsWindowX11>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "platform/known_folders.h"
#include "platform/utf16.h"
#include "scene/clw_builder.h"
#include "scene/clw_model_loader.h"
#include "scene/image_object.h"
#include "scene/object3d.h"
#include "scene/object_callbacks.h"
#include "scene/object_shading.h"
#include "scene/route_geometry.h"
#include "view/frame_capture.h"
#include "view/scene_manager_callbacks.h"
#include "view/sky_ephemeris.h"
#include "view/shadow_map_ex.h"

namespace MRV {

namespace {

// Kept in UTF-8 exactly as it was given, with or without a closing separator; dataFolderFile evens
// that out.
std::string dataFolderValue;

// Scene-graph masks of the globe view.
constexpr unsigned SHADOW_RECEIVE_MASK = 0xff0000;
constexpr unsigned SHADOW_CAST_MASK = 0xff00;
// This bit lies in the receive mask and outside the cast mask: 0x800000 & 0xff0000 is non-zero,
// 0x800000 & 0xff00 is zero. A traversal filtered by the cast mask therefore passes the map node
// by.
constexpr unsigned MAP_NODE_MASK = 0x800000;
constexpr std::uint32_t VIEW_RENDER_MASK = 0x7e7e00;
constexpr int SHADOW_MAP_SIZE_MULTISAMPLED = 4096;
constexpr int SHADOW_MAP_SIZE_PLAIN = 1024;
// The screen-space camera's first projection, until the first cull refits it.
constexpr double FIRST_HUD_ASPECT = 1.422222;
// applyViewRootState uses these two units both to bind the textures and as the samplers' values,
// so the two uses cannot drift apart.
constexpr int SHADOW_COLOUR_UNIT = 6;
constexpr int SHADOW_DEPTH_UNIT = 7;

// The top-most coordinate-system node at or below node, whatever its mask.
osg::CoordinateSystemNode* topCoordinateSystemNode(osg::Node* node) {
  // Goes level by level, so a node nearer the root wins over a deeper one in an earlier branch.
  // Reading the child lists directly, not through a NodeVisitor, is what keeps node masks out of
  // the search.
  std::vector<osg::Node*> level{node};
  while (!level.empty()) {
    std::vector<osg::Node*> next;
    for (osg::Node* n : level) {
      // A null start node ends up here as well, so the search then returns null.
      if (!n) continue;
      if (auto* csn = dynamic_cast<osg::CoordinateSystemNode*>(n)) return csn;
      if (osg::Group* g = n->asGroup())
        for (unsigned i = 0; i < g->getNumChildren(); ++i) next.push_back(g->getChild(i));
    }
    level.swap(next);
  }
  return nullptr;
}

osg::LightSource* makeSunLight(const char* name, const float* ambient, const float* diffuse,
                               const float* specular) {
  osg::ref_ptr<osg::LightSource> source = new osg::LightSource;
  osg::Light* light = source->getLight();
  // Both sun lights use GL light 0. Each has a Light object of its own, so changing the colours or
  // position of one leaves the other as it is.
  light->setLightNum(0);
  light->setAmbient(osg::Vec4(ambient[0], ambient[1], ambient[2], ambient[3]));
  light->setDiffuse(osg::Vec4(diffuse[0], diffuse[1], diffuse[2], diffuse[3]));
  light->setSpecular(osg::Vec4(specular[0], specular[1], specular[2], specular[3]));
  source->setName(name);
  // release() hands the object over with a reference count of zero, so the caller must put it into
  // a ref_ptr or under a parent node.
  return source.release();
}

// A 1 x 1 stand-in for a shadow texture outside the shadow pass. The pixel
// format must fit the internal format (a depth texture takes depth-component
// data, an intensity texture luminance data), else GL refuses the upload.
// The stand-ins are bound for the shaders' samplers only: enabled as
// fixed-function textures they would turn everything drawn without a shader
// black.
osg::Texture2D* oneTexelTexture(GLenum pixelFormat, GLint internalFormat) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(1, 1, 1, pixelFormat, GL_UNSIGNED_BYTE);
  // One byte is the whole image, because both pixel formats passed in have a single channel. A
  // format with more channels would leave the others unset.
  image->data()[0] = 0;
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setInternalFormat(internalFormat);
  // OSG's default minifying filter reads mipmaps; nearest needs only the one level there is.
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  return texture.release();
}

// Sets the defaults that the whole graph inherits. They are plain ON without OVERRIDE, so a state
// set further down replaces them, as those of the sky and flare cameras do for depth.
void applyViewRootState(osg::StateSet* ss) {
  ss->setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0.0, 1.0, true), osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK), osg::StateAttribute::ON);
  // Drops fully transparent fragments. With depth writes on, they would otherwise hide what is
  // drawn behind them later.
  ss->setAttributeAndModes(new osg::AlphaFunc(osg::AlphaFunc::GREATER, 0.0f), osg::StateAttribute::ON);
  ss->setAttributeAndModes(new osg::Material, osg::StateAttribute::ON);
  ss->addUniform(new osg::Uniform("shadow_pass", 0));
  ss->addUniform(new osg::Uniform("lighting", true));

  // The texture has no owner until setTextureAttribute takes it into the state set.
  osg::Texture2D* depth = oneTexelTexture(GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT);
  depth->setShadowComparison(true);
  depth->setShadowTextureMode(osg::Texture::LUMINANCE);
  depth->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_BORDER);
  depth->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_BORDER);
  depth->setBorderColor(osg::Vec4d(0, 0, 0, 0));
  ss->setTextureAttribute(SHADOW_DEPTH_UNIT, depth);

  osg::Texture2D* colour = oneTexelTexture(GL_LUMINANCE, GL_INTENSITY);
  colour->setWrap(osg::Texture::WRAP_S, osg::Texture::REPEAT);
  colour->setWrap(osg::Texture::WRAP_T, osg::Texture::REPEAT);
  ss->setTextureAttribute(SHADOW_COLOUR_UNIT, colour);

  ss->addUniform(new osg::Uniform("osgShadow_shadowTextureC", SHADOW_COLOUR_UNIT));
  ss->addUniform(new osg::Uniform("osgShadow_shadowTextureD", SHADOW_DEPTH_UNIT));
  ss->addUniform(new osg::Uniform("osgShadow_ambientBias", osg::Vec2(0, 0)));
}

}  // namespace

std::string dataFolderFile(const std::string& file) {
  // Folder "data" or "data/" with file "flares/a.glsl" both give "data/flares/a.glsl". An empty
  // file name gives the folder with its closing separator, the form setupScene passes to the star
  // model.
  if (dataFolderValue.empty()) return file;
  const char last = dataFolderValue.back();
  return last == '/' || last == '\\' ? dataFolderValue + file : dataFolderValue + "/" + file;
}

// --- data folder, GL checks ---------------------------------------------------

void setDataFolder(const char16_t* path) { dataFolderValue = path ? utf16ToUtf8(path) : std::string(); }
std::string getDataFolder() { return dataFolderValue; }
// The SceneHost form of the free function: it returns the same process-wide string, not a value of
// this instance.
std::string SceneManager::getDataFolder() const { return dataFolderValue; }

bool extensionListHas(const char* list, const char* name) {
  // An empty name must be refused here: strstr would match it at every position and the loop would
  // step on by zero characters.
  if (!list || !name || !*name) return false;
  const std::size_t length = std::strlen(name);
  // A plain substring search would find GL_EXT_texture inside GL_EXT_texture3D. In the list
  // "GL_EXT_texture3D GL_EXT_texture" the first hit is followed by '3' and refused, the search
  // moves on 14 characters, and the second hit, between a space and the end, is accepted.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
    // The test for the list's start comes first, so p[-1] is never read in front of the list.
    const bool startsWord = p == list || p[-1] == ' ';
    const bool endsWord = p[length] == '\0' || p[length] == ' ';
    if (startsWord && endsWord) return true;
  }
  return false;
}

bool hasGLExtension(const char* name) {
  // Needs a current context. A core-profile context has no such combined string and gives null,
  // which counts as not having the extension.
  return extensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

std::string getRendererString() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string lower = renderer ? renderer : "";
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

RendererClass rendererClassOf(const std::string& lowerCaseRenderer) {
  // The search is case-sensitive, so the string must already be in lower case. Every input, even
  // an empty one, gets a non-zero class, so a completed set-up cannot be mistaken for
  // RENDERER_FAILED.
  if (lowerCaseRenderer.find("radeon") != std::string::npos) return RENDERER_RADEON;
  if (lowerCaseRenderer.find("intel") != std::string::npos) return RENDERER_INTEL;
  return RENDERER_OTHER;
}

// --- construction -------------------------------------------------------------

globe::MapOptions makeMapOptions() {
  globe::MapOptions options;
  options.cachePolicyUsage = 3;
  options.elevationInterpolation = 3;
  options.elevationTileSize = 31;
  return options;
}

SceneManager::SceneManager(const globe::MapNodeOptions& options, globe::Cache* cache) {
  waterSpecular = new osg::Uniform("WaterSpecular", osg::Vec3(1, 1, 1));
  waterShininess = new osg::Uniform("WaterShininess", 100.0f);
  // Owned through a raw pointer; the destructor deletes it.
  viewInput = new ViewInput(this);
  installClwModelLoader();
  osg::ref_ptr<globe::Map> map = new globe::Map(makeMapOptions());
  if (cache) map->setCache(cache);
  attachMap(map.get(), options);
  // The registration is shared by the whole process. The destructor withdraws it only while it
  // still names this instance, so a later registration survives.
  setSceneObjectHost(this);
}

void SceneManager::attachMap(globe::Map* map, globe::MapNodeOptions options) {
  // A null map changes nothing. Otherwise the node and the pointers taken from it are replaced
  // together, since the old ones belong to the previous node.
  if (!map) return;
  clearPostDrawCallbacks();
  mapNode = new globe::MapNode(map, options);
  setupTerrainShaders();
  coordinateSystemNode = topCoordinateSystemNode(mapNode.get());
  // A second reference to the node's own model, not a copy; null when the map node contains no
  // coordinate-system node.
  ellipsoid = coordinateSystemNode.valid() ? coordinateSystemNode->getEllipsoidModel() : nullptr;
  terrain = mapNode->getTerrain();
}

void SceneManager::clearPostDrawCallbacks() {
  // There is no view before setupScene, and the constructor already gets here through attachMap.
  if (!mainView.valid()) return;
  mainView->getCamera()->setPostDrawCallback(nullptr);
  // setupScene makes both fields the same view, so this call matters only once outputView has been
  // given another.
  if (outputView.valid()) outputView->getCamera()->setPostDrawCallback(nullptr);
}

int SceneManager::attachToWindow(WindowHandle window, int multisampleMode) {
  WindowSystem* system = windowSystem();
  if (window == NO_WINDOW || !system) return RENDERER_FAILED;
  const WindowRect rect = system->windowRect(window);

  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  traits->readDISPLAY();  // the window layer's display
  traits->x = 0;
  traits->y = 0;
  traits->width = rect.width();
  traits->height = rect.height();
  traits->windowDecoration = false;
  traits->supportsResize = true;
  traits->doubleBuffer = true;
  traits->sharedContext = nullptr;
  traits->setInheritedWindowPixelFormat = false;
  // With inherited window data, OSG draws into the existing native window instead of opening one
  // of its own.
  traits->inheritedWindowData = new osgViewer::GraphicsWindowX11::WindowData(system->nativeWindow(window));

  osg::ref_ptr<osg::GraphicsContext> context = createGraphicsContext(traits.get(), multisampleMode);
  if (!context.valid()) return RENDERER_FAILED;
  if (!context->realize()) return RENDERER_FAILED;
  // The extension checks below and the renderer query at the end of setupScene read from the
  // current context, so it must be current before them and released only afterwards.
  context->makeCurrent();
  // Starts as failure, so missing extensions take the same release-and-close path as a refused
  // set-up.
  int result = RENDERER_FAILED;
  if (hasGLExtension("GL_ARB_vertex_program") && hasGLExtension("GL_ARB_fragment_program"))
    result = setupScene(context.get());
  // The viewer makes the context current for every frame; a context that
  // did not become the view's is closed here rather than left behind.
  context->releaseContext();
  if (result == RENDERER_FAILED) context->close();
  return result;
}

// --- the scene graph ----------------------------------------------------------

int SceneManager::setupScene(osg::GraphicsContext* context) {
  // All refusals come before the first field is touched, so a refused call leaves the view as it
  // was. The size check also protects the division by height below.
  if (!mapNode.valid() || !context || mainView.valid()) return RENDERER_FAILED;
  const osg::GraphicsContext::Traits* traits = context->getTraits();
  if (!traits || traits->width <= 0 || traits->height <= 0) return RENDERER_FAILED;
  const int width = traits->width, height = traits->height;

  earthCallback = new EarthCallback(this);
  mapNode->getTerrain()->addTerrainCallback(earthCallback.get());
  // A registry-wide hint: geometry loaded from now on gets k-d trees, which speed up intersection
  // tests.
  osgDB::Registry::instance()->setBuildKdTreesHint(osgDB::ReaderWriter::Options::BUILD_KDTREES);

  manipulator = new MRVEarthManipulator;
  // A drag released in motion leaves the camera where it was let go.
  manipulator->getSettings()->throwingEnabled = false;
  viewer = new osgViewer::CompositeViewer;
  viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
  // The players render from threads of their own, one at a time under the
  // UI lock: no thread keeps the context current after its frame.
  viewer->setReleaseContextAtEndOfFrameHint(true);

  mainView = new osgViewer::View;
  viewer->addView(mainView.get());
  osg::Camera* camera = mainView->getCamera();
  camera->setGraphicsContext(context);
  camera->setViewport(0, 0, width, height);
  // Fallback values, kept when the camera's present projection is not a perspective one. The
  // aspect is then replaced by the window's, for example 1920 / 1080 = 1.778.
  double fovy = 30, aspect = 1, zNear = 1, zFar = 10000;
  camera->getProjectionMatrixAsPerspective(fovy, aspect, zNear, zFar);
  camera->setProjectionMatrixAsPerspective(fovy, double(width) / double(height), zNear, zFar);
  camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  // The planes follow the eye's height (every cull refits them); a computed
  // fit of the first frame would replace them.
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  camera->setClearColor(osg::Vec4(0, 0, 0, 0));
  camera->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Drawing and reading must name a buffer the context really has; a single-buffered one has no
  // back buffer.
  const GLenum buffer = traits->doubleBuffer ? GL_BACK : GL_FRONT;
  camera->setDrawBuffer(buffer);
  camera->setReadBuffer(buffer);
  camera->setCullCallback(new ResizeAttachmentsCameraCallback(this));
  outputView = mainView;

  databasePager = mainView->getDatabasePager();
  // This is OSG's shared settings object, so turning stereo off here holds for everything else
  // that uses it.
  displaySettings = osg::DisplaySettings::instance();
  mainView->setDisplaySettings(displaySettings.get());
  displaySettings->setStereo(false);
  displaySettings->setStereoMode(osg::DisplaySettings::LEFT_EYE);

  mainView->setCameraManipulator(manipulator.get(), true);
  mainView->setName(MAIN_VIEW_NAME);

  sceneRoot = new osg::Group;
  routeLineGroup = new osg::Group;
  objectGroup = new osg::Group;
  controlPointGroup = new osg::Group;

  shadowedScene = new osgShadow::ShadowedScene;
  shadowedScene->setReceivesShadowTraversalMask(SHADOW_RECEIVE_MASK);
  shadowedScene->setCastsShadowTraversalMask(SHADOW_CAST_MASK);
  // Both sizes fit the short that the technique takes.
  shadowTextureSize = traits->sampleBuffers == 1 ? SHADOW_MAP_SIZE_MULTISAMPLED : SHADOW_MAP_SIZE_PLAIN;
  osg::ref_ptr<osgShadow::ShadowMapEx> technique = new osgShadow::ShadowMapEx;
  technique->setTextureSize(short(shadowTextureSize), short(shadowTextureSize));
  shadowedScene->setShadowTechnique(technique.get());
  technique->setLightingEnabled(mapNode->getMapNodeOptions().enableLighting);
  shadowedScene->addChild(controlPointGroup.get());
  shadowedScene->addChild(objectGroup.get());
  shadowedScene->addChild(routeLineGroup.get());
  shadowedScene->addChild(mapNode.get());
  mapNode->setNodeMask(MAP_NODE_MASK);
  sceneRoot->addChild(shadowedScene.get());

  dynamicSunLight = makeSunLight("Dynamic Sun Light", lightAmbient, lightDiffuse, lightSpecular);
  technique->setLight(dynamicSunLight->getLight());
  shadowedScene->addChild(dynamicSunLight.get());

  hudCamera = new osg::Camera;
  hudCamera->setViewport(0, 0, width, height);
  // For a 1920 x 1080 window this spans 1920 across and 1080 / 1.422222 = 759.375 up.
  hudCamera->setProjectionMatrixAsOrtho(0, width, 0, height / FIRST_HUD_ASPECT, 0, SCREEN_SPACE_DEPTH);
  hudCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  hudCamera->setViewMatrix(osg::Matrixd::identity());
  // Clears depth but not colour, so the screen-space objects are drawn over the finished globe
  // picture without being hidden by it.
  hudCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
  hudCamera->setInitialDrawCallback(new HUDCameraDrawCallback(this));
  hudCamera->setRenderOrder(osg::Camera::POST_RENDER, 0);
  hudCamera->getOrCreateStateSet()->setRenderBinDetails(1000, "DepthSortedBin");
  hudCamera->setAllowEventFocus(false);

  overlayGroup = createOverlayCamera(1024, 1024, true);
  // The camera is expected as the group's second child; if it is missing or of another type,
  // overlayCamera stays null.
  if (overlayGroup.valid() && overlayGroup->getNumChildren() > 1)
    overlayCamera = dynamic_cast<osg::Camera*>(overlayGroup->getChild(1));

  staticSunLight = makeSunLight("Static Sun Light", lightAmbient, lightDiffuse, lightSpecular);
  hudCamera->addChild(staticSunLight.get());

  sky = createSky();
  if (sky.valid()) shadowedScene->addChild(sky.get());

  // The stars and the moon, shown for today at noon until the project sets
  // its own date.
  osg::ref_ptr<SkyEphemeris> skyModel = new SkyEphemeris;
  std::string skyError;
  // A failed build is only logged; the model still goes into the graph and the set-up carries on.
  if (skyModel->build(dataFolderFile(""), &skyError) != 0) osg::notify(osg::WARN) << skyError << std::endl;
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  gmtime_r(&now, &today);
  // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 5 becomes June 2024.
  skyModel->setDateTime(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, 12, 0, 0);
  ephemeris = skyModel;
  osg::StateSet* starState = ephemeris->getOrCreateStateSet();
  starState->setRenderBinDetails(-1, "DepthSortedBin");
  starPointSize = new osg::Uniform("pointSize", 1.0f);
  starAlpha = new osg::Uniform("starAlpha", 1.0f);
  moonScale = new osg::Uniform("moonScale", 1.0f);
  // OVERRIDE makes these values win over uniforms of the same names set inside the model, while
  // the fields keep the handles for changing them later.
  for (osg::Uniform* u : {starPointSize.get(), starAlpha.get(), moonScale.get()})
    starState->addUniform(u, osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);

  // The sun and flare pictures live in the program's gfx/flares folder.
  osg::ref_ptr<osg::Image> sunImage = osgDB::readRefImageFile(pictureInFolder(pictureFolder, sunTexturePath));
  sun = createSun(ellipsoid.get(), sunImage.get());
  // Without its picture the sun stays in the graph, but a mask of 0 keeps every traversal out of
  // it.
  if (sun.valid()) sun->setNodeMask(sunImage.valid() ? 1 : 0);

  skyCamera = new osg::Camera;
  skyCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  skyCamera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  skyCamera->setViewMatrix(osg::Matrixd::identity());
  skyCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
  // Depth is tested but not written, so by default nothing under this camera hides what is drawn
  // after it.
  skyCamera->getOrCreateStateSet()->setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0.0, 1.0, false));
  skyCamera->setRenderOrder(osg::Camera::NESTED_RENDER, -10);
  skyCamera->setAllowEventFocus(false);
  osg::ref_ptr<osg::MatrixTransform> starFrame = new osg::MatrixTransform;
  skyCamera->addChild(starFrame.get());
  // The sky model works in the earth-fixed frame itself, drawn at infinity:
  // the frame above it stays the identity.
  if (ephemeris.valid()) starFrame->addChild(ephemeris.get());
  if (sun.valid()) skyCamera->addChild(sun.get());
  sceneRoot->insertChild(0, skyCamera.get());

  flareCamera = new osg::Camera;
  // Keeps the flares from being dropped by a test of their bounds against the view.
  flareCamera->setCullingActive(false);
  flareCamera->setRenderOrder(osg::Camera::NESTED_RENDER, 1);
  flareCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  flareCamera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  flareCamera->setViewMatrix(osg::Matrixd::identity());
  flareCamera->setAllowEventFocus(false);
  flareCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
  osg::StateSet* flareState = flareCamera->getOrCreateStateSet();
  flareState->setRenderBinDetails(900, "DepthSortedBin");
  // PROTECTED keeps an OVERRIDE further up the graph from replacing these two settings. The depth
  // test always passes and writes nothing, so flares show over everything drawn before them; the
  // blend adds colours, so 0.3 over 0.6 gives 0.9 and black changes nothing.
  const auto protectedOn = osg::StateAttribute::ON | osg::StateAttribute::PROTECTED;
  flareState->setAttributeAndModes(new osg::Depth(osg::Depth::ALWAYS, 0.0, 1.0, false), protectedOn);
  flareState->setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE), protectedOn);
  osg::ref_ptr<osg::Program> flareProgram = new osg::Program;
  for (auto [type, file] : {std::pair{osg::Shader::VERTEX, "flares/flare_vert.glsl"},
                            std::pair{osg::Shader::FRAGMENT, "flares/flare_frag.glsl"}}) {
    osg::ref_ptr<osg::Shader> shader = osgDB::readRefShaderFile(type, dataFolderFile(file));
    // An unreadable shader file is left out. With neither of them, OSG treats the empty program as
    // fixed-function drawing.
    if (shader.valid()) flareProgram->addShader(shader.get());
  }
  flareState->setAttributeAndModes(flareProgram.get(), osg::StateAttribute::ON);
  createDefaultFlares();
  shadowedScene->addChild(flareCamera.get());
  // Applies the stored flag, which may have been changed before there was a flare camera.
  setFlaresEnabled(flaresEnabled);

  viewRoot = new osg::Group;
  viewRoot->addChild(sceneRoot.get());
  if (overlayGroup.valid()) viewRoot->addChild(overlayGroup.get());
  viewRoot->addChild(hudCamera.get());
  // Makes the pager aware of the paged nodes already in the graph, as of frame 0.
  if (databasePager.valid()) databasePager->registerPagedLODs(sceneRoot.get(), 0);
  mainView->setSceneData(viewRoot.get());
  // GL objects are made as they are first drawn. Compiling the whole graph
  // before the first frame would also build what that frame does not show
  // (the sun's and the flares' pictures, each a shader build of its own on a
  // software renderer) and delay the first picture by it.
  if (auto* renderer = dynamic_cast<osgViewer::Renderer*>(camera->getRenderer())) renderer->setCompileOnNextDraw(false);
  applyViewRootState(viewRoot->getOrCreateStateSet());

  // Must follow setSceneData, which makes the whole view root the manipulator's node. home() then
  // works from the map node alone.
  manipulator->setNode(mapNode.get());
  mainView->home();

  // These colours and slots may have been set before the shadow technique existed, so the
  // remembered values are sent through their setters again.
  setBoundariesColor(boundariesColor[0], boundariesColor[1], boundariesColor[2], boundariesColor[3]);
  setBoundariesLayer(boundariesLayerSlot);
  setCityNamesColor(cityNamesColor[0], cityNamesColor[1], cityNamesColor[2], cityNamesColor[3]);
  setCityNamesLayer(cityNamesLayerSlot);
  setCityLightsLayer(cityLightsLayerSlot);

  setRenderMask(VIEW_RENDER_MASK);
  // Either extension is enough. The flag is only lowered here, never raised again.
  if (!hasGLExtension("GL_ARB_draw_instanced") && !hasGLExtension("GL_EXT_draw_instanced"))
    drawInstancedSupported = false;
  return rendererClassOf(getRendererString());
}

// --- destruction --------------------------------------------------------------

SceneManager::~SceneManager() {
  // The objects go first, while the graph, the map and the host registration are all still in
  // place for their destructors.
  for (Object* object : addedObjects) delete object;
  addedObjects.clear();
  delete viewInput;
  viewInput = nullptr;
  clearModelCache();
  clearImageTextureCache();
  clearClwTextureCache();
  // Empties OSG's process-wide cache, not just what this view loaded.
  osgDB::Registry::instance()->clearObjectCache();
  clearPostDrawCallbacks();
  clearCaptureRequest();
  if (earthCallback.valid()) {
    // The terrain may outlive this object through other references, so the callback is taken off
    // it before being detached.
    if (mapNode.valid() && mapNode->getTerrain()) mapNode->getTerrain()->removeTerrainCallback(earthCallback.get());
    // The cast holds because setupScene stores nothing but an EarthCallback in this field.
    static_cast<EarthCallback*>(earthCallback.get())->detach();
  }
  if (getSceneObjectHost() == this) setSceneObjectHost(nullptr);
  // These callbacks were made with a pointer to this object, and the cameras are reference-counted
  // and may live on, so they must be unhooked here.
  if (mainView.valid()) mainView->getCamera()->setCullCallback(nullptr);
  if (hudCamera.valid()) hudCamera->setInitialDrawCallback(nullptr);

  // Released in the reverse order of the fields.
  sceneRoot = nullptr;
  // Clearing a field frees its node only if that was the last reference. The view root is also the
  // view's scene data, and the viewer holds the view, so after a set-up the graph lives at least
  // until the viewer is released further down.
  viewRoot = nullptr;
  normalMap = nullptr;
  moonScale = nullptr;
  starAlpha = nullptr;
  starPointSize = nullptr;
  waterShininess = nullptr;
  waterSpecular = nullptr;
  sun = nullptr;
  flareCamera = nullptr;
  sky = nullptr;
  ephemeris = nullptr;
  skyCamera = nullptr;
  overlayCamera = nullptr;
  overlayGroup = nullptr;
  hudCamera = nullptr;
  routeLineGroup = nullptr;
  controlPointGroup = nullptr;
  objectGroup = nullptr;
  ellipsoid = nullptr;
  terrain = nullptr;
  coordinateSystemNode = nullptr;
  manipulator = nullptr;
  mapNode = nullptr;
  staticSunLight = nullptr;
  dynamicSunLight = nullptr;
  shadowedScene = nullptr;
  displaySettings = nullptr;
  outputView = nullptr;
  mainView = nullptr;
  viewer = nullptr;
  databasePager = nullptr;
}

}  // namespace MRV
