/*
 * Runs loadMapPackages on folders built in a temporary tree and checks which descriptions reach
 * the tables, and in what order. The tables are globals, so each test looks at their state after
 * its own load.
 */
#include "maps/map_store.h"

#include <gtest/gtest.h>

#include "maps/testkit/map_test_tree.h"

namespace {

class Store : public MapStoreTest {};

TEST_F(Store, ReadsTheInstalledBaseMapsThenBaseMapsThenOwnMapsEachInFileNameOrder) {
  baseMap(u"Installed B", "b.mvm");
  baseMap(u"Installed A", "a.mvm");
  tree.file("data/BaseMaps/z.mvm", mvmBytes({u"BaseLayer", u"Name=User base"}));
  tree.file(own("b.mvm"), mvmBytes(ownMapLines(u"Second", u"/x/2.tif", utf8ToUtf16(tree.path("cache/")))));
  // The upper-case ending must match too, and the file is written after b.mvm, so First before
  // Second shows that names decide the order and not the time of creation.
  tree.file(own("a.MVM"), mvmBytes(ownMapLines(u"First", u"/x/1.tif", utf8ToUtf16(tree.path("cache/")))));
  tree.file(own("notes.txt"), mvmBytes({u"ImageLayer", u"Name=Not a description"}));
  // A folder whose name matches the pattern must not become an entry.
  tree.folder(own("folder.mvm"));
  ASSERT_EQ(loadMapPackages(), 0);
  ASSERT_EQ(baseLayerCount, 3);
  EXPECT_EQ(nameOf(baseLayers[0]), u"Installed A");
  EXPECT_EQ(nameOf(baseLayers[1]), u"Installed B");
  EXPECT_EQ(nameOf(baseLayers[2]), u"User base");
  ASSERT_EQ(imageLayerCount, 2);
  EXPECT_EQ(nameOf(imageLayers[0]), u"First");
  EXPECT_EQ(nameOf(imageLayers[1]), u"Second");
  EXPECT_EQ(imageLayerSource(1), tree.path("data/OwnMaps/b.mvm"));

  // Every load starts the tables afresh.
  std::remove(tree.path(own("b.mvm")).c_str());
  loadMapPackages();
  EXPECT_EQ(baseLayerCount, 3);
  EXPECT_EQ(imageLayerCount, 1);
}

TEST_F(Store, MissingFoldersGiveEmptyTables) {
  EXPECT_EQ(loadMapPackages(), 0);
  EXPECT_EQ(baseLayerCount + imageLayerCount + heightfieldLayerCount + extraLayerCount, 0);
}

// The base table ends at its capacity, and the own map, read last, must still arrive because it
// goes into a table of its own.
TEST_F(Store, FiftyOneBaseMapsStillLeaveRoomForTheOwnMaps) {
  for (int i = 0; i < 51; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "base%02d.mvm", i);
    baseMap(u"Base", name);
  }
  tree.file(own("own.mvm"), mvmBytes(ownMapLines(u"Mine", u"/x/mine.tif", utf8ToUtf16(tree.path("cache/")))));
  loadMapPackages();
  EXPECT_EQ(baseLayerCount, BASE_LAYER_CAPACITY);
  ASSERT_EQ(imageLayerCount, 1);
  EXPECT_EQ(nameOf(imageLayers[0]), u"Mine");
}

TEST_F(Store, AFileWhosePathDoesNotFitIsSkipped) {
  // 512 units with the terminator: a path of 511 units is read, one of 512
  // is not. A deep data root brings the names below the file system's limit.
  const std::string deep = "deep/" + std::string(150, 'd') + "/" + std::string(150, 'e');
  setMapStoreFolders(tree.path("program/Kartorium/BaseMaps"), tree.path(deep));
  const std::string folder = tree.path(deep + "/OwnMaps/");
  // What is left of 511 units for the file name. With the four characters of ".mvm", room - 4
  // letters make a path of exactly 511 units, and room - 3 letters make one of 512.
  const std::size_t room = MAP_FOLDER_PATH_UNITS - 1 - folder.size();
  // Both names must also stay below the usual 255-byte limit of a file name, or the files could
  // not be created.
  ASSERT_LT(room, 250u);
  tree.file(deep + "/OwnMaps/" + std::string(room - 4, 'f') + ".mvm", mvmBytes({u"ImageLayer", u"Name=Fits"}));
  tree.file(deep + "/OwnMaps/" + std::string(room - 3, 'g') + ".mvm", mvmBytes({u"ImageLayer", u"Name=Too long"}));
  loadMapPackages();
  ASSERT_EQ(imageLayerCount, 1);
  EXPECT_EQ(nameOf(imageLayers[0]), u"Fits");
}

}  // namespace
