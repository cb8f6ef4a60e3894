#pragma once
// What the shell calls of the map dialogs, the place database, the GPS and
// photo readers and the 3-D object library, which are built in a folder
// above this one. The program's wiring fills the table at start; a null
// entry is a step left out.
#include <string>

#include "engine/pool_object_ref.h"

namespace MRV {
class SceneManager;
}

struct PlaceRecord;  // a place of the place database

struct MapsHooks {
  // ---- the object library: read at start-up from the data root (its
  // categories, their resources and product names joined for the object
  // selection, and each category's types with that category current), and
  // let go at the end
  void (*loadObjectLibrary)(const std::string& dataRoot) = nullptr;
  void (*unloadObjectLibrary)() = nullptr;
  // ---- the 3-D view the dialogs show, once it is attached, and the
  // renderer class attaching it gave
  void (*viewAttached)(MRV::SceneManager* view, int rendererClass) = nullptr;
  // ---- places
  // Reads the place database (0, or -1 when it stays empty); it sorts by
  // the country names of the interface language.
  int (*loadPlaceDatabase)() = nullptr;
  // The modal place search: the chosen place (valid until the next search),
  // or none. Mode 1 offers "create a text at the point", whose state goes to
  // *option. The shell's commands call it through searchPlace
  // (place_loading.h), which waits until the database is read.
  const PlaceRecord* (*showPlaceSearch)(int mode, int windowWidth, int windowHeight, int* option) = nullptr;
  // The name and position (degrees) of a place the search gave; false for none.
  bool (*describePlace)(const PlaceRecord* place, const char16_t** name, double* longitude, double* latitude) = nullptr;
  // ---- dialogs and readers
  // Bits: 0x1 cancelled, 0x2 settings changed, 0x4 map selection changed.
  int (*showMapSelection)(int windowWidth, int windowHeight) = nullptr;
  // Bits: 0x1 Ok, 0x2 style or colour changed, 0x4 another object, 0x8
  // import all objects of the type; 0 cancelled.
  int (*showObjectSelection)(int mode, PoolObjectRef* reference, int windowWidth, int windowHeight,
                             double longitude, double latitude) = nullptr;
  // The references of every type of the chosen object's type group in its
  // category (the first category when its folder names none), in the
  // category's table order: category folder, object name, flags, placement
  // values, display name, type group and object index. The number written,
  // at most capacity.
  int (*groupTypeReferences)(const PoolObjectRef& chosen, PoolObjectRef* references, int capacity) = nullptr;
  // The GPS file named in the file dialog's path; 0 read.
  int (*importGpsFile)() = nullptr;
  // The GPS position of the picture named in the file dialog's path; 1 found.
  int (*readPhotoGeotag)(double* longitude, double* latitude) = nullptr;
};

extern MapsHooks mapsHooks;
