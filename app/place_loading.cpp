#include "app/place_loading.h"

#include <thread>

#include "gui/gui_window.h"

namespace {

// Joins a load still running when the process ends before the shutdown (an
// exit on a fatal error), so the loader never outlives the tables it fills.
struct PlaceLoader {
  std::thread thread;
  ~PlaceLoader() {
    if (thread.joinable()) thread.join();
  }
};
PlaceLoader loader;

}  // namespace

void startPlaceDatabaseLoad() {
  waitForPlaceDatabase();
  if (mapsHooks.loadPlaceDatabase) loader.thread = std::thread([load = mapsHooks.loadPlaceDatabase] { load(); });
}

void waitForPlaceDatabase() {
  if (loader.thread.joinable()) loader.thread.join();
}

const PlaceRecord* searchPlace(int mode, int windowWidth, int windowHeight, int* option) {
  waitForPlaceDatabase();
  return mapsHooks.showPlaceSearch ? mapsHooks.showPlaceSearch(mode, windowWidth, windowHeight, option) : nullptr;
}

bool choosePlace(int mode, int* option, ChosenPlace* place) {
  const int width = mainWindow ? mainWindow->width : 0, height = mainWindow ? mainWindow->height : 0;
  const PlaceRecord* record = searchPlace(mode, width, height, option);
  if (!record || !place || !mapsHooks.describePlace) return false;
  const char16_t* name = nullptr;
  if (!mapsHooks.describePlace(record, &name, &place->longitude, &place->latitude)) return false;
  place->name = name ? name : u"";
  return true;
}
