// The morph animation of a .clw model's part 0: frame 0 is the base shape,
// every later frame a morph target, and channel i raises the weight of
// target i to 1 at the time of frame i + 1. After the last frame the weights
// fall back to 0, so the loop ends on frame 0 again.
#include "scene/clw_build_steps.h"

#include <osg/Geometry>
#include <osgAnimation/Animation>
#include <osgAnimation/BasicAnimationManager>
#include <osgAnimation/Channel>
#include <osgAnimation/MorphGeometry>

#include <string>

namespace {

const char* const kMorphCallbackName = "MorphNodeCallback";

osg::ref_ptr<osgAnimation::FloatLinearChannel> weightChannel(int target, int frameCount, double step) {
  osg::ref_ptr<osgAnimation::FloatLinearChannel> channel = new osgAnimation::FloatLinearChannel;
  channel->setName(std::to_string(target));  // the morph target index
  channel->setTargetName(kMorphCallbackName);
  osgAnimation::FloatKeyframeContainer* keys = channel->getOrCreateSampler()->getOrCreateKeyframeContainer();
  for (int j = 0; j <= frameCount; ++j)
    keys->push_back(osgAnimation::FloatKeyframe(j * step, j == target + 1 ? 1.0f : 0.0f));
  return channel;
}

}  // namespace

osg::ref_ptr<osg::Geode> makeClwModelGeode(const ClwModel& model, const ClwPolygonGroups& groups,
                                           osg::MatrixTransform* root) {
  const ClwAnimation& part0 = model.animation[0];
  const int frameCount = part0.frameCount;
  if (frameCount <= 0) return makeClwFrameGeode(model, groups, -1);

  osg::ref_ptr<osgAnimation::Animation> animation = new osgAnimation::Animation;
  animation->setName("Morph");
  const double duration = part0.durationMs * 0.001;
  const double step = duration / frameCount;
  std::vector<osg::ref_ptr<osg::Geode>> frames;
  for (int i = 0; i < frameCount && i < CLW_MAX_FRAMES; ++i) {
    if (auto geode = makeClwFrameGeode(model, groups, i)) frames.push_back(geode);
    animation->addChannel(weightChannel(i, frameCount, step).get());
  }
  // A model whose frames are all missing shows its base points, unanimated.
  if (frames.empty()) return makeClwFrameGeode(model, groups, -1);

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  const osg::Geode& base = *frames.front();
  for (unsigned d = 0; d < base.getNumDrawables(); ++d) {
    const osg::Geometry* shape = base.getDrawable(d)->asGeometry();
    if (!shape) continue;
    osg::ref_ptr<osgAnimation::MorphGeometry> morph = new osgAnimation::MorphGeometry(*shape);
    for (std::size_t f = 1; f < frames.size(); ++f)
      if (d < frames[f]->getNumDrawables())
        if (osg::Geometry* target = frames[f]->getDrawable(d)->asGeometry()) morph->addMorphTarget(target, 1.0f);
    geode->addDrawable(morph.get());
  }
  for (auto& frame : frames) frame->removeDrawables(0, frame->getNumDrawables());

  // The update callback links the channels whose target name it lists.
  osg::ref_ptr<osgAnimation::UpdateMorph> update = new osgAnimation::UpdateMorph(kMorphCallbackName);
  update->addTarget(kMorphCallbackName);
  geode->setUpdateCallback(update.get());

  animation->computeDuration();
  animation->setPlayMode(osgAnimation::Animation::LOOP);
  osg::ref_ptr<osgAnimation::BasicAnimationManager> manager = new osgAnimation::BasicAnimationManager;
  manager->registerAnimation(animation.get());
  manager->playAnimation(animation.get(), 0, 1.0);
  root->setUpdateCallback(manager.get());
  return geode;
}
