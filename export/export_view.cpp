/*
 * Gives the recording code one ExportView to draw through. exportView() hands out the view last
 * set, or else a single shared adapter that passes calls on to the global sceneManager. The
 * adapter reads that pointer at each call, so the scene manager can appear or go between two
 * calls.
 */
#include "export/export_view.h"

#include <osgDB/DatabasePager>

#include "app/shell_state.h"
#include "engine/field_evaluation.h"
#include "view/capture_target.h"
#include "view/scene_manager.h"

void (*evaluateExportField)(int field, int lookupCameraPoint) = evaluateAllItineraries;

namespace {

class SceneManagerView : public ExportView {
 public:
  int renderFrame(unsigned char* buffer, int width, int height, int fieldMode, int rowFlag,
                  bool waitForTiles) override {
    return sceneManager ? sceneManager->renderFrame(buffer, width, height, fieldMode, rowFlag, waitForTiles) : 0;
  }
  void setSimulationTime(double seconds) override {
    if (sceneManager) sceneManager->setSimulationTime(seconds);
  }
  void setPixelAspect(float aspect) override {
    if (sceneManager) sceneManager->setPixelAspect(aspect);
  }
  void setStereoMode(int mode) override {
    if (sceneManager) sceneManager->setStereoMode(mode);
  }
  void setOffscreen(bool on) override {
    if (sceneManager) MRV::setOffscreenRendering(*sceneManager, on);
  }
  MRV::ObjectSelection* selection() override { return sceneManager ? sceneManager->viewInput : nullptr; }
  // Without a scene manager or a pager nothing can be pending, so the answer is false.
  bool tilesPending() override {
    const osgDB::DatabasePager* pager = sceneManager ? sceneManager->databasePager.get() : nullptr;
    return pager && (pager->getRequestsInProgress() || pager->requiresUpdateSceneGraph());
  }
};

SceneManagerView shellView;
ExportView* viewInUse = nullptr;

}  // namespace

ExportView& exportView() { return viewInUse ? *viewInUse : shellView; }
// Null brings back the shell's view. The pointer is only stored, so the view must outlive its use.
void setExportView(ExportView* view) { viewInUse = view; }
