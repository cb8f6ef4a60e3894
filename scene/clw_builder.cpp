/*
 * Assembles a model's scene nodes and manages the texture cache that builds share. A build groups
 * the polygons, makes one geode and hangs it under two passes that split its fragments by alpha.
 * It also records the texture folder under the model path, which releaseClwTextures later uses to
 * find the cache entries to drop.
 */
#include "scene/clw_builder.h"

#include "scene/clw_build_steps.h"

#include <osg/AlphaFunc>
#include <osg/Depth>
#include <osg/MatrixTransform>
#include <osgUtil/RenderBin>

#include <set>

std::map<std::string, osg::ref_ptr<osg::Texture2D>> clwTextureCache;

namespace {

// The texture folders each model path was built with, so that a model's
// textures can be released by its path.
std::map<std::string, std::set<std::string>> textureFoldersOfModel;

constexpr float kOpaqueAlpha = 0.85f;
constexpr double kRootTurnRadians = 4.71238899;  // 270 degrees about X
const char* const kOpaqueBin = "OpaqueBin";

// The opaque pass draws in a bin of its own name; it sorts like the default
// bin and is registered once so that the name resolves.
void registerOpaqueBin() {
  static const bool registered = [] {
    if (!osgUtil::RenderBin::getRenderBinPrototype(kOpaqueBin))
      osgUtil::RenderBin::addRenderBinPrototype(
          kOpaqueBin, new osgUtil::RenderBin(osgUtil::RenderBin::getDefaultRenderBinSortMode()));
    return true;
  }();
  (void)registered;
}

// Called twice with the same geode and opposite tests, so a fragment passes exactly one: alpha
// 0.85 is opaque, anything below is translucent. Bin 0 draws before bin 1, and OVERRIDE keeps
// state further down from replacing the test.
void addPass(osg::MatrixTransform* root, osg::Geode* geode, osg::AlphaFunc::ComparisonFunction test,
             int binNumber, const char* binName) {
  osg::ref_ptr<osg::Group> pass = new osg::Group;
  pass->addChild(geode);
  osg::StateSet* state = pass->getOrCreateStateSet();
  const auto onOverride = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  state->setAttributeAndModes(new osg::AlphaFunc(test, kOpaqueAlpha), onOverride);
  state->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0.0, 1.0, true), onOverride);
  state->setRenderBinDetails(binNumber, binName);
  root->addChild(pass.get());
}

}  // namespace

osg::ref_ptr<osg::Node> buildClwNode(const std::string& modelPath, const std::string& textureFolder,
                                     ClwModel* model, osg::Group* particleGroup) {
  if (!model) return nullptr;
  registerOpaqueBin();
  textureFoldersOfModel[modelPath].insert(textureFolder);

  osg::ref_ptr<osg::MatrixTransform> root = new osg::MatrixTransform;
  if (!particleGroup) {
    // The root takes its reference before own goes out of scope, so the raw pointer stays valid.
    osg::ref_ptr<osg::Group> own = new osg::Group;
    root->addChild(own.get());
    particleGroup = own.get();
  }
  const ClwPolygonGroups groups = groupClwPolygons(*model, textureFolder);
  osg::ref_ptr<osg::Geode> geode = makeClwModelGeode(*model, groups, root.get());
  addPass(root.get(), geode.get(), osg::AlphaFunc::GEQUAL, 0, kOpaqueBin);
  addPass(root.get(), geode.get(), osg::AlphaFunc::LESS, 1, "DepthSortedBin");
  addClwEmitters(*model, root.get(), particleGroup);
  // Grouping, geode and emitters all read the model, so its release has to follow them.
  releaseClwModel(model);
  root->setMatrix(osg::Matrix::rotate(kRootTurnRadians, osg::X_AXIS));
  return root;
}

void releaseClwTextures(const std::string& prefix) {
  if (prefix.empty()) return;
  const auto remembered = textureFoldersOfModel.find(prefix);
  const std::set<std::string> folders =
      remembered != textureFoldersOfModel.end() ? remembered->second : std::set<std::string>{prefix};
  for (const std::string& folder : folders) {
    // The "*" ends the folder name, so "a/b" does not match keys of "a/bc". Keys with this start
    // are neighbours in the sorted map, which lets the loop stop at the first mismatch.
    const std::string start = folder + "*";
    for (auto it = clwTextureCache.lower_bound(start);
         it != clwTextureCache.end() && it->first.compare(0, start.size(), start) == 0;) {
      // A count of 1 is the cache's own reference; textures still in use stay for a later call.
      if (!it->second.valid() || it->second->referenceCount() == 1)
        it = clwTextureCache.erase(it);
      else
        ++it;
    }
  }
}

void clearClwTextureCache() {
  clwTextureCache.clear();
  textureFoldersOfModel.clear();
}
