// The composers draw into the control's own images: a control whose slots
// show shared skin pieces gets images of its own, and the pieces, which every
// other control showing them shares, stay as they were.
#include "gui/skin.h"

#include "gui/gui_test_fixture.h"
#include "gui/skin_rows.h"
#include "platform/aligned_memory.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Keeps the shared pieces usable by later tests: SetUp copies the real bytes of each row and then
// patterns them, and TearDown puts the copies back. The helpers treat the table as plain byte
// ranges, so a test can compare them all or ask whether a slot still points into one.
class SharedPieceTest : public HeadlessKit {
 protected:
  // Every piece gets a pattern (so that a write shows), and its old bytes
  // back afterwards.
  void SetUp() override {
    HeadlessKit::SetUp();
    for (int row = 0; row < SKIN_PIECE_COUNT; ++row) {
      std::uint8_t* p = skinPieces[row].destination;
      saved_.emplace_back(p, p + bytesOf(row));
      // The cast keeps the low 8 bits. Row 293 starts at 2051, stored as 3, and its next bytes are
      // 4, 5 and so on. Neighbouring bytes differ, so a flat colour drawn over a piece changes it.
      for (std::size_t i = 0; i < bytesOf(row); ++i) p[i] = static_cast<std::uint8_t>(row * 7 + i);
    }
  }
  void TearDown() override {
    // saved_ has one entry per row in table order, so the row number indexes both.
    for (int row = 0; row < SKIN_PIECE_COUNT; ++row)
      std::memcpy(skinPieces[row].destination, saved_[row].data(), saved_[row].size());
    HeadlessKit::TearDown();
  }
  // Widening the width first makes the whole product a size_t. An 80 x 192 piece of 3 bytes a
  // pixel gives 46080.
  static std::size_t bytesOf(int row) {
    const SkinPiece& p = skinPieces[row];
    return static_cast<std::size_t>(p.width) * p.height * skinPieceBytes(p.kind);
  }
  // Copies only as many bytes as the kind stores, so the alpha is dropped for a 3-byte piece.
  static void fillPiece(int row, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t px[4] = {r, g, b, a};
    const int bytes = skinPieceBytes(skinPieces[row].kind);
    for (std::size_t i = 0; i < bytesOf(row); i += bytes) std::memcpy(skinPieces[row].destination + i, px, bytes);
  }
  // Returns copies, not pointers, so a snapshot taken before composing keeps the old bytes
  // whatever is drawn later.
  static std::vector<std::vector<std::uint8_t>> allPieces() {
    std::vector<std::vector<std::uint8_t>> out;
    for (int row = 0; row < SKIN_PIECE_COUNT; ++row)
      out.emplace_back(skinPieces[row].destination, skinPieces[row].destination + bytesOf(row));
    return out;
  }
  // The range is half open: a pointer into the middle of a piece counts, the one just past its end
  // does not.
  static bool insideAPiece(const std::uint8_t* image) {
    for (int row = 0; row < SKIN_PIECE_COUNT; ++row)
      if (image >= skinPieces[row].destination && image < skinPieces[row].destination + bytesOf(row))
        return true;
    return false;
  }
  // The control's slots show the pieces of the given rows (-1: left empty).
  void showPieces(GuiControl& c, std::initializer_list<int> rows, int maskRow = -1) {
    // Slots beyond the end of the list keep what they had, while the mask is overwritten in any
    // case. Old pointers are dropped without being freed, so call this on a control whose slots
    // own nothing yet.
    int i = 0;
    for (int row : rows) c.images[i++] = row < 0 ? nullptr : skinPiece(row);
    c.mask = maskRow < 0 ? nullptr : skinPiece(maskRow);
  }

 private:
  std::vector<std::vector<std::uint8_t>> saved_;
};

