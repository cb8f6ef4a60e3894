// The "Search place" dialog.
//
// Sections: the layout; the selectors' entries; the list; the dialog's run.
#include "maps/place_search_dialog.h"

#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/dialog_list.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/sorted_choice.h"
#include "gui/ui_text.h"
#include "panels/value_text.h"
#include "maps/place_search.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

#include <algorithm>
#include <iterator>

char16_t longitudeText[PLACE_COORDINATE_LENGTH + 1] = {};
char16_t latitudeText[PLACE_COORDINATE_LENGTH + 1] = {};
char16_t cityNameText[PLACE_CITY_NAME_LENGTH + 1] = {};
int createTextOption = 1;
PlaceRecord placeSearchResult;

namespace {

// ------------------------------------------------------------------ the layout

constexpr int BOX_WIDTH = 730;
constexpr int BOX_HEIGHT = 451, BOX_HEIGHT_WITH_OPTION = 475;
// The title, nine captions, four fields, three selectors, the toggle and two buttons make 20; the
// rest is room for the controls that addDialogList adds.
constexpr int CONTROL_CAPACITY = 30;

// These ids link a control to its handling: addControls hands them out, and onSelectorPress and
// onRelease switch on them. The dialog's test uses several of them as plain numbers, so a change
// here must be made there too.
enum PlaceSearchId {
  OK_ID = 100,
  CANCEL_ID = 101,
  WORD_ID = 204,
  COUNTRY_ID = 205,
  REGION_ID = 206,
  POPULATION_ID = 207,
  OPTION_ID = 208,
  LONGITUDE_ID = 209,
  LATITUDE_ID = 210,
  CITY_NAME_ID = 211,
  TITLE_ID = 1000,
};

enum PlaceSearchText {
  TEXT_OK = 55,
  TEXT_CANCEL = 56,
  TEXT_TITLE = 730,
  TEXT_POPULATION_CLASSES = 737,
  TEXT_ALL_COUNTRIES = 742,
  TEXT_ALL_REGIONS = 743,
};

// The captions, all left-aligned in smallFont; the last three belong to the
// option row.
struct Caption {
  int id, x, y, width, height, textId;
};
constexpr Caption CAPTIONS[] = {
    {1002, 22, 46, 80, 26, 733},    // "Search word"
    {1005, 376, 46, 80, 26, 736},   // "Population"
    {1003, 22, 74, 80, 26, 734},    // "Country"
    {1004, 376, 74, 80, 26, 735},   // "Region"
    {1006, 22, 98, 262, 26, 738},   // the column heading
    {1007, 22, 367, 80, 26, 739},   // "Longitude"
    {1008, 376, 367, 80, 26, 740},  // "Latitude"
    {1001, 46, 397, 200, 26, 732},  // "Create text at stopover point"
    {1009, 376, 397, 80, 26, 741},  // "Cityname"
};
// Without the option row, the loops over CAPTIONS stop this many entries early and leave out 1001
// and 1009. Both therefore have to stay at the end of the table.
constexpr int OPTION_CAPTIONS = 2;

// A text field: its place, buffer and length.
struct Field {
  int id, x, y, width;
  char16_t* text;
  int maxLength;
};
// The city name has to stay last, because addControls drops the last field when there is no option
// row. Its buffer is filled and returned even then. The lengths leave out the terminator, for
// which the buffers have one unit more.
const Field FIELDS[] = {
    {WORD_ID, 115, 51, 241, placeSearchWord, PLACE_WORD_LENGTH},
    {LONGITUDE_ID, 115, 373, 241, longitudeText, PLACE_COORDINATE_LENGTH},
    {LATITUDE_ID, 471, 373, 241, latitudeText, PLACE_COORDINATE_LENGTH},
    {CITY_NAME_ID, 471, 401, 241, cityNameText, PLACE_CITY_NAME_LENGTH},  // option row
};
constexpr int FIELD_HEIGHT = 16;

constexpr int CHOICE_WIDTH = 250;
constexpr int COUNTRY_X = 106, REGION_X = 462, POPULATION_X = 462;
constexpr int WORD_ROW_Y = 46, COUNTRY_ROW_Y = 74;

constexpr int OPTION_X = 14, OPTION_Y = 397, OPTION_WIDTH = 28, OPTION_HEIGHT = 24;
constexpr int OPTION_FACES = 293;  // the skin's check-box faces of 28-pixel toggles
constexpr int OPTION_STYLE = 8;

// The list: eleven rows of 20 pixels, three columns (city, region, country).
constexpr int ROWS_X = 18, ROWS_Y = 129, ROW_HEIGHT = 20, ROWS_HEIGHT = LIST_ROWS * ROW_HEIGHT;
constexpr int ROWS_CLICK_WIDTH = 670;
struct Column {
  int x, width, textWidth;
};
// The columns join without a gap: 18 + 198 = 216 and 216 + 198 = 414. The text is 20 narrower than
// its cell, which leaves 10 on either side with CELL_TEXT_X.
constexpr Column COLUMNS[3] = {{18, 198, 178}, {216, 198, 178}, {414, 266, 246}};
constexpr int CELL_TEXT_X = 10, CELL_TEXT_Y = 5;
constexpr int REGION_COLUMN_DARKER = 8;
// One red, green and blue triple per column. The middle one is darker by REGION_COLUMN_DARKER, 154
// - 8 = 146, so the column stripes go on through the current row.
constexpr std::uint8_t CURRENT_ROW_COLOURS[3][3] = {{154, 151, 152}, {146, 143, 144}, {154, 151, 152}};
constexpr std::uint32_t ROW_TEXT_COLOUR = 0x202020;

// --------------------------------------------------------- the selectors' entries

// Appends a name to choiceTextBuffer behind a "|", showing a "|" inside it
// as "¦"; false (nothing appended) when it does not fit.
bool appendEntry(std::size_t& length, const char16_t* name, bool separator) {
  const std::size_t needed = u16len(name) + (separator ? 1 : 0);
  // The test for >= keeps one unit free for the terminator. It comes before the first write, so a
  // name that does not fit leaves the buffer ending in the last whole entry.
  if (length + needed >= std::size_t(CHOICE_TEXT_CAPACITY)) return false;
  if (separator) choiceTextBuffer[length++] = u'|';
  for (const char16_t* c = name; *c; ++c) choiceTextBuffer[length++] = *c == u'|' ? u'\u00A6' : *c;
  choiceTextBuffer[length] = 0;
  return true;
}

// Starts the buffer with a text that ends in "|" (the "All ..." entry) and
// appends every name; the number of entries.
template <typename Node, typename Name>
int fillChoices(const char16_t* allEntry, const Node* first, Name name) {
  std::size_t length = 0;
  choiceTextBuffer[0] = 0;
  std::u16string all = allEntry;
  // appendEntry would show the closing "|" as a broken bar, and the next name brings its own
  // separator.
  if (!all.empty() && all.back() == u'|') all.pop_back();
  appendEntry(length, all.c_str(), false);
  int entries = 1;
  // The break skips ++entries, so the count covers just the names that are in the buffer. With two
  // nodes the result is 3; if the second name no longer fits, it is 2.
  for (const Node* node = first; node; node = node->next, ++entries)
    if (!appendEntry(length, name(*node), true)) break;
  return entries;
}

// ------------------------------------------------------------------ the list

// The dialog while it runs (the scroll bar's callback takes no arguments).
struct RunningSearch {
  GuiDialog* dialog = nullptr;
  DialogList list;
  bool withOption = false;
};
// State shared by the drawing and click functions, which do nothing while dialog is null.
// showPlaceSearch sets it before it adds controls and puts the former value back at the end, so
// that one search may open above another.
RunningSearch running;

// Ten more than the matches, so that the last entry can still scroll up to the middle row. Three
// matches give 13; with eleven rows in view the positions run from 0 to 2, one per entry.
int listTotal() { return placeResultCount + LIST_ROWS - 1; }

void fillCell(int column, int rowY, int red, int green, int blue) {
  const GuiDialog& d = *running.dialog;
  fillRect(mainWindow, d.x + COLUMNS[column].x, rowY, COLUMNS[column].width, ROW_HEIGHT, red, green,
           blue);
}

void drawRow(const PlaceRecord& place, int rowY) {
  const GuiDialog& d = *running.dialog;
  const char16_t* texts[3] = {place.name, place.region->name,
                              countryDisplayName(*place.region->country)};
  for (int column = 0; column < 3; ++column)
    drawWrappedText(texts[column], &smallFont, d.x + COLUMNS[column].x + CELL_TEXT_X,
                    rowY + CELL_TEXT_Y, COLUMNS[column].textWidth, ROW_HEIGHT, true);
}

// Does nothing for an id that is not on the panel.
void repaintField(int id) {
  const int index = findControl(running.dialog->panel, id);
  if (index >= 0) paintControl(mainWindow, running.dialog->panel->controls, index);
}

// Searches with the current selections and shows the list from its start.
void searchAgain() {
  // The order matters: the list and its scroll range take the new count before the position
  // returns to 0, and drawPlaceResults reads that position. An old position could lie beyond a
  // shorter result.
  runPlaceSearch();
  running.list.count = placeResultCount;
  setPlaceResultCount(listTotal());
  setListPosition(*running.dialog, 0);
  drawPlaceResults();
}

// ---------------------------------------------------------------- the dialog's run

void placeBox(GuiDialog& dialog, int windowWidth, int windowHeight, int height) {
  centreDialogBox(dialog, windowWidth, windowHeight, BOX_WIDTH, height);
  // The outer max decides when the window is smaller than the box: at a width of 700 the limit is
  // -30, and the box starts at 0, with its title and left edge in view.
  dialog.x = std::max(0, std::min(dialog.x, windowWidth - BOX_WIDTH));
  dialog.y = std::max(0, std::min(dialog.y, windowHeight - height));
}

// A selector with its entries' images, freed with the dialog.
void addSelector(GuiDialog& dialog, int x, int y, int id, int entries, std::int32_t* valueTable,
                 int value) {
  addChoice(dialog.panel, entries, valueTable, dialog.x + x, dialog.y + y, CHOICE_WIDTH, id, value);
  // Without a control nothing has taken over the value table, so it is freed here.
  if (findControl(dialog.panel, id) < 0) {
    alignedFree(valueTable);
    return;
  }
  setControlVisible(dialog.panel, id, 1);
  ownDialogImages(dialog, id, RELEASE_ALL_IMAGES);
  // The images are drawn from whatever choiceTextBuffer holds now. The buffer is shared by the
  // selectors, so its filling must come directly before the call for the same selector.
  buildPlaceChoiceImages(id, choiceTextBuffer, entries);
}

// New entries for the region selector, the first one selected.
void rebuildRegionSelector(GuiDialog& dialog) {
  // Reads selectedCountry, which must already hold the new country. The old images are released
  // before the control gets its new number of entries, and the new images are built last, from the
  // text that this call leaves in choiceTextBuffer.
  const int entries = fillRegionChoices();
  freeAllControlImages(REGION_ID, dialog.panel);
  reconfigureChoice(-1, dialog.panel, -1, -1, -1, -1, REGION_ID, 0, entries, -1, keepImage(),
                    keepImage(), keepImage(), keepImage(), nullptr, -1, nullptr);
  buildPlaceChoiceImages(REGION_ID, choiceTextBuffer, entries);
}

// The "Create text at stopover point" toggle with six images of its own.
void addOptionToggle(GuiDialog& dialog) {
  // Three bytes a pixel: 28 * 24 * 3 = 2016 bytes for one image.
  const std::ptrdiff_t bytes = OPTION_WIDTH * OPTION_HEIGHT * 3;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  for (auto& image : images) image = static_cast<std::uint8_t*>(alignedAlloc(bytes));
  addToggle(dialog.panel, dialog.x + OPTION_X, dialog.y + OPTION_Y, OPTION_WIDTH, OPTION_HEIGHT,
            OPTION_ID, createTextOption, images[0], images[1], images[2], images[3], images[4],
            images[5]);
  // The images belong to the dialog only after ownDialogImages below; if the toggle could not be
  // added, they have to be released here.
  if (findControl(dialog.panel, OPTION_ID) < 0) {
    for (auto* image : images) alignedFree(image);
    return;
  }
  ownDialogImages(dialog, OPTION_ID, RELEASE_ALL_IMAGES);
  setControlVisible(dialog.panel, OPTION_ID, 1);
  // The faces lie one behind the other in the skin, from OPTION_FACES on, in the order of the
  // toggle's images.
  const std::uint8_t* faces[STATE_IMAGE_COUNT];
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) faces[i] = skinPiece(OPTION_FACES + i);
  buildToggleImages(dialog.panel, OPTION_ID, faces, OPTION_STYLE);
}

