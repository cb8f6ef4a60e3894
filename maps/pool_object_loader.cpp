/*
 * Builds 3-D models from library names and keeps the user's colour for each object. loadPoolObject
 * copies a reference into a request, and buildPoolModel checks the names, finds the model file,
 * picks the paint colour and style folder and calls the engine. Failures travel back as result
 * codes, and only loadPoolObject turns one into a message. The colour functions share the name
 * check and folder layout, read the user's file before the library's and write only the user's.
 */
#include "maps/pool_object_loader.h"

#include "gui/dialog_adapters.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/ui_text.h"
#include "maps/pool_catalogue.h"
#include "platform/atomic_file.h"
#include "platform/known_folders.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "scene/object_factories.h"
#include "scene/object_shading.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char USER_LIBRARY_FOLDER[] = "Lumenfabrik/Marevia 9/3dpool/objects/";
constexpr std::size_t COLOUR_TABLE_BYTES = 256;

// Built at each call, so a changed poolDataRoot takes effect at once. The root must bring its own
// trailing slash.
std::string objectsFolder() { return poolDataRoot + "3dpool/objects/"; }

// Stops at POOL_NAME_UNITS, so a name field filled to its end without a zero is not read beyond
// it.
std::string bounded(const char16_t* text) { return utf16ToUtf8(std::u16string(text, u16nlen(text, POOL_NAME_UNITS))); }

// The object's own folder below a root, with its slash.
std::string objectFolderBelow(const std::string& root, const char16_t* folder, const char16_t* object) {
  return root + bounded(folder) + "/" + bounded(object) + "/";
}

// Up to `limit` bytes of a file; false when it cannot be opened.
bool readFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
  const std::string found = resolvePath(path);
  std::FILE* file = found.empty() ? nullptr : std::fopen(found.c_str(), "rb");
  if (!file) return false;
  bytes.assign(limit, '\0');
  // A shorter file shrinks the string and still counts as success, so callers must check the size.
  bytes.resize(std::fread(&bytes[0], 1, limit, file));
  std::fclose(file);
  return true;
}

// Whether a path's real location (links followed) lies inside a folder's.
bool liesInside(const std::string& path, const std::string& folder) {
  char real[PATH_MAX], realFolder[PATH_MAX];
  if (!::realpath(path.c_str(), real) || !::realpath(folder.c_str(), realFolder)) return false;
  // The added slash keeps a neighbour such as "objects2" from matching "objects".
  const std::string inside = std::string(realFolder) + "/";
  return std::string(real).compare(0, inside.size(), inside) == 0;
}

// On failure *colour stays unchanged, which readPoolUserColour relies on for its default.
bool readColourFile(const std::string& path, std::uint32_t* colour) {
  std::string bytes;
  if (!readFileStart(path, 4, bytes) || bytes.size() < 4) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  *colour = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  return true;
}

}  // namespace

bool isPlainPoolName(const char16_t* name, std::size_t maxUnits) {
  const std::size_t length = u16nlen(name, maxUnits);
  if (length == 0 || name[0] == u'.') return false;
  for (std::size_t i = 0; i < length; ++i) {
    const char16_t c = name[i];
    if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
    // "a..b" is refused, while "a.b" and a single dot at the end pass.
    if (c == u'.' && i + 1 < length && name[i + 1] == u'.') return false;
  }
  return true;
}

