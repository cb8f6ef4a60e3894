#pragma once
// The dialogs and rebuilds the selector cases and the line-art commands
// call, each through one pointer so that the shell's tests can answer the
// dialogs and count the rebuilds. They start at the kit's dialogs and the
// view's line-style build.
#include <cstdint>

struct SelectorServices {
  // The kit's five-line text input: 0 Ok, 1 Cancel, -1 not built.
  int (*showTextInput)(char16_t* line1, char16_t* line2, char16_t* line3, char16_t* line4, char16_t* line5,
                       int windowWidth, int windowHeight);
  // The kit's colour requester over four bytes blue, green, red, A.
  int (*showColorRequester)(int mode, std::uint8_t* colour, int windowWidth, int windowHeight);
  // The scene's line style 0-9 built again from the project.
  void (*rebuildLineStyle)(int lineStyle);
};

extern SelectorServices selectorServices;
// The pointers as the program starts with them.
SelectorServices defaultSelectorServices();
