#pragma once
// Turns an object library reference into a new 3-D model object. The
// project loader, the undo history, the free-object commands and the
// selection dialog's caller all load through here; the caller places the
// object, adds it to the scene and keeps it.
//
// References come from project files, so their names are checked before
// any path is built: a category folder or object name holding "/", "\",
// "..", a leading "." or a control character, or a model that does not
// resolve inside the library's objects folder, loads nothing. The process's
// current folder is never changed: the style folder goes to the model
// loader as the texture folder.
#include <cstdint>
#include <string>

#include "engine/pool_object_ref.h"

namespace MRV {
class Object;
class Object3D;
class SceneHost;
}  // namespace MRV

constexpr int TEXT_ERROR_LOADING_OBJECT = 30;
constexpr int TEXT_OBJECT_NOT_FOUND = 32;
// The colour a colourable object has before the user chose one.
constexpr std::uint32_t POOL_DEFAULT_COLOUR = 0xFFFF0000u;

// The new object (always an MRV::Object3D), or none. screenFixed 1 makes a
// screen-fixed object, any other value an object of the globe scene. An
// empty reference gives none quietly; any other failure shows text 30
// "Error loading object!". The same function fills engineHooks.loadPoolObject.
MRV::Object* loadPoolObject(const PoolObjectRef& reference, int screenFixed);

// What buildPoolModel made of a request.
enum PoolModelResult { POOL_MODEL_MADE, POOL_MODEL_EMPTY, POOL_MODEL_FAILED };

struct PoolModelRequest {
  const char16_t* categoryFolder = u"";  // read to 32 units
  const char16_t* objectName = u"";      // read to 32 units
  std::uint32_t flags = 0;
  int styleIndex = 0;
  std::uint32_t colour = POOL_DEFAULT_COLOUR;  // 0xAARRGGBB, for colourable objects
  MRV::SceneHost* scene = nullptr;              // none: screen-fixed
};

// The model of a request (no message): loadPoolObject and the selection
// dialog's preview both build through it.
PoolModelResult buildPoolModel(const PoolModelRequest& request, MRV::Object3D** model);

// Whether a stored name may become one component of a path.
bool isPlainPoolName(const char16_t* name, std::size_t maxUnits);

// The colour last chosen for a colourable object: the user's copy below
// $XDG_DATA_HOME/Lumenfabrik/Marevia 9/3dpool/, else the library's
// color.prf, else POOL_DEFAULT_COLOUR.
std::uint32_t readPoolUserColour(const char16_t* categoryFolder, const char16_t* objectName);
// Writes the user's copy (the library may be read-only); 0 or -1.
int writePoolUserColour(const char16_t* categoryFolder, const char16_t* objectName, std::uint32_t colour);
// The user's copy's path ("" for names that are not plain).
std::string poolUserColourPath(const char16_t* categoryFolder, const char16_t* objectName);

// Text 30 or 32 in the program's own warning box.
void showPoolWarning(int textId);