void addControls(GuiDialog& dialog, bool withOption) {
  // Nine captions with the option row, seven without. drawCaptions counts in the same way, and the
  // two must agree so that texts are drawn for the labels that exist.
  const int captions = int(std::size(CAPTIONS)) - (withOption ? 0 : OPTION_CAPTIONS);
  addDialogLabel(dialog, 20, 5, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  for (int i = 0; i < captions; ++i) {
    const Caption& c = CAPTIONS[i];
    addDialogLabel(dialog, c.x, c.y, c.width, c.height, FLAG_ALIGN_LEFT, c.id);
  }
  const int fields = int(std::size(FIELDS)) - (withOption ? 0 : 1);
  for (int i = 0; i < fields; ++i) {
    const Field& f = FIELDS[i];
    addTextField(dialog.panel, dialog.x + f.x, dialog.y + f.y, f.width, FIELD_HEIGHT,
                 FLAG_ALIGN_LEFT, f.id, f.text, f.maxLength, &smallFont,
                 int(listFrameColour()));
    setControlVisible(dialog.panel, f.id, 1);
  }

  // This one text brings its entries ready joined, and their number is not taken from it, so it
  // has to hold POPULATION_CLASS_COUNT entries. There is no value table: the entry's index is the
  // population class.
  std::u16string classes = uiText(TEXT_POPULATION_CLASSES);
  u16copy(choiceTextBuffer, CHOICE_TEXT_CAPACITY, classes.c_str());
  addSelector(dialog, POPULATION_X, WORD_ROW_Y, POPULATION_ID, POPULATION_CLASS_COUNT, nullptr,
              populationClass);
  // Countries are shown in alphabetical order and read back through the
  // value table as their database position.
  const int countries = fillCountryChoices();
  std::int32_t* countryTable = sortChoiceList(countries, 1);
  addSelector(dialog, COUNTRY_X, COUNTRY_ROW_Y, COUNTRY_ID, countries, countryTable,
              selectedCountry);
  // The regions stay in list order and need no value table: entry 0 is "all" and entry n is the
  // n-th region, which is how chosenRegion counts.
  const int regions = fillRegionChoices();
  addSelector(dialog, REGION_X, COUNTRY_ROW_Y, REGION_ID, regions, nullptr, selectedRegion);

  const DialogListPlaces places{ROWS_X, ROWS_Y, ROWS_CLICK_WIDTH, ROW_HEIGHT, 692, 148, 182,
                                684, 125, 684, 335};
  // drawPlaceResults becomes the scroll bar's callback and finds its dialog through running, which
  // the caller must have set by now.
  running.list = addDialogList(dialog, places, placeResultCount, 0, drawPlaceResults);
  if (withOption) addOptionToggle(dialog);
  // Measured from the bottom edge, so the buttons stand at 410 in the low box and at 434 in the
  // one with the option row.
  addDialogButton(dialog, 525, dialog.height - 41, OK_ID, uiText(TEXT_OK));
  addDialogButton(dialog, 619, dialog.height - 41, CANCEL_ID, uiText(TEXT_CANCEL));
}

void drawCaptions(GuiDialog& dialog, bool withOption) {
  drawDialogTitle(dialog, TITLE_ID, uiText(TEXT_TITLE));
  const int captions = int(std::size(CAPTIONS)) - (withOption ? 0 : OPTION_CAPTIONS);
  for (int i = 0; i < captions; ++i)
    drawControlText(dialog.panel, CAPTIONS[i].id, uiText(CAPTIONS[i].textId), &smallFont);
}

// The option row makes the box 24 higher. The upper panel takes up that height, 361 or 385, and
// the panel behind the buttons moves down with the bottom edge, from 406 to 430. The list frame
// keeps its place.
void drawFramesAndCaptions(GuiDialog& dialog, bool withOption) {
  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, 708, dialog.height - 90);
  drawDialogPanel(dialog, 519, dialog.height - 45, 199, 32);
  drawDialogSolidFrame(dialog, 14, 125, 670, 228, frameCentreColour(), FRAME_BOTH);
  drawCaptions(dialog, withOption);
}

