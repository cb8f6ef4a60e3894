/*
 * Draws the atmosphere as a shell whose light is added over the picture. createSky() builds the
 * node and its fixed render state, and the callback prepares two state sets with the same uniforms
 * but different programs. During cull it measures the eye's distance from the earth's centre,
 * turns the shell with the camera and pushes one of the two around the traversal.
 */
#include "view/sky.h"

#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/FrontFace>
#include <osg/Geode>
#include <osg/Program>
#include <osgUtil/CullVisitor>

#include <cmath>

#include "view/atmosphere.h"
#include "view/sky_shaders.h"

namespace MRV {
namespace {

constexpr const char* kSharedVertexFile = "SkyScatteringVert.glsl";
constexpr const char* kSharedFragmentFile = "SkyScatteringFrag.glsl";

}  // namespace

// The host is kept as a plain pointer and must outlive the callback. Radii and inverse wavelengths
// have to be ready before makeState() runs, because it copies them into uniforms. For a radius of
// 6378137 the outer one is about 6537590.
SkyCallback::SkyCallback(const SkyHost* host, double innerRadius, const std::string& dataFolder)
    : host_(host),
      innerRadius_(static_cast<float>(innerRadius)),
      outerRadius_(static_cast<float>(innerRadius * 1.025)) {
  // Rayleigh scattering grows with the inverse fourth power of the wavelength: about 5.6 for red
  // at 0.65 and 19.6 for blue at 0.475, so blue scatters some 3.5 times as strongly.
  for (int i = 0; i < 3; ++i) invWavelength_[i] = 1.0f / std::pow(constants_.wavelengths[i], 4.0f);
  fromSpace_ = makeState("SkyFromSpaceVert.glsl", "SkyFromSpaceFrag.glsl", dataFolder);
  fromAtmosphere_ = makeState("SkyFromAtmosphereVert.glsl", "SkyFromAtmosphereFrag.glsl", dataFolder);
}

osg::StateSet* SkyCallback::makeState(const std::string& vertexFile, const std::string& fragmentFile,
                                      const std::string& dataFolder) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  // Both stages link the scattering model they share.
  osg::ref_ptr<osg::Program> program =
      readSkyProgram({dataFolder + vertexFile, dataFolder + kSharedVertexFile},
                     {dataFolder + fragmentFile, dataFolder + kSharedFragmentFile});
  // An empty program keeps the state set usable, while the flag stops all drawing: one unreadable
  // pair disables the shell for both eye positions.
  if (!program) {
    loaded_ = false;
    program = new osg::Program;
  }
  state->setAttributeAndModes(program.get());

  const ScatteringConstants& c = constants_;
  // Turns a height above the ground into a fraction of the shell's thickness: 0 at the inner
  // radius, 1 at the outer.
  const float scale = 1.0f / (outerRadius_ - innerRadius_);
  state->addUniform(new osg::Uniform("v3InvWavelength", osg::Vec3f(invWavelength_[0], invWavelength_[1], invWavelength_[2])));
  state->addUniform(new osg::Uniform("fInnerRadius", innerRadius_));
  state->addUniform(new osg::Uniform("fInnerRadius2", innerRadius_ * innerRadius_));
  state->addUniform(new osg::Uniform("fOuterRadius", outerRadius_));
  state->addUniform(new osg::Uniform("fOuterRadius2", outerRadius_ * outerRadius_));
  state->addUniform(new osg::Uniform("fKrESun", c.kr * c.sunBrightness));
  state->addUniform(new osg::Uniform("fKmESun", c.km * c.sunBrightness));
  state->addUniform(new osg::Uniform("fKr4PI", c.kr4Pi));
  state->addUniform(new osg::Uniform("fKm4PI", c.km4Pi));
  state->addUniform(new osg::Uniform("fScale", scale));
  state->addUniform(new osg::Uniform("fScaleDepth", c.scaleDepth));
  state->addUniform(new osg::Uniform("fScaleOverScaleDepth", scale / c.scaleDepth));
  state->addUniform(new osg::Uniform("g", c.g));
  state->addUniform(new osg::Uniform("g2", c.g * c.g));
  state->addUniform(new osg::Uniform("nSamples", c.samples));
  state->addUniform(new osg::Uniform("fSamples", static_cast<float>(c.samples)));
  return state.release();
}

osg::StateSet* SkyCallback::stateFor(double eyeDistance) const {
  // An eye exactly on the outer radius counts as inside the air. With the radii above, 6500000 is
  // inside and 7000000 is in space.
  return eyeDistance > outerRadius_ ? fromSpace_.get() : fromAtmosphere_.get();
}

void SkyCallback::operator()(osg::Node* node, osg::NodeVisitor* visitor) {
  auto* transform = dynamic_cast<osg::MatrixTransform*>(node);
  auto* cull = dynamic_cast<osgUtil::CullVisitor*>(visitor);
  // Other visitors and node types pass straight through, as does a node that is not the host's sky
  // node. Without a host, or before it has a sky node, this test lets any matrix transform
  // continue.
  if (!transform || !cull || (host_ && host_->skyNode() && host_->skyNode() != node)) {
    traverse(node, visitor);
    return;
  }
  // Without its shaders the shell would draw as a plain white ball.
  if (!loaded_) return;
  const osg::Camera* camera = cull->getCurrentCamera();
  if (!camera) {
    traverse(node, visitor);
    return;
  }
  // The inverse view matrix holds the eye's world position as its translation. It must be read
  // before setTrans() clears it to leave the pure rotation.
  osg::Matrixd inverseView = camera->getInverseViewMatrix();
  const osg::Vec3f eye(inverseView.getTrans());
  inverseView.setTrans(0, 0, 0);
  // Only the shell's tessellation turns with the eye; being a sphere about
  // the earth's centre it stays where it is.
  transform->setMatrix(osg::Matrixd::rotate(M_PI, osg::Vec3d(1, 0, 0)) * inverseView);

  cull->pushStateSet(stateFor(eye.length()));
  traverse(node, visitor);
  cull->popStateSet();
}

osg::MatrixTransform* createSky(const SkyHost* host, double innerRadius, const std::string& dataFolder) {
  osg::ref_ptr<osg::MatrixTransform> sky = new osg::MatrixTransform;
  sky->setName("Sky");
  sky->setDataVariance(osg::Object::DYNAMIC);
  sky->setCullCallback(new SkyCallback(host, innerRadius, dataFolder));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<AtmoSphere> shell = new AtmoSphere;
  shell->setGlobeHost(host);
  geode->addDrawable(shell.get());
  sky->addChild(geode.get());

  osg::StateSet* state = sky->getOrCreateStateSet();
  state->setRenderBinDetails(120, "DepthSortedBin");
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  state->setAttributeAndModes(new osg::CullFace(osg::CullFace::FRONT), osg::StateAttribute::ON);
  state->setAttributeAndModes(new osg::FrontFace(osg::FrontFace::COUNTER_CLOCKWISE));
  // Source and destination both count in full, so the sky only brightens: 0.3 over 0.5 gives 0.8.
  state->setAttributeAndModes(new osg::BlendFunc(GL_ONE, GL_ONE));
  // The shell is hidden by nearer things but writes no depth itself. PROTECTED keeps an overriding
  // state further up from changing that.
  state->setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0.0, 1.0, false),
                              osg::StateAttribute::ON | osg::StateAttribute::PROTECTED);
  return sky.release();
}

}  // namespace MRV
