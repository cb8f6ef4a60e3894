// The object selection dialog's preview: the chosen object standing in the
// globe scene at the place being edited, and the camera circling it.
#include "maps/object_selection.h"

#include "engine/document.h"
#include "gui/gui_host.h"
#include "maps/object_selection_parts.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_object_loader.h"
#include "scene/object3d.h"
#include "scene/object_shading.h"
#include "view/scene_manager.h"

namespace {

// The preview camera: the globe's six viewpoint values by name, so that the
// place's longitude and latitude cannot trade places on the way.
struct PreviewViewpoint {
  double latitude = 0, longitude = 0, range = 0, heading = 0, pitch = 0, horizon = 0;
};

// Map mode 0 takes the globe pair, every other mode the simple map pair. Range over size is 7.5 in
// both (150000 / 20000, 15000 / 2000), so the object looks equally large in either; change the two
// together.
constexpr double GLOBE_RANGE = 150000.0, SIMPLE_MAP_RANGE = 15000.0;
constexpr double GLOBE_SIZE = 20000.0, SIMPLE_MAP_SIZE = 2000.0;
constexpr double PREVIEW_ALTITUDE = 1.0;
constexpr float PREVIEW_ANIMATION_SPEED = 0.75f;
constexpr int FIXED_SIDE_TURN = 180;
constexpr double PREVIEW_PITCH = 45.0;

}  // namespace

// Does nothing without a scene. The horizon is left at 0.
void aimPreviewCamera(double range, double heading) {
  MRV::SceneManager* scene = objectSelectionHooks.sceneManager;
  if (!scene) return;
  PreviewViewpoint v;
  v.latitude = previewLatitude;
  v.longitude = previewLongitude;
  v.range = range;
  v.heading = heading;
  v.pitch = PREVIEW_PITCH;
  scene->flyToViewpoint(v.latitude, v.longitude, v.range, v.heading, v.pitch, v.horizon);
}

// Gives 0 with a new previewObject, or -1 with none. The old object goes before anything is
// checked, so a failure cannot leave the previous choice on show.
int buildObjectPreview(int keepColour) {
  removeObjectPreview();
  if (!currentRef) return -1;
  PoolObjectRef& ref = *currentRef;
  const PoolCategory* category = poolCategoryAt(currentPoolCategory);
  const PoolObjectType* type = poolObjectTypeAt(currentPoolCategory, ref.objectIndex);
  if (!category || !type || countPoolTypesInGroup() == 0) {
    showPoolWarning(TEXT_OBJECT_NOT_FOUND);
    return -1;
  }
  if (ref.flags & POOL_PARTICLES) ref.flags |= POOL_PARTICLES_ON;
  // The stored colour replaces the reference's own unless keepColour is set. This has to come
  // before the request copies userColor.
  if ((ref.flags & POOL_COLOURABLE) && !keepColour) {
    workingColour = readPoolUserColour(category->path, type->name);
    ref.userColor = workingColour;
  }

  PoolModelRequest request;
  request.categoryFolder = category->path;
  request.objectName = type->name;
  request.flags = ref.flags;
  request.styleIndex = ref.styleIndex;
  request.colour = ref.userColor;
  request.scene = objectSelectionHooks.sceneManager ? objectSelectionHooks.sceneManager : MRV::getSceneObjectHost();
  MRV::Object3D* model = nullptr;
  if (buildPoolModel(request, &model) != POOL_MODEL_MADE) {
    showPoolWarning(TEXT_ERROR_LOADING_OBJECT);
    return -1;
  }
  model->setLongitude(previewLongitude);
  model->setLatitude(previewLatitude);
  model->setAltitude(PREVIEW_ALTITUDE);
  model->setRotationX(0);
  model->setRotationY(0);
  model->setRotationZ(0);
  // A model without extent keeps its own size.
  const double radius = model->getModelRadius();
  // The radius is brought to the mode's size: on the globe a radius of 10 gives a scale of 2000.
  if (radius > 0) model->setScale((projectHeader.mapMode == 0 ? GLOBE_SIZE : SIMPLE_MAP_SIZE) / radius);
  model->setAnimationSpeed(PREVIEW_ANIMATION_SPEED);
  previewObject = model;
  if (MRV::SceneManager* scene = objectSelectionHooks.sceneManager) scene->addSceneObject(model);
  return 0;
}

// The scene gives the object up before it is deleted, and the cleared pointer makes a second call
// do nothing.
void removeObjectPreview() {
  if (!previewObject) return;
  if (MRV::SceneManager* scene = objectSelectionHooks.sceneManager) scene->removeSceneObject(previewObject);
  delete previewObject;
  previewObject = nullptr;
}

// One call is one frame: the heading grows by a degree, and 359 is followed by 0. A fixed-side
// object stays at 180.
void spinObjectPreview() {
  const std::uint32_t flags = currentRef ? currentRef->flags : 0;
  if (flags & POOL_FIXED_SIDE) {
    previewTurn = FIXED_SIDE_TURN;
  } else {
    previewTurn = (previewTurn + 1) % 360;
  }
  if (!previewObject) return;
  // The flag is read again on each call, so switching the option needs no new model.
  previewObject->setParticlesVisible(flags & POOL_PARTICLES_ON);
  aimPreviewCamera(projectHeader.mapMode == 0 ? GLOBE_RANGE : SIMPLE_MAP_RANGE, previewTurn);
  // The shell's one frame of the 3-D view, as every dialog renders it.
  if (guiHost.renderPreviewFrame && !guiWindowMinimised()) guiHost.renderPreviewFrame();
}
