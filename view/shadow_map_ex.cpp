/*
 * Renders casters from a light into a colour map and a depth map, and draws the receivers with
 * both maps bound. init() builds the shadow camera, the textures and the receiver state set;
 * cull() then runs per frame: receivers first, light search next, then the fitted shadow camera
 * and the matching texture coordinates. Setters store their value in a member and also push it
 * into the live uniform if there is one, so they work before and after init(). The flags
 * mapsBound_ and mapCleared_ carry over between frames and decide whether the full-size maps are
 * used and redrawn.
 */
#include "view/shadow_map_ex.h"

#include <osg/BlendFunc>
#include <osg/ComputeBoundsVisitor>
#include <osg/CullFace>
#include <osg/Depth>
#include <osg/PolygonOffset>
#include <osgShadow/ShadowedScene>
#include <osgUtil/CullVisitor>
#include <osgUtil/RenderStage>

#include <algorithm>
#include <cmath>

namespace osgShadow {
namespace {

// Shared by createUniforms() and setLayerFade(), so both agree on the names; layer n is entry n -
// 1.
constexpr const char* kFadeNames[5] = {"FadeLayer1", "FadeLayer2", "FadeLayer3", "FadeLayer4", "FadeLayer5"};

// Finds the first coordinate-system node with an ellipsoid.
class FindCoordinateSystem : public osg::NodeVisitor {
 public:
  // Visits children that are switched off or out of range too, because the default mode of a
  // visitor would not descend at all.
  FindCoordinateSystem() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::CoordinateSystemNode& node) override {
    // The check on found keeps the first match when siblings are still being visited; a node
    // without an ellipsoid does not end the search, which goes on below it.
    if (!found && node.getEllipsoidModel()) found = &node;
    if (!found) traverse(node);
  }
  void apply(osg::Node& node) override {
    if (!found) traverse(node);
  }
  // Not owned: the caller must take its own reference or observer while the scene still holds the
  // node.
  osg::CoordinateSystemNode* found = nullptr;
};

// A view from `eye` at `centre`, upright along +y unless the view runs
// along y, where any other up serves.
osg::Matrixd lookAtFrom(const osg::Vec3d& eye, const osg::Vec3d& centre) {
  osg::Vec3d forward = centre - eye;
  forward.normalize();
  osg::Vec3d up(0, 1, 0);
  // lookAt needs an up vector that is not parallel to the view. The dot product of the unit
  // vectors passes 0.999 within about 2.6 degrees of the y axis, and +z takes over there.
  if (std::fabs(forward * up) > 0.999) up.set(0, 0, 1);
  return osg::Matrixd::lookAt(eye, centre, up);
}

// One texel holding what a cleared map holds (colour 0, or depth 1), with
// the sampling of the full-size maps.
osg::Texture2D* emptyMap(GLenum format, unsigned char value) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(1, 1, 1, format, GL_UNSIGNED_BYTE);
  // Fills by the total byte count, so it holds for one-channel depth as well as four-channel
  // colour.
  std::fill(image->data(), image->data() + image->getTotalSizeInBytes(), value);
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  texture->setInternalFormat(format);
  // Gives up the local reference without deleting the texture; the caller has to store the result
  // in a ref_ptr.
  return texture.release();
}

// Lookups beyond the edge return the zero border rather than a smeared edge texel, so in the
// colour map everything outside the light's view has no coverage.
void setMapSampling(osg::Texture2D* texture) {
  texture->setFilter(osg::Texture2D::MIN_FILTER, osg::Texture2D::LINEAR);
  texture->setFilter(osg::Texture2D::MAG_FILTER, osg::Texture2D::LINEAR);
  texture->setWrap(osg::Texture2D::WRAP_S, osg::Texture2D::CLAMP_TO_BORDER);
  texture->setWrap(osg::Texture2D::WRAP_T, osg::Texture2D::CLAMP_TO_BORDER);
  texture->setBorderColor(osg::Vec4(0, 0, 0, 0));
}

