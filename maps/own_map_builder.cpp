// Sections: the messages; the source image; the georeference; the build.
#include "maps/own_map_builder.h"

#include <FreeImage.h>

#include <cstring>
#include <memory>
#include <new>

#include "gui/gui_host.h"
#include "gui/message_box.h"
#include "gui/progress_window.h"
#include "gui/ui_text.h"
#include "maps/georef_editor.h"
#include "maps/georef_file.h"
#include "maps/map_folders.h"
#include "maps/own_map_description.h"
#include "maps/own_map_import.h"
#include "maps/own_map_replace.h"
#include "maps/tile_pyramid_build.h"
#include "platform/atomic_file.h"
#include "platform/known_folders.h"
#include "platform/paths.h"
#include "platform/utf16.h"

// At 2, buildOwnMapTiles adds a ring of empty tiles around the range of each level.
int graphicsCardClass = 0;

namespace {

// Empty means the real program folder. Otherwise it ends in a slash, so file names can be appended
// directly.
std::string programFolderOverride;

// ---------------------------------------------------------------- the messages

enum OwnMapText {
  // The values are the numbers handed to uiText, so they must stay in step with its texts.
  TEXT_NO_MEMORY = 16,
  TEXT_NOT_LOADED = 31,
  TEXT_WRONG_FORMAT = 35,
  TEXT_TOO_SMALL = 36,
  TEXT_NOT_APPLIED = 37,
  TEXT_NOT_WRITTEN = 38,
  TEXT_USE_FILE_COORDINATES = 371,
  TEXT_FILL_ALL_FIELDS = 372,
  TEXT_NAME_EXISTS = 373,
  TEXT_MAP_CREATED = 389,
};

constexpr int ERROR_FLAGS = MESSAGE_WARNING | MESSAGE_ONE_BUTTON;
constexpr int RETRY_FLAGS = MESSAGE_WARNING | MESSAGE_ONE_BUTTON | MESSAGE_TWO_BUTTONS;
constexpr int REPLACE_FLAGS = MESSAGE_WARNING | MESSAGE_ONE_BUTTON | MESSAGE_TWO_BUTTONS | MESSAGE_YES_NO;
constexpr int USE_FILE_FLAGS = MESSAGE_INFORMATION | MESSAGE_ONE_BUTTON | MESSAGE_TWO_BUTTONS | MESSAGE_YES_NO;
// Two buttons add 16 to the 10 of a plain error, Yes and No a further 64: 26 and 90.
static_assert(ERROR_FLAGS == 10 && RETRY_FLAGS == 26 && REPLACE_FLAGS == 90 && USE_FILE_FLAGS == 89);

// The description's CachePath field holds 259 units with the separator.
constexpr std::size_t CACHE_FOLDER_UNITS = 258;

struct Screen {
  int width, height;
  int ask(int textId, int flags) const { return showMessageBox(width, uiText(textId), flags, height); }
  // Gives -1 so that a caller can show the message and leave in one statement.
  int fail(int textId) const {
    ask(textId, ERROR_FLAGS);
    return -1;
  }
  // Text 38 with Ok and Cancel: true to try again.
  bool retry() const { return ask(TEXT_NOT_WRITTEN, RETRY_FLAGS) == MESSAGE_FIRST_BUTTON; }
};

// Tries a write until it works or the user gives up; 0 or -1.
template <typename Write>
int writeWithRetry(const Screen& screen, Write write) {
  // write runs again from its start after a failure, so it must cope with what an earlier attempt
  // left behind.
  while (write() != 0)
    if (!screen.retry()) return -1;
  return 0;
}

// Creates every folder of a path; text 37 when that fails.
int createDirectoryPath(const Screen& screen, const std::string& path) {
  if (makeFolders(path) == 0) return 0;
  return screen.fail(TEXT_NOT_APPLIED);
}

// ---------------------------------------------------------------- the source image

struct BitmapDeleter {
  void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// The image as 32 bits, and its alpha plane; 0, or -1 after the message.
struct OwnMapImage {
  Bitmap bitmap;
  // bits points into the memory of bitmap, so bitmap must stay alive for as long as pixels is
  // used.
  SourceImage pixels;
  std::unique_ptr<std::uint8_t[]> alpha;

