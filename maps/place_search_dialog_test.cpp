/*
 * Runs the dialog in a test window and operates it with posted clicks and keys. showPlaceSearch
 * does not return until the dialog ends, so a test hands over a list of steps beforehand, and each
 * timer tick inside the dialog's loop runs the next one. A step checks what the input of the step
 * before has caused and then posts new input. The last step has to close the dialog, or run()
 * would not come back. The results are read from the dialog's and the search's global variables
 * and from pixels of the window.
 */
#include "maps/place_search_dialog.h"

#include "engine/document.h"
#include "gui/dialog_list.h"
#include "gui/dialog_test_fixture.h"
#include "gui/sorted_choice.h"
#include "gui/ui_text.h"
#include "maps/place_database_file.h"
#include "maps/place_search.h"
#include "maps/testkit/place_fixture.h"
#include "tools/skin/window_png.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using placetest::PlaceLine;
using placetest::placeLine;

namespace {

// These repeat the layout of the dialog's own source, where the names are local, and have to be
// changed along with it.
constexpr int BOX_W = 730, BOX_H = 451, BOX_H_OPTION = 475;
constexpr std::uint32_t CURRENT_CITY_CELL = 0x9A9798;  // (154, 151, 152)
constexpr int OK_ID = 100, CANCEL_ID = 101;

class PlaceSearchDialog : public DialogKit {
 protected:
  void SetUp() override {
    DialogKit::SetUp();
    ASSERT_TRUE(skinLoaded) << "the staged skin sheet is missing";
    savedGpsFormat = preferences.gpsFormat;
    savedLanguage = languageSetting;
    // The expected texts, such as "All countries" or 47° 22' 00" N, hold for this language and
    // this coordinate format.
    languageSetting = LANGUAGE_ENGLISH;
    preferences.gpsFormat = 0;
  }
  void TearDown() override {
    unloadPlaceDatabase();
    // The dialog keeps its selections for the whole run of the program, so without this reset one
    // test's country or population class would narrow the lists of the next.
    selectedCountry = selectedRegion = populationClass = 0;
    minimumPopulation = 0;
    createTextOption = 1;
    preferences.gpsFormat = savedGpsFormat;
    languageSetting = savedLanguage;
    // The steps hold references to local variables of the test body, which has ended by now.
    steps.clear();
    DialogKit::TearDown();
  }

  void loadPlaces(const std::vector<PlaceLine>& lines) {
    const std::string path = placetest::fixtureFolder() + "dialog.mrv";
    placetest::writePlaceFile(path, lines);
    ASSERT_EQ(loadPlaceDatabaseFrom(path, ORDER_BY_ENGLISH_NAME), 0);
  }
  // n places "Place 00" ... in one country and region.
  void loadNumberedPlaces(int n) {
    // The leading zero makes the order by name equal to the order by number, since "Place 02"
    // sorts before "Place 10". This holds up to 100 places.
    std::vector<PlaceLine> lines;
    for (int i = 0; i < n; ++i) {
      std::string name = "Place " + std::string(i < 10 ? "0" : "") + std::to_string(i);
      lines.push_back(placeLine(i + 1, name, "", 1000 + i, std::to_string(100 * i), "-50",
                                "Chad", "R"));
    }
    loadPlaces(lines);
  }

  // Each timer tick of the dialog runs the next step.
  void script(std::vector<std::function<void()>> list) {
    steps = std::move(list);
    shell.onTick = [this] {
      if (next < steps.size()) steps[next++]();
    };
  }
  const PlaceRecord* run(int mode = 0, int* option = nullptr) {
    // Starts the script from its first step, so a test may set a second script and run the dialog
    // again.
    next = 0;
    return showPlaceSearch(mode, WIDTH, HEIGHT, option);
  }

