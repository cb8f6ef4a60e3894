// The stand-in of the maps folder's parts still to come: the GPS import and
// a photo's position read nothing.
#include "app/maps_hooks.h"
#include "marevia/standins.h"

namespace {

int importGpsFile() { return -1; }  // nothing read
int readPhotoGeotag(double*, double*) { return 0; }

}  // namespace

void installMapsStandIn() {
  mapsHooks = MapsHooks{};
  mapsHooks.importGpsFile = importGpsFile;
  mapsHooks.readPhotoGeotag = readPhotoGeotag;
}