int choiceValue(const GuiDialog& dialog, int id) { return getChoiceValue(dialog.panel, id); }

// What a press on a selector (after its drop-down ran) changes.
void onSelectorPress(GuiDialog& dialog, int id) {
  // Called for a press on whichever control was hit; ids other than the three selectors end in the
  // default case. An unchanged or negative value returns before a search is run.
  const int value = choiceValue(dialog, id);
  switch (id) {
    case COUNTRY_ID:
      if (value == selectedCountry || value < 0) return;
      selectedCountry = value;
      // A region's position counts within its country, so the old number would name an unrelated
      // region of the new one. It must be cleared before the search and before the region selector
      // is rebuilt.
      selectedRegion = 0;
      searchAgain();
      rebuildRegionSelector(dialog);
      showDialogControls(dialog);
      drawCaptions(dialog, running.withOption);
      drawPlaceResults();
      break;
    case REGION_ID:
      if (value == selectedRegion || value < 0) return;
      selectedRegion = value;
      searchAgain();
      showDialogControls(dialog);
      break;
    case POPULATION_ID:
      if (value == populationClass || value < 0) return;
      populationClass = value;
      // The search reads minimumPopulation alone; populationClass just remembers the selector's
      // entry. The two have to change together.
      minimumPopulation = populationOfClass(value);
      searchAgain();
      break;
    default: return;
  }
  updateWindowNow(mainWindow);
}

