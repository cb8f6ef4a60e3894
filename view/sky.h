#pragma once
// The atmosphere around the globe: the shell of atmosphere.h drawn with the
// scattering shaders (data/sky/SkyFrom*.glsl), one pair for an eye in space
// and one for an eye inside the air, chosen every cull.
#include <osg/MatrixTransform>
#include <osg/NodeCallback>
#include <osg/StateSet>

#include <string>

#include "view/sky_host.h"

namespace MRV {

// Constants of the scattering model (Rayleigh and Mie scattering of the
// sun's light in an exponentially thinning atmosphere).
struct ScatteringConstants {
  int samples = 2;
  float kr = 0.0025f;              // Rayleigh scattering constant
  float kr4Pi = 0.031415924f;
  float km = 0.0015f;              // Mie scattering constant
  float km4Pi = 0.018849555f;
  float sunBrightness = 15.0f;
  float g = -0.95f;                // Mie asymmetry
  float wavelengths[3] = {0.65f, 0.57f, 0.475f};  // red, green, blue, micrometres
  float scaleDepth = 0.25f;        // height of the mean density, in shell thicknesses
};

// Cull callback of the sky node: keeps the shell centred on the earth and
// picks the shaders for where the eye is.
class SkyCallback : public osg::NodeCallback {
 public:
  // `innerRadius` is the globe's equatorial radius; the shaders come from
  // `dataFolder`.
  SkyCallback(const SkyHost* host, double innerRadius, const std::string& dataFolder);

  void operator()(osg::Node* node, osg::NodeVisitor* visitor) override;

  osg::StateSet* getFromSpaceState() const { return fromSpace_.get(); }
  osg::StateSet* getFromAtmosphereState() const { return fromAtmosphere_.get(); }
  float getOuterRadius() const { return outerRadius_; }
  // The state set for an eye at that distance from the earth's centre.
  osg::StateSet* stateFor(double eyeDistance) const;
  // False when a shader file could not be read; the shell is not drawn then.
  bool shadersLoaded() const { return loaded_; }

 protected:
  ~SkyCallback() override = default;

 private:
  osg::StateSet* makeState(const std::string& vertexFile, const std::string& fragmentFile,
                           const std::string& dataFolder);

  const SkyHost* host_;
  ScatteringConstants constants_;
  float invWavelength_[3] = {};
  float innerRadius_;
  float outerRadius_;
  bool loaded_ = true;
  osg::ref_ptr<osg::StateSet> fromSpace_;
  osg::ref_ptr<osg::StateSet> fromAtmosphere_;
};

// The sky node: a dynamic matrix transform with a SkyCallback holding one
// geode with the AtmoSphere. `innerRadius` is the globe's equatorial radius
// (6378137 without an ellipsoid).
osg::MatrixTransform* createSky(const SkyHost* host, double innerRadius, const std::string& dataFolder);

}  // namespace MRV