  static int boxX() { return (WIDTH - BOX_W) / 2; }
  static int boxY(int height = BOX_H) { return (HEIGHT - height) / 2; }
  static int position() { return listPosition(*topDialog()); }
  static int scrollTotal() { return dialogControl(LIST_SCROLL_ID)->maximum; }
  // A click into list row `row` of a dialog of the given height.
  void clickRow(int row, int height = BOX_H) {
    // 18 and 129 are the list's corner within the box and 20 is the row height. Row 5 is hit at
    // 129 + 100 + 10 = 239 below the box's top, in the middle of its height.
    click(boxX() + 18 + 50, boxY(height) + 129 + row * 20 + 10);
  }
  std::uint32_t cityCell(int row, int height = BOX_H) {
    // A point that shows the cell's background and no letters: the city text spans 10 to 188 of
    // the 198 wide cell and starts 5 below the row's top, while this pixel lies at 190 and 2.
    return front(boxX() + 18 + 190, boxY(height) + 129 + row * 20 + 2);
  }
  // Replaces a text field's text by typing.
  void typeInto(int id, const std::u16string& text) {
    // Clicks into the field, goes to the end of its text and deletes backwards. Forty deletions
    // empty the search word (40) and the coordinates (30), but would not empty a long city name.
    // The final Return ends the typing, upon which the dialog acts on the field.
    clickControl(id);
    system.postKey(hwnd(), VK_END);
    for (int i = 0; i < 40; ++i) system.postChar(hwnd(), u'\b');
    system.postText(hwnd(), text);
    system.postKey(hwnd(), VK_RETURN);
  }
  // Opens a selector and picks its entry (shown from its top, entry 0 open).
  // The open list stands so that the selected entry covers the selector.
  void pick(int id, int entry) {
    // The second click is measured from the entry that is selected now: going from entry 3 to
    // entry 0 means three heights above the selector.
    const GuiControl* c = dialogControl(id);
    ASSERT_NE(c, nullptr);
    click(c->x + 20, c->y + 12);
    click(c->x + 20, c->y + (entry - c->selected) * c->height + 12);
  }

  std::vector<std::function<void()>> steps;
  std::size_t next = 0;
  std::int16_t savedGpsFormat = 0;
  int savedLanguage = 0;
};

TEST_F(PlaceSearchDialog, ThreeResultsStandInRowsFiveToSeven) {
  loadNumberedPlaces(3);
  script({
      [&] {
        EXPECT_EQ(topDialog()->x, boxX());
        EXPECT_EQ(topDialog()->y, boxY());
        EXPECT_EQ(position(), 0);
        // Three places and the ten rows that let the last one reach the middle.
        EXPECT_EQ(scrollTotal(), 13);
        for (int row = 0; row < 11; ++row)
          EXPECT_EQ(cityCell(row) == CURRENT_CITY_CELL, row == 5) << "row " << row;
        EXPECT_EQ(std::u16string(cityNameText), u"Place 00");
        // More clicks than there are entries, to show that the position stops at the last one.
        for (int i = 0; i < 6; ++i) clickControl(LIST_DOWN_ID);
      },
      [&] {
        // The third entry stands in row 5; position + 11 stays within 13.
        EXPECT_EQ(position(), 2);
        EXPECT_EQ(std::u16string(cityNameText), u"Place 02");
        clickControl(LIST_UP_ID);
      },
      [&] {
        EXPECT_EQ(position(), 1);
        clickControl(CANCEL_ID);
      },
  });
  EXPECT_EQ(run(), nullptr);
}

// The new position is the old one plus the clicked row minus 5, held within the entries. With 20
// places: 0 + 0 - 5 is held at 0, then 0 + 10 - 5 = 5, then 10, then 10 + 4 - 5 = 9. With three
// places the limit is 2, so row 10 gives 2 and not 5.
TEST_F(PlaceSearchDialog, ClicksIntoTheListMoveTheClickedRowIntoTheMiddle) {
  struct Case {
    int places;
    std::vector<int> rows;       // clicked one after the other
    std::vector<int> positions;  // after each click
  } cases[] = {
      {20, {0, 10, 10, 4}, {0, 5, 10, 9}},
      {3, {10, 0, 8}, {2, 0, 2}},  // never past the last entry
      {0, {10, 0}, {0, 0}},        // an empty list stays at 0
  };
  for (const Case& c : cases) {
    loadNumberedPlaces(c.places);
    std::vector<std::function<void()>> list;
    for (std::size_t i = 0; i <= c.rows.size(); ++i) {
      // i is captured by value because the steps run after this loop has ended. The case is
      // captured by reference, which is sound because run() is called within the same pass of the
      // outer loop.
      list.push_back([&, i] {
        if (i > 0) {
          EXPECT_EQ(position(), c.positions[i - 1]) << c.places << " click " << i;
        }
        if (i < c.rows.size()) {
          clickRow(c.rows[i]);
        } else {
          clickControl(CANCEL_ID);
        }
      });
    }
    script(list);
    run();
    // Gives the next case a fresh window and an unloaded database within the same test.
    TearDown();
    SetUp();
  }
}

TEST_F(PlaceSearchDialog, OkReturnsTheCurrentPlaceWithItsEditedLatitude) {
  // The file gives the latitude and then the longitude in hundredths of a degree: 4736.667 is
  // 47.36667°, shown as 47° 22' 00", and 855.0 is 8.55°, shown as 8° 33' 00".
  loadPlaces({placeLine(7, "Alpha", "", 5, "4736.667", "855.0", "Switzerland", "Zürich"),
              placeLine(8, "Beta", "", 5, "0", "0", "Switzerland", "Zürich")});
  script({
      [&] {
        EXPECT_EQ(std::u16string(latitudeText), u"47° 22' 00\" N");
        EXPECT_EQ(std::u16string(longitudeText), u"8° 33' 00\" E");
        typeInto(210, u"48 30 N");
      },
      [&] {
        // Written back in the coordinate format; the list keeps its value.
        EXPECT_EQ(std::u16string(latitudeText), u"48° 30' 00\" N");
        clickControl(OK_ID);
      },
  });
  const PlaceRecord* place = run();
  ASSERT_NE(place, nullptr);
  // The result is the dialog's own copy, so it can still be read after the list of matches has
  // been freed.
  EXPECT_EQ(place, &placeSearchResult);
  EXPECT_EQ(place->id, 7);
  EXPECT_EQ(std::u16string(place->name), u"Alpha");
  EXPECT_DOUBLE_EQ(place->latitude, 48.5);
  EXPECT_NEAR(place->longitude, 8.55, 0.5 / 3600);  // read back from the shown seconds
  EXPECT_EQ(std::u16string(place->region->name), u"Zürich");
}

TEST_F(PlaceSearchDialog, TheSearchWordNarrowsTheList) {
  loadPlaces({placeLine(1, "Saint-Étienne", "", 172000, "4543", "439", "France", "Auvergne"),
              placeLine(2, "Saint-Malo", "", 46000, "4865", "-200", "France", "Bretagne"),
              placeLine(3, "Besançon", "", 117000, "4724", "602", "France", "Bourgogne")});
  script({
      [&] {
        EXPECT_EQ(placeResultCount, 3);
        // Typed without the accent, the word is found only in the folded form of "Saint-Étienne".
        typeInto(204, u"etienne");
      },
      [&] {
        EXPECT_EQ(placeResultCount, 1);
        EXPECT_EQ(scrollTotal(), 11);
        EXPECT_EQ(std::u16string(cityNameText), u"Saint-Étienne");
        clickControl(OK_ID);
      },
  });
  const PlaceRecord* place = run();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->id, 1);
  // The word starts empty at the next opening.
  script({
      [&] {
        // The second opening shows that the word, unlike the selections, does not carry over.
        EXPECT_EQ(placeSearchWord[0], 0);
        EXPECT_EQ(placeResultCount, 3);
        clickControl(CANCEL_ID);
      },
  });
  EXPECT_EQ(run(), nullptr);
}

