// The stand-in of the maps folder's parts still to come: the object library
// has no categories, and the GPS and photo readers read nothing.
#include "app/maps_hooks.h"
#include "marevia/standins.h"

namespace {

int currentPoolCategory = 0;

int poolCategoryCount() { return 0; }
void setCurrentPoolCategory(int category) { currentPoolCategory = category; }
int importGpsFile() { return -1; }             // nothing read
int readPhotoGeotag(double*, double*) { return 0; }

}  // namespace

void installMapsStandIn() {
  mapsHooks = MapsHooks{};
  mapsHooks.poolCategoryCount = poolCategoryCount;
  mapsHooks.setCurrentPoolCategory = setCurrentPoolCategory;
  mapsHooks.importGpsFile = importGpsFile;
  mapsHooks.readPhotoGeotag = readPhotoGeotag;
}
