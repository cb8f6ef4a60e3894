// The names of the line textures and line objects, by their numbers in the
// project's line styles.
#include <iterator>

#include "view/route_style_setup.h"

namespace MRV {

namespace {

// The texture count includes the unused number 0, so 25 textures can be chosen. All 22 objects
// can, as they count from 0.
enum { LINE_TEXTURE_COUNT = 26, LINE_OBJECT_COUNT = 22 };

// The position is the number stored in projects, so inserting or reordering names would change the
// look of existing ones. A name is also the start of three file names: bamboo gives
// textures/bamboo_d.png.
const char* const kLineTextures[] = {
    "monochrome",       // 0, never looked up: no texture
    "bamboo",           // 1
    "beads",            // 2
    "brownfabric",      // 3
    "brownwood",        // 4
    "checkeredfabric",  // 5
    "coloredleaves",    // 6
    "crackeddesert",    // 7
    "crazy",            // 8
    "darkwood",         // 9
    "flowers",          // 10
    "foil",             // 11
    "greentablecloth",  // 12
    "leopard",          // 13
    "marble",           // 14
    "metal",            // 15
    "naturalfabric",    // 16
    "redbrick",         // 17
    "sharpstones",      // 18
    "spotty",           // 19
    "stones",           // 20
    "swirlyleaves",     // 21
    "tile",             // 22
    "weird",            // 23
    "weird2",           // 24
    "yellowflowers",    // 25
};
// The array takes its size from the names listed, so a dropped or extra one stops the build.
static_assert(std::size(kLineTextures) == LINE_TEXTURE_COUNT);

// Each name serves as folder and file name alike, as in pylon/pylon.clw.
const char* const kLineObjects[] = {
    "2d_arrow01",     // 0
    "2d_arrow02",     // 1
    "2d_arrow03",     // 2
    "2d_waypoint01",  // 3
    "2d_waypoint02",  // 4
    "2d_waypoint03",  // 5
    "ball",           // 6
    "cube",           // 7
    "cubehole",       // 8
    "ticktack",       // 9
    "donut",          // 10
    "pyramide",       // 11
    "quader",         // 12
    "handleft",       // 13
    "handright",      // 14
    "pin",            // 15
    "pin2",           // 16
    "pylon",          // 17
    "sonnenschirm",   // 18
    "target2",        // 19
    "yarrow",         // 20
    "zarrow",         // 21
};
static_assert(std::size(kLineObjects) == LINE_OBJECT_COUNT);

}  // namespace

const char* lineTextureName(int number) {
  return number > 0 && number < LINE_TEXTURE_COUNT ? kLineTextures[number] : nullptr;
}

// Unlike the textures, number 0 is a real object here; -1 and 22 give null.
const char* lineObjectName(int number) {
  return number >= 0 && number < LINE_OBJECT_COUNT ? kLineObjects[number] : nullptr;
}

}  // namespace MRV
