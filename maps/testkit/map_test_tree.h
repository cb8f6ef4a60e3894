#pragma once
// Test support of the map store: a temporary folder tree removed at the end
// (read-only parts included), the store's folders and the registry pointed
// into it, and descriptions read from bytes.
#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "maps/map_description.h"
#include "maps/map_folders.h"
#include "maps/map_layer_info.h"
#include "maps/testkit/mvm_fixture.h"
#include "platform/registry.h"
#include "platform/utf16.h"

class TempTree {
 public:
  TempTree() {
    char pattern[] = "/tmp/mrv-maps-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    root_ = made ? made : "";
  }
  ~TempTree() {
    if (root_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code error;
    // Read-only folders of a test must not keep their files.
    for (auto it = fs::recursive_directory_iterator(root_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
      if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root_, error);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  void folder(const std::string& relative) const { std::filesystem::create_directories(path(relative)); }
  void file(const std::string& relative, const std::string& bytes = "x") const {
    ASSERT_TRUE(writeFixtureFile(path(relative), bytes)) << relative;
  }
  bool exists(const std::string& relative) const {
    struct stat st;
    return ::lstat(path(relative).c_str(), &st) == 0;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string root_;
};

// A 24-bit picture whose pixel (x, y from the top) is (x, y, x + y) in red,
// green, blue; or the given depth converted from it.
inline bool writePicture(const std::string& path, int width, int height, int bpp = 24) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
  if (!bitmap) return false;
  for (int y = 0; y < height; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
    for (int x = 0; x < width; ++x) {
      row[3 * x + FI_RGBA_RED] = static_cast<BYTE>(x);
      row[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(y);
      row[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>(x + y);
    }
  }
  FIBITMAP* saved = bpp == 32 ? FreeImage_ConvertTo32Bits(bitmap) : bpp == 8 ? FreeImage_ConvertTo8Bits(bitmap) : bitmap;
  const bool ok = FreeImage_Save(FIF_PNG, saved, path.c_str(), 0);
  if (saved != bitmap) FreeImage_Unload(saved);
  FreeImage_Unload(bitmap);
  return ok;
}

// Every file below a folder, by its path relative to the folder.
inline std::set<std::string> filesBelowFolder(const std::string& folder) {
  std::set<std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file()) files.insert(it->path().string().substr(folder.size() + 1));
  return files;
}

inline void clearMapTables() {
  for (const MapLayerTable& table : mapLayerTables) *table.count = 0;
}

// Reads one description from its bytes into the tables.
inline void readDescriptionBytes(const std::string& bytes, const std::string& source = "test.mvm") {
  std::string buffer = bytes;
  buffer.push_back(0);  // fmemopen takes no empty buffer
  std::FILE* file = fmemopen(buffer.data(), bytes.empty() ? 1 : bytes.size(), "rb");
  ASSERT_NE(file, nullptr);
  if (bytes.empty()) std::fgetc(file);
  readLayerDescription(file, source);
}

inline std::u16string nameOf(const MapLayerInfo& info) {
  return std::u16string(info.entry.name, u16nlen(info.entry.name, MAP_NAME_UNITS));
}

// The map store's folders and the registry inside a temporary tree:
//   program/Kartorium/BaseMaps/     installed base maps
//   data/BaseMaps/, data/OwnMaps/   the data root
//   cache/                          a tile cache folder
class MapStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tree.root().empty());
    setMapStoreFolders(tree.path("program/Kartorium/BaseMaps"), tree.path("data"));
    setRegistryFiles({tree.path("registry.ini")});
    clearMapTables();
  }
  void TearDown() override {
    setMapStoreFolders("", "");
    setRegistryFiles({});
    clearMapTables();
  }
  std::string installed(const std::string& name) const { return "program/Kartorium/BaseMaps/" + name; }
  std::string own(const std::string& name) const { return "data/OwnMaps/" + name; }
  // Registers an installed map with its MapDir.
  void registerMap(const std::string& name, const std::string& mapDir) {
    std::ofstream(tree.path("registry.ini"), std::ios::app)
        << "[" << MAREVIA_REGISTRY_KEY << "\\Kartorium\\" << name << "]\nMapDir=" << mapDir << "\n";
  }
  void baseMap(const std::u16string& name, const std::string& file) {
    tree.file(installed(file), mvmBytes({u"BaseLayer", u"Name=" + name, u"Format=jpg", u"Mode=1"}));
  }

  TempTree tree;
};
