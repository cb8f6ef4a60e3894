/*
 * Turns a .clw path into an osg node: the file is read into a temporary ClwModel, recoloured if
 * asked, then built into nodes, and the model is freed on every way out. Model objects reach the
 * loader only through the hooks that installClwModelLoader sets.
 */
#include "scene/clw_model_loader.h"

#include <memory>

#include "platform/paths.h"
#include "scene/clw_builder.h"
#include "scene/clw_model.h"
#include "scene/object3d.h"

namespace MRV {

namespace {
// A plain delete would leak the buffers, which releaseClwModel frees one by one.
struct ModelRelease {
  void operator()(ClwModel* model) const {
    releaseClwModel(model);
    delete model;
  }
};

osg::Node* loadClwModel(const std::u16string& path, const std::string& modelPath, const std::string& textureFolder,
                        const RecolourValues* recolour, osg::Group* particleGroup) {
  // Zero-filled because readClwObject frees the record's pointers before it fills them.
  std::unique_ptr<ClwModel, ModelRelease> model(new ClwModel{});
  if (readClwObject(path.c_str(), model.get()) != 1) return nullptr;
  if (recolour)
    recolourClwPolygons(model.get(), recolour->sourceR, recolour->sourceG, recolour->sourceB, recolour->targetR,
                        recolour->targetG, recolour->targetB);
  return buildClwNode(modelPath, textureFolder, model.get(), particleGroup).release();
}
}  // namespace

bool isClwFile(const std::string& path) { return lowerExtension(path) == ".clw"; }

void installClwModelLoader() {
  setClwModelLoader(&loadClwModel);
  setClwTextureReleaser(&releaseClwTextures);
  setClwParticleTextureSource(&getParticleTexture);
}

}  // namespace MRV
