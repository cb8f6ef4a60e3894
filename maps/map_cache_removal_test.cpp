/*
 * Builds small folder trees, runs the removal functions on them and checks both what went and what
 * stayed. The own-map cases go the whole way from a written description through loadMapPackages to
 * the record and removeOwnMap. The shape cases call isTilePyramidFolder directly, and the same
 * folders then serve for removeTileCacheFolder.
 */
#include "maps/map_cache_removal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "maps/map_store.h"
#include "maps/testkit/map_test_tree.h"
#include "platform/utf16.h"

namespace {

class CacheRemoval : public MapStoreTest {
 protected:
  // The tile 0/0/0.png is what the tests look for later to see whether a pyramid survived.
  void pyramid(const std::string& folder) {
    tree.file(folder + "/tms.xml", "<tilemap/>");
    tree.file(folder + "/0/0/0.png");
    tree.file(folder + "/0/1/0.png");
    tree.file(folder + "/1/3/1.jpg");
    tree.folder(folder + "/2/7");  // a level the build had begun
  }
  // An own map's description in OwnMaps, loaded into the store; its index.
  int ownMap(const std::string& file, const std::u16string& name, const std::u16string& cachePath) {
    tree.file(own(file), mvmBytes(ownMapLines(name, u"/x/source.tif", cachePath)));
    loadMapPackages();
    // The record is looked up by its source path, as its position among the loaded layers is not
    // known beforehand.
    for (int i = 0; i < imageLayerCount; ++i)
      if (imageLayerSource(i) == tree.path(own(file))) return i;
    ADD_FAILURE() << file << " was not loaded";
    // ADD_FAILURE does not end the test, so some index has to be returned.
    return 0;
  }
  std::u16string cache() const { return utf8ToUtf16(tree.path("cache/")); }
};

TEST_F(CacheRemoval, AnOwnMapGoesWithItsDescriptionAndItsPyramid) {
  pyramid("cache/Alpen");
  // A neighbour in the same cache folder, which shows that only the named map's folder goes.
  pyramid("cache/Other");
  const int index = ownMap("Alpen.mvm", u"Alpen", cache());
  EXPECT_EQ(removeOwnMap(imageLayers[index], imageLayerSource(index)), 0);
  EXPECT_FALSE(tree.exists(own("Alpen.mvm")));
  EXPECT_FALSE(tree.exists("cache/Alpen"));
  EXPECT_TRUE(tree.exists("cache/Other/0/0/0.png"));
  EXPECT_TRUE(tree.exists("cache"));
}

TEST_F(CacheRemoval, PlantedDescriptionsDeleteNothingOutsideOwnMapsAndRealPyramids) {
  // This folder would pass as a pyramid, so its contents cannot be what keeps it in the cases
  // below; the name or the cache path has to.
  tree.file("victim/0/0/0.png");
  tree.file("docs/0/0/0.png");
  // The letter alone disqualifies docs, which otherwise is a pyramid lying directly inside the
  // cache folder that foreign.mvm names.
  tree.file("docs/letter.txt", "mine");
  pyramid("elsewhere/Linked");
  tree.folder("cache");
  ASSERT_EQ(::symlink(tree.path("elsewhere/Linked").c_str(), tree.path("cache/Linked").c_str()), 0);
  tree.file("cache/plain-file");
  struct Planted {
    const char* file;
    std::u16string name;
    std::u16string cachePath;
    const char* kept;  // what must survive
  };
  const Planted planted[] = {
      {"up.mvm", u"../../victim", cache(), "victim/0/0/0.png"},
      {"root.mvm", u"victim", u"/", "victim/0/0/0.png"},
      {"dot.mvm", u".", utf8ToUtf16(tree.path("victim/0/")), "victim/0/0/0.png"},
      {"dots.mvm", u"..", utf8ToUtf16(tree.path("victim/0/0/")), "victim/0/0/0.png"},
      {"foreign.mvm", u"docs", utf8ToUtf16(tree.root() + "/"), "docs/letter.txt"},
      {"link.mvm", u"Linked", cache(), "elsewhere/Linked/0/0/0.png"},
      {"file.mvm", u"plain-file", cache(), "cache/plain-file"},
      {"empty.mvm", u"victim", u"", "victim/0/0/0.png"},
      {"control.mvm", u"vic\x01tim", cache(), "victim/0/0/0.png"},
  };
  for (const Planted& p : planted) {
    const int index = ownMap(p.file, p.name, p.cachePath);
    // The description lies in OwnMaps and is deleted, so the -1 comes from the tile folder alone.
    EXPECT_EQ(removeOwnMap(imageLayers[index], imageLayerSource(index)), -1) << p.file;
    EXPECT_TRUE(tree.exists(p.kept)) << p.file;
    EXPECT_FALSE(tree.exists(own(p.file))) << p.file << ": its own description goes";
  }
  EXPECT_TRUE(tree.exists("cache/Linked")) << "the link stays too";
}

TEST_F(CacheRemoval, ADescriptionOutsideOwnMapsIsKept) {
  pyramid("cache/Installed");
  tree.file(installed("installed.mvm"), mvmBytes(ownMapLines(u"Installed", u"/x/i.tif", cache())));
  loadMapPackages();
  ASSERT_EQ(imageLayerCount, 1);
  EXPECT_EQ(removeOwnMap(imageLayers[0], imageLayerSource(0)), -1);
  EXPECT_TRUE(tree.exists(installed("installed.mvm")));
  EXPECT_FALSE(tree.exists("cache/Installed")) << "its pyramid lies in its cache folder and goes";
  // Neither part can succeed here: no description is given, and the call before has already
  // removed the pyramid.
  EXPECT_EQ(removeOwnMap(imageLayers[0], ""), -1) << "a record read from no file";
}

TEST_F(CacheRemoval, OnlyEmptyFoldersAndTilePyramidsCountAsPyramids) {
  struct Shape {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool pyramid;
  };
  // Upper-case extensions count ("0.PNG"). "0.png.tmp1" fails because ".tmp1" follows the image
  // extension, and ".0.png" because no row stands before its first dot. Of the last three rows,
  // two have a fitting name on the wrong kind of entry, a folder called tms.xml and a folder
  // called 0.png, and one has a level name that is not all digits.
  const Shape shapes[] = {
      {{}, {}, true},
      {{"tms.xml"}, {}, true},
      {{"0/0/0.png", "0/1/0.PNG", "3/5/2.jpg", "3/6/12.jpeg"}, {"4/9"}, true},
      {{"0/0/0.png"}, {"5"}, true},
      {{"0/0/0.png", "0/0/0.png.tmp1"}, {}, false},
      {{"0/0/a.png"}, {}, false},
      {{"0/0/0.gif"}, {}, false},
      {{"0/0/0"}, {}, false},
      {{"0/0/.0.png"}, {}, false},
      {{"0/x/0.png"}, {}, false},
      {{"0/notes.txt"}, {}, false},
      {{"readme"}, {}, false},
      {{}, {"tms.xml"}, false},
      {{}, {"0/0/0.png"}, false},
      {{}, {"L1"}, false},
  };
  int n = 0;
  for (const Shape& s : shapes) {
    // The number in the name leads from a failure message to the row: shape4 is the fifth one.
    const std::string folder = "shape" + std::to_string(n++);
    tree.folder(folder);
    for (const std::string& f : s.files) tree.file(folder + "/" + f);
    for (const std::string& f : s.folders) tree.folder(folder + "/" + f);
    EXPECT_EQ(isTilePyramidFolder(tree.path(folder)), s.pyramid) << folder;
  }
  tree.file("linked/0/0/0.png");
  tree.folder("withlink/0");
  // The link's name and the folder it leads to would both fit a column, so only its kind can make
  // the check fail.
  ASSERT_EQ(::symlink(tree.path("linked/0/0").c_str(), tree.path("withlink/0/0").c_str()), 0);
  EXPECT_FALSE(isTilePyramidFolder(tree.path("withlink"))) << "a link inside belongs to no pyramid";
  EXPECT_EQ(removeTileCacheFolder(tree.path(""), "withlink"), -1);
  EXPECT_TRUE(tree.exists("linked/0/0/0.png"));
  // shape0 is the first row, the empty folder; it is still there because isTilePyramidFolder
  // deletes nothing.
  EXPECT_EQ(removeTileCacheFolder(tree.root(), "shape0"), 0) << "an empty folder goes";
}

}  // namespace
