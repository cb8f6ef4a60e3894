/*
 * Checks the captions and tooltips of the main window's controls, first as table data and then as
 * rendered pictures. The lists at the top are the expected values: the first test compares them
 * with the control table in both directions, without building anything itself. The fixture's tests
 * then work on live controls, building and freeing captions while watching the count of live
 * blocks, and comparing pixel copies made in two languages. The language setting is global state,
 * so a test that changes it relies on the fixture's teardown to put it back.
 */
#include "panels/control_captions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/main_control_table.h"
#include "gui/skin.h"
#include "platform/aligned_memory.h"
#include "panels/panels_test_fixture.h"

namespace {

struct TextOfControls {
  int text;
  std::vector<int> ids;
};
// Each entry is a text id, then the controls that carry it: text 230 captions seven buttons, 365
// to 2503.
const TextOfControls LABEL_BUTTONS[] = {
    {85, {399}}, {89, {398}}, {128, {2601}}, {129, {2602}}, {155, {521, 616}}, {167, {925, 955}},
    {168, {926, 956}}, {170, {927, 957}}, {196, {552, 959}}, {230, {365, 665, 666, 701, 703, 2502, 2503}},
    {241, {700}}, {254, {716}}, {255, {717}}, {403, {408}}, {404, {409}}, {411, {416}}, {751, {770}}, {758, {787}},
};
const TextOfControls MODE_TABS[] = {{405, {410}}, {406, {411}}, {407, {412}},
                                    {408, {413}}, {409, {414}}, {410, {415}}};
const TextOfControls SUB_TABS[] = {
    {146, {319, 545, 583, 639, 929, 980}}, {148, {320, 546, 584, 640, 930, 981}},
    {149, {547, 585, 641, 931, 982}},      {150, {519, 587, 588, 898, 3099}},
    {135, {2604}},                         {136, {2605}},
};
// Names its text and ids as TextOfControls does, because one generic lambda reads both types; the
// entry count is checked in a loop of its own.
struct ChoiceCaption {
  int text, entries;
  std::vector<int> ids;
};
const ChoiceCaption CHOICES[] = {
    {63, 10, {151, 781, 782}}, {114, 3, {2500}}, {118, 26, {2608}}, {121, 10, {2501, 2600}},
    {123, 3, {696, 697, 698, 2609}}, {125, 3, {2603}}, {127, 5, {2606}}, {131, 22, {2607}},
    {154, 3, {520}}, {162, 1, {900, 952}}, {179, 2, {950}}, {182, 4, {944}},
    {191, 4, {554, 558, 800, 804, 850, 854, 932, 936, 948, 949}}, {198, 3, {553, 960}}, {220, 2, {363, 364}},
    {222, 3, {366}}, {225, 5, {2504}}, {238, 5, {551, 715, 958}}, {246, 2, {702}}, {257, 2, {549, 644, 721, 899}},
    {263, 5, {615}}, {331, 15, {860}}, {333, 3, {861}}, {337, 4, {750}}, {339, 2, {751}}, {341, 9, {752}},
    {345, 4, {756}}, {349, 2, {660}}, {351, 2, {659}},
    {392, 2, {373, 500, 548, 550, 586, 643, 658, 667, 668, 672, 682, 695, 945, 947,
              3001, 3005, 3009, 3020, 3030, 3040, 3101, 3105, 3109, 3120, 3130, 3140,
              3201, 3205, 3209, 3220, 3230, 3240, 3301, 3305, 3309, 3320, 3330, 3340,
              3401, 3405, 3409, 3420, 3430, 3440}},
    {458, 2, {638}}, {463, 2, {374}}, {754, 2, {780}}, {763, 6, {3000, 3100, 3200, 3300, 3400}},
    {772, 2, {3037, 3137, 3237, 3337, 3437}},
};
// Control and tooltip text.
const std::pair<int, int> TOOLTIPS[] = {
    {152, 637}, {153, 711}, {154, 709}, {155, 710}, {156, 712}, {157, 708}, {200, 645}, {201, 646}, {202, 647},
    {203, 648}, {204, 649}, {205, 652}, {206, 650}, {207, 651}, {208, 653}, {209, 656}, {213, 713}, {214, 705},
    {216, 703}, {220, 638}, {225, 641}, {227, 643}, {232, 720}, {233, 639}, {234, 640}, {235, 721}, {390, 708},
    {391, 719}, {392, 716}, {393, 717}, {394, 718}, {395, 630}, {396, 631}, {419, 634}, {420, 635}, {421, 636},
    {423, 684}, {424, 682}, {425, 695}, {426, 686}, {427, 696}, {428, 688}, {432, 232}, {433, 692}, {434, 693},
    {435, 694}, {440, 714}, {441, 715}, {442, 632}, {443, 633}, {450, 665}, {451, 666}, {452, 667}, {453, 668},
    {456, 672}, {457, 673}, {460, 676}, {461, 677}, {462, 679}, {464, 707}, {901, 697}, {902, 698}, {903, 699},
    {946, 701}, {953, 700}, {954, 702},
};

// The control table names the texts, entry counts and tooltips; each
// caption list is checked against it, and nothing else is captioned.
TEST(ControlCaptions, TheTableCaptionsExactlyTheListedControls) {
  std::map<int, int> expectedText;
  // Goes from list to table: a listed id must exist, be of the given kind and carry the listed
  // text. The ids gathered on the way serve the opposite check further down.
  auto expect = [&](const auto& lists, GuiControlKind kind) {
    for (const auto& list : lists)
      for (int id : list.ids) {
        const MainControlRow* row = findMainControl(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->kind, kind) << id;
        EXPECT_EQ(row->text, list.text) << id;
        expectedText[id] = list.text;
      }
  };
  expect(LABEL_BUTTONS, KIND_BUTTON);
  expect(MODE_TABS, KIND_MODE_TAB);
  expect(SUB_TABS, KIND_RADIO);
  expect(CHOICES, KIND_CHOICE);
  std::size_t choices = 0;
  for (const ChoiceCaption& c : CHOICES)
    for (int id : c.ids) {
      EXPECT_EQ(findMainControl(id)->entries, c.entries) << id;
      ++choices;
    }
  // Counts ids, not lists, so an id written twice shows up here although the map would merge it.
  EXPECT_EQ(choices, 109u);
  // Goes from table to lists: a row of these four kinds that has a text but is in no list fails.
  for (const MainControlRow& row : mainControls) {
    const bool captionKind = row.kind == KIND_BUTTON || row.kind == KIND_MODE_TAB || row.kind == KIND_RADIO ||
                             row.kind == KIND_CHOICE;
    if (captionKind && row.text != NO_TEXT_ID) { EXPECT_EQ(expectedText.count(row.id), 1u) << row.id; }
  }
  std::size_t tooltips = 0;
  for (const MainControlRow& row : mainControls) tooltips += row.tooltip != NO_TEXT_ID;
  // Equal totals, together with the match of each listed pair below, leave no room for a tooltip
  // missing from the list.
  EXPECT_EQ(tooltips, std::size(TOOLTIPS));
  for (const auto& [id, text] : TOOLTIPS) EXPECT_EQ(findMainControl(id)->tooltip, text) << id;
}

class Captions : public panelstest::PanelsTest {
 protected:
  // Runs after a failed test too, so a changed language does not reach the next one.
  void TearDown() override {
    languageSetting = 0;
    PanelsTest::TearDown();
  }
  // Three bytes a pixel, and for a choice one picture per entry: 100 x 20 pixels with 3 entries
  // give 18,000 bytes, a button of that size 6,000.
  static std::size_t imageBytes(const GuiControl& c, const MainControlRow& row) {
    const std::size_t pixels = std::size_t(c.width) * std::size_t(c.height);
    return pixels * 3 * std::size_t(row.kind == KIND_CHOICE ? row.entries : 1);
  }
  // Copies the first state image of each captioned control, since the originals are gone once the
  // captions are freed.
  std::map<int, std::vector<std::uint8_t>> captionImages() {
    std::map<int, std::vector<std::uint8_t>> images;
    for (const MainControlRow& row : mainControls) {
      const bool captioned = row.id == VIEW_SWITCH_ID ||
                             (row.text != NO_TEXT_ID && (row.kind == KIND_BUTTON || row.kind == KIND_MODE_TAB ||
                                                         row.kind == KIND_RADIO || row.kind == KIND_CHOICE));
      if (!captioned) continue;
      const GuiControl& c = control(row.id);
      EXPECT_NE(c.images[0], nullptr) << row.id;
      // EXPECT_NE records the failure but goes on, so the null image has to be skipped here before
      // it is copied.
      if (!c.images[0]) continue;
      images[row.id].assign(c.images[0], c.images[0] + imageBytes(c, row));
    }
    return images;
  }
  // The text a control shows: a choice's first entries only.
  static std::u16string shownText(const char16_t* text, const MainControlRow& row) {
    if (row.kind != KIND_CHOICE) return text;
    std::u16string shown;
    // Entries past the row's count are not drawn, so a translation differing only there must not
    // count as a difference.
    for (int i = 0; i < row.entries; ++i) {
      char16_t entry[128];
      copyListEntry(text, i, entry, 128);
      shown += entry;
      // The separator keeps entries apart: "ab", "c" and "a", "bc" would otherwise compare equal.
      shown += u'|';
    }
    return shown;
  }
};

TEST_F(Captions, BuildingAgainAllocatesNothingAndFreeingGivesEveryBlockBack) {
  // Taken with captions already standing, so the build that follows has to reuse their blocks.
  const int built = liveBlockCount();
  panels::buildControlCaptions();
  EXPECT_EQ(liveBlockCount(), built);
  panels::freeControlCaptions();
  const int freed = liveBlockCount();
  EXPECT_LT(freed, built);
  panels::buildControlCaptions();
  panels::freeControlCaptions();
  // A full build and free must return to the level of the first free; anything higher is a leak.
  EXPECT_EQ(liveBlockCount(), freed);
  // One control of each captioned kind: view switch, button, choice, mode tab and sub-page tab,
  // each checked at its first and last state image.
  for (int id : {VIEW_SWITCH_ID, 408, 2608, 410, 3099}) {
    EXPECT_EQ(control(id).images[0], nullptr) << id;
    EXPECT_EQ(control(id).images[5], nullptr) << id;
    EXPECT_EQ(control(id).mask, nullptr) << id;
  }
}

TEST_F(Captions, ALanguageChangeRedrawsEveryCaptionWhoseTextDiffers) {
  languageSetting = LANGUAGE_ENGLISH;
  panels::freeControlCaptions();
  panels::buildControlCaptions();
  const auto english = captionImages();
  languageSetting = LANGUAGE_GERMAN;
  panels::freeControlCaptions();
  panels::buildControlCaptions();
  const auto german = captionImages();
  int differing = 0;
  for (const MainControlRow& row : mainControls) {
    if (!english.count(row.id)) continue;
    // The view switch takes its caption from the panel's constants, not from its table row.
    const int text = row.id == VIEW_SWITCH_ID ? panels::VIEW_SWITCH_FIRST_TEXT : row.text;
    const bool differs =
        shownText(uiTextsEnglish[text], row) != shownText(uiTextsGerman[text], row);
    // Texts that read the same in both languages may rightly give equal pictures.
    if (!differs) continue;
    ++differing;
    EXPECT_NE(english.at(row.id), german.at(row.id)) << row.id;
  }
  // Keeps the loop from passing with little or nothing compared.
  EXPECT_GT(differing, 100);
  // Tooltips are text ids: they read German without being set again.
  for (const auto& [id, text] : TOOLTIPS) {
    EXPECT_EQ(control(id).tooltip, text) << id;
    // German is still set here; the string object makes this compare characters, not pointers.
    EXPECT_EQ(std::u16string(uiText(control(id).tooltip)), uiTextsGerman[text]) << id;
  }
}

}  // namespace