// Makes a lookup return the result of comparing the coordinate's depth with the stored one, not
// the stored depth itself. The one-texel map needs this too, since the same shaders sample it.
void setDepthComparison(osg::Texture2D* texture) {
  texture->setShadowComparison(true);
  texture->setShadowTextureMode(osg::Texture2D::LUMINANCE);
}

}  // namespace

// Creates no graphics objects; until init() has run, cull() just traverses the scene.
ShadowMapEx::ShadowMapEx() = default;

// The light is shared with the source object, while the maps and the state set stay null, so the
// copy needs its own init() before it can shadow anything.
ShadowMapEx::ShadowMapEx(const ShadowMapEx& other, const osg::CopyOp& copyop)
    : ShadowTechnique(other, copyop),
      light_(other.light_),
      cameraElevation_(other.cameraElevation_),
      oceanMaxRange_(other.oceanMaxRange_),
      oceanHeight_(other.oceanHeight_),
      oceanPeriod_(other.oceanPeriod_),
      oceanEnabled_(other.oceanEnabled_),
      oceanReflection_(other.oceanReflection_),
      oceanAnimationPeriod_(other.oceanAnimationPeriod_),
      startElevation_(other.startElevation_),
      lightingEnabled_(other.lightingEnabled_),
      colourUnit_(other.colourUnit_),
      depthUnit_(other.depthUnit_),
      polygonOffsetFactor_(other.polygonOffsetFactor_),
      polygonOffsetUnits_(other.polygonOffsetUnits_),
      textureWidth_(other.textureWidth_),
      textureHeight_(other.textureHeight_),
      boundariesLayer_(other.boundariesLayer_),
      cityNamesLayer_(other.cityNamesLayer_),
      cityLightsLayer_(other.cityLightsLayer_),
      boundariesColor_(other.boundariesColor_),
      cityNamesColor_(other.cityNamesColor_),
      renderMask_(other.renderMask_) {
  // Arrays cannot be copied from another object's array in the initialiser list, so a new array
  // member must be added here by hand.
  for (int i = 0; i < 5; ++i) layerFade_[i] = other.layerFade_[i];
  ambientBias_[0] = other.ambientBias_[0];
  ambientBias_[1] = other.ambientBias_[1];
}

// ---- settings ----------------------------------------------------------------

osg::Uniform* ShadowMapEx::getUniform(const std::string& name) const {
  // Searches by name in the list that createUniforms() fills, so the result is null before init()
  // as well as for an unknown name.
  for (const osg::ref_ptr<osg::Uniform>& uniform : uniforms_)
    if (uniform->getName() == name) return uniform.get();
  return nullptr;
}

void ShadowMapEx::setUniformValue(const char* name, int value) {
  // Without a uniform yet, nothing is lost: the setters have already stored the value, and
  // createUniforms() starts from it.
  if (osg::Uniform* uniform = getUniform(name)) uniform->set(value);
}

void ShadowMapEx::setUniformValue(const char* name, const osg::Vec4& value) {
  if (osg::Uniform* uniform = getUniform(name)) uniform->set(value);
}

void ShadowMapEx::setBoundariesLayer(int slot) {
  boundariesLayer_ = slot;
  setUniformValue("Boundaries_layer", slot);
}

void ShadowMapEx::setCityNamesLayer(int slot) {
  cityNamesLayer_ = slot;
  setUniformValue("Citynames_layer", slot);
}

void ShadowMapEx::setCityLightsLayer(int slot) {
  cityLightsLayer_ = slot;
  setUniformValue("Citylights_layer", slot);
}

void ShadowMapEx::setLayerFade(int layer, float fade) {
  // Guards the array index: layer 1 goes to entry 0 and layer 5 to entry 4.
  if (layer < 1 || layer > 5) return;
  layerFade_[layer - 1] = fade;
  if (osg::Uniform* uniform = getUniform(kFadeNames[layer - 1])) uniform->set(fade);
}

void ShadowMapEx::setBoundariesColor(float r, float g, float b, float a) {
  boundariesColor_.set(r, g, b, a);
  setUniformValue("Boundaries_color", boundariesColor_);
}

