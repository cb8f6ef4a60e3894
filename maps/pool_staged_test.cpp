// The staged sample library through the program's own reader and loader:
// every object builds in every style without a message, every text the
// catalogue uses answers in all four languages, and every thumbnail shows
// its object.
#include "gui/dialog_script.h"
#include "gui/ui_text.h"
#include "maps/pool_catalogue.h"
#include "maps/pool_file_format.h"
#include "maps/pool_object_loader.h"
#include "maps/pool_resources.h"
#include "platform/utf16.h"
#include "scene/clw_model_loader.h"
#include "scene/object3d.h"
#include "scene/object_shading.h"
#include "scene/testkit/globe_test_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PoolStaged : public ::testing::Test {
 protected:
  void SetUp() override {
    MRV::installClwModelLoader();
    MRV::setSceneObjectHost(&host);
    loadObjectLibrary(MAREVIA_DATA_ROOT "/");
    if (poolCategoryCount == 0) GTEST_SKIP() << "no staged library";
    savedLanguage = languageSetting;
  }
  // The text test changes languageSetting, a global, so it is put back here. The host pointer is
  // withdrawn before the host member is destroyed.
  void TearDown() override {
    languageSetting = savedLanguage;
    unloadObjectLibrary();
    MRV::setSceneObjectHost(nullptr);
    MRV::setClwModelLoader(nullptr);
    clearDialogScript();
  }
  testkit::GlobeTestHost host;
  int savedLanguage = 0;
};

TEST_F(PoolStaged, EveryObjectBuildsInEveryStyleWithoutAMessage) {
  int built = 0;
  for (int row = 0; row < poolCategoryCount; ++row) {
    EXPECT_NE(u16cmp(poolCategories[row].path, u"system"), 0) << "a category claims the system models";
    for (int i = 0; i < poolCategories[row].objectCount; ++i) {
      PoolObjectRef ref{};
      fillPoolObjectRef(ref, row, i);
      // An object without styles has a count of 0 and is still built once, with style index 0.
      const int styles = std::max(1, poolObjectTypeAt(row, i)->styleCount);
      for (int style = 0; style < styles; ++style) {
        ref.styleIndex = std::uint16_t(style);
        ref.userColor = 0xFF0000FFu;
        // Cleared for each style, so the check below blames a message on the build that asked it.
        clearDialogScript();
        scriptMessageAnswer(1);
        std::unique_ptr<MRV::Object> object(loadPoolObject(ref, 0));
        EXPECT_TRUE(object) << utf16ToUtf8(ref.objectName) << " style " << style;
        EXPECT_TRUE(askedDialogs().empty()) << utf16ToUtf8(ref.objectName);
        built += object ? 1 : 0;
      }
    }
  }
  // Keeps the test from passing when the loops found next to nothing to build.
  EXPECT_GT(built, 20);
}

TEST_F(PoolStaged, EveryTextAnswersInFourLanguages) {
  for (int language : {LANGUAGE_GERMAN, LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_ITALIAN}) {
    languageSetting = language;
    for (int row = 0; row < poolCategoryCount; ++row) {
      const PoolCategory& c = poolCategories[row];
      // Both halves are needed: DLLApplyEffect gives null for an unknown id but a valid pointer
      // for an empty text, which only the second half catches. A text present only in English
      // passes in the other languages, because the lookup falls back to it.
      auto answers = [&](std::int32_t id) {
        return DLLApplyEffect(c.localesModule, id) && poolText(row, id)[0] != 0;
      };
      EXPECT_TRUE(answers(c.productNameId)) << row;
      // Type groups count from 1, and the group's number is itself its text id.
      for (int g = 1; g <= c.typeGroupCount; ++g) EXPECT_TRUE(answers(g)) << row << " group " << g;
      for (int i = 0; i < c.objectCount; ++i) {
        const PoolObjectType& type = *poolObjectTypeAt(row, i);
        EXPECT_TRUE(answers(type.nameId)) << utf16ToUtf8(type.name);
        // Style texts are expected only where description is 1. Their ids follow one another:
        // three styles use styleNameId, + 1 and + 2.
        for (int s = 0; c.description == 1 && s < type.styleCount; ++s)
          EXPECT_TRUE(answers(type.styleNameId + s)) << utf16ToUtf8(type.name) << " style " << s;
      }
    }
  }
  // The languages differ where the names do.
  languageSetting = LANGUAGE_GERMAN;
  // Copied into a string, so the comparison below is by content and not by address, and does not
  // depend on the pointer after the language changes.
  const std::u16string german = poolProductName(0);
  languageSetting = LANGUAGE_FRENCH;
  EXPECT_NE(std::u16string(poolProductName(0)), german);
}

TEST_F(PoolStaged, EveryThumbnailShowsItsObjectOnAClearGround) {
  for (int row = 0; row < poolCategoryCount; ++row)
    for (int i = 0; i < poolCategories[row].objectCount; ++i) {
      const PoolObjectType& type = *poolObjectTypeAt(row, i);
      const std::uint8_t* pixels = poolThumbnail(row, type);
      ASSERT_NE(pixels, nullptr) << utf16ToUtf8(type.name);
      int covered = 0;
      // Counts pixels that are not fully clear; alpha is the last of each pixel's four bytes. More
      // than a twentieth of them must be covered, which a nearly empty picture fails.
      for (int p = 0; p < POOL_THUMB_WIDTH * POOL_THUMB_HEIGHT; ++p) covered += pixels[4 * p + 3] > 0;
      // Drawn, and fitted with a margin: neither empty nor full.
      EXPECT_GT(covered, POOL_THUMB_WIDTH * POOL_THUMB_HEIGHT / 20) << utf16ToUtf8(type.name);
      // At least one pixel must stay clear, so a picture with a filled background fails.
      EXPECT_LT(covered, POOL_THUMB_WIDTH * POOL_THUMB_HEIGHT) << utf16ToUtf8(type.name);
    }
}

}  // namespace