// A typed coordinate, written back in the coordinate format.
void reformatCoordinate(int id) {
  // The text is parsed before the same buffer is written, so "48 30 N" becomes 48° 30' 00" N. The
  // database record keeps its own value, and the next drawPlaceResults replaces the edited text
  // with it.
  if (id == LONGITUDE_ID) {
    formatLongitude(longitudeText, std::size(longitudeText), parseLongitude(longitudeText));
  } else {
    formatLatitude(latitudeText, std::size(latitudeText), parseLatitude(latitudeText));
  }
  repaintField(id);
  updateWindowNow(mainWindow);
}

// What a release on a control does; true when the dialog ends, with the
// chosen entry in *chosen (-1 for none).
bool onRelease(GuiDialog& dialog, int id, const GuiEvent& event, int* chosen) {
  switch (id) {
    // The scroll position is also the index of the entry in the middle row, so it names the chosen
    // place directly. With no match the dialog still ends, but with -1.
    case OK_ID:
      *chosen = placeCount > 0 && placeResultCount > 0 ? listPosition(dialog) : -1;
      return true;
    case CANCEL_ID:
      *chosen = -1;
      return true;
    case WORD_ID:
      // The field edits placeSearchWord itself, so the search finds the typed word there without
      // fetching it from the control.
      searchAgain();
      updateWindowNow(mainWindow);
      return false;
    case LONGITUDE_ID:
    case LATITUDE_ID:
      reformatCoordinate(id);
      return false;
    case OPTION_ID:
      // Stored at once and not on OK, so the setting outlives a Cancel as well.
      createTextOption = getControlChecked(dialog.panel, OPTION_ID);
      return false;
    case LIST_ROWS_ID:
      placeListClick(event.mouseX, event.mouseY);
      drawPlaceResults();
      updateWindowNow(mainWindow);
      return false;
    case LIST_UP_ID:
    case LIST_DOWN_ID:
      if (handleListRelease(dialog, running.list, id, event.mouseX, event.mouseY)) {
        drawPlaceResults();
        updateWindowNow(mainWindow);
      }
      return false;
    default: return false;
  }
}

