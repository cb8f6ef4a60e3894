#include "app/main_control_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/undo_kinds.h"
#include "gui/ui_text.h"

namespace {

std::set<int> idsOf(std::initializer_list<int> ids) { return std::set<int>(ids); }
std::set<int> range(int first, int last) {
  std::set<int> ids;
  for (int id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// Skin faces first, first + 1, ... (count of them).
std::vector<int> facesFrom(int first, int count) {
  std::vector<int> faces;
  for (int i = 0; i < count; ++i) faces.push_back(first + i);
  return faces;
}

const MainControlRow& rowOf(int id) {
  const MainControlRow* row = findMainControl(id);
  EXPECT_NE(row, nullptr) << id;
  static const MainControlRow none{};
  return row ? *row : none;
}

// ---- the control set as a whole

TEST(MainControlTable, HoldsTheControlSetOfTheMainWindow) {
  std::set<int> ids;
  for (const MainControlRow& row : mainControls) EXPECT_TRUE(ids.insert(row.id).second) << "id twice: " << row.id;
  EXPECT_EQ(ids.size(), 1024u);

  const std::map<GuiControlKind, std::size_t> counts = {
      {KIND_BUTTON, 331}, {KIND_TOGGLE, 16}, {KIND_RADIO, 41},    {KIND_FRAME, 1},
      {KIND_HOT_AREA, 2}, {KIND_LABEL, 384}, {KIND_SCROLL_BAR, 1}, {KIND_CHOICE, 109},
      {KIND_ROTARY, 132}, {KIND_TEXT_FIELD, 1}, {KIND_MODE_TAB, 6},
  };
  for (const auto& [kind, count] : counts) EXPECT_EQ(mainControlsOfKind(kind).size(), count) << "kind " << kind;

  // Ids: 100-999 and the block families for controls, the label families
  // for labels.
  for (const MainControlRow& row : mainControls) {
    const int id = row.id;
    if (row.kind == KIND_LABEL) {
      EXPECT_TRUE((id >= 1200 && id <= 1995) || (id >= 3500 && id <= 3610) || (id >= 4000 && id <= 4445)) << id;
    } else {
      EXPECT_TRUE((id >= 100 && id <= 999) || (id >= 2500 && id <= 2616) || (id >= 3000 && id <= 3446)) << id;
    }
  }

  // The mends: 1667 is one label, the particle caption (after 668); 586 is
  // the stopover text's face-to-camera choice.
  EXPECT_EQ(rowOf(1667).kind, KIND_LABEL);
  EXPECT_GT(&rowOf(1667), &rowOf(668));
  EXPECT_EQ(rowOf(586).kind, KIND_CHOICE);
  EXPECT_EQ(rowOf(586).text, 392);
  EXPECT_EQ(findMainControl(110), nullptr) << "no minimise button";
  for (int id = 122; id <= 131; ++id) EXPECT_EQ(findMainControl(id), nullptr) << "the player's controls";

  // Only the bars' controls are shown at the start.
  std::set<int> visible;
  for (const MainControlRow& row : mainControls)
    if (row.visible) visible.insert(row.id);
  std::set<int> bars = range(408, 416);
  for (int id : {450, 451, 452, 453, 456, 457, 460, 461, 462, 464}) bars.insert(id);
  EXPECT_EQ(visible, bars);
}

// The order of the first controls: the top bar, then the timeline area as
// its table lists it, the route bar, the bottom bar, the timeline bar and
// the overview map, 399 and 398, and the tab rows with the camera mode.
TEST(MainControlTable, TheBarsComeFirstInTheirOrder) {
  const std::vector<int> first = {
      408, 409, 410, 411, 412, 413, 414, 415, 416,                   // top bar
      200, 202, 201, 203, 232, 235, 216, 214, 219, 218,              // timeline area
      204, 205, 206, 207, 208, 209, 220, 233, 234,
      222, 223, 224, 1200, 229, 230, 231, 1201,                       // the two knobs
      227, 225, 213, 391, 390, 392, 393, 394, 395, 396,
      154, 157, 156, 155, 153, 151, 152,                              // route bar
      450, 451, 452, 453, 460, 464, 461, 462, 456, 457,               // bottom bar
      400, 1400, 880, 399, 398,
      419, 420, 421, 423, 424, 425, 426, 427, 428, 442, 443, 750, 432, 433, 434, 435, 440, 441,
  };
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(mainControls[i].id, first[i]) << "row " << i;
  // The pages begin with the stopover point's first choice.
  EXPECT_EQ(mainControls[first.size()].id, 500);
  // The page order: stopover point and line art, stopover object, head
  // object, stopover text, camera, route progression, text design, free
  // objects, free texts, global sizes, light and shadow, orientation guide,
  // particles, the sun's time, stereo, tools.
  const int pageOrder[] = {500, 2600, 520, 800, 3200, 615, 850, 3400, 550, 554, 3300, 751, 354, 321, 363,
                           715, 899, 3000, 947, 3100, 250, 658, 682, 860, 668, 659, 756, 770, 780};
  for (std::size_t i = 1; i < std::size(pageOrder); ++i)
    EXPECT_LT(&rowOf(pageOrder[i - 1]), &rowOf(pageOrder[i])) << pageOrder[i - 1] << " before " << pageOrder[i];
}

// ---- knobs, arrows and labels

TEST(MainControlTable, EveryKnobHasItsArrowsAndItsValueLabel) {
  const std::set<int> leftAbove = {321, 324, 327, 330, 333, 336, 683, 686, 689, 692, 862, 865, 868, 2611, 2614};
  const std::set<int> below = {3008, 3108, 3208, 3308, 3408};
  std::set<int> arrows;
  for (const MainControlRow* row : mainControlsOfKind(KIND_ROTARY)) {
    const int k = row->id;
    const KnobDescriptor* knob = knobDescriptorOf(k);
    ASSERT_NE(knob, nullptr) << k;
    int left = k + 1, right = k + 2;
    if (leftAbove.count(k)) left = k + 2, right = k + 1;
    if (below.count(k)) left = k - 2, right = k - 1;
    EXPECT_EQ(knob->leftArrow, left) << k;
    EXPECT_EQ(knob->rightArrow, right) << k;
    EXPECT_EQ(row->width, 80);
    EXPECT_EQ(row->height, 24);
    EXPECT_EQ(row->start, START_KNOB) << k;
    for (const auto& [arrow, piece] : {std::pair{left, 540}, std::pair{right, 543}}) {
      const MainControlRow& a = rowOf(arrow);
      EXPECT_EQ(a.kind, KIND_BUTTON) << arrow;
      EXPECT_EQ(a.width, 18) << arrow;
      EXPECT_EQ(a.height, 24) << arrow;
      EXPECT_EQ(a.images, IMAGES_SKIN_PIECES) << arrow;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(a.faces[i], piece + i) << arrow;
      EXPECT_EQ(knobOfArrow(arrow), knob) << arrow;
      arrows.insert(arrow);
    }
    EXPECT_EQ(rowOf(knob->valueLabel).kind, KIND_LABEL) << k;
  }
  EXPECT_EQ(arrows.size(), 264u);
  EXPECT_EQ(knobDescriptorOf(229)->secondValueLabel, 1326);
  EXPECT_EQ(rowOf(1326).kind, KIND_LABEL);
  // No other control shows the arrow pieces.
  for (const MainControlRow& row : mainControls) {
    if (arrows.count(row.id)) continue;
    for (int face : row.faces) EXPECT_FALSE(face >= 540 && face <= 545) << row.id;
  }
  // The knob table is the control table's knobs, in the same order.
  const std::vector<const MainControlRow*> knobs = mainControlsOfKind(KIND_ROTARY);
  for (int i = 0; i < KNOB_COUNT; ++i) EXPECT_EQ(knobDescriptors[i].id, knobs[i]->id) << i;
  // Each knob its own callback.
  for (int i = 0; i < KNOB_COUNT; ++i)
    for (int j = i + 1; j < KNOB_COUNT; ++j)
      EXPECT_FALSE(knobDescriptors[i].callback == knobDescriptors[j].callback)
          << knobDescriptors[i].id << " and " << knobDescriptors[j].id;
}

// ---- radio groups and tabs

TEST(MainControlTable, EveryRadioGroupIsOneRunInIndexOrder) {
  const std::vector<std::vector<int>> groups = {
      {419, 420, 421}, {423, 424, 425}, {426, 427, 428}, {442, 443}, {432, 433, 434, 435}, {440, 441},
      {2604, 2605},    {319, 320},      {545, 546, 547, 519}, {639, 640, 641, 588}, {583, 584, 585, 587},
      {929, 930, 931, 898}, {980, 981, 982, 3099},
  };
  std::size_t members = 0;
  for (const auto& group : groups) {
    const MainControlRow* first = &rowOf(group[0]);
    for (std::size_t i = 0; i < group.size(); ++i) {
      const MainControlRow& r = rowOf(group[i]);
      EXPECT_EQ(&r, first + i) << group[i] << " follows its group";
      EXPECT_EQ(r.kind, KIND_RADIO) << group[i];
      EXPECT_EQ(r.groupIndex, int(i)) << group[i];
      EXPECT_EQ(r.groupSize, int(group.size())) << group[i];
      EXPECT_EQ(r.start, first->start) << group[i] << " shares its group's page variable";
    }
    members += group.size();
  }
  EXPECT_EQ(members, 41u);
  // The runs that the page tables split: each stands at its first member's
  // place, the moved rows marked.
  std::set<int> moved;
  for (const MainControlRow& row : mainControls)
    if (row.moved) moved.insert(row.id);
  EXPECT_EQ(moved, idsOf({545, 546, 547, 588, 587, 586, 929, 930, 931, 3099}));
  EXPECT_LT(&rowOf(519), &rowOf(520));
  EXPECT_LT(&rowOf(588), &rowOf(643));
  EXPECT_EQ(&rowOf(586), &rowOf(587) + 1);
  EXPECT_LT(&rowOf(898), &rowOf(899));
  EXPECT_LT(&rowOf(3099), &rowOf(983));
  // The six mode tabs: one group of six, checked by the editor mode.
  for (int i = 0; i < 6; ++i) {
    const MainControlRow& tab = rowOf(410 + i);
    EXPECT_EQ(tab.kind, KIND_MODE_TAB);
    EXPECT_EQ(tab.groupIndex, i);
    EXPECT_EQ(tab.groupSize, 6);
    EXPECT_EQ(tab.start, START_EDITOR_MODE);
    EXPECT_EQ(tab.text, 405 + i);
  }
}

// ---- texts, faces and tooltips

TEST(MainControlTable, LabelButtonsAndTabsCarryTheirTexts) {
  const std::map<int, int> buttons = {
      {521, 155}, {616, 155}, {365, 230}, {665, 230}, {666, 230}, {701, 230}, {703, 230}, {2502, 230},
      {2503, 230}, {716, 254}, {717, 255}, {700, 241}, {552, 196}, {959, 196}, {925, 167}, {926, 168},
      {927, 170}, {955, 167}, {956, 168}, {957, 170}, {398, 89},  {399, 85},  {770, 751}, {2601, 128},
      {2602, 129}, {787, 758}, {408, 403}, {409, 404}, {416, 411},
  };
  const std::map<int, int> tabs = {
      {2604, 135}, {2605, 136}, {319, 146}, {320, 148}, {545, 146}, {546, 148}, {547, 149}, {519, 150},
      {639, 146},  {640, 148},  {641, 149}, {588, 150}, {583, 146}, {584, 148}, {585, 149}, {587, 150},
      {929, 146},  {930, 148},  {931, 149}, {898, 150}, {980, 146}, {981, 148}, {982, 149}, {3099, 150},
  };
  EXPECT_EQ(buttons.size(), 29u);
  EXPECT_EQ(tabs.size(), 24u);
  for (const MainControlRow& row : mainControls) {
    if (row.kind == KIND_BUTTON) {
      const auto it = buttons.find(row.id);
      EXPECT_EQ(row.text, it == buttons.end() ? NO_TEXT_ID : it->second) << row.id;
    }
    if (row.kind == KIND_RADIO) {
      const auto it = tabs.find(row.id);
      EXPECT_EQ(row.text, it == tabs.end() ? NO_TEXT_ID : it->second) << row.id;
      EXPECT_EQ(row.images, it == tabs.end() ? IMAGES_THREE_STATES : IMAGES_LATER) << row.id;
    }
  }
  EXPECT_EQ(rowOf(232).text, 722);
  EXPECT_EQ(rowOf(232).secondText, 723);
  EXPECT_EQ(rowOf(232).images, IMAGES_VIEW_SWITCH);
}

// Each choice offers as many entries as its text has in the English table;
// the fade choices the first four of text 191's five.
TEST(MainControlTable, EveryChoiceOffersTheEntriesOfItsText) {
  const int savedLanguage = languageSetting;
  languageSetting = LANGUAGE_ENGLISH;
  const std::set<int> fades = {800, 804, 850, 854, 554, 558, 932, 936, 948, 949};
  for (const MainControlRow* row : mainControlsOfKind(KIND_CHOICE)) {
    ASSERT_NE(row->text, NO_TEXT_ID) << row->id;
    const std::u16string text = uiText(row->text);
    const int entries = 1 + int(std::count(text.begin(), text.end(), u'|'));
    EXPECT_EQ(row->entries, fades.count(row->id) ? 4 : entries) << row->id << " text " << row->text;
    if (fades.count(row->id)) {
      EXPECT_EQ(entries, 5) << row->id;
    }
    EXPECT_EQ(row->height, 24) << row->id;
  }
  languageSetting = savedLanguage;
  // The widths that differ from 215.
  EXPECT_EQ(rowOf(151).width, 188);
  EXPECT_EQ(rowOf(750).width, 230);
  for (const MainControlRow* row : mainControlsOfKind(KIND_CHOICE))
    if (row->id != 151 && row->id != 750) {
      EXPECT_EQ(row->width, 215) << row->id;
    }
}

// The skin faces and styles of the controls composed at creation.
TEST(MainControlTable, FacedControlsTakeTheirSkinFaces) {
  struct Faces {
    int id;
    ControlImages images;
    std::vector<int> faces;
    int style;
  };
  constexpr ControlImages B = IMAGES_BUTTON_FACES, S = IMAGES_THREE_STATES, T = IMAGES_TOGGLE_FACES;
  auto triple = [](int first) { return facesFrom(first, 3); };
  const std::vector<Faces> faced = {
      {200, S, triple(269), 1}, {202, S, triple(272), 2}, {201, S, triple(275), 2}, {203, S, triple(278), 4},
      {235, S, triple(290), 8},
      {216, T, {175, 176, 180, 178, 179, 177}, 1}, {214, T, {181, 182, 186, 184, 185, 183}, 4},
      {227, T, {190, 191, 195, 193, 194, 192}, 1}, {225, T, {199, 200, 204, 202, 203, 201}, 4},
      {213, S, triple(196), 8},
      {204, B, triple(139), 1}, {205, B, triple(154), 2}, {206, B, triple(148), 2}, {207, B, triple(145), 2},
      {208, B, triple(151), 2}, {209, B, triple(142), 4},
      {220, B, triple(281), 1}, {233, B, triple(284), 2}, {234, B, triple(287), 4},
      {391, B, triple(133), 8}, {390, B, triple(341), 8},
      {392, B, triple(157), 8}, {393, B, triple(163), 1}, {394, B, triple(166), 4}, {395, B, triple(169), 1},
      {396, B, triple(172), 4},
      {154, B, triple(326), 8}, {157, B, triple(341), 1}, {156, B, triple(344), 2}, {155, B, triple(338), 4},
      {153, B, triple(308), 8}, {152, B, triple(335), 8},
      {450, B, triple(27), 1}, {451, B, triple(30), 2}, {452, B, triple(33), 2}, {453, B, triple(36), 4},
      {460, B, triple(121), 8}, {464, B, triple(187), 8}, {461, B, triple(24), 8}, {462, B, triple(12), 1},
      {456, B, triple(18), 2}, {457, B, triple(21), 4},
      {419, S, triple(54), 8}, {420, S, triple(57), 1}, {421, S, triple(60), 4},
      {423, S, triple(51), 1}, {424, S, triple(75), 2}, {425, S, triple(102), 4},
      {426, S, triple(78), 1}, {427, S, triple(99), 4}, {428, S, triple(48), 8},
      {442, S, triple(63), 1}, {443, S, triple(66), 4},
      {432, S, triple(84), 1}, {433, S, triple(93), 2}, {434, S, triple(96), 2}, {435, S, triple(69), 4},
      {440, S, triple(320), 1}, {441, S, triple(323), 4},
      {901, B, triple(248), 1}, {902, B, triple(245), 4}, {903, B, triple(242), 2},
      {953, B, triple(251), 1}, {946, B, triple(257), 2}, {954, B, triple(254), 4},
      {771, T, facesFrom(293, 6), 8}, {772, T, facesFrom(293, 6), 8}, {783, T, facesFrom(293, 6), 8}, {784, T, facesFrom(293, 6), 8},
      {785, T, facesFrom(293, 6), 8},
  };
  std::set<int> listed;
  for (const Faces& f : faced) {
    const MainControlRow& row = rowOf(f.id);
    listed.insert(f.id);
    EXPECT_EQ(row.images, f.images) << f.id;
    EXPECT_EQ(row.style, f.style) << f.id;
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(row.faces[i], i < f.faces.size() ? f.faces[i] : 0) << f.id << " face " << i;
  }
  // No other control is composed from faces at creation.
  for (const MainControlRow& row : mainControls) {
    const bool composed = row.images == B || row.images == S || row.images == T;
    EXPECT_EQ(composed, listed.count(row.id) == 1) << row.id;
  }
  // The strip's scroll bar shows its six skin pieces.
  const MainControlRow& strip = rowOf(218);
  EXPECT_EQ(strip.images, IMAGES_SKIN_PIECES);
  const std::vector<int> stripFaces = {519, 521, 523, 520, 522, 524};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(strip.faces[i], stripFaces[i]);
}

TEST(MainControlTable, SixtySixControlsCarryATooltip) {
  const std::map<int, int> tooltips = {
      {153, 711}, {442, 632}, {443, 633}, {152, 637}, {156, 712}, {213, 713}, {157, 708}, {154, 709}, {155, 710},
      {220, 638}, {233, 639}, {234, 640}, {225, 641}, {227, 643}, {200, 645}, {201, 646}, {202, 647}, {203, 648},
      {232, 720}, {235, 721}, {204, 649}, {205, 652}, {206, 650}, {207, 651}, {208, 653}, {209, 656}, {450, 665},
      {451, 666}, {452, 667}, {453, 668}, {456, 672}, {457, 673}, {460, 676}, {461, 677}, {462, 679}, {433, 692},
      {434, 693}, {435, 694}, {440, 714}, {441, 715}, {419, 634}, {420, 635}, {421, 636}, {424, 682}, {423, 684},
      {425, 695}, {426, 686}, {427, 696}, {428, 688}, {901, 697}, {902, 698}, {903, 699}, {953, 700}, {946, 701},
      {954, 702}, {432, 232}, {216, 703}, {214, 705}, {464, 707}, {391, 719}, {390, 708}, {392, 716}, {393, 717},
      {394, 718}, {395, 630}, {396, 631},
  };
  EXPECT_EQ(tooltips.size(), 66u);
  for (const MainControlRow& row : mainControls) {
    const auto it = tooltips.find(row.id);
    EXPECT_EQ(row.tooltip, it == tooltips.end() ? NO_TEXT_ID : it->second) << row.id;
  }
}

// Sizes the control set fixes, kind by kind and for the exceptions.
TEST(MainControlTable, ControlsHaveTheirSizes) {
  struct Size {
    int id, width, height;
  };
  const Size sizes[] = {
      {408, 110, 24}, {232, 170, 24}, {235, 28, 24}, {200, 28, 24}, {216, 36, 33}, {213, 36, 33},
      {219, 0, 114},  {218, 0, 10},   {400, 0, 8},   {1400, 50, 16}, {880, 330, 165}, {1200, 52, 26},
      {1201, 52, 26}, {399, 315, 24}, {398, 315, 24}, {419, 36, 33}, {2604, 73, 26}, {545, 73, 26},
      {2502, 215, 24}, {700, 215, 28}, {770, 315, 28}, {552, 315, 24}, {716, 155, 24}, {2601, 155, 24},
      {925, 103, 24}, {956, 103, 24}, {901, 28, 24}, {946, 28, 24}, {943, 207, 14}, {771, 28, 24},
      {783, 28, 24},  {152, 28, 24},  {220, 28, 24}, {154, 36, 33}, {450, 36, 33}, {204, 36, 33},
  };
  for (const Size& s : sizes) {
    EXPECT_EQ(rowOf(s.id).width, s.width) << s.id;
    EXPECT_EQ(rowOf(s.id).height, s.height) << s.id;
  }
  // The strip and the bar are as wide as the timeline less 20 and 91.
  EXPECT_EQ(rowOf(219).lessThanTimeline, 20);
  EXPECT_EQ(rowOf(218).lessThanTimeline, 20);
  EXPECT_EQ(rowOf(400).lessThanTimeline, 91);
  EXPECT_EQ(rowOf(943).flags, FLAG_ALIGN_LEFT);
  EXPECT_EQ(rowOf(1400).flags, FLAG_ALIGN_LEFT);
  // No hot area pops a list up on the right button.
  for (const MainControlRow* area : mainControlsOfKind(KIND_HOT_AREA)) EXPECT_EQ(area->flags & FLAG_POPUP_ON_RIGHT, 0);
  // Side-panel captions and value labels are right-aligned, 110 and 93 wide.
  for (const MainControlRow* label : mainControlsOfKind(KIND_LABEL)) {
    if (label->id == 1200 || label->id == 1201 || label->id == 1400) continue;
    EXPECT_EQ(label->flags, FLAG_ALIGN_RIGHT) << label->id;
    EXPECT_TRUE(label->width == 110 || label->width == 93) << label->id;
    EXPECT_EQ(label->height, 23) << label->id;
  }
}

// Start states that come from the project or are not 0.
TEST(MainControlTable, StartStatesNameTheirSource) {
  const std::map<int, ControlStart> fromProject = {
      {200, START_SHOW_ROUTE_COURSE}, {202, START_SHOW_HEAD_OBJECT}, {201, START_SHOW_OBJECTS},
      {203, START_SHOW_TEXTS},        {232, START_CAMERA_VIEW},      {235, START_OBJECTS_FOLLOW_TIMELINE},
      {213, START_END_POINTS},        {151, START_CURRENT_ROUTE},    {2600, START_CURRENT_LINE_STYLE},
      {2604, START_LINE_OBJECT_TAB},  {715, START_CURRENT_FONT_SLOT}, {721, START_FONT_SIZE_STATIC},
      {702, START_FONT_OUTLINE},      {419, START_ROUTE_PAGE},       {423, START_OBJECTS_PAGE},
      {426, START_TEXTS_PAGE},        {442, START_CAMERA_PAGE},      {432, START_EFFECTS_PAGE},
      {440, START_TOOLS_PAGE},        {319, START_CAMERA_POINT_SUB_PAGE}, {545, START_STOPOVER_OBJECT_SUB_PAGE},
      {639, START_HEAD_OBJECT_SUB_PAGE}, {583, START_STOPOVER_TEXT_SUB_PAGE}, {929, START_FREE_OBJECT_SUB_PAGE},
      {980, START_FREE_TEXT_SUB_PAGE}, {410, START_EDITOR_MODE},
  };
  for (const auto& [id, start] : fromProject) EXPECT_EQ(rowOf(id).start, start) << id;
  // Constant starts: the copy tool's destination route and its three check
  // boxes; everything else made from a constant starts at 0.
  const std::map<int, int> constants = {{782, 1}, {783, 1}, {784, 1}, {785, 1}};
  for (const MainControlRow& row : mainControls) {
    if (row.start != START_CONSTANT) continue;
    const auto it = constants.find(row.id);
    EXPECT_EQ(row.startValue, it == constants.end() ? 0 : it->second) << row.id;
  }
}

}  // namespace
