#pragma once
// The models and style textures of the sample library.
#include "tools/pool_library/sample_mesh.h"
#include "tools/pool_library/thumbnail_raster.h"

namespace poolsample {

// Paint colours of the colourable models: their style0/color.bin starts
// with these bytes, and the models' paint polygons have exactly them.
constexpr Rgb CAR_PAINT = {200, 30, 30};
constexpr Rgb VAN_PAINT = {30, 90, 200};

Mesh carModel();
Mesh vanModel();
Mesh busModel();      // sides textured "livery.tga"
Mesh planeModel();    // a smoke trail from each engine
Mesh boatModel();     // hull textured "hull.tga", smoke from the funnel
Mesh towerModel();    // walls textured "walls.tga"
Mesh lighthouseModel();
// The seven houses: house 1 to 7, walls textured "walls.tga" from the shared
// style folders.
Mesh houseModel(int number);
Mesh firModel();
Mesh oakModel();
Mesh rockModel();
// Two bushes, their leaves textured "leaves.tga" from shared style folders.
Mesh bushModel(int number);

// The style textures, 64 x 64.
enum Livery { LIVERY_CITY, LIVERY_COACH, LIVERY_SCHOOL };
TextureImage liveryTexture(Livery livery);
enum HullPaint { HULL_WHITE, HULL_NAVY };
TextureImage hullTexture(HullPaint paint);
enum Masonry { MASONRY_STONE, MASONRY_BRICK, MASONRY_PLASTER, MASONRY_TIMBER };
TextureImage wallTexture(Masonry masonry);
enum Foliage { FOLIAGE_SUMMER, FOLIAGE_AUTUMN };
TextureImage leafTexture(Foliage foliage);

// An uncompressed 24-bit TGA file of a texture (rows from the bottom).
std::string tgaBytes(const TextureImage& image);

}  // namespace poolsample