void ShadowMapEx::setCityNamesColor(float r, float g, float b, float a) {
  cityNamesColor_.set(r, g, b, a);
  setUniformValue("Citynames_color", cityNamesColor_);
}

void ShadowMapEx::setAmbientBias(float x, float y) {
  ambientBias_[0] = x;
  ambientBias_[1] = y;
  if (ambientBiasUniform_) ambientBiasUniform_->set(osg::Vec2(x, y));
}

void ShadowMapEx::setTextureSize(short width, short height) {
  textureWidth_ = width;
  textureHeight_ = height;
  // The step is the width of one texel in texture coordinates, for example 1/1024 for a width of
  // 1024. The check avoids a division by zero.
  if (stepWUniform_ && width > 0) stepWUniform_->set(1.0f / width);
  if (stepHUniform_ && height > 0) stepHUniform_->set(1.0f / height);
  // The existing textures and camera viewport keep their old size until the technique is
  // initialised again.
  dirty();
}

// ---- set-up ---------------------------------------------------------------------

osg::Uniform* ShadowMapEx::addUniform(osg::Uniform* uniform) {
  // The list holds the owning reference, which is why callers can pass a fresh object and go on
  // using the returned pointer.
  uniforms_.push_back(uniform);
  return uniform;
}

void ShadowMapEx::createUniforms() {
  // init() can run more than once; with old entries left in, getUniform() would return a stale
  // uniform that is no longer in the state set.
  uniforms_.clear();
  static const char* const kBaseTextures[] = {"osgShadow_baseTexture0", "osgShadow_baseTexture1",
                                              "osgShadow_baseTexture2", "osgShadow_baseTexture3",
                                              "osgShadow_baseTexture4", "osgShadow_baseTexture5"};
  // Sampler i reads texture unit i, so units 0 to 5 belong to the base textures and the shadow
  // maps take the next two.
  for (int i = 0; i < 6; ++i) addUniform(new osg::Uniform(kBaseTextures[i], i));
  addUniform(new osg::Uniform("osgShadow_shadowTextureC", colourUnit_));
  addUniform(new osg::Uniform("osgShadow_shadowTextureD", depthUnit_));
  ambientBiasUniform_ = addUniform(new osg::Uniform("osgShadow_ambientBias", osg::Vec2(ambientBias_[0], ambientBias_[1])));
  stepWUniform_ = addUniform(new osg::Uniform("step_w", textureWidth_ > 0 ? 1.0f / textureWidth_ : 0.0f));
  stepHUniform_ = addUniform(new osg::Uniform("step_h", textureHeight_ > 0 ? 1.0f / textureHeight_ : 0.0f));
  addUniform(new osg::Uniform("Boundaries_color", boundariesColor_));
  addUniform(new osg::Uniform("Citynames_color", cityNamesColor_));
  addUniform(new osg::Uniform("Boundaries_layer", boundariesLayer_));
  addUniform(new osg::Uniform("Citynames_layer", cityNamesLayer_));
  addUniform(new osg::Uniform("Citylights_layer", cityLightsLayer_));
  for (int i = 0; i < 5; ++i) addUniform(new osg::Uniform(kFadeNames[i], layerFade_[i]));
  addUniform(new osg::Uniform("osgEarth_oceanReflection", oceanReflection_));
  addUniform(new osg::Uniform("osgEarth_oceanEnabled", oceanEnabled_));
  addUniform(new osg::Uniform("osgEarth_oceanPeriod", oceanPeriod_));
  addUniform(new osg::Uniform("osgEarth_oceanAnimationPeriod", oceanAnimationPeriod_));
  addUniform(new osg::Uniform("osgEarth_cameraElevation", cameraElevation_));
  addUniform(new osg::Uniform("osgEarth_oceanMaxRange", oceanMaxRange_));
  addUniform(new osg::Uniform("start_elevation", startElevation_));
  addUniform(new osg::Uniform("osgEarth_oceanHeight", oceanHeight_))->setDataVariance(osg::Object::DYNAMIC);
  addUniform(new osg::Uniform("osgEarth_lightingEnabled", lightingEnabled_));
  // Receivers see 1; the shadow camera's own state set gives the same name the value -1, which
  // lets one shader tell the two passes apart.
  addUniform(new osg::Uniform("shadow_pass", 1));
}