PoolModelResult buildPoolModel(const PoolModelRequest& request, MRV::Object3D** model) {
  *model = nullptr;
  // Must come before the name check, which refuses an empty name too and would turn this quiet
  // result into a failure.
  if (u16nlen(request.objectName, POOL_NAME_UNITS) == 0) return POOL_MODEL_EMPTY;
  if (!isPlainPoolName(request.categoryFolder, POOL_NAME_UNITS) ||
      !isPlainPoolName(request.objectName, POOL_NAME_UNITS))
    return POOL_MODEL_FAILED;
  const std::string root = objectsFolder();
  const std::string objectFolder = objectFolderBelow(root, request.categoryFolder, request.objectName);
  const std::string modelPath = resolvePath(objectFolder + bounded(request.objectName) + ".clw");
  // The name check sees only text. A link inside the library could still lead elsewhere, so the
  // real location is compared as well.
  if (modelPath.empty() || !liesInside(modelPath, root)) return POOL_MODEL_FAILED;

  // Colourable: the model's paint colour becomes the reference's colour.
  bool recolour = false;
  std::uint8_t paint[3] = {0, 0, 0};
  if (request.flags & POOL_COLOURABLE) {
    std::string table;
    // A missing or short table is no failure: the model is then made in its own colours.
    if (readFileStart(objectFolder + "style0/color.bin", COLOUR_TABLE_BYTES, table) && table.size() >= 3) {
      for (int i = 0; i < 3; ++i) paint[i] = std::uint8_t(table[std::size_t(i)]);
      recolour = true;
    }
  }
  // A missing style folder is passed all the same: the model then loads
  // without its style's textures.
  const std::string style = poolStyleFolder(request.categoryFolder, request.objectName, request.flags,
                                            request.styleIndex);
  const std::string found = resolvePath(style);
  const std::string textureFolder = found.empty() ? style : found + "/";

  // The create calls take no model path. It reaches them through this global, so it must be set
  // first.
  objectFilePath = utf8ToUtf16(modelPath);
  if (recolour) {
    const std::uint32_t c = request.colour;
    // Both colours are passed as 255 minus each channel. The default 0xFFFF0000 becomes 0, 255,
    // 255, and the mask drops alpha.
    const auto inverse = [](std::uint32_t byte) { return std::int16_t(255 - int(byte & 0xFF)); };
    *model = createRecoloredObject3D(request.scene, inverse(paint[0]), inverse(paint[1]), inverse(paint[2]),
                                     inverse(c >> 16), inverse(c >> 8), inverse(c), textureFolder);
  } else {
    *model = createObject3D(request.scene, textureFolder);
  }
  if (!*model) return POOL_MODEL_FAILED;
  (*model)->setBackFaceCulling(!(request.flags & POOL_BACK_FACES));
  return POOL_MODEL_MADE;
}

MRV::Object* loadPoolObject(const PoolObjectRef& reference, int screenFixed) {
  PoolModelRequest request;
  request.categoryFolder = reference.categoryFolder;
  request.objectName = reference.objectName;
  request.flags = reference.flags;
  request.styleIndex = reference.styleIndex;
  request.colour = reference.userColor;
  request.scene = screenFixed == 1 ? nullptr : MRV::getSceneObjectHost();
  MRV::Object3D* model = nullptr;
  if (buildPoolModel(request, &model) == POOL_MODEL_FAILED) showPoolWarning(TEXT_ERROR_LOADING_OBJECT);
  return model;
}

std::string poolUserColourPath(const char16_t* categoryFolder, const char16_t* objectName) {
  if (!isPlainPoolName(categoryFolder, POOL_NAME_UNITS) || !isPlainPoolName(objectName, POOL_NAME_UNITS))
    return std::string();
  return objectFolderBelow(appDataFolder() + USER_LIBRARY_FOLDER, categoryFolder, objectName) + "color.prf";
}

std::uint32_t readPoolUserColour(const char16_t* categoryFolder, const char16_t* objectName) {
  std::uint32_t colour = POOL_DEFAULT_COLOUR;
  const std::string user = poolUserColourPath(categoryFolder, objectName);
  // Returning here also keeps unchecked names out of the library path below.
  if (user.empty()) return colour;
  if (readColourFile(user, &colour)) return colour;
  readColourFile(objectFolderBelow(objectsFolder(), categoryFolder, objectName) + "color.prf", &colour);
  return colour;
}

int writePoolUserColour(const char16_t* categoryFolder, const char16_t* objectName, std::uint32_t colour) {
  const std::string path = poolUserColourPath(categoryFolder, objectName);
  // The folders may not exist before the first colour is saved.
  if (path.empty() || makeFolders(folderOf(path)) != 0) return -1;
  // Lowest byte first, as readColourFile expects: 0xFF112233 is stored as 33 22 11 FF.
  const unsigned char bytes[4] = {std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16),
                                  std::uint8_t(colour >> 24)};
  return writeFileAtomically(path, bytes, sizeof bytes);
}

void showPoolWarning(int textId) {
  // Standard error is used only when the box fails and there is no main window.
  if (showMessageBoxText(textId, MESSAGE_WARNING | MESSAGE_ONE_BUTTON) == MESSAGE_BOX_FAILED && !mainWindow)
    std::fprintf(stderr, "marevia: %s\n", utf16ToUtf8(uiText(textId)).c_str());
}
