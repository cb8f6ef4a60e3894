// Writes a PNG of each map dialog as it shows over a main window, over a
// fixture store of maps written into the output folder: base maps with a
// preview made from xplanet's Earth picture, own maps of both map modes and
// a map of the program's data. Each dialog runs for real on the headless
// window system; at a timer tick the picture is taken and a scripted click
// goes on.
//   map_dialog_gallery <sheet.tga> <output folder>
#include <FreeImage.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/document.h"
#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "maps/map_folders.h"
#include "maps/map_selection.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "platform/window_headless.h"
#include "gallery_kit.h"

namespace {

constexpr int W = 1280, H = 800;

HeadlessWindowSystem* headless = nullptr;
std::string outputFolder;

bool savePng(const std::string& name) { return saveGalleryPng(outputFolder, name); }

const GuiControl* control(int id) { return galleryControl(id); }
void click(int x, int y) { galleryClick(*headless, x, y); }
void clickControl(int id) { galleryClickControl(*headless, id); }

// Opens a choice and picks an entry of its drop-down list.
void choose(int id, int entry) {
  const GuiControl* c = control(id);
  if (!c) return;
  click(c->x + c->width / 2, c->y + c->height / 2);
  const int anchor = std::clamp(c->selected, 0, std::max(0, c->groupSize - 1));
  int top = std::max(c->y - anchor * c->height, c->frameSize);
  if (top + c->frameSize + c->groupSize * c->height >= H) top = H - c->frameSize - c->groupSize * c->height;
  click(c->x + c->width / 2, top + entry * c->height + c->height / 2);
}

void writeFile(const std::string& path, const std::string& bytes) {
  makeFolders(folderOf(path));
  std::ofstream(path, std::ios::binary) << bytes;
}

// A description in its stored form: UTF-16LE, the mark, CR LF after each line.
void description(const std::string& path, const std::vector<std::u16string>& lines) {
  std::u16string text = u"\xFEFF";
  for (const std::u16string& line : lines) text += line + u"\r\n";
  std::string bytes;
  for (const char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
  writeFile(path, bytes);
}

void ownMap(const std::string& root, const std::u16string& name, bool simple) {
  std::vector<std::u16string> lines = {u"ImageLayer", u"Name=" + name, u"Width=4096", u"Height=2048",
                                       u"minLevel=1", u"maxLevel=0", u"TileSize=512", u"Format=PNG", u"Mode=1"};
  if (simple) lines.insert(lines.end(), {u"Simple=1", u"MapMinLon=0.000000", u"MapMaxLon=1.000000",
                                         u"MapMinLat=0.000000", u"MapMaxLat=0.500000"});
  lines.push_back(u"Filename=/home/user/Karten/" + name + u".tif");
  lines.push_back(u"CachePath=" + utf8ToUtf16(root) + u"/cache/");
  description(root + "/data/OwnMaps/" + utf16ToUtf8(name) + ".mvm", lines);
}

// The store: base maps (SelmaroSat with a preview), own maps, a program map.
bool makeStore(const std::string& root) {
  setMapStoreFolders(root + "/program/Kartorium/BaseMaps", root + "/data");
  setRegistryFiles({root + "/registry.ini"});
  makeFolders(root);
  std::ofstream(root + "/registry.ini", std::ios::trunc)
      << "[" << MAREVIA_REGISTRY_KEY << "\\Kartorium\\SelmaroSat]\nMapDir=" << root << "/maps/SelmaroSat/\n";
  for (const char16_t* name : {u"SelmaroSat", u"Relief"})
    description(root + "/program/Kartorium/BaseMaps/" + utf16ToUtf8(name) + ".mvm",
                {u"BaseLayer", u"Name=" + std::u16string(name), u"Width=2048", u"Height=1024", u"minLevel=0",
                 u"maxLevel=2", u"TileSize=512", u"Format=jpg", u"Mode=1"});
  description(root + "/program/Kartorium/BaseMaps/Velturon_World.mvm",
              {u"ImageLayer", u"Name=Velturon_World", u"Format=PNG", u"Mode=1", u"Simple=1"});
  ownMap(root, u"Alpenpässe 1:50000", false);
  ownMap(root, u"Dolomiten", false);
  ownMap(root, u"Inselkarte", true);
  ownMap(root, u"Stadtplan Porto", true);
  // The preview: the Earth picture at 384 x 192.
  FIBITMAP* earth = FreeImage_Load(FIF_JPEG, "/usr/share/xplanet/images/earth.jpg", 0);
  if (!earth) {
    std::fprintf(stderr, "map_dialog_gallery: no /usr/share/xplanet/images/earth.jpg\n");
    return false;
  }
  FIBITMAP* small = FreeImage_Rescale(earth, 384, 192, FILTER_BILINEAR);
  FreeImage_Unload(earth);
  makeFolders(root + "/maps/SelmaroSat");
  const bool ok = small && FreeImage_Save(FIF_PNG, small, (root + "/maps/SelmaroSat/preview.png").c_str(), 0);
  if (small) FreeImage_Unload(small);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: map_dialog_gallery sheet.tga output-folder\n");
    return 2;
  }
  outputFolder = argv[2];
  HeadlessWindowSystem system;
  headless = &system;
  galleryScript.system = &system;
  if (!startGalleryKit(system, argv[1], "map_dialog_gallery")) return 1;

  const std::string root = outputFolder + "/store";
  if (!makeStore(root)) return 1;

  GuiWindow* window = openGalleryWindow(W, H, galleryTick);
  if (!window) return 1;

  // The simple dialog on the project's map, then with the own-map list open.
  projectHeader.mapMode = 1;
  projectHeader.mapBackgroundColor = 0xFF2E5A88;
  u16copy(projectHeader.mapLayers[1].name, 32, u"Inselkarte");
  galleryScript.run({[] { savePng("map_simple"); choose(118, 1); },
           [] { savePng("map_simple_own_chosen"); clickControl(101); }});
  showMapSelection(W, H);

  // The advanced dialog: plain, then with the boundaries tinted.
  projectHeader.mapMode = 0;
  u16copy(projectHeader.mapLayers[0].name, 32, u"SelmaroSat");
  u16copy(projectHeader.mapLayers[1].name, 32, u"Dolomiten");
  projectHeader.boundariesColor = 0xFFFFD000;
  projectHeader.cityNamesColor = 0x80FFFFFF;
  projectHeader.cityLightsShown = 1;
  galleryScript.run({[] { savePng("map_advanced"); clickControl(116); },
           [] { savePng("map_advanced_boundaries"); choose(103, 0); },
           [] { savePng("map_advanced_no_preview"); clickControl(101); }});
  showMapSelection(W, H);

  closeGalleryWindow(window);
  return 0;
}
