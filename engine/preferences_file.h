#pragma once
// The preferences file: a raw image of the settings record, read once at
// start over the defaults and written once at exit.

// The defaults of every setting, with the data folders below the product folder.
void setPreferenceDefaults();
// Builds the defaults, refuses a desktop below the minimum size (the program
// ends with a failure status), then reads the file over them.
void loadPreferences();
void savePreferences();

constexpr int MIN_DESKTOP_WIDTH = 1024;
constexpr int MIN_DESKTOP_HEIGHT = 720;