// Must run while placeResults still exists. The record is copied so that the edits do not reach
// the database, but its region still points into it. The position is read back from the texts and
// is therefore as exact as their format. The name points at cityNameText, which the next list
// drawing clears and fills anew.
const PlaceRecord* returnChosen(int chosen) {
  if (chosen < 0 || chosen >= placeResultCount || !placeResults) return nullptr;
  placeSearchResult = *placeResults[chosen];
  placeSearchResult.longitude = parseLongitude(longitudeText);
  placeSearchResult.latitude = parseLatitude(latitudeText);
  placeSearchResult.name = cityNameText;
  return &placeSearchResult;
}

}  // namespace

// ---------------------------------------------------------------- interfaces

int fillCountryChoices() {
  return fillChoices(uiText(TEXT_ALL_COUNTRIES), placeCountries,
                     [](const PlaceCountry& c) { return countryDisplayName(c); });
}

int fillRegionChoices() {
  const PlaceCountry* country = chosenCountry();
  if (!country) {
    u16copy(choiceTextBuffer, CHOICE_TEXT_CAPACITY, u"---");
    return 1;
  }
  return fillChoices(uiText(TEXT_ALL_REGIONS), country->regions,
                     [](const PlaceRegion& r) { return r.name; });
}

void drawPlaceResults() {
  if (!running.dialog) return;
  const GuiDialog& d = *running.dialog;
  // Cleared first, so the fields stay empty unless an entry stands in the middle row. It also
  // means that a redraw discards what the user typed into them.
  longitudeText[0] = latitudeText[0] = cityNameText[0] = 0;
  if (placeCount > 0) {
    // The list stands on the light colour of the dialogs' lists and fields,
    // on which the rows' dark grey text reads.
    const std::uint32_t panel = listFrameColour();
    const int red = redOf(panel), green = greenOf(panel), blue = blueOf(panel);
    const int rowsY = d.y + ROWS_Y;
    for (int column = 0; column < 3; ++column) {
      const int darker = column == 1 ? REGION_COLUMN_DARKER : 0;
      fillRect(mainWindow, d.x + COLUMNS[column].x, rowsY, COLUMNS[column].width, ROWS_HEIGHT,
               std::max(0, red - darker), std::max(0, green - darker), std::max(0, blue - darker));
    }
    const int position = listPosition(d);
    // smallFont is shared with the captions and fields, so its colour has to be put back before
    // the fields are painted below.
    const std::uint32_t savedColour = smallFont.color;
    smallFont.color = ROW_TEXT_COLOUR;
    for (int row = 0; row < LIST_ROWS && placeResults; ++row) {
      // The entry at the scroll position stands in the middle row, row 5. At position 0 the rows 0
      // to 4 give -5 to -1 and stay blank, and row 5 shows entry 0. Negative entries are skipped
      // because later rows may hold some; past the last match there is nothing more to draw.
      const int entry = position + row - LIST_MIDDLE_ROW;
      if (entry < 0) continue;
      if (entry >= placeResultCount) break;
      const PlaceRecord& place = *placeResults[entry];
      const int rowY = rowsY + row * ROW_HEIGHT;
      // The cells are filled before drawRow writes on them. This row is also the source of the
      // three value texts.
      if (row == LIST_MIDDLE_ROW) {
        for (int column = 0; column < 3; ++column)
          fillCell(column, rowY, CURRENT_ROW_COLOURS[column][0], CURRENT_ROW_COLOURS[column][1],
                   CURRENT_ROW_COLOURS[column][2]);
        formatLongitude(longitudeText, std::size(longitudeText), place.longitude);
        formatLatitude(latitudeText, std::size(latitudeText), place.latitude);
        u16copy(cityNameText, std::size(cityNameText), place.name);
      }
      drawRow(place, rowY);
    }
    smallFont.color = savedColour;
  }
  // Outside the test for a database, so that the cleared texts become visible when it is empty.
  repaintField(LONGITUDE_ID);
  repaintField(LATITUDE_ID);
  if (running.withOption) repaintField(CITY_NAME_ID);
}