void ShadowMapEx::init() {
  // Leaves _dirty set, so initialisation can still happen once the technique is attached to a
  // scene.
  if (!_shadowedScene) return;

  colourTexture_ = new osg::Texture2D;
  colourTexture_->setTextureSize(textureWidth_, textureHeight_);
  colourTexture_->setInternalFormat(GL_RGBA);
  colourTexture_->setSourceFormat(GL_RGBA);
  colourTexture_->setSourceType(GL_FLOAT);
  depthTexture_ = new osg::Texture2D;
  depthTexture_->setTextureSize(textureWidth_, textureHeight_);
  depthTexture_->setInternalFormat(GL_DEPTH_COMPONENT);
  // Until a frame has casters the receivers read one texel of what the
  // cleared maps hold: the full-size maps (two of 64 MB at 4,096) are made
  // and cleared only when something first casts.
  emptyColourTexture_ = emptyMap(GL_RGBA, 0);
  // As a normalised byte 255 reads as depth 1, the far plane, just like a cleared depth buffer.
  emptyDepthTexture_ = emptyMap(GL_DEPTH_COMPONENT, 255);
  for (osg::Texture2D* texture : {depthTexture_.get(), emptyDepthTexture_.get()}) setDepthComparison(texture);
  for (osg::Texture2D* texture :
       {colourTexture_.get(), depthTexture_.get(), emptyColourTexture_.get(), emptyDepthTexture_.get()})
    setMapSampling(texture);
  // The new state set starts with the one-texel maps, so both flags must be reset with it; a stale
  // mapsBound_ would keep cull() from ever binding the new full-size maps.
  mapsBound_ = false;
  mapCleared_ = false;

  const auto overriding = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  camera_ = new osg::Camera;
  camera_->setReferenceFrame(osg::Camera::ABSOLUTE_RF);
  // The camera has no children. This callback traverses the shadowed scene in their place, under
  // the traversal mask cull() has set.
  camera_->setCullCallback(new CameraCullCallback(this));
  camera_->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  camera_->setClearColor(osg::Vec4(0, 0, 0, 0));
  // The near and far planes chosen by fitProjection() must stay as they are, because the texture
  // coordinates are computed from the same matrix.
  camera_->setComputeNearFarMode(osg::Camera::DO_NOT_COMPUTE_NEAR_FAR);
  camera_->setViewport(0, 0, textureWidth_, textureHeight_);
  // The camera is culled after the receivers, yet its maps have to be drawn before them.
  camera_->setRenderOrder(osg::Camera::PRE_RENDER);
  camera_->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  camera_->attach(osg::Camera::COLOR_BUFFER, colourTexture_.get());
  camera_->attach(osg::Camera::DEPTH_BUFFER, depthTexture_.get());
  osg::StateSet* cameraState = camera_->getOrCreateStateSet();
  cameraState->setMode(GL_DEPTH_TEST, overriding);
  cameraState->setMode(GL_BLEND, overriding);
  cameraState->setAttribute(new osg::BlendFunc(GL_ONE, GL_SRC_ALPHA), overriding);
  cameraState->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
  cameraState->addUniform(new osg::Uniform("shadow_pass", -1));
  // Faces turned away from the light cast as well, so open or single-sided surfaces leave a shadow
  // from both sides.
  cameraState->setMode(GL_CULL_FACE, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  // Pushes the stored depths away from the light, so that a lit surface does not shadow itself
  // through rounding in the depth comparison.
  cameraState->setAttribute(new osg::PolygonOffset(polygonOffsetFactor_, polygonOffsetUnits_), overriding);
  cameraState->setMode(GL_POLYGON_OFFSET_FILL, overriding);

  stateSet_ = new osg::StateSet;
  bindMaps(emptyColourTexture_.get(), emptyDepthTexture_.get());
  // Only switches coordinate generation on. The planes depend on the light and the view, so cull()
  // supplies them each time through texgen_.
  stateSet_->setTextureMode(depthUnit_, GL_TEXTURE_GEN_S, osg::StateAttribute::ON);
  stateSet_->setTextureMode(depthUnit_, GL_TEXTURE_GEN_T, osg::StateAttribute::ON);
  stateSet_->setTextureMode(depthUnit_, GL_TEXTURE_GEN_R, osg::StateAttribute::ON);
  stateSet_->setTextureMode(depthUnit_, GL_TEXTURE_GEN_Q, osg::StateAttribute::ON);
  stateSet_->setMode(GL_DEPTH_TEST, overriding);
  stateSet_->setMode(GL_BLEND, overriding);
  stateSet_->setAttribute(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), overriding);
  texgen_ = new osg::TexGen;
  createUniforms();
  for (const osg::ref_ptr<osg::Uniform>& uniform : uniforms_) stateSet_->addUniform(uniform.get());

  _dirty = false;
}

