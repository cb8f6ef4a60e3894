/*
 * Allocates a placed object without throwing, lets it build its nodes and hands it to the caller,
 * who then owns it. The model factories read the shared objectFilePath at the moment of the call,
 * so it has to be set beforehand.
 */
#include "scene/object_factories.h"

#include "scene/object_shading.h"

#include <new>

std::u16string objectFilePath;

namespace {

template <typename T>
T* finish(T* object) {
  // The allocation yields null when memory runs out, so the pointer is tested before createNodes
  // is called on it.
  if (object && !object->createNodes()) {
    delete object;
    return nullptr;
  }
  return object;
}

}  // namespace

MRV::Text* createText(MRV::SceneHost* sceneManager) { return finish(new (std::nothrow) MRV::Text(sceneManager)); }

MRV::Image* createImage(MRV::SceneHost* sceneManager, const std::u16string& path) {
  return finish(new (std::nothrow) MRV::Image(sceneManager, path));
}

MRV::Object3D* createObject3D(MRV::SceneHost* sceneManager, const std::string& textureFolder) {
  return finish(new (std::nothrow)
                    MRV::Object3D(sceneManager, objectFilePath, false, false, 0, 0, 0, 0, 0, 0, textureFolder));
}

MRV::Object3D* createObject3DInScene(const std::string& textureFolder) {
  // While no scene object host is set this passes null, and the model comes out screen-fixed.
  return createObject3D(MRV::getSceneObjectHost(), textureFolder);
}

MRV::Object3D* createRecoloredObject3D(MRV::SceneHost* sceneManager, std::int16_t sourceR, std::int16_t sourceG,
                                       std::int16_t sourceB, std::int16_t targetR, std::int16_t targetG,
                                       std::int16_t targetB, const std::string& textureFolder) {
  return finish(new (std::nothrow) MRV::Object3D(sceneManager, objectFilePath, false, true, sourceR, sourceG,
                                                 sourceB, targetR, targetG, targetB, textureFolder));
}
