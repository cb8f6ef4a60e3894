#pragma once
// The folder an installed map registered: the MapDir value of its key under
// the program's "Kartorium" key, which names the map's own folder (ending
// in its separator). Backslashes are read as "/".
#include <string>

// 0 with the value in mapDir; -1 when the name is not a plain name (names
// become key names, so a name cannot address another key), the key or the
// value is missing, or the value has 512 bytes or more (the most a map
// registers; a longer one would have been cut).
int readMapDir(const char16_t* mapName, std::string& mapDir);