TEST_F(PlaceSearchDialog, SelectorsChooseCountryRegionAndPopulation) {
  loadPlaces({placeLine(1, "Abeche", "", 76000, "0", "0", "Chad", "Ouaddai"),
              placeLine(2, "Moundou", "", 137000, "0", "0", "Chad", "Logone"),
              placeLine(3, "Lima", "", 8000000, "0", "0", "Peru", "Lima"),
              placeLine(4, "Bol", "", 11000, "0", "0", "Chad", "Lac")});
  script({
      [&] {
        EXPECT_EQ(dialogControl(205)->groupSize, 3);  // All countries, Chad, Peru
        EXPECT_EQ(dialogControl(206)->groupSize, 1);  // ---
        pick(205, 1);
      },
      [&] {
        EXPECT_EQ(selectedCountry, 1);
        EXPECT_EQ(placeResultCount, 3);
        // The regions come sorted by name and not in the order of the lines, so entry 3 is
        // Ouaddai, the region of the first line.
        EXPECT_EQ(dialogControl(206)->groupSize, 4);  // All regions, Lac, Logone, Ouaddai
        pick(206, 3);
      },
      [&] {
        EXPECT_EQ(selectedRegion, 3);
        EXPECT_EQ(placeResultCount, 1);
        EXPECT_EQ(std::u16string(cityNameText), u"Abeche");
        // Goes back to all regions of Chad, so that the population class is tried on three places.
        // Of these, Bol with 11,000 falls below 50,000, and Abeche and Moundou remain.
        pick(206, 0);
      },
      [&] {
        pick(207, 1);  // from 50,000
      },
      [&] {
        EXPECT_EQ(minimumPopulation, 50000u);
        EXPECT_EQ(placeResultCount, 2);
        clickControl(CANCEL_ID);
      },
  });
  EXPECT_EQ(run(), nullptr);
  // The selections stay for the next opening.
  EXPECT_EQ(selectedCountry, 1);
  EXPECT_EQ(populationClass, 1);
}

