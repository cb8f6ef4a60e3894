#pragma once
// The dialogs the map dialogs open over themselves. The own-map import lives
// in this folder (own_map_import.h); the colour requester and the fading
// dialog of the additional maps belong to the widget kit's settings dialogs,
// which the program's wiring hands over here. A hook left empty does
// nothing (the colour or fading stays as it was).
#include <cstdint>

struct MapDialogServices {
  // The own-map import; 0 when a map was built (its name in ownMapName), 1
  // when cancelled. Defaults to showOwnMapImport.
  int (*importOwnMap)(int windowWidth, int windowHeight) = nullptr;
  // The colour requester on a colour 0xAARRGGBB, changed in place on Ok;
  // mode 1 offers transparency, mode 0 does not.
  void (*showColorRequester)(int mode, std::uint32_t* colour, int windowWidth, int windowHeight) = nullptr;
  // The fading of additional map `map` (0-2); that dialog writes the
  // project's fade mode and heights itself.
  void (*showVisibilityDialog)(int windowWidth, int map, int windowHeight) = nullptr;
};

extern MapDialogServices mapDialogServices;

// Puts back the defaults above (tests).
void resetMapDialogServices();