  int load(const Screen& screen, const std::string& path) {
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format != FIF_UNKNOWN) bitmap.reset(FreeImage_Load(format, path.c_str(), 0));
    if (!bitmap) return screen.fail(TEXT_NOT_LOADED);
    const std::size_t width = FreeImage_GetWidth(bitmap.get()), height = FreeImage_GetHeight(bitmap.get());
    // nothrow turns a failed allocation into a null pointer, and so into text 16 instead of an
    // exception.
    alpha.reset(new (std::nothrow) std::uint8_t[width * height]);
    if (!alpha) return screen.fail(TEXT_NO_MEMORY);
    if (FreeImage_GetImageType(bitmap.get()) != FIT_BITMAP || FreeImage_GetBPP(bitmap.get()) != 32) {
      // The conversion finishes before reset frees the old bitmap. It gives null for an image it
      // cannot convert, which ends the load.
      bitmap.reset(FreeImage_ConvertTo32Bits(bitmap.get()));
      if (!bitmap) return screen.fail(TEXT_WRONG_FORMAT);
    }
    if (width < 1024 || height < 512) return screen.fail(TEXT_TOO_SMALL);
    pixels.bits = FreeImage_GetBits(bitmap.get());
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.pitch = static_cast<int>(FreeImage_GetPitch(bitmap.get()));
    // Rows are pitch bytes apart in the bitmap but width bytes apart in the plane. Both keep
    // FreeImage's order, bottom row first.
    for (std::size_t row = 0; row < height; ++row) {
      const std::uint8_t* line = pixels.bits + row * pixels.pitch;
      std::uint8_t* plane = alpha.get() + row * width;
      for (std::size_t x = 0; x < width; ++x) plane[x] = line[4 * x + FI_RGBA_ALPHA];
    }
    return 0;
  }
};

// ---------------------------------------------------------------- the georeference

// 0 with the rectangle placed, -1 when the editor was cancelled.
int placeImage(const Screen& screen, const std::string& imagePath, OwnMapImage& image, GeoRectangle* rect) {
  const int w = image.pixels.width, h = image.pixels.height;
  // The simple mode reads no coordinates and asks nothing. The width is 1 and the height h / w, so
  // 2000 x 1000 reaches from 0 to 0.5.
  if (ownMapImportSimple != 0) {
    *rect = GeoRectangle{0.0, static_cast<double>(h) / w, 1.0, 0.0, 1.0 / w, 1.0 / w};
    return 0;
  }
  int keepRect = 0;
  if (readGeoTransform(rect, imagePath) == 0) {
    if (screen.ask(TEXT_USE_FILE_COORDINATES, USE_FILE_FLAGS) == MESSAGE_FIRST_BUTTON) return 0;
    // The user said No, but the file's rectangle stays as the editor's starting point.
    keepRect = 1;
  }
  if (showGeorefEditor(rect, image.pixels, image.alpha.get(), screen.width, screen.height, keepRect) != 0) return -1;
  return 0;
}

// A name of dots and blanks alone would name no folder of its own.
bool isUsableMapName(const std::string& name) {
  if (!isPlainName(name)) return false;
  return name.find_first_not_of(". ") != std::string::npos;
}

// ---------------------------------------------------------------- the build

struct BuildContext {
  Screen screen;
  long long lastPercent = -1;
};

TilePyramidHooks buildHooks(BuildContext* context) {
  TilePyramidHooks hooks;
  // The hooks get the context through a pointer and capture nothing, so it must outlive the build
  // that calls them.
  hooks.context = context;
  hooks.createFolder = [](void* c, const std::string& folder) {
    return createDirectoryPath(static_cast<BuildContext*>(c)->screen, folder);
  };
  hooks.progress = [](void*, long long done, long long total) {
    // A total of 0 counts as finished, which also avoids dividing by it. 100.0 keeps the fraction:
    // 1 of 8 gives 12.5.
    updateProgressWindow(total > 0 ? static_cast<float>(100.0 * done / total) : 100.0f);
  };
  hooks.rowFinished = [](void*) {
    if (!guiWindowMinimised() && guiHost.renderPreviewFrame) guiHost.renderPreviewFrame();
  };
  hooks.retryWrite = [](void* c, const std::string&) { return static_cast<BuildContext*>(c)->screen.retry(); };
  hooks.outOfMemory = [](void* c) { static_cast<BuildContext*>(c)->screen.fail(TEXT_NO_MEMORY); };
  return hooks;
}

int copyTileMapDescriptor(const Screen& screen, const std::string& tileFolder) {
  return writeWithRetry(screen, [&] {
    // Reads afresh on each attempt, so a failed read can be retried like a failed write.
    std::string bytes;
    if (readWholeFile(ownMapProgramFolder() + "tms.xml", bytes) != 0) return -1;
    return writeFileAtomically(joinPath(tileFolder, "tms.xml"), bytes.data(), bytes.size());
  });
}

}  // namespace

std::string ownMapProgramFolder() { return programFolderOverride.empty() ? programFolder() : programFolderOverride; }

