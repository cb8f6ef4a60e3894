#pragma once
// The editor's page state: which tab of each editor mode's side panel is
// shown, which tab of each item page, which effect each effects page shows,
// and the option flags the toolbar's toggles keep. Each is named once here
// and lives in the project header field below (saved with the project), or
// in the shell where the header has no field for it.
//
//   name here                header field        other names the pages use
//   routeSubPage             routePanelPage      (tabs 419-421)
//   objectsSubPage           objectsTarget       objectSubPage (423-425)
//   textsSubPage             textsTarget         textSubPage (426-428)
//   cameraSubPage            the shell's own     (442, 443)
//   effectsSubPage           settingsSubPage     opticalFxSubPage (432-435)
//   toolsSubPage             sidePanelTab3412    (440, 441)
//   cameraPointSubPage       cameraPageTab       (319, 320)
//   stopoverTextSubPage      itemSubPages[0]     stopoverTextTab (583-585, 587)
//   stopoverObjectSubPage    itemSubPages[1]     stopoverObjectTab (545-547, 519)
//   headObjectSubPage        itemSubPages[2]     headObjectTab (639-641, 588)
//   freeObjectSubPage        itemSubPages[3]     freeObjectTab (929-931, 898)
//   freeTextSubPage          itemSubPages[4]     freeTextTab (980-982, 3099)
//   headObjectEffectPage     effectShown[0]      headObjectEffect (choice 3400)
//   stopoverTextEffectPage   effectShown[1]      stopoverTextEffect (3300)
//   stopoverObjectEffectPage effectShown[2]      stopoverObjectEffect (3200)
//   freeTextEffectPage       effectShown[3]      freeTextEffect (3100)
//   freeObjectEffectPage     freeObjectEffectShown  freeObjectEffect (3000)
//   selectedLine             currentLineStyleRoute  selectedLineStyle (choice 2600)
//   lineObjectTabOf(line)    lineStyleA[line]    lineObjectTab, lineStyleObjectTab (2604, 2605)
//   lineSetupOf(line)        routeLineKind[line] lineSetup, lineStyleUsesObjects (2603)
//   endPointsOn              the shell's own     (toggle 213)
//
// The item sub-pages count 0 position, 1 view (rotation), 2 fade, 3 effects.
#include <cstdint>

std::int16_t& routeSubPage();    // 0 stopover point, 1 line art, 2 line progression
std::int16_t& objectsSubPage();  // 0 head object, 1 stopover object, 2 free objects
std::int16_t& textsSubPage();    // 0 stopover texts, 1 free texts, 2 text settings
std::int16_t& cameraSubPage();   // 0 current camera point, 1 global settings
std::int16_t& effectsSubPage();  // 0 global sizes .. 3 particles and lens flare
std::int32_t& toolsSubPage();    // 0 invert, 1 copy or shift

std::int16_t& cameraPointSubPage();  // 0 position, 1 view
std::int16_t& stopoverTextSubPage();
std::int16_t& stopoverObjectSubPage();
std::int16_t& headObjectSubPage();
std::int16_t& freeObjectSubPage();
std::int16_t& freeTextSubPage();

// 0-5: rotate about x, y, z, bounce, scale, move around a point.
std::int16_t& headObjectEffectPage();
std::int16_t& stopoverTextEffectPage();
std::int16_t& stopoverObjectEffectPage();
std::int16_t& freeTextEffectPage();
std::int16_t& freeObjectEffectPage();

// The line style the line-art page edits (0-9), and of a line style which
// object the page edits (0 object 1, 1 object 2) and how it is made (0 as a
// line, 1 with one object, 2 with two). A line outside 0-9 has neither:
// both give -1.
std::int16_t& selectedLine();
int lineObjectTabOf(int line);
int lineSetupOf(int line);

// Toggle 213: the end points are set (1) or not (0).
std::int32_t& endPointsOn();
// Toggle 225: the next point is set with a smooth (1, unchecked) or an
// angular line layout (0, checked). Toggle 227: the next point is set as a
// stopover (1, checked; its marker icon 3) or as a supporting point (0).
std::int32_t& nextPointSmooth();
std::int32_t& nextPointIsBase();

// Every mode's first tab, checked in the main window's controls.
void resetSubPages();
