#pragma once
// Building an own map: one image placed on the world (by its georeference,
// by hand in the georeferencing editor, or on the unit rectangle of the
// simple map mode), cut into its tile pyramid below the tile cache folder,
// announced by a package description in the own-maps folder, with the
// tile-map descriptor beside its tiles. Runs on the main thread behind a
// progress window; the tiles are made on worker threads.
#include <string>

// The class of graphics card the 3-D view was set up with (what attaching
// the view to its window gave; 2 lays a ring of empty tiles around every
// level, as those cards need). Set by the program at start-up.
extern int graphicsCardClass;

// Where the program's empty tile (nulltile.png) and tile-map descriptor
// (tms.xml) are: the program folder. Tests point it elsewhere; "" restores
// the default.
std::string ownMapProgramFolder();
void setOwnMapProgramFolder(const std::string& folder);

// Builds the map mapName from imagePath into cacheFolder/mapName. 0 when the
// map was built; -1 after an error message, when the user wants another
// name, or when the georeferencing editor was cancelled. The window size is
// the main window's, for the messages and the editor.
int buildOwnMapTiles(const char16_t* cacheFolder, const char16_t* imagePath, const char16_t* mapName, int mainWidth,
                     int mainHeight);

// The cache folder as the description stores it: without separators at its
// end, backslashes read as "/", then one "/". False when it cannot be stored
// (empty, longer than the description's 259 units, or holding a character
// that would end the description's value or line).
bool cachePathForDescription(const char16_t* cacheFolder, std::u16string* cachePath);
