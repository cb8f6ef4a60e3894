#pragma once
// Scripted own-map imports on the headless window system: a temporary tree
// holding the map store's folders and a tile cache, the staged program
// folder's empty tile and descriptor, the staged registry (the editor's
// base map and masks), and a script whose steps run at the timer ticks of
// whatever dialog waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/document.h"
#include "gui/dialog_test_fixture.h"
#include "gui/ui_text.h"
#include "maps/georef_editor.h"
#include "maps/own_map_builder.h"
#include "maps/own_map_import.h"
#include "maps/testkit/map_test_tree.h"
#include "maps/testkit/own_map_images.h"
#include "maps/tile_pyramid.h"

class OwnMapKit : public DialogKit {
 public:
  void SetUp() override {
    DialogKit::SetUp();
    ASSERT_FALSE(tree.root().empty());
    setMapStoreFolders(tree.path("program/Kartorium/BaseMaps"), tree.path("data"));
    setRegistryFiles({std::string(MAREVIA_STAGE_DIR) + "/registry.ini"});
    setOwnMapProgramFolder(MAREVIA_STAGE_DIR);
    tree.folder("cache");
    graphicsCardClass = 0;
    ownMapImportSimple = 0;
    georefAlphaArea = 20;
    georefAlphaEdge = georefBoundaries = georefCityNames = 0;
    shell.onTick = [this] { nextStep(); };
  }
  void TearDown() override {
    shell.onTick = nullptr;
    EXPECT_TRUE(scriptDone()) << "steps left: " << steps.size() - step;
    setMapStoreFolders("", "");
    setRegistryFiles({});
    setOwnMapProgramFolder("");
    clearMapTables();
    ownMapImportSimple = 0;
    DialogKit::TearDown();
  }

  // ---- the script
  void script(std::vector<std::function<void()>> s) {
    steps = std::move(s);
    step = 0;
  }
  void nextStep() {
    if (titleShown() == uiText(389)) return;  // the build's frames behind its progress window
    if (step < steps.size()) {
      steps[step++]();
      return;
    }
    ADD_FAILURE() << "a dialog stayed open after " << step << " steps: " << utf16ToUtf8(titleShown());
    clickControl(101);  // Cancel, in every dialog here
  }
  bool scriptDone() const { return step == steps.size(); }
  static std::u16string titleShown() {
    const GuiDialog* d = topDialog();
    return d && d->title ? std::u16string(d->title) : std::u16string();
  }
  static bool editorShown() { return titleShown() == uiText(465); }
  // Replaces a text field's text by typing.
  void typeInto(int id, const std::u16string& text) {
    clickControl(id);
    system.postKey(hwnd(), VK_END);
    for (int i = 0; i < 80; ++i) system.postChar(hwnd(), u'\b');
    system.postText(hwnd(), text);
    system.postKey(hwnd(), VK_RETURN);
  }
  static std::u16string fieldText(int id) {
    const GuiControl* c = dialogControl(id);
    return c && c->text ? std::u16string(c->text) : std::u16string();
  }
  // The texts of the message boxes asked, in order.
  static std::vector<std::u16string> askedTexts() {
    std::vector<std::u16string> texts;
    for (const AskedDialog& a : askedDialogs())
      if (a.kind == ASKED_MESSAGE_BOX) texts.push_back(a.text);
    return texts;
  }

  // ---- building
  std::u16string cache() const { return utf8ToUtf16(tree.path("cache")); }
  int build(const std::u16string& name, const std::string& image) {
    return buildOwnMapTiles(cache().c_str(), utf8ToUtf16(image).c_str(), name.c_str(), WIDTH, HEIGHT);
  }
  // Every file below a folder of the tree, relative to it.
  std::set<std::string> filesBelow(const std::string& relative) const { return filesBelowFolder(tree.path(relative)); }
  // The tile files of a rectangle's plan, and tms.xml.
  static std::set<std::string> planFiles(const GeoRectangle& rect) {
    TilePyramid p;
    std::set<std::string> files;
    if (planTilePyramid(rect, &p) == 0) files = tileFilesOfPlan(p);
    files.insert("tms.xml");
    return files;
  }

  TempTree tree;
  std::vector<std::function<void()>> steps;
  std::size_t step = 0;
};
