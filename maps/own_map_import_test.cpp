// The "Select your own map" dialog, scripted on the headless window system.
#include <gtest/gtest.h>

#include <cstring>

#include "gui/message_box.h"
#include "maps/testkit/own_map_fixture.h"

namespace {

// Runs the import dialog against a throwaway folder tree: images lie in maps/ and tiles go to the
// kit's cache folder. Each test queues its steps with script() first and then calls
// showOwnMapImport, which returns only once a step has ended the dialog. In the tests below,
// control 107 holds the map's name, 103 the image path, 100 starts the import and 101 cancels,
// which gives the result 1.
class OwnMapImportDialog : public OwnMapKit {
 protected:
  void SetUp() override {
    // The kit's set-up comes first because the lines below already use its tree and cache.
    OwnMapKit::SetUp();
    std::memset(&preferences, 0, sizeof preferences);
    u16copy(mapImagePath(), PREFERENCE_PATH_UNITS, utf8ToUtf16(tree.path("maps/")).c_str());
    u16copy(mapCacheFolder(), PREFERENCE_PATH_UNITS, cache().c_str());
    tree.folder("maps");
  }
  void TearDown() override {
    std::memset(&preferences, 0, sizeof preferences);
    OwnMapKit::TearDown();
  }
  std::string image(const std::string& name, int width = 1024, int height = 512) {
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // a string cannot do.
    EXPECT_TRUE(writePicture(tree.path("maps/" + name), width, height));
    return tree.path("maps/" + name);
  }
  // The window is told by its title alone, so this is false while a file dialog or the editor is
  // the one on show.
  static bool importShown() { return titleShown() == uiText(507); }
};

TEST_F(OwnMapImportDialog, TheChosenFileNamesTheMapAndCancelGivesOne) {
  // Two dots on purpose: the name ends at the first one, giving "Alps" and not "Alps.2010".
  const std::string alps = image("Alps.2010.tif");
  scriptFileAnswer(utf8ToUtf16(alps).c_str());
  script({[&] {
    ASSERT_TRUE(importShown());
    EXPECT_TRUE(fieldText(107) == u"Alps");
    EXPECT_TRUE(fieldText(103) == utf8ToUtf16(alps));
    clickControl(101);
  }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 1);
  // One question only, the file dialog that comes before the import dialog, opened on the folder
  // from the preferences.
  ASSERT_EQ(askedDialogs().size(), 1u);
  EXPECT_EQ(askedDialogs()[0].kind, ASKED_FILE_DIALOG);
  EXPECT_EQ(askedDialogs()[0].flags, 1);
  EXPECT_TRUE(askedDialogs()[0].path == utf8ToUtf16(tree.path("maps/")));
}

TEST_F(OwnMapImportDialog, TitlesAreCutToThirtyAndATypedFolderEmptiesTheName) {
  // The name has 37 units before its extension; the first 30 end with the hyphen after "forty".
  const std::string longName = image("A-very-long-map-name-of-forty-chars-x.png");
  scriptFileAnswer(utf8ToUtf16(longName).c_str());
  script({[&] {
            EXPECT_TRUE(fieldText(107) == u"A-very-long-map-name-of-forty-") << utf16ToUtf8(fieldText(107));
            // The path edited down to its folder (too long to type into the
            // field's width here), then the edit ended with Return.
            u16copy(mapImagePath(), PREFERENCE_PATH_UNITS, utf8ToUtf16(tree.path("maps/")).c_str());
            // The click puts the edit into the path field, so the Return that follows ends it
            // there. A path that ends at the folder has no file name left to take a title from.
            clickControl(103);
            system.postKey(hwnd(), VK_RETURN);
          },
          [&] {
            EXPECT_TRUE(fieldText(107).empty()) << utf16ToUtf8(fieldText(107));
            clickControl(101);
          }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 1);
}

TEST_F(OwnMapImportDialog, OkWithAnEmptyFieldAsksForAllOfThemAndKeepsTheOthers) {
  const std::string plan = image("Plan.png");
  scriptFileAnswer(utf8ToUtf16(plan).c_str());
  // The cache folder is the one field left empty; name and path are filled from the chosen file.
  mapCacheFolder()[0] = 0;
  script({[&] {
            // The answer has to be queued before the click, since the click is what raises the
            // message.
            scriptMessageAnswer(MESSAGE_FIRST_BUTTON);
            clickControl(100);
          },
          [&] {
            ASSERT_TRUE(importShown()) << "shown again";
            EXPECT_TRUE(askedTexts() == std::vector<std::u16string>{uiText(372)});
            EXPECT_TRUE(fieldText(107) == u"Plan");
            EXPECT_TRUE(fieldText(103) == utf8ToUtf16(plan));
            clickControl(101);
          }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 1);
  // A refused OK must not leave a half-made tile folder behind.
  EXPECT_FALSE(tree.exists("cache/Plan"));
}

TEST_F(OwnMapImportDialog, NoToTheNameQuestionAndACancelledEditorBringTheDialogBack) {
  // One tile under cache/Plan is enough to make the name count as taken.
  tree.file("cache/Plan/0/0/0.png");
  const std::string plan = image("Plan.png");
  scriptFileAnswer(utf8ToUtf16(plan).c_str());
  script({[&] {
            scriptMessageAnswer(MESSAGE_SECOND_BUTTON);  // No: another name
            clickControl(100);
          },
          [&] {
            ASSERT_TRUE(importShown());
            EXPECT_TRUE(fieldText(107) == u"Plan");
            // Answering No must leave the old map's tiles alone.
            EXPECT_TRUE(tree.exists("cache/Plan/0/0/0.png"));
            // A free name lets the next OK pass without the question and go on to the editor.
            typeInto(107, u"Neu");
          },
          [&] { clickControl(100); },
          [&] {
            ASSERT_TRUE(editorShown()) << "the plain image needs placing";
            clickControl(101);
          },
          [&] {
            ASSERT_TRUE(importShown()) << "back after the editor";
            EXPECT_TRUE(fieldText(107) == u"Neu");
            clickControl(101);
          }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 1);
  // Cancelling the editor comes before anything is written for the new name.
  EXPECT_FALSE(tree.exists("cache/Neu"));
}

TEST_F(OwnMapImportDialog, ASimpleImportBuildsTheMapAndNamesIt) {
  // With this set no editor step is needed: the script has two steps and the call returns 0.
  ownMapImportSimple = 1;
  const std::string plan = image("Stadt.plan.png");
  scriptFileAnswer(utf8ToUtf16(plan).c_str());
  script({[&] { typeInto(107, u"Stadt/Plan"); }, [&] { clickControl(100); }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 0);
  // The slash becomes an underscore before the name serves as folder and file name, so the tiles
  // lie directly under cache/Stadt_Plan and not in a nested Stadt/Plan.
  EXPECT_TRUE(std::u16string(ownMapName) == u"Stadt_Plan");
  EXPECT_TRUE(tree.exists("cache/Stadt_Plan/9/512/254.png"));
  EXPECT_TRUE(tree.exists("data/OwnMaps/Stadt_Plan.mvm"));
  EXPECT_TRUE(std::u16string(mapImagePath()) == utf8ToUtf16(plan)) << "kept for the next import";
}

// The file dialogs of the two choose buttons lie over this dialog: when they
// close, its title, captions and buttons are drawn again, whether a file or
// folder was chosen or not.
TEST_F(OwnMapImportDialog, TheDialogIsWholeAgainAfterEachChooseButton) {
  const std::string plan = image("Plan.png");
  // This answers the question asked on opening. The dialogs behind buttons 104 and 106 really open
  // and are cancelled by a step of their own.
  scriptFileAnswer(utf8ToUtf16(plan).c_str());
  // The title and the three captions: no pointer hovers them.
  std::vector<std::uint32_t> drawn;
  auto captions = [&] {
    std::vector<std::uint32_t> pixels;
    for (int id : {102, 1100, 1101, 1102}) {
      const GuiControl* c = dialogControl(id);
      // An empty result marks a missing control. As drawn is asserted not to be empty, it can
      // never pass as equal later.
      if (!c) return std::vector<std::uint32_t>();
      for (int y = c->y; y < c->y + c->height; ++y)
        for (int x = c->x; x < c->x + c->width; ++x) pixels.push_back(front(x, y));
    }
    return pixels;
  };
  auto fileDialogCancel = [&] {
    ASSERT_FALSE(importShown()) << "the file dialog itself is open";
    clickControl(101);
  };
  auto againWhole = [&](int chooseButton) {
    // A failed ASSERT leaves only this lambda; the calling step still goes on to its click.
    ASSERT_TRUE(importShown());
    EXPECT_TRUE(captions() == drawn) << "after button " << chooseButton;
  };
  script({[&] {
            ASSERT_TRUE(importShown());
            drawn = captions();
            ASSERT_FALSE(drawn.empty());
            clickControl(104);
          },
          fileDialogCancel,
          [&] {
            againWhole(104);
            clickControl(106);
          },
          fileDialogCancel,
          [&] {
            againWhole(106);
            // Cancelling both choosers leaves the path as it was first chosen.
            EXPECT_TRUE(fieldText(103) == utf8ToUtf16(plan));
            clickControl(101);
          }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 1);
}

TEST_F(OwnMapImportDialog, ACancelledFileDialogStillOpensTheDialogOnTheImagesFolder) {
  // A null answer stands for cancelling the file dialog.
  scriptFileAnswer(nullptr);
  // Replaces the folder that SetUp stored by a file path. The dialog is to keep the part up to the
  // last slash and take no name from old.png.
  u16copy(mapImagePath(), PREFERENCE_PATH_UNITS, utf8ToUtf16(tree.path("maps/old.png")).c_str());
  script({[&] {
    ASSERT_TRUE(importShown());
    EXPECT_TRUE(fieldText(103) == utf8ToUtf16(tree.path("maps/")));
    EXPECT_TRUE(fieldText(107).empty());
    clickControl(101);
  }});
  EXPECT_EQ(showOwnMapImport(WIDTH, HEIGHT), 1);
}

}  // namespace
