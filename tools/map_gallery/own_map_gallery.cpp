// Writes a PNG of the own-map import dialog and of the georeferencing editor
// as they show over a main window: the import with its entries filled, the
// editor at level 0, and the editor at level 2 with the boundaries, the
// alpha edge and the rectangle dragged. The editor draws the staged default
// map through the staged registry.
//   own_map_gallery <sheet.tga> <output folder>
#include <FreeImage.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/document.h"
#include "gui/dialog_script.h"
#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "maps/georef_editor.h"
#include "maps/own_map_import.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "gallery_kit.h"

namespace {

constexpr int W = 1280, H = 800;

HeadlessWindowSystem* headless = nullptr;
std::string outputFolder;

void clickControl(int id) { galleryClickControl(*headless, id); }

// A 2000 x 1000 picture: a sea-blue field with a grid and a red frame.
bool makePicture(std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& plane, SourceImage& image) {
  const int w = 2000, h = 1000;
  bytes.assign(std::size_t(w) * h * 4, 0);
  plane.assign(std::size_t(w) * h, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &bytes[(std::size_t(h - 1 - y) * w + x) * 4];
      const bool grid = x % 100 < 4 || y % 100 < 4, frame = x < 20 || y < 20 || x >= w - 20 || y >= h - 20;
      p[0] = frame ? 40 : grid ? 240 : 160;
      p[1] = frame ? 40 : grid ? 240 : 110;
      p[2] = frame ? 220 : grid ? 240 : 40;
      p[3] = 255;
    }
  image = SourceImage{bytes.data(), w, h, w * 4};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: own_map_gallery sheet.tga output-folder\n");
    return 2;
  }
  outputFolder = argv[2];
  HeadlessWindowSystem system;
  headless = &system;
  galleryScript.system = &system;
  if (!startGalleryKit(system, argv[1], "own_map_gallery")) return 1;
  setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
  GuiWindow* window = openGalleryWindow(W, H, galleryTick);
  if (!window) return 1;

  // The import dialog with its entries: the file dialog answered at once.
  const std::string picture = outputFolder + "/Wanderkarte Hohe Tauern.2019.png";
  FIBITMAP* small = FreeImage_Allocate(16, 16, 24);
  FreeImage_Save(FIF_PNG, small, picture.c_str(), 0);
  FreeImage_Unload(small);
  u16copy(mapImagePath(), PREFERENCE_PATH_UNITS, utf8ToUtf16(outputFolder + "/").c_str());
  u16copy(mapCacheFolder(), PREFERENCE_PATH_UNITS, u"/home/user/.local/share/Lumenfabrik/Marevia 9/MapCache/");
  scriptFileAnswer(utf8ToUtf16(picture).c_str());
  galleryScript.run({[] { saveGalleryPng(outputFolder, "own_map_import"); clickControl(101); }});
  showOwnMapImport(W, H);
  clearDialogScript();

  std::vector<std::uint8_t> bytes, plane;
  SourceImage image;
  makePicture(bytes, plane, image);
  GeoRectangle rect;
  galleryScript.run({[] { saveGalleryPng(outputFolder, "georef_editor"); clickControl(101); }});
  showGeorefEditor(&rect, image, plane.data(), W, H, 0);

  georefBoundaries = 1;
  georefAlphaEdge = 1;
  georefAlphaArea = 30;
  rect = GeoRectangle{0, 5, 40, -15, 40.0 / 2000, -20.0 / 1000};  // in the view after two steps in
  galleryScript.run({[] { clickControl(108); }, [] { clickControl(108); },
           [] { saveGalleryPng(outputFolder, "georef_editor_level2"); clickControl(101); }});
  showGeorefEditor(&rect, image, plane.data(), W, H, 1);

  closeGalleryWindow(window);
  return 0;
}
