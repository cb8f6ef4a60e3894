// The side panel's refresh over a table of states: what is visible, that
// nothing overlaps, and that the panel looks the same whatever was shown
// before.
#include <functional>
#include <map>
#include <sstream>

#include "gui/label_record.h"
#include "panels/side_panel_test_fixture.h"

namespace panelstest {
namespace {

// The groups' members as the pages name them.
const std::set<int> STOPOVER = ids({{500, 503}, {505, 507}, {509, 511}, {513, 515}, {1502, 1502}, {1504, 1504},
                                    {1992, 1992}, {1995, 1995}, {2500, 2507}});
// The id lists here are pairs of first and last id, both included, and a single control is written
// with its id twice.
const std::set<int> ROUTE_LINE = ids({{363, 369}, {373, 374}});
const std::set<int> LINE_STYLE = ids({{2600, 2603}});
// Differs from LINE_OBJECT in one id: this set holds 2606 where the other holds 2607. The rest,
// 2608 to 2609 and 2611 to 2616, is common to both, so a change to the common part belongs in both
// lists.
const std::set<int> LINE_BODY = ids({{2606, 2606}, {2608, 2609}, {2611, 2616}});
const std::set<int> LINE_OBJECT = ids({{2607, 2609}, {2611, 2616}});
const std::set<int> LINE_TABS = ids({{2604, 2605}});
const std::set<int> STOPOVER_OBJECT = ids({{519, 524}, {545, 547}, {549, 549}, {1523, 1523}});
// Indexed by the sub-page number, 0 to 2. Sub-page 3 takes its ids from effectBlock instead, so
// callers must test sub < 3 before indexing.
const std::set<int> STOPOVER_OBJECT_SUB[] = {
    ids({{526, 534}, {1527, 1527}, {1530, 1530}, {1532, 1532}}),
    ids({{536, 544}, {548, 548}, {1535, 1535}, {1537, 1537}, {1539, 1539}}),
    ids({{800, 810}, {1802, 1802}, {1805, 1805}, {1807, 1807}}),
};
const std::set<int> HEAD_OBJECT = ids({{588, 588}, {615, 619}, {638, 641}, {644, 644}});
const std::set<int> HEAD_OBJECT_SUB[] = {
    ids({{620, 628}}),
    ids({{629, 637}, {643, 643}}),
    ids({{850, 857}, {1852, 1852}, {1855, 1855}}),
};
const std::set<int> FREE_OBJECT = ids({{898, 906}, {925, 927}, {929, 931}, {943, 944}, {1904, 1904}});
// Sub-page 0 is listed in full here; the states for a screen object take 913 to 915 out again.
const std::set<int> FREE_OBJECT_SUB[] = {
    ids({{907, 915}, {1907, 1907}, {1909, 1909}, {1911, 1911}}),
    ids({{916, 924}, {945, 945}, {1914, 1914}, {1916, 1916}, {1918, 1918}, {1945, 1945}}),
    ids({{932, 942}}),
};
const std::set<int> STOPOVER_TEXT = ids({{550, 553}, {583, 585}, {587, 587}});
const std::set<int> STOPOVER_TEXT_SUB[] = {
    ids({{565, 573}, {1568, 1570}}),
    ids({{574, 582}, {586, 586}, {1571, 1573}}),
    ids({{554, 564}, {1556, 1556}, {1558, 1558}, {1561, 1561}}),
};
const std::set<int> FREE_TEXT = ids({{946, 946}, {950, 950}, {952, 960}, {980, 982}, {3099, 3099}});
const std::set<int> FREE_TEXT_SUB[] = {
    ids({{961, 969}}),
    ids({{947, 947}, {983, 991}}),
    ids({{948, 949}, {971, 979}}),
};
const std::set<int> TEXT_DESIGN = ids({{700, 703}, {715, 721}});
// An effect's block from its base.
std::set<int> effectBlock(int base, int effect) {
  // Offsets from the base, both ends included, one run per effect number. With base 3400 and
  // effect 3 the result is 3400 and 3420 to 3426. An effect outside 0 to 5 yields the base alone,
  // which the states use with effect 6.
  static const std::pair<int, int> runs[] = {{1, 4}, {5, 8}, {9, 12}, {20, 26}, {30, 37}, {40, 46}};
  std::set<int> out = {base};
  if (effect >= 0 && effect <= 5)
    for (int id = base + runs[effect].first; id <= base + runs[effect].second; ++id) out.insert(id);
  return out;
}
// Expected in every state. It is added once at the end of states(), so the single entries do not
// mention it.
const std::set<int> MAP_AREA = {880};
// Indexed by editor mode: 0 route, 1 objects, 2 texts, 3 camera, 4 optical FX, 5 tools. Mode 6 is
// expected to show the last row as well.
const std::set<int> PAGE_TABS[] = {
    {419, 420, 421}, {423, 424, 425}, {426, 427, 428}, {442, 443, 750}, {432, 433, 434, 435}, {440, 441},
};

// One row of the table. The set function writes the globals that the state depends on and runs
// twice in the test, once as the state under test and once as the page shown before the next one,
// so it must not rely on what an earlier row left behind. The shown set is exact: a control too
// many fails just like a missing one.
struct State {
  std::string name;
  std::function<void(SidePanelTest&)> set;
  std::set<int> shown;
};

// Points of the current route as the states need them.
enum PointCase { NO_POINT, SUPPORTING, FIRST, MIDDLE, LAST };
// Declared ahead because the lambdas in states() call it, while its body needs the complete
// SidePanelStates class. The order of the enumerators matters too: the loops count through them,
// and p > SUPPORTING stands for any stopover.
void pointCase(SidePanelTest& t, PointCase c, RoutePoint** point);
void addCameraOpticalFxAndToolsStates(std::vector<State>& out);

// The using lines make these fixture helpers public on this class, which is how the free function
// pointCase reaches routeOf after its cast.
class SidePanelStates : public SidePanelTest {
 public:
  using SidePanelTest::addObject;
  using SidePanelTest::addPoint;
  using SidePanelTest::routeOf;

