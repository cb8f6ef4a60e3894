#include "app/place_loading.h"

#include <thread>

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
