/*
 * Builds, places and removes the screen-fixed decorations from the current project and camera.
 * Each update function first decides whether its overlay is wanted and removes it if not;
 * otherwise it makes the overlay if there is none yet. The two model overlays are then placed,
 * sized and turned anew at every update, while the mask is left alone until the view size changes.
 * The objects are held in globals; they enter the host's scene once they are set up and leave it
 * before they are deleted.
 */
#include "view/screen_overlays.h"

#include <osg/GL>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/aligned_memory.h"
#include "platform/utf16.h"
#include "scene/object_factories.h"

namespace MRV {

// Mask and buffer are set together and removed together. Width and height describe the buffer and
// mean nothing while it is null.
Image* safeAreaOverlay = nullptr;
std::uint32_t* safeAreaPixels = nullptr;
std::int32_t safeAreaWidth = 0;
std::int32_t safeAreaHeight = 0;
// Globe and pointer are either both set or both null; updateNavigationGlobe relies on this when it
// tests the globe alone.
Object3D* navigationGlobe = nullptr;
Object3D* navigationPointer = nullptr;
Object3D* compassRose = nullptr;

namespace {

constexpr double kReferenceWidth = 720.0;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Pixel aspect factors by the project's pixel aspect 0 to 5.
constexpr double kAspectFactors[] = {1.0, 1.0666667, 1.4222222, 0.8888889, 1.1851852, 1.3333334};

std::string systemFolder(const OverlayContext& context) {
  return context.dataRoot + "3dpool/objects/system/";
}

// The host drops the object before it is deleted, so its scene is not left with a dangling
// pointer. The caller's pointer is cleared through the reference, which lets a later update build
// a new object.
void removeObject(Object3D*& object, OverlayHost& host) {
  if (!object) return;
  host.removeSceneObject(object);
  delete object;
  object = nullptr;
}

// A screen-fixed model; null when it cannot be loaded.
Object3D* loadScreenModel(const std::string& path) {
  // The path is not an argument of createObject3D but goes into the shared objectFilePath, so it
  // has to be set before the call.
  objectFilePath = utf8ToUtf16(path);
  return createObject3D(nullptr);
}

// The radius the overlay scale divides by: the model's own, or else the
// one of its nodes' bound.
double modelRadiusOf(Object3D* object) {
  // With neither radius available the result is 0, which makes overlayScale return 0 and
  // placeScreenModel leave the scale alone.
  if (object->getModelRadius() > 0.0f) return object->getModelRadius();
  osg::Node* root = object->getRootNode();
  return root ? root->getBound().radius() : 0.0;
}

// Drop-shadowed model drawn in front of the screen-fixed pictures.
void prepareScreenModel(Object3D* object) {
  object->setCastsShadow(false);
  object->setReceivesShadow(false);
  object->setAltitude(kOverlayDepth);
  object->setBackFaceCulling(true);
  object->setCastsShadow(true);
  object->setReceivesShadow(true);
}

// Position and size from percent settings (x, y, size). A model without a
// usable radius keeps the scale it had.
void placeScreenModel(Object3D* object, const OverlayContext& context, const std::int16_t* values, double aspect,
                      double radius) {
  // Longitude and latitude hold pixels here, not degrees: x from the left edge of the view and y
  // from the bottom.
  object->setLongitude(overlayX(context.viewWidth, values[0]));
  object->setLatitude(overlayY(context.viewHeight, values[1], aspect));
  const double scale = overlayScale(context.viewWidth, values[2], radius);
  if (scale > 0.0) object->setScale(scale);
}

// Called only for a newly made model and after it has been placed, so the model enters the scene
// once and already in position.
void finishScreenModel(Object3D* object, OverlayHost& host) {
  object->setPickable(false);
  object->setDepthTest(true);
  host.addSceneObject(object);
}

struct Viewpoint {
  double latitude = 0, longitude = 0, range = 0, heading = 0, pitch = 0, roll = 0;
};

Viewpoint viewpointOf(const OverlayHost& host) {
  Viewpoint v;
  host.getViewpoint(&v.latitude, &v.longitude, &v.range, &v.heading, &v.pitch, &v.roll);
  return v;
}

// chdir moves the whole process and nothing here moves it back. The call has to come before the
// model is loaded.
void changeFolder(const std::string& folder) {
  // Textures of the models are looked up relative to it; a missing folder
  // only means they are not found.
  if (chdir(folder.c_str()) != 0) {
  }
}

}  // namespace

double overlayPixelAspect(std::int32_t pixelAspect, bool animRendering, bool exactFrameEvaluation) {
  if (animRendering || exactFrameEvaluation) return 1.0;
  if (pixelAspect < 0 || pixelAspect >= std::int32_t(std::size(kAspectFactors))) return 1.0;
  return kAspectFactors[pixelAspect];
}

double overlayX(int viewWidth, double xPercent) { return double(viewWidth) * xPercent / 100.0; }

// The percent counts from the top but the result from the bottom: 77 percent of 576 leaves 23
// percent, or 132.48 pixels, and an aspect of 1.4222222 reduces that to 93.15.
double overlayY(int viewHeight, double yPercent, double aspect) {
  return (100.0 - yPercent) * double(viewHeight) / (aspect * 100.0);
}

double overlayScale(int viewWidth, double sizePercent, double modelRadius) {
  // The negated test turns away a NaN radius as well as zero and negative ones.
  if (!(modelRadius > 0.0)) return 0.0;
  // The size enters squared: at width 720 and radius 2, 100 percent gives 200² / 400 = 100 and 50
  // percent gives 100² / 400 = 25.
  const double size = 2.0 * sizePercent;
  return (double(viewWidth) / kReferenceWidth) * size * size / (200.0 * modelRadius);
}

void compassRotation(double heading, double pitch, double* rotationX, double* rotationY, double* rotationZ) {
  // The lean is about two thirds of the pitch, split between X and Y by the heading so that its
  // total stays the same. Pitch -90 gives 59.994, all of it about X at heading 0 and, negated,
  // about Y at heading 90.
  const double tilt = -0.6666 * pitch;
  const double a = -heading / kDegreesPerRadian;
  *rotationX = std::cos(a) * tilt;
  *rotationY = std::sin(a) * tilt;
  *rotationZ = heading;
}

void paintSafeArea(std::uint32_t* pixels, int width, int height, int marginPercent) {
  if (!pixels || width <= 0 || height <= 0) return;
  // The limit of 50 keeps mx within half the width, so neither side fill below can leave its row.
  const int p = std::clamp(marginPercent, 0, kMaxSafeAreaMargin);
  std::memset(pixels, 0, std::size_t(width) * std::size_t(height) * 4);
  // The product is formed in 64 bits so that it cannot overflow, and the division truncates: 10
  // percent of 576 rows is 57, not 57.6.
  const int my = int(std::int64_t(p) * height / 100);
  const int mx = int(std::int64_t(p) * width / 100);
  // Bytes 0, 0, 0, 128: black at half opacity.
  std::uint32_t shade;
  const unsigned char bytes[4] = {0, 0, 0, 128};
  // Copying bytes fixes their order in memory on any machine, as GL_RGBA with GL_UNSIGNED_BYTE
  // reads them.
  std::memcpy(&shade, bytes, 4);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels + std::size_t(y) * std::size_t(width);
    if (y < my || y >= height - my) {
      std::fill(row, row + width, shade);
    } else {
      std::fill(row, row + mx, shade);
      std::fill(row + width - mx, row + width, shade);
    }
  }
}