  // Builds the rows by crossing the settings of each page. The lambdas run long after the loops
  // have ended, so they capture by value. Row order has an effect: the test shows each row right
  // after the one before it.
  std::vector<State> states() {
    std::vector<State> out;
    const char* pointNames[] = {"no point", "supporting point", "first stopover", "middle stopover", "last stopover"};
    // Route mode.
    for (int p = NO_POINT; p <= LAST; ++p) {
      // Without a point the page is control 398 alone, with a supporting point 399 alone, and with
      // a stopover the whole group.
      std::set<int> page = p == NO_POINT ? std::set<int>{398} : p == SUPPORTING ? std::set<int>{399} : STOPOVER;
      // Neither the time mode nor the line kind enters the expected set, so the 5 x 3 x 3 = 45
      // rows also state that these settings leave visibility unchanged.
      for (int timeMode : {0, 1, 2}) {
        for (int lineKind : {0, 1, 2}) {
          out.push_back({std::string("route stopover page, ") + pointNames[p] + " time mode " + std::to_string(timeMode) +
                             " line " + std::to_string(lineKind),
                         [=](SidePanelTest& t) {
                           RoutePoint* point = nullptr;
                           pointCase(t, PointCase(p), &point);
                           projectHeader.timeMode = timeMode;
                           // The pointer is null in the no-point case, where there is nothing to
                           // set a line kind on.
                           if (point) {
                             point->lineKind = std::int16_t(lineKind);
                             point->travelSet = 1;
                           }
                           projectHeader.editorMode = 0;
                           routeSubPage() = 0;
                         },
                         PAGE_TABS[0] + page});
        }
      }
    }
    for (int setup : {0, 1, 2, 3, -1}) {
      for (int tab : {0, 1, 5}) {
        // Only setups 1 and 2 have their own layout, and 2 adds the two tabs. The other values, -1
        // included, are expected to show the plain body. The tab value never changes the set.
        std::set<int> parts = setup == 1 ? LINE_OBJECT : setup == 2 ? LINE_OBJECT + LINE_TABS : LINE_BODY;
        out.push_back({"line art, setup " + std::to_string(setup) + " tab " + std::to_string(tab),
                       [=](SidePanelTest&) {
                         projectHeader.editorMode = 0;
                         routeSubPage() = 1;
                         // The kind and style below are written at index 3, so the selected line
                         // has to be 3 for them to count.
                         selectedLine() = 3;
                         projectHeader.routeLineKind[3] = std::int16_t(setup);
                         projectHeader.lineStyleA[3] = std::int16_t(tab);
                       },
                       PAGE_TABS[0] + LINE_STYLE + parts});
      }
    }
    // With these selections, one below zero and one at 10, only the style row stays and the body
    // controls are expected to be hidden.
    for (int line : {-1, 10}) {
      out.push_back({"line art, selected line " + std::to_string(line),
                     [=](SidePanelTest&) {
                       projectHeader.editorMode = 0;
                       routeSubPage() = 1;
                       selectedLine() = std::int16_t(line);
                     },
                     PAGE_TABS[0] + LINE_STYLE});
    }
    // Runs through each combination of the three low flag bits; all eight expect the same
    // controls.
    for (int flags = 0; flags < 8; ++flags)
      out.push_back({"line progression, flags " + std::to_string(flags),
                     [=](SidePanelTest&) {
                       projectHeader.editorMode = 0;
                       routeSubPage() = 2;
                       projectHeader.routeLineFlags = std::uint8_t(flags);
                       projectHeader.routeLineMode = 1;
                     },
                     PAGE_TABS[0] + ROUTE_LINE});
    for (int page : {3, -1})
      out.push_back({"route page " + std::to_string(page),
                     [=](SidePanelTest& t) {
                       // A route with a current point exists here, so the empty page follows from
                       // the page number and not from a missing point.
                       t.routeOf(2, 1);
                       projectHeader.editorMode = 0;
                       routeSubPage() = std::int16_t(page);
                     },
                     PAGE_TABS[0]});

    // Objects mode: head object.
    for (int p = NO_POINT; p <= LAST; p += (p == SUPPORTING ? 2 : 1)) {
      // The kind is not part of the expected set. The loop around this one steps from SUPPORTING
      // straight to MIDDLE, so these rows cover no point, a supporting point, and the middle and
      // last stopover.
      for (int kind = 0; kind <= 4; ++kind) {
        for (int sub = 0; sub <= 4; ++sub) {
          // Only sub-page 3 has effects, so the others run once with effect 0. There 0 to 6 are
          // tried, 6 being one past the last run in effectBlock. That makes 4 + 7 = 11 rows for
          // each point and kind.
          for (int effect = 0; effect <= (sub == 3 ? 6 : 0); ++effect) {
            std::set<int> page = p == NO_POINT ? std::set<int>{398} : p == SUPPORTING ? std::set<int>{399} : HEAD_OBJECT;
            // Sub-page 4 matches neither this line nor the next, so it expects the common group
            // alone.
            if (p > SUPPORTING && sub < 3) page = page + HEAD_OBJECT_SUB[sub];
            if (p > SUPPORTING && sub == 3) page = page + effectBlock(3400, effect);
            out.push_back({std::string("head object, ") + pointNames[p] + " kind " + std::to_string(kind) + " sub " +
                               std::to_string(sub) + " effect " + std::to_string(effect),
                           [=](SidePanelTest& t) {
                             RoutePoint* point = nullptr;
                             pointCase(t, PointCase(p), &point);
                             if (point) point->headObjectKind = std::int16_t(kind);
                             projectHeader.editorMode = 1;
                             objectsSubPage() = 0;
                             headObjectSubPage() = std::int16_t(sub);
                             headObjectEffectPage() = std::int16_t(effect);
                           },
                           PAGE_TABS[1] + page});
          }
        }
      }
    }
    // Stopover object.
    for (int p = NO_POINT; p <= MIDDLE; ++p) {
      // The points around this loop end at the middle stopover, giving 4 x 3 x 11 = 132 rows.
      for (int kind = 0; kind <= 2; ++kind) {
        for (int sub = 0; sub <= 4; ++sub) {
          for (int effect = 0; effect <= (sub == 3 ? 6 : 0); ++effect) {
            std::set<int> page = p == NO_POINT ? std::set<int>{398} : p == SUPPORTING ? std::set<int>{399} : STOPOVER_OBJECT;
            if (p > SUPPORTING && sub < 3) page = page + STOPOVER_OBJECT_SUB[sub];
            // Each effect page has its own base: 3000 free objects, 3100 free texts, 3200 stopover
            // object, 3300 stopover text and 3400 head object.
            if (p > SUPPORTING && sub == 3) page = page + effectBlock(3200, effect);
            out.push_back({std::string("stopover object, ") + pointNames[p] + " kind " + std::to_string(kind) +
                               " sub " + std::to_string(sub) + " effect " + std::to_string(effect),
                           [=](SidePanelTest& t) {
                             RoutePoint* point = nullptr;
                             pointCase(t, PointCase(p), &point);
                             if (point) point->stopObjectKind = std::int16_t(kind);
                             projectHeader.editorMode = 1;
                             objectsSubPage() = 1;
                             stopoverObjectSubPage() = std::int16_t(sub);
                             stopoverObjectEffectPage() = std::int16_t(effect);
                           },
                           PAGE_TABS[1] + page});
          }
        }
      }
    }
    // Free objects: none, on the globe, on the screen, on the simple map, and
    // a current index past the objects.
    const char* objectNames[] = {"no object", "globe object", "screen object", "simple map object", "index past"};
    for (int o = 0; o < 5; ++o) {
      for (int sub = 0; sub <= 4; ++sub) {
        for (int effect = 0; effect <= (sub == 3 ? 6 : 0); ++effect) {
          // Unlike the pages that need a route point, this one keeps its common group even when
          // there is no object at all.
          std::set<int> page = FREE_OBJECT;
          if (sub < 3) page = page + FREE_OBJECT_SUB[sub];
          // An object on the screen is expected to lose 913 to 915, and only on sub-page 0.
          if (sub == 0 && o == 2) page = page - std::set<int>{913, 914, 915};
          if (sub == 3) page = page + effectBlock(3000, effect);
          out.push_back({std::string("free objects, ") + objectNames[o] + " sub " + std::to_string(sub) + " effect " +
                             std::to_string(effect),
                         [=](SidePanelTest& t) {
                           if (o > 0) {
                             t.addObject(u"b");
                             t.addObject(u"A", o == 2 ? 1 : 0);
                           }
                           if (o == 3) {
                             // The map mode outlives the row that sets it. The test puts it back
                             // to 0 before each state it checks, so rows that need the globe do
                             // not have to.
                             projectHeader.mapMode = 1;
                             const double bounds[4] = {5.0, 45.0, 11.0, 48.0};
                             std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
                           }
                           // The two added objects have indices 0 and 1, so 2 is the first index
                           // past them. This has to follow the adding, so that the out-of-range
                           // index is the one that remains.
                           if (o == 4) projectHeader.currentObject = 2;
                           projectHeader.editorMode = 1;
                           objectsSubPage() = 2;
                           freeObjectSubPage() = std::int16_t(sub);
                           freeObjectEffectPage() = std::int16_t(effect);
                         },
                         PAGE_TABS[1] + page});
        }
      }
    }
    out.push_back({"objects page 3", [](SidePanelTest&) { projectHeader.editorMode = 1, objectsSubPage() = 3; },
                   PAGE_TABS[1]});
    appendTextStates(out);
    addCameraOpticalFxAndToolsStates(out);
    // Done last so that the text, camera, optical FX and tools rows get the map area too.
    for (State& s : out) s.shown = s.shown + MAP_AREA;
    return out;
  }

