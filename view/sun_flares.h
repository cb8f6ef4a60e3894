#pragma once
// The sun billboard far out along the sun light, and the lens flares: 23
// textured elements on the line from the sun's screen position through the
// screen centre, shown while the sun is on screen and in front of the earth.
//
//   sun_flares.cpp        the sun, its callback, the elements and their cache
//   sun_flares_table.cpp  the built-in element table
//   sun_flares_visibility.cpp  how much of the sun the flares see (pure maths)
#include <osg/AutoTransform>
#include <osg/Camera>
#include <osg/Image>
#include <osg/NodeCallback>
#include <osg/Texture2D>

#include <map>
#include <string>

#include "view/sky_host.h"

namespace MRV {

// The sun's radius and its distance from the earth's centre in the scene.
constexpr double kSunRadiusMetres = 6.96342e8;
constexpr double kSunDistanceMetres = 1.46e11;

// ---- visibility (sun_flares_visibility.cpp) --------------------------------

// How far the sun's centre (window position dx, dy from the viewport's
// origin) lies inside a viewport of width × height, for a sun radius of
// `radiusPixels`: 1 at least one radius inside every edge, 0.5 on an edge,
// 0 one radius outside. 0 for a radius that is not positive (a sun behind
// the eye has none).
double flareEdgeVisibility(double dx, double dy, double width, double height, double radiusPixels);

// How much of the sun (centre `sun`, radius `sunRadius`) an eye at `eye`
// sees past the earth's limb: 1 well clear of it, 0.5 with the centre on the
// limb, 0 one solar radius behind it. 1 for an eye inside the earth.
double flareEarthVisibility(const osg::Vec3d& eye, const osg::Vec3d& sun, double sunRadius);

// ---- the sun -------------------------------------------------------------

// Places the sun node along the sun light every update.
class SunCallback : public osg::NodeCallback {
 public:
  explicit SunCallback(const SkyHost* host) : host_(host) {}
  void operator()(osg::Node* node, osg::NodeVisitor* visitor) override;

 private:
  const SkyHost* host_;
};

// The sun: a screen-facing textured quad (untextured without an image).
osg::AutoTransform* createSun(const SkyHost* host, osg::EllipsoidModel* ellipsoid, osg::Image* image);

// Sets the sun billboard's scale for a factor; false (nothing changed) when
// `sun` is not an AutoTransform with children.
bool setSunScale(osg::Node* sun, double factor);

// ---- flares --------------------------------------------------------------

// One element: where on the sun-centre axis it sits (-1 on the sun, 0 the
// screen centre, +1 mirrored) and its size in sun radii on screen.
class FlareTransform : public osg::AutoTransform {
 public:
  FlareTransform() = default;
  FlareTransform(double axisPosition, double size) : axisPosition_(axisPosition), size_(size) {}
  FlareTransform(const FlareTransform& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY)
      : osg::AutoTransform(other, copyop), axisPosition_(other.axisPosition_), size_(other.size_) {}
  META_Node(MRV, FlareTransform)

  double getAxisPosition() const { return axisPosition_; }
  double getSize() const { return size_; }

 protected:
  ~FlareTransform() override = default;

 private:
  double axisPosition_ = 0;
  double size_ = 1;
};

// Cull callback of the flare camera: fades the flares by the sun's
// visibility (the float uniform "intensity" of the camera's state set),
// lays the elements out along the axis and skips them all when the sun is
// out of sight.
class FlareCallback : public osg::NodeCallback {
 public:
  explicit FlareCallback(const SkyHost* host) : host_(host) {}
  void operator()(osg::Node* node, osg::NodeVisitor* visitor) override;
  void setFlag(int flag) { flag_ = flag; }
  int getFlag() const { return flag_; }

 private:
  const SkyHost* host_;
  int flag_ = 1;
};

// Textures of the flare elements by file name; elements of one file share
// one texture.
using FlareTextureCache = std::map<std::string, osg::ref_ptr<osg::Texture2D>>;

// Adds one element under the flare camera; a relative file name is read
// from `folder` (the program's folder), never from the working folder. The
// element's child index, or -1 without a camera, for a name that is not a
// path, or for an image that cannot be read (nothing is added then).
int addFlareElement(osg::Camera* flareCamera, FlareTextureCache& cache, const std::string& folder,
                    const std::u16string& file, double axisPosition, double size, float r, float g, float b,
                    float a);
// A picture's path: `name` itself when absolute, else below `folder`.
std::string pictureInFolder(const std::string& folder, const std::string& name);

// The built-in elements, in table order.
struct FlareElementRow {
  const char16_t* file;
  double axisPosition;
  double size;
  float r, g, b, a;
};
enum { FLARE_ELEMENT_COUNT = 23 };
extern const FlareElementRow kFlareElements[FLARE_ELEMENT_COUNT];

// addFlareElement for every row of the table; the number of elements added.
int createDefaultFlares(osg::Camera* flareCamera, FlareTextureCache& cache, const std::string& folder);

// Shows the flare camera (node mask 0x800000) or hides it (0).
void setFlaresEnabled(osg::Camera* flareCamera, bool on);

}  // namespace MRV
