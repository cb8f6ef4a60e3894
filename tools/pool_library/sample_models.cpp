// The sample library's models, made of boxes, solids of revolution and
// balls in the object's own frame (x east, y north and forward, z up,
// metres), and its style textures.
#include "tools/pool_library/sample_models.h"

#include <cmath>

namespace poolsample {

namespace {

// Channels are 0 to 255 as texels store them; the vehicle shapes, the landmarks and some texture
// painters share these.
constexpr Rgb BLACK = {25, 25, 28}, GLASS = {60, 80, 105}, GREY = {150, 150, 155}, WHITE = {235, 235, 230};
constexpr Rgb RED = {190, 35, 30}, YELLOW = {240, 200, 40}, BARK = {95, 65, 40}, CHROME = {200, 200, 205};

// Puts four wheels at plus and minus halfTrack on the front and back axle lines. The centre height
// equals the radius, so each wheel just touches z = 0.
void wheels(Mesh& m, float halfTrack, float front, float back, float radius) {
  for (float y : {front, back})
    for (float x : {-halfTrack, halfTrack}) cylinderX(m, {x, y, radius}, radius, 0.12f, 12, BLACK);
}

// A smoke or trail emitter of the particle table at a point of the model.
clwfile::Part emitter(int type, float scale, Vec3 at) {
  // The centre is stored in units of the part's own scale, so the scale must not be zero. The
  // right engine's trail at (6, -0.2, 4.9) with scale 4 becomes (1.5, -1.225, -0.05).
  clwfile::Part part;
  part.particleType = type;
  part.scale = scale;
  part.tile = -1;
  // The file's frame: (x, -z, y).
  part.centre[0] = at.x / scale;
  part.centre[1] = -at.z / scale;
  part.centre[2] = at.y / scale;
  return part;
}

// Radius profiles for lathe. The angle runs only from 0.04 to 0.96 of a half turn, so the sine
// stays positive for the fractional power and both ends stay blunt: about 0.63 at t = 0 and t = 1,
// and 1.6 at the middle.
float fuselage(float t) { return 1.6f * float(std::pow(std::sin(M_PI * (0.04 + 0.92 * t)), 0.45)); }
float trunk(float) { return 0.35f; }
float lamp(float) { return 1.5f; }
float funnel(float) { return 0.6f; }

// A pseudo-random value 0..1 of a texel (the same every run).
float noise(int x, int y, unsigned seed) {
  // The mixing relies on unsigned arithmetic wrapping round. The low 16 bits are divided by 65535,
  // so both 0 and 1 can come out. Each painter passes its own seed, which keeps the grain of the
  // textures different.
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Brightens or darkens all channels by one factor. The cap keeps a factor above 1 from wrapping a
// byte; leafTexel goes up to 1.15, which turns 200 into 230.
Rgb scaled(Rgb c, float k) {
  auto channel = [k](std::uint8_t v) { return std::uint8_t(std::lround(std::min(255.0f, float(v) * k))); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// Calls texel for each pixel, row by row with y outermost, which is the order TextureImage::at and
// tgaBytes index by. Row 0 is the bottom of the picture. The style enums arrive here as plain
// integers in variant.
TextureImage paint(int size, Rgb (*texel)(int x, int y, int size, int variant), int variant) {
  TextureImage image;
  image.width = image.height = size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.pixels.push_back(texel(x, y, size, variant));
  return image;
}

}  // namespace

// ------------------------------------------------------------------ vehicles

Mesh carModel() {
  Mesh m;
  // Only the body and the cabin use CAR_PAINT, so glass, lights and tyres stay out of the paint
  // polygons. The cabin's base of 1.05 is the body's top, 0.35 + 0.7.
  box(m, {0, 0, 0.35f}, 0.9f, 2.1f, 0.7f, CAR_PAINT);
  box(m, {0, -0.3f, 1.05f}, 0.8f, 1.1f, 0.55f, CAR_PAINT);
  // The pane is centred just beyond the cabin's front at y = 0.8 and reaches 0.86, so it stands
  // proud instead of sharing a plane with the cabin and fighting it for depth. The rear pane does
  // the same at -1.4.
  box(m, {0, 0.82f, 1.08f}, 0.75f, 0.04f, 0.45f, GLASS);  // windscreen
  box(m, {0, -1.42f, 1.08f}, 0.75f, 0.04f, 0.45f, GLASS);
  for (float x : {-0.6f, 0.6f}) box(m, {x, 2.1f, 0.65f}, 0.18f, 0.03f, 0.14f, YELLOW);  // lights
  wheels(m, 0.92f, 1.35f, -1.35f, 0.35f);
  return m;
}

Mesh vanModel() {
  Mesh m;
  // The cab spans y from 0.7 to 2.5 and the cargo box from -2.5 to 0.7, so they meet without a
  // gap; moving or resizing one means adjusting the other.
  box(m, {0, 1.6f, 0.4f}, 1.0f, 0.9f, 1.6f, VAN_PAINT);  // cab
  box(m, {0, 2.52f, 1.2f}, 0.85f, 0.03f, 0.6f, GLASS);
  // The cargo box stands open at the back; its inside is seen through it.
  openBox(m, {0, -0.9f, 0.4f}, 1.05f, 1.6f, 1.9f, VAN_PAINT, GREY);
  wheels(m, 1.0f, 1.7f, -1.6f, 0.4f);
  return m;
}

Mesh busModel() {
  Mesh m;
  const int livery = m.textureSlot("livery.tga");
  // The livery goes four times around the sides and once up, so the heights in liveryTexel are
  // fractions of this box's 2.8 m.
  box(m, {0, 0, 0.45f}, 1.25f, 6.0f, 2.8f, WHITE, livery, 4);
  box(m, {0, 0, 3.25f}, 1.1f, 5.6f, 0.12f, GREY);  // roof units
  wheels(m, 1.25f, 4.0f, -3.8f, 0.5f);
  return m;
}

Mesh planeModel() {
  Mesh m;
  // The fuselage along y: a solid of revolution laid down.
  Mesh body;
  // Built in a mesh of its own, because the steps below move and turn every point and triangle in
  // it and must not touch other shapes.
  lathe(body, {0, 0, 0}, 30.0f, 16, 12, fuselage, WHITE);
  // Height along the lathe becomes y, from -15 to 15, and the axis rises to z = 6. Exchanging two
  // axes is a reflection, which reverses the winding. Only the corners are swapped back, not the
  // uv, which is enough because the fuselage has no texture.
  for (Vec3& p : body.points) p = {p.x, p.z - 15.0f, p.y + 6.0f};
  // Laying the lathe down mirrors it: its corners turn around.
  for (Triangle& t : body.triangles) std::swap(t.corner[1], t.corner[2]);
  // The body's corners count from 0, so they are shifted by the number of points already in the
  // model before the two meshes are joined.
  const int base = int(m.points.size());
  m.points.insert(m.points.end(), body.points.begin(), body.points.end());
  for (Triangle t : body.triangles) {
    for (int& c : t.corner) c += base;
    m.triangles.push_back(t);
  }
  box(m, {0, 1.0f, 5.6f}, 15.0f, 2.2f, 0.35f, GREY);    // wings
  box(m, {0, -13.0f, 6.2f}, 5.0f, 1.2f, 0.25f, GREY);   // tailplane
  // The fin starts at 6.5, inside the fuselage, so the curved back leaves no gap under it.
  box(m, {0, -13.0f, 6.5f}, 0.2f, 1.6f, 4.5f, RED);     // fin
  for (float x : {-6.0f, 6.0f}) cylinderY(m, {x, 2.0f, 4.9f}, 0.8f, 1.8f, 12, CHROME);  // engines
  m.parts.push_back(clwfile::Part{});
  // Each engine ends at y = 0.2, so its trail starts 0.4 m behind it. The x values must match
  // those of the engines above.
  for (float x : {-6.0f, 6.0f}) m.parts.push_back(emitter(0, 4.0f, {x, -0.2f, 4.9f}));
  return m;
}

Mesh boatModel() {
  Mesh m;
  const int hull = m.textureSlot("hull.tga");
  box(m, {0, 0, 0}, 3.0f, 9.0f, 2.0f, WHITE, hull, 3);
  box(m, {0, -2.0f, 2.0f}, 2.2f, 3.0f, 2.2f, WHITE);    // cabin
  box(m, {0, 1.02f, 3.0f}, 2.0f, 0.04f, 0.8f, GLASS);
  // The funnel stands on the cabin roof at 2.0 + 2.2 = 4.2 and ends at 6.4; the smoke starts 0.1 m
  // above it.
  lathe(m, {0, -3.5f, 4.2f}, 2.2f, 12, 1, funnel, RED);
  m.parts.push_back(clwfile::Part{});
  m.parts.push_back(emitter(1, 6.0f, {0, -3.5f, 6.5f}));
  return m;
}

// ----------------------------------------------------------------- landmarks

Mesh towerModel() {
  Mesh m;
  const int walls = m.textureSlot("walls.tga");
  // The sides measure 24 m around, so eight repeats are 3 m wide each, with one window per repeat.
  // Each part above starts at the summed height of those below: 22, then 23.2.
  box(m, {0, 0, 0}, 3.0f, 3.0f, 22.0f, WHITE, walls, 8);
  box(m, {0, 0, 22.0f}, 3.6f, 3.6f, 1.2f, GREY);
  roof(m, {0, 0, 23.2f}, 3.6f, 3.6f, 4.0f, RED, RED);
  return m;
}

Mesh lighthouseModel() {
  Mesh m;
  // A tapering shaft in red and white bands, the lamp room and its cap.
  constexpr int BANDS = 5;
  constexpr float BAND = 5.0f, FOOT = 2.6f, TAPER = 1.0f / (BANDS * BAND);
  for (int band = 0; band < BANDS; ++band) {
    const float z = band * BAND;
    // The radius depends on the height over the whole shaft, not within the band, so neighbouring
    // bands meet exactly: both give about 2.40 at 5 m. It falls from 2.6 at the foot to about 1.61
    // at 25 m, just wider than the lamp room's 1.5.
    lathe(m, {0, 0, z}, BAND, 16, 1, [z](float t) { return FOOT * (1.0f - 0.38f * (z + BAND * t) * TAPER); },
          band % 2 ? WHITE : RED);
  }
  lathe(m, {0, 0, BANDS * BAND}, 2.5f, 16, 1, lamp, YELLOW);
  roof(m, {0, 0, BANDS * BAND + 2.5f}, 1.7f, 1.7f, 1.8f, RED, RED);
  return m;
}

Mesh houseModel(int number) {
  // Seven houses of one type group: their sizes and roofs differ.
  struct Shape {
    float halfX, halfY, height, roofHeight;
    Rgb roof;
  };
  const Shape shapes[7] = {
      {5.0f, 4.0f, 6.0f, 4.0f, RED},          {4.0f, 4.0f, 9.0f, 3.0f, {90, 90, 95}},
      {7.0f, 4.5f, 5.5f, 4.5f, {150, 60, 40}}, {3.5f, 3.5f, 12.0f, 3.5f, {60, 100, 70}},
      {6.0f, 5.0f, 3.5f, 5.0f, {120, 45, 35}}, {8.0f, 3.5f, 6.5f, 2.5f, {70, 70, 80}},
      {4.5f, 6.0f, 7.0f, 4.0f, RED},
  };
  // Numbers count from 1; 8 would take the first shape again.
  const Shape& s = shapes[(number - 1) % 7];
  Mesh m;
  const int walls = m.textureSlot("walls.tga");
  // The walls measure 4 * (halfX + halfY) around, so this count makes every repeat 8 m wide
  // whatever the house's size: house 1 has 36 m and 4.5 repeats.
  box(m, {0, 0, 0}, s.halfX, s.halfY, s.height, WHITE, walls, (s.halfX + s.halfY) / 2.0f);
  roof(m, {0, 0, s.height}, s.halfX + 0.4f, s.halfY + 0.4f, s.roofHeight, s.roof, WHITE);
  return m;
}

// --------------------------------------------------------------------- nature

Mesh firModel() {
  Mesh m;
  lathe(m, {0, 0, 0}, 3.0f, 8, 1, trunk, BARK);
  // Three tiers of branches, each a cone.
  const struct {
    float base, height, radius;
  } tiers[3] = {{2.2f, 5.0f, 2.8f}, {4.8f, 4.4f, 2.2f}, {7.2f, 4.0f, 1.5f}};
  // Each tier starts below the tip of the one under it, and the lowest below the trunk's top at 3
  // m, so no gap shows. The extra 0.02 keeps the radius above zero at the tip.
  for (const auto& tier : tiers)
    lathe(m, {0, 0, tier.base}, tier.height, 12, 1, [r = tier.radius](float t) { return r * (1.0f - t) + 0.02f; },
          {40, 95, 50});
  return m;
}

Mesh oakModel() {
  Mesh m;
  lathe(m, {0, 0, 0}, 4.0f, 8, 1, trunk, BARK);
  // Before denting, the crown reaches down to 3.5, half a metre below the trunk's top, so the two
  // stay joined.
  ball(m, {0, 0, 7.5f}, {4.5f, 4.5f, 4.0f}, 14, 10, {70, 120, 45}, 7);
  return m;
}

Mesh rockModel() {
  Mesh m;
  // The centre lies lower than the vertical radius, which sinks the rock's underside into the
  // ground.
  ball(m, {0, 0, 1.0f}, {2.0f, 1.6f, 1.3f}, 12, 8, {125, 120, 112}, 3);
  return m;
}

Mesh bushModel(int number) {
  Mesh m;
  const int leaves = m.textureSlot("leaves.tga");
  // The bush round, the hedge long and low.
  const Vec3 radii = number == 1 ? Vec3{1.4f, 1.3f, 1.1f} : Vec3{2.6f, 0.9f, 0.9f};
  // Centred at 0.85 of its vertical radius, the ball dips a little below the ground instead of
  // balancing on one point.
  ball(m, {0, 0, radii.z * 0.85f}, radii, 12, 8, WHITE, unsigned(11 + number));
  // The leaves wrap the ball once around.
  for (std::size_t i = 0; i < m.triangles.size(); ++i) {
    Triangle& t = m.triangles[i];
    t.texture = leaves;
    for (int k = 0; k < 3; ++k) {
      const Vec3& p = m.points[std::size_t(t.corner[k])];
      // The angle about the z axis becomes 0 to 3, so the picture repeats three times around; due
      // east gives 1.5. Upwards it repeats every 2 m.
      t.uv[2 * k] = float(std::atan2(p.y, p.x) / (2 * M_PI) + 0.5) * 3;
      t.uv[2 * k + 1] = p.z / 2.0f;
    }
  }
  return m;
}

// ------------------------------------------------------------------- textures

namespace {

Rgb liveryTexel(int x, int y, int size, int variant) {
  const Rgb bodies[3] = {{200, 40, 40}, {40, 90, 170}, {235, 190, 30}};
  const float v = float(y) / size;
  // Every 16 texels start with a two-texel pillar, giving four windows across the 64. The tests
  // run in order and the first match wins; the body colour is what remains.
  if (v > 0.52f && v < 0.86f && (x % 16) > 1) return {55, 70, 90};  // windows
  if (v < 0.16f) return {45, 45, 50};                                 // skirt
  if (variant == LIVERY_COACH && v > 0.3f && v < 0.38f) return WHITE;  // a band
  // The table is indexed by the Livery value, so its order must follow the enum and a new livery
  // needs an entry.
  return scaled(bodies[variant], 0.92f + 0.08f * noise(x, y, 1));
}

Rgb hullTexel(int x, int y, int size, int variant) {
  const float v = float(y) / size;
  if (v < 0.25f) return {150, 30, 30};  // antifouling below the water line
  if (v > 0.8f && v < 0.88f) return variant == HULL_WHITE ? Rgb{30, 60, 140} : Rgb{230, 230, 225};
  const Rgb base = variant == HULL_WHITE ? Rgb{240, 240, 236} : Rgb{30, 45, 90};
  return scaled(base, 0.95f + 0.05f * noise(x, y, 2));
}

Rgb wallTexel(int x, int y, int size, int variant) {
  const float u = float(x) / size, v = float(y) / size;
  // One window in the middle of each repeat.
  const bool window = u > 0.35f && u < 0.65f && v > 0.35f && v < 0.7f;
  // Decided before the masonry, so no joint or beam crosses the glass.
  if (window) return {50, 65, 85};
  switch (variant) {
    case MASONRY_STONE: {
      // Courses are 12 texels high and each is shifted by 9 against the one below: upright joints
      // fall at x = 0, 20, 40 in the first and at 11, 31, 51 in the second. Dividing the noise
      // coordinates by 3 makes blotches of 3 x 3 texels.
      const bool mortar = (y % 12) < 1 || ((x + (y / 12) * 9) % 20) < 1;
      return mortar ? Rgb{110, 105, 98} : scaled({168, 160, 148}, 0.85f + 0.15f * noise(x / 3, y / 3, 3));
    }
    case MASONRY_BRICK: {
      // The shift of 5 is half a brick, so joints alternate between courses.
      const bool mortar = (y % 6) < 1 || ((x + (y / 6) * 5) % 10) < 1;
      return mortar ? Rgb{200, 195, 185} : scaled({165, 65, 45}, 0.85f + 0.15f * noise(x, y, 4));
    }
    case MASONRY_PLASTER: return scaled({232, 222, 196}, 0.94f + 0.06f * noise(x, y, 5));
    default: {
      // Timber falls under the default: posts every 21 texels, rails every 32, and a diagonal
      // brace three texels wide.
      const bool beam = (x % 21) < 3 || (y % 32) < 3 || std::abs((x % 21) - (y % 21)) < 2;
      return beam ? Rgb{85, 55, 35} : Rgb{238, 232, 215};
    }
  }
}

Rgb leafTexel(int x, int y, int, int variant) {
  const float n = noise(x, y, 6);
  const Rgb base = variant == FOLIAGE_SUMMER ? Rgb{60, 130, 50} : Rgb{200, 110, 35};
  return scaled(base, 0.7f + 0.45f * n);
}

}  // namespace

TextureImage liveryTexture(Livery livery) { return paint(64, liveryTexel, livery); }
TextureImage hullTexture(HullPaint hull) { return paint(64, hullTexel, hull); }
TextureImage wallTexture(Masonry masonry) { return paint(64, wallTexel, masonry); }
TextureImage leafTexture(Foliage foliage) { return paint(64, leafTexel, foliage); }

std::string tgaBytes(const TextureImage& image) {
  // Bytes not set below stay zero, meaning no ID text, no colour map and an origin at the bottom
  // left, which matches the pixels' row order. Sizes are two bytes, low byte first. A 64 x 64
  // picture gives 18 + 12288 bytes.
  std::string out(18, '\0');
  out[2] = 2;  // uncompressed true colour
  out[12] = char(image.width & 0xFF), out[13] = char(image.width >> 8);
  out[14] = char(image.height & 0xFF), out[15] = char(image.height >> 8);
  out[16] = 24;
  for (const Rgb& p : image.pixels) {  // rows from the bottom, blue first
    out.push_back(char(p.b));
    out.push_back(char(p.g));
    out.push_back(char(p.r));
  }
  return out;
}

}  // namespace poolsample