TEST_F(PlaceSearchDialog, CancelStillPassesTheOptionOut) {
  loadNumberedPlaces(2);
  script({
      [&] {
        EXPECT_EQ(topDialog()->height, BOX_H_OPTION);
        EXPECT_EQ(topDialog()->y, boxY(BOX_H_OPTION));
        EXPECT_EQ(std::u16string(cityNameText), u"Place 00");
        // The toggle starts at 1, so one click makes it 0. That value must arrive both in the
        // caller's variable and in the kept setting although the dialog is cancelled.
        clickControl(208);
      },
      [&] { clickControl(CANCEL_ID); },
  });
  int option = -1;
  EXPECT_EQ(run(PLACE_SEARCH_WITH_TEXT_OPTION, &option), nullptr);
  EXPECT_EQ(option, 0);
  EXPECT_EQ(createTextOption, 0);
}

TEST_F(PlaceSearchDialog, AnEmptyDatabaseOffersAllCountriesOnlyAndOkGivesNone) {
  // No database is loaded here. The click on the middle row, where no entry stands, must change
  // nothing, and OK must then return no place.
  script({
      [&] {
        EXPECT_EQ(dialogControl(205)->groupSize, 1);
        clickRow(5);
        clickControl(OK_ID);
      },
  });
  int option = -1;
  EXPECT_EQ(run(0, &option), nullptr);
  EXPECT_EQ(option, 1);
}

TEST_F(PlaceSearchDialog, AControlListThatCannotBeMadeShowsTheErrorBox) {
  loadNumberedPlaces(2);
  // Makes the creation of the panel fail. The event loop is then not reached, so no script is
  // needed, and the option must still come out with its kept value of 1.
  dialogPanelFactory = [](int) -> GuiPanel* { return nullptr; };
  int option = -1;
  EXPECT_EQ(run(PLACE_SEARCH_WITH_TEXT_OPTION, &option), nullptr);
  EXPECT_EQ(option, 1);
  ASSERT_EQ(shell.errorBoxes.size(), 1u);
  EXPECT_EQ(shell.errorBoxes[0][0], std::u16string(uiText(3)));
  EXPECT_EQ(shell.errorBoxes[0][1], std::u16string(uiText(4)));
}

TEST_F(PlaceSearchDialog, ChoiceTextsShowABarInANameAsABrokenBar) {
  loadPlaces({placeLine(1, "A", "", 0, "0", "0", "Left|Right", "North|South"),
              placeLine(2, "B", "", 0, "0", "0", "Chad", "R")});
  // Called without an open dialog, as the function needs only the database. Chad comes before
  // Left|Right because loading sorts by name, which makes Left|Right position 2 below.
  EXPECT_EQ(fillCountryChoices(), 3);
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"All countries|Chad|Left¦Right");
  selectedCountry = 2;
  EXPECT_EQ(fillRegionChoices(), 2);
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"All regions|North¦South");
  // A position beyond the list counts as all countries.
  selectedCountry = 3;
  EXPECT_EQ(fillRegionChoices(), 1);
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"---");
  EXPECT_EQ(selectedCountry, 0);
}

TEST_F(PlaceSearchDialog, TheBoxStaysInsideASmallWindow) {
  loadNumberedPlaces(1);
  script({
      [&] {
        EXPECT_EQ(topDialog()->x, 0);
        EXPECT_EQ(topDialog()->y, 0);
        clickControl(CANCEL_ID);
      },
  });
  // showPlaceSearch is called directly for the sake of the small window, so the step counter that
  // run() would set is reset here. Both 700 - 730 and 400 - 451 are negative, and the box is held
  // at 0, 0.
  next = 0;
  EXPECT_EQ(showPlaceSearch(0, 700, 400, nullptr), nullptr);
}

// A picture of the dialog searching "san" in the staged database, to look at.
TEST_F(PlaceSearchDialog, PictureOfASearchForSan) {
  const std::string path = std::string(MAREVIA_STAGE_DIR) + "/" + PLACE_DATABASE_FILE_NAME;
  // The staged database may be absent; the test is then skipped and does not fail.
  if (loadPlaceDatabaseFrom(path, ORDER_BY_ENGLISH_NAME) != 0) GTEST_SKIP() << "no staged database";
  ASSERT_TRUE(fontsReady);
  const std::string picture = std::string(MAREVIA_BINARY_DIR) + "/maps/place_search_san.png";
  script({
      [&] { typeInto(204, u"san"); },
      [&] {
        EXPECT_GT(placeResultCount, 5000);
        // Checks that the list has been drawn with its current row before the picture is saved.
        EXPECT_EQ(cityCell(5, BOX_H_OPTION), CURRENT_CITY_CELL);
        EXPECT_TRUE(saveWindowPng(window, picture.c_str()));
        clickControl(CANCEL_ID);
      },
  });
  EXPECT_EQ(run(PLACE_SEARCH_WITH_TEXT_OPTION), nullptr);
}

}  // namespace
