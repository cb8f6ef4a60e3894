/*
 * Checks deleting, copying and clearing of write protection on real files in a temporary tree, and
 * the migration of per-user map data into a common folder. The tests lay out files, call the
 * function and then look at what is left on disk. The result alone would not do, since deleteTree
 * and copyTree carry on past a failed entry and can return -1 with most of the work done.
 */
#include "maps/folder_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "maps/map_store.h"
#include "maps/testkit/map_test_tree.h"

namespace {

void makeReadOnly(const std::string& path) { ::chmod(path.c_str(), 0555); }
void makeReadOnlyFile(const std::string& path) { ::chmod(path.c_str(), 0444); }

TEST(FolderTree, DeletingRemovesReadOnlyFilesAndFoldersAndKeepsWhatLinksPointTo) {
  TempTree tree;
  tree.file("victim/keep.txt");
  tree.file("t/a.txt");
  tree.file("t/sub/b.png");
  tree.file("t/sub/deeper/c");
  // Protection comes after the files are made, because a 0555 folder takes no new entries from an
  // ordinary user. It gives none up either, so deleteTree has to restore write permission before
  // it empties such a folder.
  makeReadOnlyFile(tree.path("t/a.txt"));
  makeReadOnly(tree.path("t/sub/deeper"));
  makeReadOnly(tree.path("t/sub"));
  ASSERT_EQ(::symlink(tree.path("victim").c_str(), tree.path("t/link").c_str()), 0);
  EXPECT_EQ(deleteFolderTree(tree.path("t/")), 0);
  EXPECT_FALSE(tree.exists("t"));
  EXPECT_TRUE(tree.exists("victim/keep.txt")) << "a link is removed, not followed";

  // A link given as the folder itself goes alone too.
  ASSERT_EQ(::symlink(tree.path("victim").c_str(), tree.path("top").c_str()), 0);
  EXPECT_EQ(deleteFolderTree(tree.path("top")), 0);
  EXPECT_FALSE(tree.exists("top"));
  EXPECT_TRUE(tree.exists("victim/keep.txt"));
}

TEST(FolderTree, DeletingRefusesWhatItMustNotTouch) {
  TempTree tree;
  tree.file("plain.txt");
  EXPECT_EQ(deleteFolderTree(tree.path("missing")), -1);
  EXPECT_EQ(deleteFolderTree(tree.path("plain.txt")), -1) << "a file is no folder tree";
  EXPECT_TRUE(tree.exists("plain.txt"));
  EXPECT_EQ(deleteFolderTree(""), -1);
  EXPECT_EQ(deleteFolderTree("/"), -1);
  // Stripping trailing slashes leaves "/", which is then refused like the line above.
  EXPECT_EQ(deleteFolderTree("//"), -1);
  // The home folder, however it is spelled: a fake home in the tree.
  tree.file("home/documents/letter.txt");
  const char* savedHome = std::getenv("HOME");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = savedHome ? savedHome : "";
  ::setenv("HOME", tree.path("home").c_str(), 1);
  // EXPECT, not ASSERT: a failing ASSERT would leave the test before HOME is restored.
  EXPECT_EQ(deleteFolderTree(tree.path("home/")), -1);
  // The text differs from HOME; only resolving both with realpath shows that they are one folder.
  EXPECT_EQ(deleteFolderTree(tree.path("home/documents/..")), -1);
  savedHome ? ::setenv("HOME", saved.c_str(), 1) : ::unsetenv("HOME");
  EXPECT_TRUE(tree.exists("home/documents/letter.txt"));
}

TEST(FolderTree, CopyingIntoAnExistingTargetAddsOnlyTheMissingFiles) {
  TempTree tree;
  tree.file("src/a.mvm", "new a");
  tree.file("src/b.mvm", "new b");
  tree.file("src/sub/c.png", "c");
  tree.file("dst/a.mvm", "old a");
  // The copy is created with mode 0444 as well, yet can be filled, since the mode does not bind
  // the descriptor that created the file.
  makeReadOnlyFile(tree.path("src/b.mvm"));
  ASSERT_EQ(::symlink("/etc", tree.path("src/etc").c_str()), 0);
  // Three things each lead to -1 here: mkdir fails on the existing dst, the exclusive open fails
  // on a.mvm, and the link is refused.
  EXPECT_EQ(copyFolderTree(tree.path("src/"), tree.path("dst/")), -1) << "the target existed";
  EXPECT_EQ(tree.read("dst/a.mvm"), "old a") << "an existing file is never replaced";
  EXPECT_EQ(tree.read("dst/b.mvm"), "new b");
  EXPECT_EQ(tree.read("dst/sub/c.png"), "c");
  EXPECT_FALSE(tree.exists("dst/etc")) << "links are not copied";
  EXPECT_EQ(tree.read("src/a.mvm"), "new a") << "the source stays";

  // With a new target and no file in the way, the link is the one cause left for -1.
  EXPECT_EQ(copyFolderTree(tree.path("src"), tree.path("fresh")), -1) << "the link was not copied";
  tree.file("clean/x", "x");
  tree.file("clean/y/z", "z");
  EXPECT_EQ(copyFolderTree(tree.path("clean"), tree.path("copy")), 0);
  EXPECT_EQ(tree.read("copy/y/z"), "z");
  // The source is examined before mkdir, so a missing one leaves no empty target behind.
  EXPECT_EQ(copyFolderTree(tree.path("missing"), tree.path("copy2")), -1);
  EXPECT_FALSE(tree.exists("copy2"));
}

TEST(FolderTree, ClearingReadOnlyGivesTheOwnerWrite) {
  TempTree tree;
  tree.file("f");
  makeReadOnlyFile(tree.path("f"));
  EXPECT_EQ(clearReadOnly(tree.path("f")), 0);
  struct stat st;
  ASSERT_EQ(::stat(tree.path("f").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  // 0444 with the owner's write bit 0200 added is 0644; the other bits stay as they were.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(clearReadOnly(tree.path("missing")), -1);
}

class Migration : public MapStoreTest {};

TEST_F(Migration, MovesWhatReachedTheCommonFolderAndKeepsWhatDidNot) {
  tree.file("user/BaseMaps/SelmaroSat.mvm", "old installed");
  tree.file("user/BaseMaps/Extra.mvm", "extra");
  tree.file("user/OwnMaps/a.mvm", "user a");
  tree.file("user/OwnMaps/same.mvm", "user same");
  tree.file("user/OwnMaps/refused.mvm", "keep me");
  tree.file("common/OwnMaps/same.mvm", "common same");
  tree.folder("common/OwnMaps/refused.mvm");  // a folder where the file should go: the copy fails
  migrateMapData(tree.path("user"), tree.path("common"));
  EXPECT_FALSE(tree.exists("user/BaseMaps/SelmaroSat.mvm")) << "an old per-user description";
  EXPECT_FALSE(tree.exists("common/BaseMaps/SelmaroSat.mvm"));
  EXPECT_EQ(tree.read("common/BaseMaps/Extra.mvm"), "extra");
  EXPECT_FALSE(tree.exists("user/BaseMaps"));
  EXPECT_EQ(tree.read("common/OwnMaps/a.mvm"), "user a");
  EXPECT_EQ(tree.read("common/OwnMaps/same.mvm"), "common same") << "never overwritten";
  EXPECT_FALSE(tree.exists("user/OwnMaps/same.mvm")) << "the per-user copy of a file the common folder holds goes";
  // In copyTree a source file goes only if it was copied or the target holds a regular file of
  // that name; a folder of that name does not count.
  EXPECT_EQ(tree.read("user/OwnMaps/refused.mvm"), "keep me") << "a file that did not reach the common folder stays";
  EXPECT_FALSE(tree.exists("user/OwnMaps/a.mvm"));
}

TEST_F(Migration, OneRootForBothDoesNothing) {
  tree.file("data/BaseMaps/SelmaroSat.mvm", "current");
  tree.file("data/OwnMaps/a.mvm", "a");
  // The trailing slash spells the same folder differently, so comparing the two arguments as plain
  // text would not reveal that they match.
  migrateMapData(tree.path("data"), tree.path("data/"));
  migrateUserMapData();  // the store's own roots are one folder
  EXPECT_EQ(tree.read("data/BaseMaps/SelmaroSat.mvm"), "current");
  EXPECT_EQ(tree.read("data/OwnMaps/a.mvm"), "a");
  EXPECT_EQ(userMapDataRoot(), mapDataRoot());
}

TEST_F(Migration, AMissingPerUserFolderChangesNothing) {
  tree.file("common/OwnMaps/a.mvm", "a");
  migrateMapData(tree.path("nobody"), tree.path("common"));
  EXPECT_EQ(tree.read("common/OwnMaps/a.mvm"), "a");
  EXPECT_FALSE(tree.exists("common/BaseMaps"));
}

}  // namespace