  // Texts mode: the stopover text of no point, a supporting point and a
  // stopover whose text is off, live or without its scene text; free texts
  // none, on the globe, static, on the simple map and an index past them;
  // the font settings with the border off and on; pages past the three.
  void appendTextStates(std::vector<State>& out) {
    const char* pointNames[] = {"no point", "supporting point", "text off", "text live", "no scene text"};
    for (int p = 0; p < 5; ++p) {
      for (int sub = 0; sub <= 4; ++sub) {
        for (int effect = 0; effect <= (sub == 3 ? 6 : 0); ++effect) {
          // Cases 2 to 4 are all the middle stopover and expect the same controls, whether its
          // text is off, live or without a scene item.
          std::set<int> page = p == 0 ? std::set<int>{398} : p == 1 ? std::set<int>{399} : STOPOVER_TEXT;
          if (p > 1 && sub < 3) page = page + STOPOVER_TEXT_SUB[sub];
          if (p > 1 && sub == 3) page = page + effectBlock(3300, effect);
          out.push_back({std::string("stopover text, ") + pointNames[p] + " sub " + std::to_string(sub) + " effect " +
                             std::to_string(effect),
                         [=](SidePanelTest& t) {
                           RoutePoint* point = nullptr;
                           pointCase(t, p == 0 ? NO_POINT : p == 1 ? SUPPORTING : MIDDLE, &point);
                           if (p > 1) {
                             // Case 2 turns the text off but still gives it a scene item; case 4
                             // turns it on with a scene item of 0. The two conditions are thus
                             // tried apart, and case 3 has both.
                             point->stopTextOn = p == 2 ? 0 : 1;
                             point->stopText = p == 4 ? 0 : t.sceneItem();
                             point->stopTextFadeInEffect = 1;
                           }
                           projectHeader.editorMode = 2;
                           textsSubPage() = 0;
                           stopoverTextSubPage() = std::int16_t(sub);
                           stopoverTextEffectPage() = std::int16_t(effect);
                         },
                         PAGE_TABS[2] + page});
        }
      }
    }
    const char* textNames[] = {"no text", "globe text", "static text", "simple map text", "index past"};
    for (int o = 0; o < 5; ++o) {
      for (int sub = 0; sub <= 4; ++sub) {
        for (int effect = 0; effect <= (sub == 3 ? 6 : 0); ++effect) {
          // Follows the free objects: the common group shows even with no text, and the static
          // text loses 967 to 969 on sub-page 0.
          std::set<int> page = FREE_TEXT;
          if (sub < 3) page = page + FREE_TEXT_SUB[sub];
          if (sub == 0 && o == 2) page = page - std::set<int>{967, 968, 969};
          if (sub == 3) page = page + effectBlock(3100, effect);
          out.push_back({std::string("free texts, ") + textNames[o] + " sub " + std::to_string(sub) + " effect " +
                             std::to_string(effect),
                         [=](SidePanelTest& t) {
                           if (o > 0) {
                             t.addText({u"b"});
                             t.addText({u"", u"A"}, o == 2 ? 1 : 0).fadeInEffect = 2;
                           }
                           if (o == 3) {
                             projectHeader.mapMode = 1;
                             const double bounds[4] = {5.0, 45.0, 11.0, 48.0};
                             std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
                           }
                           // Two texts were added, at 0 and 1, so 2 points just past them.
                           if (o == 4) projectHeader.currentText = 2;
                           projectHeader.editorMode = 2;
                           textsSubPage() = 1;
                           freeTextSubPage() = std::int16_t(sub);
                           freeTextEffectPage() = std::int16_t(effect);
                         },
                         PAGE_TABS[2] + page});
        }
      }
    }
    for (int border : {0, 1})
      out.push_back({"text settings, border " + std::to_string(border),
                     [=](SidePanelTest&) {
                       projectHeader.editorMode = 2;
                       textsSubPage() = 2;
                       // The border is written into slot 1, so that slot must be the current one
                       // for the page to reflect it.
                       projectHeader.currentFontSlot = 1;
                       projectHeader.fontSlots[1].outlineOn = std::uint8_t(border);
                     },
                     PAGE_TABS[2] + TEXT_DESIGN});
    for (int page : {3, -1})
      out.push_back({"texts page " + std::to_string(page),
                     [=](SidePanelTest&) {
                       projectHeader.editorMode = 2;
                       textsSubPage() = std::int16_t(page);
                     },
                     PAGE_TABS[2]});
  }
};

// The Camera, Optical FX and Tools pages: each camera mode with each of its
// tabs, the global settings with stereo off and on, every sub-page of the
// other two pages and one past them, and a mode past the pages (Tools).
void addCameraOpticalFxAndToolsStates(std::vector<State>& out) {
  const std::set<int> cameraTabs = ids({{319, 320}});
  // Indexed by the camera tab. The empty third entry is for tab 2, one past the two real tabs,
  // where just the tabs and the sun time controls remain.
  const std::set<int> cameraPoint[] = {ids({{321, 329}}), ids({{330, 338}}), {}};
  const std::set<int> sunTime = ids({{339, 347}, {1514, 1514}, {1516, 1516}, {1518, 1518}});
  const std::set<int> pointTimes = ids({{348, 359}, {1981, 1982}, {1984, 1985}});
  const std::set<int> automatic = ids({{751, 755}});
  const std::set<int> sunAndStereo = ids({{659, 660}, {756, 759}});
  // Sub-page 0 depends on the mode: 0 shows the automatic group, 1 to 3 show the tabs, and 1 adds
  // the point times. Sub-page 1 is the same in all modes with stereo off or on, and sub-page 2 is
  // past the pages and expects only the page tabs.
  for (int mode = 0; mode <= 3; ++mode) {
    for (int sub = 0; sub <= 2; ++sub) {
      for (int tab = 0; tab <= 2; ++tab) {
        for (int stereo = 0; stereo <= (sub == 1 ? 1 : 0); ++stereo) {
          std::set<int> page;
          if (sub == 0 && mode == 0) page = automatic + sunTime;
          if (sub == 0 && mode > 0) page = cameraTabs + cameraPoint[tab] + sunTime;
          if (sub == 0 && mode == 1) page = page + pointTimes;
          if (sub == 1) page = sunAndStereo;
          out.push_back({"camera mode " + std::to_string(mode) + " sub " + std::to_string(sub) + " tab " +
                             std::to_string(tab) + " stereo " + std::to_string(stereo),
                         [=](SidePanelTest&) {
                           projectHeader.editorMode = 3;
                           projectHeader.cameraMode = std::int16_t(mode);
                           // Called once the camera mode is written, so that any placement
                           // depending on the mode is made for this state and not for the one
                           // before.
                           panels::placeMainWindowControls();
                           cameraSubPage() = std::int16_t(sub);
                           cameraPointSubPage() = std::int16_t(tab);
                           projectHeader.stereoMode = std::int16_t(stereo);
                         },
                         PAGE_TABS[3] + page});
        }
      }
    }
  }
  // Expects the same controls as camera mode 2 on the globe with tab 0, so the simple map must not
  // change this page.
  out.push_back({"camera mode 2 on the simple map",
                 [](SidePanelTest&) {
                   projectHeader.editorMode = 3;
                   projectHeader.cameraMode = 2;
                   panels::placeMainWindowControls();
                   cameraSubPage() = 0;
                   cameraPointSubPage() = 0;
                   projectHeader.mapMode = 1;
                   const double bounds[4] = {5.0, 45.0, 11.0, 48.0};
                   std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
                 },
                 PAGE_TABS[3] + cameraTabs + cameraPoint[0] + sunTime});
  // The last entry is empty for sub-page 4, one past the real ones.
  const std::set<int> opticalFx[] = {ids({{250, 258}}), ids({{658, 658}, {665, 667}, {669, 681}}),
                                     ids({{682, 694}, {860, 870}}), ids({{668, 668}, {695, 698}}), {}};
  for (int sub = 0; sub <= 4; ++sub) {
    // Lighting is varied only on sub-page 1, and both values expect the same controls.
    for (int light = 0; light <= (sub == 1 ? 1 : 0); ++light) {
      out.push_back({"optical fx " + std::to_string(sub) + " light " + std::to_string(light),
                     [=](SidePanelTest&) {
                       projectHeader.editorMode = 4;
                       effectsSubPage() = std::int16_t(sub);
                       projectHeader.lightingOn = std::uint8_t(light);
                     },
                     PAGE_TABS[4] + opticalFx[sub]});
    }
  }
  const std::set<int> tools[] = {ids({{770, 772}}), ids({{780, 785}, {787, 787}}), {}};
  // Mode 6 lies past the pages and is expected to look like mode 5, tabs included.
  for (int mode : {5, 6}) {
    for (int sub = 0; sub <= 2; ++sub) {
      out.push_back({"editor mode " + std::to_string(mode) + " tools " + std::to_string(sub),
                     [=](SidePanelTest&) {
                       projectHeader.editorMode = std::int16_t(mode);
                       toolsSubPage() = sub;
                     },
                     PAGE_TABS[5] + tools[sub]});
    }
  }
}

// Sets up route 0 for the wanted case and hands back its current point. The cast is unchecked, so
// the fixture passed in must really be a SidePanelStates. It also counts on the project tables
// having been cleared, which the test does before each call to a state's set function.
void pointCase(SidePanelTest& t, PointCase c, RoutePoint** point) {
  auto& s = static_cast<SidePanelStates&>(t);
  projectHeader.currentRoute = 0;
  switch (c) {
    case NO_POINT:
      projectHeader.currentPoint[0] = 0;
      *point = nullptr;
      // Leaves before the lookup at the end, as this case adds no route to look in.
      return;
    case SUPPORTING:
      s.routeOf(3, 1);
      // Type 0 turns the middle one of the three points into a supporting point; it stays the
      // current point.
      routePoints[0][1]->type = 0;
      break;
    case FIRST: s.routeOf(3, 0); break;
    case MIDDLE: s.routeOf(3, 1); break;
    case LAST: s.routeOf(3, 2); break;
  }
  *point = routePoints[0][projectHeader.currentPoint[0]];
}

// The test compares these strings rather than the sets so that a failure prints the ids. Sets
// iterate in ascending order, so equal sets give equal strings: 880 and 398 become "398 880 ".
std::string listed(const std::set<int>& set) {
  std::ostringstream out;
  for (int id : set) out << id << ' ';
  return out.str();
}

// A template because controls and drawn labels are different types with the same four members. The
// comparisons are strict, so rectangles that only touch do not overlap: one at x 10 with width 20
// ends at 30, and a neighbour starting at 30 passes.
template <typename A, typename B>
bool overlap(const A& a, const B& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The labels the last refresh drew, each with the rectangle it last filled.
std::map<int, DrawnLabel> labelsDrawn() {
  std::map<int, DrawnLabel> out;
  // The count is capped at the capacity so that the loop stays inside the array. A label drawn
  // more than once keeps its last record, since later entries replace earlier ones with the same
  // id.
  for (int i = 0; i < std::min(drawnLabelCount, LABEL_RECORD_CAPACITY); ++i) out[drawnLabels[i].id] = drawnLabels[i];
  return out;
}

// Each state is drawn twice: after another state's page, where visibility, overlaps and pixels are
// taken, and then over a scribbled panel. Both pictures must agree, which shows that nothing of
// the earlier page is left over.
TEST_F(SidePanelStates, EveryStateShowsExactlyItsPageWithoutOverlapAndAsOnAFreshPanel) {
  const std::vector<State> table = states();
  const int x = mainLayout.sidePanelX, y = mainLayout.topBarHeight + 11;
  const int width = mainLayout.sidePanelWidth, height = mainLayout.overviewMapY - 11;
  // Cuts the compared area at the bottom of the window, so that reading and scribbling stay within
  // its rows.
  const int panelHeight = std::min(height, mainWindow->height - y);
  // The first state follows the last one, so it too is drawn over another page.
  std::size_t previous = table.size() - 1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const State& s = table[i];
    SCOPED_TRACE(s.name);
    // The state after another page was shown.
    clearProjectTables();
    // The counts and current indices are put back by hand next to the cleared tables; -1 means no
    // current entry.
    projectHeader.objectCount = 0, projectHeader.currentObject = -1;
    projectHeader.textCount = 0, projectHeader.currentText = -1;
    table[previous].set(*this);
    refresh();
    // Cleared a second time so that the state under test starts from empty tables and inherits
    // only the picture and visibility of the previous page.
    clearProjectTables();
    projectHeader.objectCount = 0, projectHeader.currentObject = -1;
    projectHeader.textCount = 0, projectHeader.currentText = -1;
    // Has to come before the state's own set function, which may switch the simple map on.
    projectHeader.mapMode = 0;
    s.set(*this);
    // Drops the labels of the previous page's refresh, so that the record holds just those of the
    // refresh that is checked.
    clearLabelRecord();
    refresh();
    // A count above the capacity would mean labels missing from the record and an incomplete
    // overlap check, so this ends the whole test.
    ASSERT_LE(drawnLabelCount, LABEL_RECORD_CAPACITY);
    const std::set<int> shown = visibleSidePanelControls();
    EXPECT_EQ(listed(shown), listed(s.shown)) << "missing: " << listed(s.shown - shown)
                                              << " extra: " << listed(shown - s.shown);
    // The inner loop starts after the outer position, so each pair is compared once and no control
    // with itself.
    for (auto a = shown.begin(); a != shown.end(); ++a)
      for (auto b = std::next(a); b != shown.end(); ++b)
        EXPECT_FALSE(overlap(control(*a), control(*b))) << *a << " overlaps " << *b;
    const std::map<int, DrawnLabel> labels = labelsDrawn();
    for (auto a = labels.begin(); a != labels.end(); ++a) {
      for (auto b = std::next(a); b != labels.end(); ++b)
        EXPECT_FALSE(overlap(a->second, b->second)) << "label " << a->first << " overlaps label " << b->first;
      // A label may lie on the control that shares its id, but on no other visible one.
      for (int id : shown)
        if (id != a->first) {
          EXPECT_FALSE(overlap(a->second, control(id))) << "label " << a->first << " overlaps " << id;
        }
    }
    // Taken before the scribbling, as the picture that the second refresh has to reproduce.
    const std::vector<std::uint32_t> afterOther = pixels(x, y, width, panelHeight);
    // The same state on a panel scribbled over first.
    for (int row = y; row < y + panelHeight; ++row)
      for (int column = x; column < x + width; ++column) setPixelTo(column, row, 0x00FF00FFu ^ std::uint32_t(row));
    // Only pixels were changed since the last refresh, so any spot the panel does not repaint
    // keeps the scribble and shows up as a difference.
    refresh();
    const std::vector<std::uint32_t> fresh = pixels(x, y, width, panelHeight);
    for (std::size_t k = 0; k < fresh.size(); ++k)
      if (fresh[k] != afterOther[k]) {
        // Turns the row-by-row index back into window coordinates. With a width of 200, index 450
        // is column 50 of row 2, counted from the panel's corner.
        const int px = x + int(k) % width, py = y + int(k) / width;
        std::string in;
        // Collects the visible controls that contain the pixel, to help find who painted it. The
        // list can be empty, when the pixel is panel background, or name several.
        for (int c = 0; c < mainPanel->count; ++c) {
          const GuiControl& g = mainPanel->controls[c];
          if (g.visible && px >= g.x && px < g.x + g.width && py >= g.y && py < g.y + g.height) in += std::to_string(g.id) + " ";
        }
        // Hex applies to the two colours only. The failure does not end the test, and the break
        // that follows limits the report to the first differing pixel of each state.
        ADD_FAILURE() << "pixel " << px << "," << py << " in " << in << std::hex << fresh[k] << " was " << afterOther[k] << std::dec << " panel x " << x << " w " << width;
        break;
      }
    previous = i;
  }
}

}  // namespace
}  // namespace panelstest