TEST_F(SharedPieceTest, ComposingLeavesThePiecesItShowedUnchanged) {
  // The check boxes of the program: six 28 x 24 state images composed from
  // faces 293-298, the same pieces their slots were made with.
  const int checkFaces[6] = {293, 294, 295, 296, 297, 298};
  struct Case {
    const char* name;
    // Both functions run inside the loop below, after the panel has been emptied, and not while
    // the table is being built.
    std::function<void()> make;  // adds control id 1 (or the view switch)
    std::function<int()> compose;
    int ownSlots;                // images 0..ownSlots-1 must be the control's
  };
  const Case cases[] = {
      {"toggle from its own faces",
       [&] {
         addToggle(panel, 0, 0, 28, 24, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         showPieces(control(0), {293, 294, 295, 296, 297, 298});
       },
       [&] {
         const std::uint8_t* faces[6];
         // The sources are the very pieces the slots show, so a composer drawing into the slots as
         // it found them would overwrite its own input.
         for (int i = 0; i < 6; ++i) faces[i] = skinPiece(checkFaces[i]);
         return buildToggleImages(panel, 1, faces, 8);
       },
       6},
      {"button over base pieces",
       [&] {
         addButton(panel, 0, 0, 36, 33, 1, nullptr, nullptr, nullptr, nullptr);
         // The third slot starts out empty, yet three images are expected: the button composer has
         // to fill a slot that showed nothing.
         showPieces(control(0), {SKIN_BASE36_STYLE1, SKIN_BASE36_STYLE1 + 1, -1});
       },
       [&] { return buildButtonImages(1, panel, skinPiece(27), skinPiece(28), skinPiece(29), 8); }, 3},
      {"colour swatch over its faces",
       [&] {
         addButton(panel, 0, 0, 37, 28, 1, nullptr, nullptr, nullptr, nullptr);
         showPieces(control(0), {SKIN_SWATCH_NORMAL, SKIN_SWATCH_NORMAL + 1, SKIN_SWATCH_NORMAL + 2});
       },
       [&] {
         // No status is taken from the painter, so the 0 below only satisfies the common check;
         // this case rests on the piece comparison and the slot checks.
         paintColorSwatch(1, panel, 0xFF102030u, 1);
         return 0;
       },
       3},
      {"label button over the label pieces",
       [&] {
         addButton(panel, 0, 0, 90, 24, 1, nullptr, nullptr, nullptr, nullptr);
         showPieces(control(0), {SKIN_LABEL_NORMAL_LEFT, SKIN_LABEL_NORMAL_LEFT + 1, SKIN_LABEL_NORMAL_LEFT + 2},
                    SKIN_LABEL_NORMAL_LEFT + 3);
       },
       [&] { return setButtonLabel(1, panel, u"Load"); }, 3},
      {"sub-page tab over the tab pieces",
       [&] {
         addRadioButton(panel, 0, 0, 73, 26, 1, 0, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         const int tab = SKIN_SUB_TAB_NORMAL;
         // Four slots share one piece here, and all six must still end up with images outside the
         // pieces.
         showPieces(control(0), {tab, tab + 1, tab + 2, tab + 2, tab + 2, tab + 2});
       },
       [&] { return buildSubTabImages(1, u"View"); }, 6},
      {"view switch over the switch pieces",
       [&] {
         addToggle(panel, 0, 0, 170, 24, VIEW_SWITCH_ID, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
         const int hover = SKIN_LABEL_NORMAL_LEFT + 1, pressed = SKIN_LABEL_NORMAL_LEFT + 2;
         showPieces(control(0), {hover, pressed, pressed, SKIN_SWITCH_SECOND_HOVER_LEFT, SKIN_SWITCH_SECOND_LEFT,
                                 SKIN_SWITCH_SECOND_LEFT},
                    SKIN_LABEL_NORMAL_LEFT + 3);
       },
       [&] { return buildViewSwitchImages(u"Editor view", u"Camera view"); }, 6},
      {"selector over the label pieces",
       [&] {
         addChoice(panel, 2, nullptr, 0, 0, 40, 1, 0);
         const int label = SKIN_LABEL_NORMAL_LEFT, checked = SKIN_ENTRY_CHECKED_LEFT;
         showPieces(control(0), {label, label + 1, label + 2, checked, checked + 1, checked + 2}, label + 3);
       },
       [&] { return buildChoiceImages(1, panel, u"A|B", 2); }, 6},
  };
  for (const Case& k : cases) {
    // Restarts the panel so that the control added next is control(0), which the checks below rely
    // on.
    panel->count = 0;
    const int blocksBefore = liveBlockCount();
    k.make();
    // Taken after the control is made, so a difference can only come from composing.
    const auto before = allPieces();
    ASSERT_EQ(k.compose(), 0) << k.name;
    EXPECT_TRUE(allPieces() == before) << k.name << ": a shared piece was drawn over";
    for (int i = 0; i < k.ownSlots; ++i) {
      // Null has to be ruled out first, because insideAPiece returns false for it and an empty
      // slot would pass the next check.
      ASSERT_NE(control(0).images[i], nullptr) << k.name << " " << i;
      EXPECT_FALSE(insideAPiece(control(0).images[i])) << k.name << ": image " << i << " is still a piece";
    }
    // Freeing frees what was composed and leaves the pieces alone.
    freeAllControlImages(control(0).id, panel);
    // A higher count means a composed image was left behind, a lower one that a block from before
    // the case was freed.
    EXPECT_EQ(liveBlockCount(), blocksBefore) << k.name;
  }
}

// Composes two controls from the same faces. Had the first run drawn into a shared piece, the
// second could start from changed input and miss the same numbers.
TEST_F(SharedPieceTest, TheSameFacesComposeTheSameImagesEveryTime) {
  fillPiece(208, 40, 50, 60, 255);  // the base of 28-wide style 8
  // Alpha 0 makes these rows invisible in a blend; left alone they would still hold the pattern
  // from SetUp.
  for (int row = 209; row <= 211; ++row) fillPiece(row, 0, 0, 0, 0);
  fillPiece(293, 200, 100, 0, 255);
  fillPiece(296, 9, 9, 9, 0);  // a clear face shows the base
  for (int id = 1; id <= 2; ++id) {
    addToggle(panel, 0, 0, 28, 24, id, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    showPieces(control(id - 1), {293, 294, 295, 296, 297, 298});
    const std::uint8_t* faces[6] = {skinPiece(293), skinPiece(294), skinPiece(295),
                                    skinPiece(296), skinPiece(297), skinPiece(298)};
    ASSERT_EQ(buildToggleImages(panel, id, faces, 8), 0);
    const std::uint8_t* normal = control(id - 1).images[0];
    // Image 3 comes from face 296, whose alpha is 0, so the base colour 40, 50, 60 is expected and
    // not the face's 9, 9, 9.
    const std::uint8_t* checked = control(id - 1).images[3];
    EXPECT_EQ((std::vector<int>{normal[0], normal[1], normal[2]}), (std::vector<int>{200, 100, 0})) << id;
    EXPECT_EQ((std::vector<int>{checked[0], checked[1], checked[2]}), (std::vector<int>{40, 50, 60})) << id;
  }
  freeAllControlImages(1, panel);
  freeAllControlImages(2, panel);
}

// Nothing is composed here: the slots hold piece pointers from the start, and freeing must clear
// them without handing them to the allocator.
TEST_F(SharedPieceTest, FreeingAControlThatStillShowsPiecesOnlyEmptiesItsSlots) {
  const int blocksBefore = liveBlockCount();
  addToggle(panel, 0, 0, 26, 26, 1, 0, skinPiece(445), skinPiece(446), skinPiece(447),
            skinPiece(448), skinPiece(449), skinPiece(450));
  freeAllControlImages(1, panel);
  for (const std::uint8_t* image : control(0).images) EXPECT_EQ(image, nullptr);
  EXPECT_EQ(liveBlockCount(), blocksBefore);
}

}  // namespace
