// The maps and libraries stand-in: the object library has no categories,
// the place database no places, and the map dialogs and readers refuse.
#include "app/maps_hooks.h"
#include "marevia/standins.h"

namespace {

int currentPoolCategory = 0;

int poolCategoryCount() { return 0; }
void setCurrentPoolCategory(int category) { currentPoolCategory = category; }
int showMapSelection(int, int) { return 0x1; }  // cancelled
int importGpsFile() { return -1; }             // nothing read
int readPhotoGeotag(double*, double*) { return 0; }

}  // namespace

void installMapsStandIn() {
  mapsHooks = MapsHooks{};
  mapsHooks.poolCategoryCount = poolCategoryCount;
  mapsHooks.setCurrentPoolCategory = setCurrentPoolCategory;
  mapsHooks.showMapSelection = showMapSelection;
  mapsHooks.importGpsFile = importGpsFile;
  mapsHooks.readPhotoGeotag = readPhotoGeotag;
}