// Changes the scroll position alone; the caller redraws. A click on row 10 at position 5 gives 5 +
// 10 - 5 = 10.
void placeListClick(int x, int y) {
  if (!running.dialog) return;
  GuiDialog& d = *running.dialog;
  const int dx = x - d.x, dy = y - d.y;
  if (dx < ROWS_X || dx >= ROWS_X + ROWS_CLICK_WIDTH || dy < ROWS_Y || dy >= ROWS_Y + ROWS_HEIGHT)
    return;
  int position = listPosition(d) + (dy - ROWS_Y) / ROW_HEIGHT - LIST_MIDDLE_ROW;
  // A click on a blank row ends at the nearest entry: with three matches, row 10 at position 0
  // gives 5, held to 13 - 11 = 2. With no match the limit would be -1, which the inner max raises
  // to 0.
  position = std::max(0, std::min(position, std::max(0, listTotal() - LIST_ROWS)));
  setListPosition(d, position);
}

// Runs the dialog in a loop of its own and returns once OK or Cancel is released. If the panel
// cannot be made, the loop is skipped; the result is then null, and the option is passed out all
// the same.
const PlaceRecord* showPlaceSearch(int mode, int windowWidth, int windowHeight, int* option) {
  const bool withOption = (mode & PLACE_SEARCH_WITH_TEXT_OPTION) != 0;
  const int height = withOption ? BOX_HEIGHT_WITH_OPTION : BOX_HEIGHT;
  GuiDialog dialog;
  openDialog(dialog);
  placeBox(dialog, windowWidth, windowHeight, height);
  // If there is no memory, placeResults stays null, the searches append nothing and the dialog
  // runs with an empty list.
  allocatePlaceResults();
  // The word starts empty at each opening, whereas the country, region and population class stay
  // as they were.
  placeSearchWord[0] = 0;
  int chosen = -1;
  if (createDialogPanel(dialog, CONTROL_CAPACITY) == 0) {
    GuiPanel* const outerPanel = placeSearchPanel;
    const RunningSearch outer = running;
    placeSearchPanel = dialog.panel;
    // Must stand before addControls, which stores the list in running, and before the first
    // drawing, which reads the dialog from it.
    running = RunningSearch{&dialog, DialogList{}, withOption};
    // The selections may name positions of another database.
    chosenRegion();
    // The search comes before addControls because the list is made with placeResultCount. The
    // selectors take their first values from selections that are by then put right.
    runPlaceSearch();
    addControls(dialog, withOption);
    running.list.count = placeResultCount;
    drawFramesAndCaptions(dialog, withOption);
    showDialogControls(dialog);
    setPlaceResultCount(listTotal());
    drawPlaceResults();
    updateWindowNow(mainWindow);

    for (bool done = false; !done;) {
      const GuiEvent event = waitDialogEvent(dialog, TICK_RENDER_ONLY);
      // event.control is an index into the panel's controls and not an id; events outside the
      // range belong to no control and are passed over.
      if (event.control < 0 || event.control >= dialog.panel->count) continue;
      const int id = dialog.panel->controls[event.control].id;
      if (event.code == EVENT_LEFT_PRESS) onSelectorPress(dialog, id);
      if (event.code == EVENT_LEFT_RELEASE) done = onRelease(dialog, id, event, &chosen);
    }
    const PlaceRecord* result = nullptr;
    running = outer;
    placeSearchPanel = outerPanel;
    closeDialog(dialog);
    // The order is binding: returnChosen reads placeResults, which the next line frees. The typed
    // texts are in global buffers, so they can still be read after the dialog is closed.
    result = returnChosen(chosen);
    freePlaceResults();
    if (option) *option = createTextOption;
    return result;
  }
  freePlaceResults();
  if (option) *option = createTextOption;
  return nullptr;
}