// Replaces whatever is bound on the two units. The sampler uniforms name the same units, so
// swapping maps needs no change to them.
void ShadowMapEx::bindMaps(osg::Texture2D* colour, osg::Texture2D* depth) {
  const auto overriding = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  stateSet_->setTextureAttributeAndModes(colourUnit_, colour, overriding);
  stateSet_->setTextureAttributeAndModes(depthUnit_, depth, overriding);
}

void ShadowMapEx::update(osg::NodeVisitor& visitor) {
  // The qualified call bypasses ShadowedScene's own traverse(), which would hand the visitor back
  // to this technique and recurse without end.
  if (_shadowedScene) _shadowedScene->osg::Group::traverse(visitor);
}

void ShadowMapEx::resizeGLObjectBuffers(unsigned int maxSize) {
  // The objects exist only after init(), hence the null checks here and in releaseGLObjects().
  if (camera_) camera_->resizeGLObjectBuffers(maxSize);
  for (osg::Texture2D* texture :
       {colourTexture_.get(), depthTexture_.get(), emptyColourTexture_.get(), emptyDepthTexture_.get()})
    if (texture) texture->resizeGLObjectBuffers(maxSize);
  if (stateSet_) stateSet_->resizeGLObjectBuffers(maxSize);
}

void ShadowMapEx::releaseGLObjects(osg::State* state) const {
  if (camera_) camera_->releaseGLObjects(state);
  for (osg::Texture2D* texture :
       {colourTexture_.get(), depthTexture_.get(), emptyColourTexture_.get(), emptyDepthTexture_.get()})
    if (texture) texture->releaseGLObjects(state);
  if (stateSet_) stateSet_->releaseGLObjects(state);
}

// ---- the frame ---------------------------------------------------------------------

void ShadowMapEx::updateCameraElevation(const osg::Vec3d& eye) {
  // Fallback for a scene without an ellipsoid, where z is taken as the height.
  cameraElevation_ = static_cast<float>(eye.z());
  // The node is searched for once and then only observed; if it is deleted, the observer turns
  // invalid and the next call searches again.
  if (!coordinateSystem_.valid() && _shadowedScene) {
    FindCoordinateSystem finder;
    _shadowedScene->osg::Group::traverse(finder);
    coordinateSystem_ = finder.found;
  }
  osg::ref_ptr<osg::CoordinateSystemNode> csn;
  // lock() holds a reference for the length of the conversion, so the node cannot vanish in
  // between.
  if (coordinateSystem_.lock(csn) && csn->getEllipsoidModel()) {
    double latitude = 0, longitude = 0, height = 0;
    // On a globe z alone is no height: with an equatorial radius of 6,378,137 m, an eye at
    // (6379137, 0, 0) has z = 0 but a height of 1,000 m.
    csn->getEllipsoidModel()->convertXYZToLatLongHeight(eye.x(), eye.y(), eye.z(), latitude, longitude, height);
    cameraElevation_ = static_cast<float>(height);
  }
  osg::Uniform* elevation = stateSet_->getUniform("osgEarth_cameraElevation");
  // createUniforms() is virtual, so an override may have left this uniform out.
  if (!elevation) {
    elevation = new osg::Uniform("osgEarth_cameraElevation", 0.0f);
    stateSet_->addUniform(elevation);
  }
  elevation->set(cameraElevation_);
}

