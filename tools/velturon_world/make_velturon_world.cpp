// Builds the staged map of the simple map mode, "Velturon_World": a picture
// of the whole Earth laid on the unit rectangle, cut into its tile pyramid
// by the own-map import's tiler, with the own maps' tile-map descriptor
// beside the tiles and its description in the installed map store:
//   <maps folder>/Velturon_World/<level>/<x>/<y>.png, tms.xml
//   <program folder>/Kartorium/BaseMaps/Velturon_World.mvm
// The description's cache path is the maps folder, so each stage names its
// own tiles.
//
//   make_velturon_world <picture> <program folder> <maps folder>
#include <FreeImage.h>

#include <cstdio>
#include <memory>
#include <string>

#include "maps/own_map_description.h"
#include "maps/tile_pyramid.h"
#include "maps/tile_pyramid_build.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/utf16.h"

namespace {

constexpr const char* kMapName = "Velturon_World";

struct BitmapDeleter {
  void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "make_velturon_world: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_velturon_world <picture> <program folder> <maps folder>\n");
    return 2;
  }
  const std::string picture = argv[1], program = withSlash(argv[2]), maps = withSlash(argv[3]);
  FreeImage_Initialise(FALSE);
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(picture.c_str(), 0);
  std::unique_ptr<FIBITMAP, BitmapDeleter> loaded(format == FIF_UNKNOWN ? nullptr
                                                                        : FreeImage_Load(format, picture.c_str(), 0));
  if (!loaded) return fail("cannot read " + picture);
  std::unique_ptr<FIBITMAP, BitmapDeleter> bitmap(FreeImage_ConvertTo32Bits(loaded.get()));
  if (!bitmap) return fail("cannot convert " + picture + " to 32 bits");
  const int width = int(FreeImage_GetWidth(bitmap.get())), height = int(FreeImage_GetHeight(bitmap.get()));
  if (width < 1024 || height < 512) return fail(picture + " is smaller than 1024 x 512");

  // The simple map mode's rectangle: the picture's width is one unit.
  TilePyramidTask task;
  task.source.bits = FreeImage_GetBits(bitmap.get());
  task.source.width = width;
  task.source.height = height;
  task.source.pitch = int(FreeImage_GetPitch(bitmap.get()));
  task.rect = GeoRectangle{0.0, double(height) / width, 1.0, 0.0, 1.0 / width, 1.0 / width};
  if (planTilePyramid(task.rect, &task.pyramid) != 0) return fail("the picture gives no tile pyramid");
  task.folder = maps + kMapName;
  if (makeFolders(task.folder) != 0) return fail("cannot make " + task.folder);
  if (buildTilePyramid(task, TilePyramidHooks{}) != 0) return fail("cannot write the tiles below " + task.folder);

  std::string descriptor;
  if (readWholeFile(program + "tms.xml", descriptor) != 0 ||
      writeFileAtomically(task.folder + "/tms.xml", descriptor.data(), descriptor.size()) != 0)
    return fail("cannot copy " + program + "tms.xml into " + task.folder);

  OwnMapDescription description;
  description.name = utf8ToUtf16(kMapName);
  description.width = width;
  description.height = height;
  description.simple = true;
  description.cachePath = utf8ToUtf16(maps);  // the image path stays empty: nothing to import again
  const std::string store = program + "Kartorium/BaseMaps/";
  if (makeFolders(store) != 0 || writeOwnMapDescription(store + kMapName + ".mvm", description) != 0)
    return fail("cannot write the description into " + store);
  FreeImage_DeInitialise();
  return 0;
}
