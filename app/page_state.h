#pragma once
// The editor's page variables: which tab of each editor mode's side panel
// is shown. Five are stored in the project header (the fields a project
// opens with reset); the camera mode's tab is the shell's own.
#include <cstdint>

std::int16_t& routeSubPage();    // 0 stopover point, 1 line art, 2 line progression (tabs 419-421)
std::int16_t& objectsSubPage();  // 0 head object, 1 stopover object, 2 free objects (423-425)
std::int16_t& textsSubPage();    // 0 stopover texts, 1 free texts, 2 text settings (426-428)
std::int16_t& cameraSubPage();   // 0 current camera point, 1 global settings (442, 443)
std::int16_t& effectsSubPage();  // 0-3 (432-435)
std::int32_t& toolsSubPage();    // 0 invert, 1 copy or shift (440, 441)

// Every mode's first tab, checked in the main window's controls.
void resetSubPages();