// Reads the lights that culling has collected in the current render stage, so it must run after
// the scene has been traversed. The matrix takes the light's coordinates to eye space and is
// written only when a light is found.
const osg::Light* ShadowMapEx::findLight(osgUtil::CullVisitor& visitor, osg::Matrixd* matrix) const {
  osgUtil::RenderStage* stage = visitor.getCurrentRenderStage();
  osgUtil::PositionalStateContainer* positioned = stage ? stage->getPositionalStateContainer() : nullptr;
  if (!positioned) return nullptr;
  const osg::Light* found = nullptr;
  for (const auto& entry : positioned->getAttrMatrixList()) {
    const auto* light = dynamic_cast<const osg::Light*>(entry.first.get());
    // With a casting light set, all others are skipped. Without one every light passes, and since
    // the loop does not stop early the last one wins.
    if (!light || (light_.valid() && light != light_.get())) continue;
    found = light;
    if (entry.second.valid())
      *matrix = *entry.second;
    else
      matrix->makeIdentity();
  }
  return found;
}

bool ShadowMapEx::fitProjection(const osg::Light& light, const osg::Vec4d& position, const osg::Vec3d& direction) {
  // A cutoff of 30 gives a 60 degree cone and takes the spot branch; the default cutoff of 180
  // gives 360 and falls through to the fit around the casters.
  const double fov = 2.0 * light.getSpotCutoff();
  const osg::Vec3d lightPosition(position.x(), position.y(), position.z());
  if (fov < 180.0) {
    camera_->setProjectionMatrixAsPerspective(fov, 1.0, 0.1, 1000.0);
    camera_->setViewMatrix(lookAtFrom(lightPosition, lightPosition + direction));
    // A spotlight's frustum does not depend on the casters, so this reports success without
    // checking that there are any.
    return true;
  }

  osg::ComputeBoundsVisitor bounds;
  // The mask is tested at every node on the way down, so a caster counts only if its parents carry
  // the caster bit too.
  bounds.setTraversalMask(kCasterMask);
  _shadowedScene->osg::Group::traverse(bounds);
  const osg::BoundingBox& box = bounds.getBoundingBox();
  if (!box.valid()) return false;  // no caster: an empty box has no centre
  const osg::Vec3d centre = box.center();
  const double radius = box.radius();

  osg::Vec3d eye = lightPosition;
  // w = 0 marks a directional light: its position is only a direction, so an eye is placed two
  // radii from the centre. With radius 10 that gives distance 20, near 10 and far 30.
  if (position.w() == 0.0) {
    osg::Vec3d towardsLight = lightPosition;
    towardsLight.normalize();
    eye = centre + towardsLight * (2.0 * radius);
  }
  const double distance = (eye - centre).length();
  const double far = distance + radius;
  // A light inside the casters' sphere would make near negative. With distance 5 and radius 10,
  // far is 15 and near becomes 0.015 instead of -5.
  const double near = std::max(distance - radius, far * 0.001);
  if (position.w() == 0.0) {
    camera_->setProjectionMatrixAsOrtho(-radius, radius, -radius, radius, near, far);
  } else {
    // Scales the half-width back to the near plane so that it equals the radius at the centre's
    // distance: near 10, radius 10 and distance 20 give t = 5, which widens to 10 at distance 20.
    const double t = near * radius / distance;
    camera_->setProjectionMatrixAsFrustum(-t, t, -t, t, near, far);
  }
  camera_->setViewMatrix(lookAtFrom(eye, centre));
  return true;
}

