#pragma once
// The sample library's models as the tool builds them: points in the
// object's own frame (x east, y north, z up, metres), triangles with a
// colour or a texture, and the particle parts. Written as .clw files and
// drawn into the thumbnails from the same data.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/clw_writer/clw_writer.h"

namespace poolsample {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct Triangle {
  int corner[3] = {0, 0, 0};  // counter-clockwise seen from outside
  Rgb colour;
  int texture = -1;           // index into Mesh::textures
  float uv[6] = {};
};

struct Mesh {
  std::vector<Vec3> points;
  std::vector<Triangle> triangles;
  std::vector<std::string> textures;  // file names, looked up in the style folder
  std::vector<clwfile::Part> parts;

  int point(float x, float y, float z);
  void triangle(int a, int b, int c, Rgb colour);
  // A quad a, b, c, d counter-clockwise; textured from (0, 0) at a to
  // (uScale, vScale) at c when texture is not -1.
  void quad(int a, int b, int c, int d, Rgb colour, int texture = -1, float uScale = 1, float vScale = 1);
  int textureSlot(const std::string& fileName);
};

// Shapes. Each adds closed surfaces unless said otherwise.
// A box from its centre of the base, half sizes in x and y and its height;
// sideTexture (when not -1) covers the four sides, repeated uRepeat times
// around and once up.
void box(Mesh& m, Vec3 base, float halfX, float halfY, float height, Rgb colour, int sideTexture = -1,
         float uRepeat = 1);
// A box without its face towards -y (open at the back), with its inside
// in a colour of its own.
void openBox(Mesh& m, Vec3 base, float halfX, float halfY, float height, Rgb outside, Rgb inside);
// A roof ridge along x over a box's top: two slopes and two gables.
void roof(Mesh& m, Vec3 base, float halfX, float halfY, float height, Rgb slopes, Rgb gables);
// A solid of revolution about the z axis through base: radius(t) for t
// from 0 (bottom) to 1 (top), capped at both ends; sideTexture wraps once.
void lathe(Mesh& m, Vec3 base, float height, int sectors, int rings, const std::function<float(float)>& radius,
           Rgb colour,
           int sideTexture = -1);
// A cylinder lying along x (wheels) or along y (fuselages).
void cylinderX(Mesh& m, Vec3 centre, float radius, float halfLength, int sectors, Rgb colour);
void cylinderY(Mesh& m, Vec3 centre, float radius, float halfLength, int sectors, Rgb colour);
// A ball of the radii, optionally dented by a seed (rocks, crowns).
void ball(Mesh& m, Vec3 centre, Vec3 radii, int sectors, int rings, Rgb colour, unsigned dentSeed = 0);

// The .clw writer's form of a mesh: points as the model builder expects
// them (x, -z, y), corners clockwise, colours stored inverted.
clwfile::Writer clwOf(const Mesh& m);

}  // namespace poolsample