// updateSafeAreaOverlay paints only a newly made mask, so a margin changed at the same view size
// gets into the buffer through this call. Without a buffer it does nothing.
void fillSafeAreaPixels(int marginPercent) {
  paintSafeArea(safeAreaPixels, safeAreaWidth, safeAreaHeight, marginPercent);
}

// The image goes first, because it was given the address of the buffer freed after it. A second
// call finds both null and does nothing.
void removeSafeAreaOverlay(OverlayHost& host) {
  if (safeAreaOverlay) {
    host.removeSceneObject(safeAreaOverlay);
    delete safeAreaOverlay;
    safeAreaOverlay = nullptr;
  }
  if (safeAreaPixels) {
    alignedFree(safeAreaPixels);
    safeAreaPixels = nullptr;
  }
}

void updateSafeAreaOverlay(const OverlayContext& context, OverlayHost& host) {
  const bool onCameraPage = context.project && context.project->editorMode == kCameraPage;
  // Playback shows the mask on any page and even while an animation is rendered; the camera page
  // shows it only while none is. A preference of 2 hides it, as only 1 counts.
  const bool wanted =
      context.showSafeArea == 1 && ((onCameraPage && !context.animRendering) || context.realtimePlayback);
  if (!wanted) {
    removeSafeAreaOverlay(host);
    return;
  }
  if (safeAreaOverlay && safeAreaPixels && safeAreaWidth == context.viewWidth &&
      safeAreaHeight == context.viewHeight)
    return;
  removeSafeAreaOverlay(host);
  const int width = context.viewWidth, height = context.viewHeight;
  if (width <= 0 || height <= 0) return;
  Image* image = createImage(nullptr, u"");
  void* pixels = alignedAlloc(std::ptrdiff_t(width) * std::ptrdiff_t(height) * 4);
  // Either one may have failed, so the other is released here. The globals are set only past this
  // point and so do not see half a mask.
  if (!image || !pixels) {
    delete image;
    if (pixels) alignedFree(pixels);
    return;
  }
  safeAreaOverlay = image;
  safeAreaPixels = static_cast<std::uint32_t*>(pixels);
  safeAreaWidth = width;
  safeAreaHeight = height;
  fillSafeAreaPixels(context.safeAreaMargin);
  image->setPixels(reinterpret_cast<unsigned char*>(safeAreaPixels), width, height, GL_RGBA, GL_RGBA,
                   GL_UNSIGNED_BYTE);
  image->setCastsShadow(false);
  image->setReceivesShadow(false);
  image->setLongitude(width * 0.5);
  image->setLatitude(height * 0.5);
  image->setAltitude(kSafeAreaDepth);
  // Slightly larger than the view, so the mask overlaps its edges: at 720 pixels it reaches 3.6
  // past each side.
  image->setScale(1.01);
  image->setPickable(false);
  host.addSceneObject(image);
}