void setOwnMapProgramFolder(const std::string& folder) {
  programFolderOverride = folder;
  if (!folder.empty() && folder.back() != '/') programFolderOverride.push_back('/');
}

bool cachePathForDescription(const char16_t* cacheFolder, std::u16string* cachePath) {
  std::u16string folder = cacheFolder ? cacheFolder : u"";
  for (char16_t& unit : folder)
    if (unit == u'\\') unit = u'/';
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  if (folder.empty() || folder.size() > CACHE_FOLDER_UNITS) return false;
  // The description is made of key=value lines, so line breaks, other control characters and the =
  // sign are kept out of the folder.
  for (const char16_t unit : folder)
    if (unit < 0x20 || unit == 0x7F || unit == u'=') return false;
  *cachePath = folder == u"/" ? folder : folder + u"/";
  return true;
}

// Runs in two halves. Everything that can refuse comes first, before the old map is touched:
// folder, name, old map, image, placement and plan. Then the old map is removed and the new one
// written: tiles, description, descriptor. Gives 0, or -1 after a failure or a cancelled question.
int buildOwnMapTiles(const char16_t* cacheFolder, const char16_t* imagePath, const char16_t* mapName, int mainWidth,
                     int mainHeight) {
  const Screen screen{mainWidth, mainHeight};
  std::u16string cachePath;
  if (!cachePathForDescription(cacheFolder, &cachePath)) return screen.fail(TEXT_NOT_APPLIED);
  const std::string name = utf16ToUtf8(mapName ? mapName : u"");
  if (!isUsableMapName(name)) return screen.fail(TEXT_FILL_ALL_FIELDS);
  const std::string cache = utf16ToUtf8(cachePath);
  const std::string tileFolder = joinPath(cache, name);
  const std::string imagePathUtf8 = utf16ToUtf8(imagePath ? imagePath : u"");

  // An old map of the name goes only once the new one can be built.
  OldOwnMap old;
  const bool replacing = findOldOwnMap(cache, name, &old);
  if (replacing) {
    if (screen.ask(TEXT_NAME_EXISTS, REPLACE_FLAGS) != MESSAGE_FIRST_BUTTON) return -1;
    // Tested here, before the image is loaded and placed, so the user does not fill in the editor
    // for a map that cannot be replaced.
    if (checkOldOwnMap(old) != 0) return -1;
  }

  OwnMapImage image;
  if (image.load(screen, nativePath(imagePathUtf8)) != 0) return -1;
  GeoRectangle rect;
  if (placeImage(screen, nativePath(imagePathUtf8), image, &rect) != 0) return -1;
  TilePyramid pyramid;
  // A rectangle whose east edge was typed west of its west edge ends here, with the old map still
  // in place.
  if (!isTileableRectangle(rect)) return screen.fail(TEXT_NOT_APPLIED);
  if (planTilePyramid(rect, &pyramid) != 0) return screen.fail(TEXT_TOO_SMALL);
  if (replacing && removeOldOwnMap(old) != 0) return -1;
  if (createDirectoryPath(screen, tileFolder) != 0) return -1;

  BuildContext context{screen};
  const TilePyramidHooks hooks = buildHooks(&context);
  TilePyramidTask task;
  task.source = image.pixels;
  task.rect = rect;
  task.pyramid = pyramid;
  task.folder = tileFolder;
  openProgressWindow(mainWidth, uiText(TEXT_MAP_CREATED), 0, mainHeight);
  int built = buildTilePyramid(task, hooks);
  if (built == 0 && graphicsCardClass == 2)
    writeNullTileRing(tileFolder, pyramid, ownMapProgramFolder() + "nulltile.png", hooks);
  // Closed before the result is tested, so a failed build does not leave the window open.
  closeProgressWindow();
  // Copied out because the next line releases the image. From then on task.source points into
  // freed memory and must not be read.
  const int width = image.pixels.width, height = image.pixels.height;
  image = OwnMapImage{};
  if (built != 0) return -1;

  OwnMapDescription description;
  // mapName is not null here: a null became an empty name, which isUsableMapName refused.
  description.name = mapName;
  description.width = width;
  description.height = height;
  description.simple = ownMapImportSimple != 0;
  description.imagePath = imagePath;
  description.cachePath = cachePath;
  const std::string descriptionPath = ownMapsFolder() + name + ".mvm";
  if (writeWithRetry(screen, [&] {
        // Part of the retried step, so a folder that could not be created is tried again too. Its
        // result is not tested; the write that follows decides.
        makeFolders(ownMapsFolder());
        return writeOwnMapDescription(descriptionPath, description);
      }) != 0)
    return -1;
  return copyTileMapDescriptor(screen, tileFolder);
}
