#pragma once
// The language picture of the install medium's start program: its size and
// the four language buttons, each starting the setup program of its language.
// The picture tool (tools/launcher_art) draws the buttons at these places.

constexpr int LAUNCHER_WIDTH = 800;
constexpr int LAUNCHER_HEIGHT = 600;
constexpr int LAUNCHER_BUTTON_X = 628;
constexpr int LAUNCHER_BUTTON_WIDTH = 156;
constexpr int LAUNCHER_BUTTON_HEIGHT = 93;

enum SetupLanguage { SETUP_GERMAN, SETUP_ENGLISH, SETUP_FRENCH, SETUP_ITALIAN, SETUP_LANGUAGE_COUNT };

struct SetupButton {
  int id;
  int y;
  const char* program;  // a file name in the launcher's own folder
};

constexpr SetupButton SETUP_BUTTONS[] = {
    {100, 84, "setup_ger.exe"},   // SETUP_GERMAN
    {101, 196, "setup_eng.exe"},  // SETUP_ENGLISH
    {102, 308, "setup_fra.exe"},  // SETUP_FRENCH
    {103, 420, "setup_ita.exe"},  // SETUP_ITALIAN
};
static_assert(sizeof SETUP_BUTTONS / sizeof SETUP_BUTTONS[0] == SETUP_LANGUAGE_COUNT);