void removeCompassRose(OverlayHost& host) { removeObject(compassRose, host); }

void updateCompassRose(const OverlayContext& context, OverlayHost& host) {
  const ProjectHeader* project = context.project;
  if (!project || project->compassRoseOn != 1) {
    removeCompassRose(host);
    return;
  }
  const double aspect =
      overlayPixelAspect(project->pixelAspect, context.animRendering, context.exactFrameEvaluation);
  // Remembered before loading, because the pointer is set by the time the last line has to know
  // whether the model is new.
  const bool created = !compassRose;
  if (created) {
    const std::string folder = systemFolder(context) + "kompassrose/";
    changeFolder(folder + "style1/");
    compassRose = loadScreenModel(folder + "kompassrose.clw");
    // The pointer stays null after a failed load, so the next update tries again.
    if (!compassRose) return;
    prepareScreenModel(compassRose);
  }
  placeScreenModel(compassRose, context, project->compassRose, aspect, modelRadiusOf(compassRose));
  compassRose->setAlpha(project->compassRose[3] / 100.0);
  const Viewpoint view = viewpointOf(host);
  double rx, ry, rz;
  compassRotation(view.heading, view.pitch, &rx, &ry, &rz);
  compassRose->setRotationX(rx);
  compassRose->setRotationY(ry);
  compassRose->setRotationZ(rz);
  if (created) finishScreenModel(compassRose, host);
}

void removeNavigationGlobe(OverlayHost& host) {
  removeObject(navigationGlobe, host);
  removeObject(navigationPointer, host);
}

// navigationGlobeOn is both switch and style number. Style and marker are read only while loading,
// so models already shown keep theirs until they are removed.
void updateNavigationGlobe(const OverlayContext& context, OverlayHost& host) {
  const ProjectHeader* project = context.project;
  if (!project || project->navigationGlobeOn <= 0) {
    removeNavigationGlobe(host);
    return;
  }
  const double aspect =
      overlayPixelAspect(project->pixelAspect, context.animRendering, context.exactFrameEvaluation);
  const bool created = !navigationGlobe;
  if (created) {
    const std::string folder = systemFolder(context) + "naviearthball/";
    changeFolder(folder + "style" + std::to_string(project->navigationGlobeOn) + "/");
    navigationGlobe = loadScreenModel(folder + "naviearthball.clw");
    navigationPointer =
        loadScreenModel(folder + "naviearthball_pointer" + std::to_string(project->navigationGlobeMarker) + ".clw");
    // All or nothing: if one model fails, the other is deleted too. Neither is in the scene yet,
    // so the host need not be told.
    if (!navigationGlobe || !navigationPointer) {
      delete navigationGlobe;
      delete navigationPointer;
      navigationGlobe = navigationPointer = nullptr;
      return;
    }
    prepareScreenModel(navigationGlobe);
    prepareScreenModel(navigationPointer);
  }
  // The pointer is scaled by the globe's radius, not its own, so the two keep their proportions to
  // each other.
  const double radius = modelRadiusOf(navigationGlobe);
  placeScreenModel(navigationGlobe, context, project->navigationGlobe, aspect, radius);
  placeScreenModel(navigationPointer, context, project->navigationGlobe, aspect, radius);
  navigationPointer->setAlpha(project->navigationGlobe[3] / 100.0);

  const Viewpoint view = viewpointOf(host);
  // The globe turns only by longitude and the pointer tilts only by latitude. At 48 north, 11 east
  // the globe gets -11 about Y and the pointer -48 about X.
  navigationGlobe->setRotationX(0);
  navigationGlobe->setRotationY(-view.longitude);
  navigationGlobe->setRotationZ(0);
  navigationPointer->setRotationX(-view.latitude);
  navigationPointer->setRotationY(0);
  navigationPointer->setRotationZ(0);
  if (created) {
    finishScreenModel(navigationGlobe, host);
    finishScreenModel(navigationPointer, host);
  }
}

}  // namespace MRV
