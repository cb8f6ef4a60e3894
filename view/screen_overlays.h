#pragma once
// Screen-fixed decorations over the globe view: the video safe-area mask,
// the navigation globe with its pointer and the compass rose. They are made
// by the first update that wants them and live until removed.
#include <cstdint>
#include <string>

#include "engine/project_records.h"
#include "scene/image_object.h"
#include "scene/object3d.h"

namespace MRV {

// What the overlays need of the view. The scene manager provides it.
class OverlayHost {
 public:
  virtual void addSceneObject(Object* object) = 0;
  virtual bool removeSceneObject(Object* object) = 0;
  virtual void getViewpoint(double* latitude, double* longitude, double* range, double* heading, double* pitch,
                            double* roll) const = 0;

 protected:
  ~OverlayHost() = default;
};

// The state of the program the overlays follow.
struct OverlayContext {
  const ProjectHeader* project = nullptr;
  std::int16_t showSafeArea = 0;   // preferences: 1 shows the mask
  std::int16_t safeAreaMargin = 0;  // preferences: percent of width and height
  bool animRendering = false;
  bool exactFrameEvaluation = false;
  bool realtimePlayback = false;
  int viewWidth = 0;
  int viewHeight = 0;
  std::string dataRoot;  // ends in a slash
};

constexpr int kCameraPage = 3;
constexpr double kOverlayDepth = -2500.0;
constexpr double kSafeAreaDepth = -1001.0;
constexpr int kMaxSafeAreaMargin = 50;

extern Image* safeAreaOverlay;
extern std::uint32_t* safeAreaPixels;  // 32-byte aligned, owned
extern std::int32_t safeAreaWidth;
extern std::int32_t safeAreaHeight;
extern Object3D* navigationGlobe;
extern Object3D* navigationPointer;
extern Object3D* compassRose;

// The stretch of screen heights the editor's square-pixel preview shows
// for the project's pixel aspect; 1 while frames are rendered.
double overlayPixelAspect(std::int32_t pixelAspect, bool animRendering, bool exactFrameEvaluation);
// Where an overlay stands: x and y percent of the view, y from the top.
double overlayX(int viewWidth, double xPercent);
double overlayY(int viewHeight, double yPercent, double aspect);
// The scale that gives a model of this radius its size percent on the
// view; 0 for a radius that is not positive.
double overlayScale(int viewWidth, double sizePercent, double modelRadius);
// Rotations (degrees about X, Y, Z) of the compass rose for the camera's
// heading and pitch.
void compassRotation(double heading, double pitch, double* rotationX, double* rotationY, double* rotationZ);
// Paints the mask for the margin (clamped to 0 to 50 percent) into
// width x height RGBA pixels.
void paintSafeArea(std::uint32_t* pixels, int width, int height, int marginPercent);

void updateSafeAreaOverlay(const OverlayContext& context, OverlayHost& host);
void removeSafeAreaOverlay(OverlayHost& host);
void fillSafeAreaPixels(int marginPercent);
void updateNavigationGlobe(const OverlayContext& context, OverlayHost& host);
void removeNavigationGlobe(OverlayHost& host);
void updateCompassRose(const OverlayContext& context, OverlayHost& host);
void removeCompassRose(OverlayHost& host);

}  // namespace MRV