void ShadowMapEx::cull(osgUtil::CullVisitor& visitor) {
  if (!_shadowedScene || !stateSet_) {
    if (_shadowedScene) _shadowedScene->osg::Group::traverse(visitor);
    return;
  }
  // Taken before any traversal; the light and the texture coordinates below both refer to this
  // view.
  const osg::Matrixd modelView = *visitor.getModelViewMatrix();
  const osg::Matrixd inverseModelView = osg::Matrixd::inverse(modelView);
  updateCameraElevation(visitor.getEyePoint());

  const unsigned savedMask = visitor.getTraversalMask();
  // With all mask bits set this gives 0xFF0000. If the render mask lacks 0x010000, it gives
  // 0xFE0000; the map bit is added last, so neither mask can remove it.
  const unsigned receiveMask =
      (_shadowedScene->getReceivesShadowTraversalMask() & renderMask_ & kReceiveKindsMask) | kMapMask;
  visitor.setTraversalMask(receiveMask);
  visitor.pushStateSet(stateSet_.get());
  _shadowedScene->osg::Group::traverse(visitor);
  visitor.popStateSet();
  // Second pass, without the receiver state: the kinds left out above plus the nodes marked as not
  // receiving. In the two cases above the mask is 0x40 and 0x010040.
  visitor.setTraversalMask((~receiveMask & 0xFF0000u) | kNoReceiveMask);
  _shadowedScene->osg::Group::traverse(visitor);

  osg::Matrixd lightMatrix;
  const osg::Light* found = findLight(visitor, &lightMatrix);
  if (!found) {
    // The visitor is shared with the rest of the cull, so its mask has to be restored on each way
    // out.
    visitor.setTraversalMask(savedMask);
    return;
  }
  osg::Light* light = const_cast<osg::Light*>(found);
  // Matrices apply from left to right: light to eye space, then eye space back to the space of the
  // shadowed scene, where the casters' bounds are measured.
  const osg::Matrixd toWorld = lightMatrix * inverseModelView;
  // Transformed with its w, so a directional light (w = 0) is rotated but not shifted by the
  // translation.
  const osg::Vec4d position = osg::Vec4d(light->getPosition()) * toWorld;
  osg::Vec3d direction = osg::Matrixd::transform3x3(osg::Vec3d(light->getDirection()), toWorld);
  direction.normalize();

  const osg::Vec4 savedAmbient = light->getAmbient();
  light->setAmbient(osg::Vec4(0, 0, 0, 1));
  const bool casting = fitProjection(*light, position, direction);
  if (!casting) {
    // Nothing casts: the map is cleared once, so no shadow of an earlier
    // frame stays on the ground, and then left alone until something casts.
    camera_->setProjectionMatrixAsOrtho(-1, 1, -1, 1, 1, 2);
    camera_->setViewMatrix(osg::Matrixd::identity());
  }
  // The receivers drawn above read the bound maps only when this frame is
  // drawn, so the first casting frame can still give them the real ones.
  if (casting && !mapsBound_) {
    bindMaps(colourTexture_.get(), depthTexture_.get());
    mapsBound_ = true;
  }
  // The camera's cull callback passes this mask on to the scene, so only casters reach the maps.
  visitor.setTraversalMask(kCasterMask);
  // Draws on every casting frame and on the first frame after the casters have gone, which merely
  // clears. If nothing has ever cast, mapsBound_ is false and the full-size maps stay untouched.
  if (casting || (mapsBound_ && !mapCleared_)) camera_->accept(visitor);
  mapCleared_ = !casting;

  texgen_->setMode(osg::TexGen::EYE_LINEAR);
  // Maps clip coordinates from -1..1 to the texture range 0..1: -1 becomes 0, 0 becomes 0.5 and 1
  // stays 1. This needs the projection fitted above.
  texgen_->setPlanesFromMatrix(camera_->getProjectionMatrix() * osg::Matrixd::translate(1, 1, 1) *
                               osg::Matrixd::scale(0.5, 0.5, 0.5));
  // The planes hold no view transform, so this matrix supplies it: light view to scene, then scene
  // to the viewer's eye. Eye-linear generation applies its inverse, taking a receiver's eye
  // position back into the light's view.
  visitor.getCurrentRenderStage()->getPositionalStateContainer()->addPositionedTextureAttribute(
      depthUnit_, new osg::RefMatrix(camera_->getInverseViewMatrix() * modelView), texgen_.get());

  light->setAmbient(savedAmbient);
  visitor.setTraversalMask(savedMask);
}

}  // namespace osgShadow
