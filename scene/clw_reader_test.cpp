/*
 * Checks the .clw reader by building small files in memory, writing them to disk, reading them
 * back into a ClwModel and comparing the record. Tests chain calls on a Writer and hand it to
 * writeAndRead, which passes on the reader's result: 1 for success, 0 for failure. The header and
 * path tests call readClwObject themselves, because they need raw bytes or a path that cannot be
 * opened. The file lies in a folder named after the running test, so tests do not share fixtures,
 * while cases within one test overwrite the same file. Models come from newModel, whose deleter
 * releases the contents before freeing the record.
 */
#include "scene/clw_model.h"
#include "scene/clw_test_support.h"

#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using clwfile::Point;
using clwfile::Triangle;
using clwfile::Writer;
using clwtest::minimalModel;
using clwtest::newModel;
using clwtest::triangle;
using clwtest::trianglePoints;
using clwtest::writeAndRead;

namespace {

// The tolerance is absolute and applies to each component, which suits unit normals and small
// coordinates. Callers pass a pointer into a flat float array, so an offset of 3 moves on by one
// vector.
void expectVec3(const float* actual, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual[0], x, tolerance);
  EXPECT_NEAR(actual[1], y, tolerance);
  EXPECT_NEAR(actual[2], z, tolerance);
}

// Compares the whole record byte for byte with a value-initialised one, so a single leftover
// count, marker or pointer makes it false. A successfully read model can't pass, since its lists
// end in -1 markers.
bool isReleased(const ClwModel& model) {
  static const ClwModel zero{};
  return std::memcmp(&model, &zero, sizeof model) == 0;
}

}  // namespace

TEST(ClwReader, ReadsPointsTrianglesAndMarkers) {
  auto model = newModel();
  ASSERT_EQ(writeAndRead(minimalModel(), model.get()), 1);
  EXPECT_EQ(model->pointCount, 3);
  // Points are stored as flat x, y, z triples: offset 3 is point 1, and offset 9 is the slot after
  // the third point, which holds -1 in all three components.
  expectVec3(model->points + 3, 1, 0, 0);
  expectVec3(model->points + 9, -1, -1, -1);  // end of the point list
  ASSERT_EQ(model->polygonCount, 1);
  EXPECT_EQ(model->polygons[0].index[2], 2);
  EXPECT_EQ(model->polygons[0].fourthIndex, -1);
  EXPECT_EQ(model->polygons[0].texture, -1);
  // The terminator is not part of polygonCount, so the list has one entry more than the count
  // says. With no textures in the file, the marker of texture 0 ends that list at once.
  EXPECT_EQ(model->polygons[1].index[0], -1);  // terminator
  EXPECT_EQ(model->textures[0].marker, -1);
  // This file has no part table, yet the part entries must hold -1 and not the zeros of a new
  // record, because 0 would be a value like any other.
  for (const ClwPart& part : model->parts) {
    EXPECT_EQ(part.particleType, -1);
    EXPECT_EQ(part.marker16, -1);
  }
  // Only the middle component is filled: the highest y among the three points is 1.
  expectVec3(model->extent, 0, 1, 0);
}

// The corners are given as 2, 1, 0 and the UVs include a negative and values above 1, so neither
// reordering nor clamping would go unnoticed.
TEST(ClwReader, CompactRecordFields) {
  Triangle t = triangle(2, 1, 0);
  t.texture = 7;
  t.colour[0] = 255;  // stored as read: the builder inverts
  t.colour[1] = 0;
  t.colour[2] = 0;
  const float uv[6] = {0.5f, -0.25f, 1, 2, 3, 4};
  std::copy(uv, uv + 6, t.uv);
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(trianglePoints()).triangles({t}), model.get()), 1);
  const ClwPolygon& p = model->polygons[0];
  EXPECT_EQ(p.colour[0], 255);
  EXPECT_EQ(p.colour[1], 0);
  EXPECT_EQ(p.colour[2], 0);
  EXPECT_EQ(p.texture, 7);
  // A compact record gives 0 here, while a full record carries its own word through to this field.
  EXPECT_EQ(p.reserved20, 0);
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(p.uv[k], uv[k]);
}

// Each record is just three 16-bit indices, so the reader has to step six bytes at a time and fill
// the other fields with zero. A fixed step of 36 bytes would run over the terminator, whose first
// index 0xFFFF reads as -1.
TEST(ClwReader, ACompactRecordOfItsIndicesAloneIsReadZeroPadded) {
  std::string records;
  for (std::uint16_t index : {2, 1, 0}) clwfile::putBe16(records, index);
  clwfile::putBe16(records, 0xFFFF);  // the terminator, cut to six bytes as well
  records += std::string(4, '\0');
  auto model = newModel();
  // The 60 filler bytes bring the form size above 100, a size that
  // WrongHeaderLeavesTheRecordUntouched expects to be refused.
  const Writer writer =
      Writer().points(trianglePoints()).chunk("POL2", 6, records).chunk("XTRA", 0, std::string(60, 'x'));
  ASSERT_EQ(writeAndRead(writer, model.get()), 1);
  ASSERT_EQ(model->polygonCount, 1);
  const ClwPolygon& p = model->polygons[0];
  EXPECT_EQ(p.index[0], 2);
  EXPECT_EQ(p.index[1], 1);
  EXPECT_EQ(p.index[2], 0);
  // Zero padding gives texture 0, not the -1 that marks an untextured polygon.
  EXPECT_EQ(p.texture, 0);
  EXPECT_EQ(p.uv[0], 0.0f);
}

TEST(ClwReader, FullPolygonRecordsAreConverted) {
  clwfile::Polygon polygon;
  polygon.point[0] = 1;
  polygon.point[1] = 2;
  polygon.point[2] = 0;
  // The file has only three points, yet a fourth index of 9 is accepted and kept as stored. The
  // range check on point indices covers the three corners only.
  polygon.fourth = 9;
  polygon.texture = 3;
  polygon.word20 = 0x01020304;
  polygon.colour[0] = 10;
  polygon.colour[1] = 20;
  // A value above 255 shows that full records keep colours at 16 bits; cut to a byte, 300 would
  // come back as 44.
  polygon.colour[2] = 300;
  polygon.uv[5] = 0.75f;
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(trianglePoints()).polygons({polygon}), model.get()), 1);
  ASSERT_EQ(model->polygonCount, 1);
  const ClwPolygon& p = model->polygons[0];
  EXPECT_EQ(p.index[0], 1);
  EXPECT_EQ(p.index[1], 2);
  EXPECT_EQ(p.fourthIndex, 9);
  EXPECT_EQ(p.texture, 3);
  EXPECT_EQ(p.reserved20, 0x01020304);
  EXPECT_EQ(p.colour[2], 300);
  EXPECT_FLOAT_EQ(p.uv[5], 0.75f);
  EXPECT_EQ(model->polygons[1].index[0], -1);
}

// The name starts after the last backslash, slash or colon, whichever comes latest. In the mixed
// path the colon, both kinds of slash and several folders all have to go, and a name without a
// separator stays whole.
TEST(ClwReader, TextureNamesLoseTheirFolder) {
  struct Case {
    const char* stored;
    const char* kept;
  };
  const Case cases[] = {
      {"textures\\wood.bmp", "wood.bmp"},
      {"C:wood.bmp", "wood.bmp"},
      {"C:\\models\\car/paint\\wood.bmp", "wood.bmp"},
      {"maps/wood.bmp", "wood.bmp"},
      {"wood.bmp", "wood.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto model = newModel();
    ASSERT_EQ(writeAndRead(minimalModel().texture({5, 0, c.stored}), model.get()), 1);
    EXPECT_STREQ(model->textures[0].fileName, c.kept);
    EXPECT_EQ(model->textureCount, 1);
  }
}

// A stored second value of 0 means "same as the first": {5, 0} is read as 5 and 5, while {6, 8}
// keeps its 8. Used entries have marker 0, and the entry after the last one has -1.
TEST(ClwReader, SecondTextureValueDefaultsToTheFirst) {
  auto model = newModel();
  ASSERT_EQ(writeAndRead(minimalModel().texture({5, 0, "a.bmp"}).texture({6, 8, "b.bmp"}),
                         model.get()),
            1);
  EXPECT_EQ(model->textures[0].marker, 0);
  EXPECT_EQ(model->textures[0].firstValue, 5);
  EXPECT_EQ(model->textures[0].secondValue, 5);
  EXPECT_EQ(model->textures[1].secondValue, 8);
  EXPECT_EQ(model->textures[2].marker, -1);
}

TEST(ClwReader, ShortTextureRecordKeepsItsFields) {
  // Only the first 12 bytes of the record are in the file: no name.
  auto model = newModel();
  ASSERT_EQ(writeAndRead(minimalModel().texture({4, 0, "x.bmp"}, 12), model.get()), 1);
  // The stored second value is 0, so the fallback to the first value must work for a cut record
  // too.
  EXPECT_EQ(model->textures[0].secondValue, 4);
  EXPECT_STREQ(model->textures[0].fileName, "");
}

TEST(ClwReader, FaceNormalsFollowTheWinding) {
  // (C - A) x (B - A) for A = (0,0,0), B = (1,0,0), C = (0,1,0) is (0,0,-1).
  auto model = newModel();
  ASSERT_EQ(writeAndRead(minimalModel(), model.get()), 1);
  // The operand order matters: (0,1,0) x (1,0,0) has z = 0*0 - 1*1 = -1, while the more usual (B -
  // A) x (C - A) would point the other way.
  expectVec3(model->polygons[0].faceNormal, 0, 0, -1);
  // With a single face there is nothing to blend, so its three corners take the face normal.
  for (int k = 0; k < 3; ++k) expectVec3(model->polygons[0].vertexNormal + 3 * k, 0, 0, -1);
}

// The three points lie on one line, so the cross product is zero and can't be normalised. The face
// normal then becomes (-1, -1, -1), which is not of unit length, but the vertex normals are
// normalised afterwards, giving about -0.577 per component.
TEST(ClwReader, DegenerateFaceNormal) {
  std::vector<Point> points = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(points).triangles({triangle(0, 1, 2)}), model.get()), 1);
  expectVec3(model->polygons[0].faceNormal, -1, -1, -1);
  const float c = 1.0f / std::sqrt(3.0f);
  expectVec3(model->polygons[0].vertexNormal, -c, -c, -c);
}

TEST(ClwReader, RightAnglesKeepTheirOwnNormals) {
  // Second face: A = P0, B = (0,0,1), C = P1 gives (0,-1,0); dot with (0,0,-1) is 0.
  std::vector<Point> points = trianglePoints();
  points.push_back({0, 0, 1});
  auto model = newModel();
  // Both triangles have the same texture and colour, so sorting leaves them in written order and
  // indices 0 and 1 below still refer to them.
  ASSERT_EQ(writeAndRead(Writer().points(points).triangles({triangle(0, 1, 2), triangle(0, 3, 1)}),
                         model.get()),
            1);
  // The faces share points 0 and 1, but a dot product of exactly 0 is not enough to blend them.
  // Blended corners would read (0, -0.707, -0.707).
  for (int k = 0; k < 3; ++k) {
    expectVec3(model->polygons[0].vertexNormal + 3 * k, 0, 0, -1);
    expectVec3(model->polygons[1].vertexNormal + 3 * k, 0, -1, 0);
  }
}

TEST(ClwReader, NearlyCoplanarFacesAreSmoothed) {
  // Second face A = (1,0,0), B = (1,1,h), C = (0,1,0): normal (h, h, -1) / sqrt(2h² + 1).
  const float h = 0.1f;
  std::vector<Point> points = trianglePoints();
  points.push_back({1, 1, h});
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(points).triangles({triangle(0, 1, 2), triangle(1, 3, 2)}),
                         model.get()),
            1);
  const float s = std::sqrt(2 * h * h + 1);
  // With h = 0.1, s is about 1.00995 and this normal about (0.099, 0.099, -0.990). Its dot product
  // with the first face's (0, 0, -1) is 0.990, so the faces are close enough to blend.
  const float f2[3] = {h / s, h / s, -1 / s};
  expectVec3(model->polygons[1].faceNormal, f2[0], f2[1], f2[2]);
  // Smoothing adds the unit normals of both faces and normalises the sum: about (0.099, 0.099,
  // -1.990) divided by 1.995 gives (0.050, 0.050, -0.998).
  const float sum[3] = {f2[0], f2[1], f2[2] - 1};
  const float length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
  const float smooth[3] = {sum[0] / length, sum[1] / length, sum[2] / length};
  // Shared points 1 and 2: smoothed on both faces. Point 0 only on the first, point 3 only
  // on the second.
  expectVec3(model->polygons[0].vertexNormal + 0, 0, 0, -1);
  // Face 0 lists points 0, 1, 2 and face 1 lists 1, 3, 2, so the shared points are corners 1 and 2
  // of the first face but corners 0 and 2 of the second.
  expectVec3(model->polygons[0].vertexNormal + 3, smooth[0], smooth[1], smooth[2]);
  expectVec3(model->polygons[0].vertexNormal + 6, smooth[0], smooth[1], smooth[2]);
  expectVec3(model->polygons[1].vertexNormal + 0, smooth[0], smooth[1], smooth[2]);
  expectVec3(model->polygons[1].vertexNormal + 3, f2[0], f2[1], f2[2]);
  expectVec3(model->polygons[1].vertexNormal + 6, smooth[0], smooth[1], smooth[2]);
}

TEST(ClwReader, AFanCornerIsSmoothedOverTheNearest128FacesOnEachSide) {
  // 300 faces on point 0: face 0 has normal (0,0,-1), faces 1 to 127 stand at
  // right angles to it, faces 128 to 299 are tilted to (h, h, -1) / s. Face
  // 0's corner at point 0 reaches face 128 alone among the tilted ones.
  const float h = 0.1f;
  std::vector<Point> points = trianglePoints();
  points.push_back({0, 0, 1});
  points.push_back({1, 0, h});
  points.push_back({0, 1, h});
  std::vector<Triangle> fan = {triangle(0, 1, 2)};
  // The right-angled faces use up 127 places of the search without adding to the sum. A reach of
  // 127 would leave face 0's corner at (0, 0, -1), and a reach of 129 would add a second tilted
  // face. All 300 faces tie in the sort, so their order, and with it the distance, is kept.
  for (int i = 1; i < 300; ++i) fan.push_back(i < 128 ? triangle(0, 3, 1) : triangle(0, 4, 5));
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(points).triangles(fan), model.get()), 1);
  const float s = std::sqrt(2 * h * h + 1);
  expectVec3(model->polygons[128].faceNormal, h / s, h / s, -1 / s);
  const float sum[3] = {h / s, h / s, -1 / s - 1};
  const float length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
  // One tilted face gives x of about 0.050; two would give about 0.066, far outside the tolerance.
  expectVec3(model->polygons[0].vertexNormal, sum[0] / length, sum[1] / length, sum[2] / length);
}

// Textures sort in descending order, which puts the untextured -1 last, while colours sort in
// ascending order by red, then green, then blue. Rows 3 and 4 are identical and must keep their
// written order, so the sort has to be stable.
TEST(ClwReader, PolygonsSortByTextureThenColour) {
  // Written order: id in the u coordinate of corner a.
  struct Row {
    std::int16_t texture;
    std::uint8_t r, g, b;
  };
  const Row rows[] = {{-1, 0, 0, 0}, {2, 5, 5, 5}, {0, 1, 1, 1}, {2, 5, 1, 9},
                      {2, 5, 1, 9},  {2, 4, 9, 9}, {-1, 0, 0, 1}};
  std::vector<Triangle> triangles;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    Triangle t = triangle(0, 1, 2);
    t.texture = rows[i].texture;
    t.colour[0] = rows[i].r;
    t.colour[1] = rows[i].g;
    t.colour[2] = rows[i].b;
    // The sort moves whole polygons, so the row number kept in this UV coordinate shows afterwards
    // where each one came from.
    t.uv[0] = float(i);
    triangles.push_back(t);
  }
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(trianglePoints()).triangles(triangles), model.get()), 1);
  // Texture 2 first: (4,9,9), then (5,1,9) twice in written order, then (5,5,5); then
  // texture 0; then the untextured ones by colour.
  const int expected[] = {5, 3, 4, 1, 2, 0, 6};
  ASSERT_EQ(model->polygonCount, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(model->polygons[i].uv[0], float(expected[i])) << i;
}

TEST(ClwReader, CompactNormalsNeedTheWholeRecord) {
  // Normals occupy bytes 36 to 71; shorter records carry none.
  struct Case {
    std::int32_t length;
    bool hasNormals;
  };
  // Nine floats take 36 bytes, so the normals end at byte 72. A length of 71 cuts the last float
  // and counts as having none, while 80 merely adds bytes that are passed over.
  const Case cases[] = {{36, false}, {70, false}, {71, false}, {72, true}, {80, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Triangle t = triangle(0, 1, 2);
    for (int k = 0; k < 9; ++k) t.normals[k] = float(k + 1);
    // A second triangle out of sort order shows whether sorting ran.
    Triangle u = triangle(0, 1, 2);
    u.texture = 1;
    auto model = newModel();
    ASSERT_EQ(writeAndRead(Writer().points(trianglePoints()).triangles({t, u}, c.length),
                           model.get()),
              1);
    EXPECT_EQ(model->hasNormals, c.hasNormals);
    // Normals from the file switch off both the sort and the computation. They are stored with the
    // sign reversed: 1 to 9 come back as -1 to -9.
    if (c.hasNormals) {
      EXPECT_EQ(model->polygons[0].texture, -1);  // file order kept
      for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(model->polygons[0].vertexNormal[k], -float(k + 1));
    } else {
      // Without stored normals the sort runs, so texture 1 moves ahead of the untextured triangle,
      // which is now at index 1 with a computed normal.
      EXPECT_EQ(model->polygons[0].texture, 1);
      expectVec3(model->polygons[1].vertexNormal, 0, 0, -1);
    }
  }
}

TEST(ClwReader, PolygonCountIsTheRealRecords) {
  struct Case {
    const char* name;
    std::function<Writer()> make;
    int count;
  };
  const Case cases[] = {
      {"compact without terminator",
       [] {
         return Writer().points(trianglePoints()).triangles({triangle(0, 1, 2)}, 36, false).chunk(
             "XTRA", 0, std::string(20, 'x'));
       },
       1},
      {"full without terminator",
       [] {
         // Two equal records fill the chunk exactly, so the count has to come from the chunk size,
         // as no terminator ends the list.
         clwfile::Polygon p;
         p.point[1] = 1;
         p.point[2] = 2;
         return Writer().points(trianglePoints()).polygons({p, p}, 152, false);
       },
       2},
      {"records after the terminator",
       [] {
         Writer w;
         w.points(trianglePoints());
         // The -1 triangle in the middle ends the list: the one after it is ignored, and the count
         // is 1, not 2 or 3.
         std::vector<Triangle> t = {triangle(0, 1, 2), triangle(-1, -1, -1), triangle(0, 2, 1)};
         return w.triangles(t, 36, false);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = newModel();
    ASSERT_EQ(writeAndRead(c.make(), model.get()), 1);
    EXPECT_EQ(model->polygonCount, c.count);
    // The model gets its terminator even if the file had none, so code that walks the list to -1
    // can rely on it.
    EXPECT_EQ(model->polygons[c.count].index[0], -1);
  }
}

TEST(ClwReader, ChunksFollowTheirDeclaredSize) {
  // A TIMG chunk longer than its record, and an unknown chunk, before the points.
  std::string timg;
  clwfile::putBe32(timg, 0);
  std::string record(16, '\0');
  record[7] = 3;  // first value 3
  // The record length is 16, so the 14 bytes of text are left over. The reader must go on from the
  // chunk's declared end; if it went on right after the record, it would take the text for a chunk
  // header and miss the points.
  timg += record + "trailing bytes";
  Writer w;
  w.chunk("TIMG", 16, timg).chunk("XTRA", 0, std::string(7, 'x'));
  w.points(trianglePoints()).triangles({triangle(0, 1, 2)});
  auto model = newModel();
  ASSERT_EQ(writeAndRead(w, model.get()), 1);
  EXPECT_EQ(model->textures[0].firstValue, 3);
  EXPECT_EQ(model->pointCount, 3);
}

TEST(ClwReader, PartsAnimationAndNormals) {
  clwfile::Part part;
  part.particleType = 2;
  part.scale = 2;
  part.tile = 5;
  part.centre[1] = 1.5f;
  std::vector<Point> frame0 = {{0, 0, 0}, {1, 0, 0}, {0, 3, 0}};
  std::vector<Point> frame1 = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
  Writer w = minimalModel();
  // Frame 1 is written before frame 0, so frames must be placed by their number and not by their
  // order in the file. The normals take 36 bytes, 12 for each of the three points.
  w.parts({{}, part}).normals(std::string(36, '\x7f')).frame(0, 1, 2, 900, frame1).frame(0, 0, 2, 900, frame0);
  auto model = newModel();
  ASSERT_EQ(writeAndRead(w, model.get()), 1);
  EXPECT_EQ(model->parts[0].particleType, -1);
  EXPECT_EQ(model->parts[1].particleType, 2);
  EXPECT_FLOAT_EQ(model->parts[1].emitterScale, 2);
  EXPECT_EQ(model->parts[1].particleTile, 5);
  EXPECT_FLOAT_EQ(model->parts[1].emitterCentre[1], 1.5f);
  EXPECT_EQ(model->parts[1].marker16, -1);
  EXPECT_EQ(model->normals[35], 0x7f);
  EXPECT_EQ(model->animation[0].frameCount, 2);
  EXPECT_EQ(model->animation[0].durationMs, 900);
  // Offset 6 is the third point, whose y of 2 belongs to frame 1 alone. Frame lists end in a -1
  // vector like the base points, and the frame table ends in a null pointer.
  expectVec3(model->animation[0].frames[1] + 6, 0, 2, 0);
  expectVec3(model->animation[0].frames[1] + 9, -1, -1, -1);
  // The three candidates differ: 1 in the base points, 2 in frame 1 and 3 in frame 0.
  EXPECT_EQ(model->animation[0].frames[2], nullptr);
  // Height from frame 0 of the animated part, not from the base points.
  expectVec3(model->extent, 0, 3, 0);
}

// The highest y here is -1, so the height stops at 0 instead of going negative.
TEST(ClwReader, HeightIsNeverNegative) {
  std::vector<Point> points = {{0, -3, 0}, {1, -2, 0}, {0, -1, 1}};
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(points).triangles({triangle(0, 1, 2)}), model.get()), 1);
  EXPECT_EQ(model->extent[1], 0.0f);
}

// Each of the three channels must lie within 1 of its source value. (99, 101, 100) matches, while
// one channel off by 2, as in (98, 100, 100), leaves the polygon alone.
TEST(ClwReader, RecolourWithinOneOfTheSource) {
  struct Case {
    std::uint8_t r, g, b;
    bool changed;
  };
  const Case cases[] = {{99, 101, 100, true}, {100, 100, 100, true}, {101, 99, 101, true},
                        {98, 100, 100, false}, {100, 102, 100, false}, {100, 100, 0, false}};
  std::vector<Triangle> triangles;
  for (const Case& c : cases) {
    Triangle t = triangle(0, 1, 2);
    t.colour[0] = c.r;
    t.colour[1] = c.g;
    t.colour[2] = c.b;
    triangles.push_back(t);
  }
  // Normals in the records keep the file order for the check below.
  auto model = newModel();
  ASSERT_EQ(writeAndRead(Writer().points(trianglePoints()).triangles(triangles, 72), model.get()), 1);
  // The first three values are the colour to look for and the last three the one to put in its
  // place. Polygon i still belongs to case i, because records of 72 bytes carry normals and are
  // not sorted.
  recolourClwPolygons(model.get(), 100, 100, 100, 1, 2, 3);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const std::int16_t* colour = model->polygons[i].colour;
    if (cases[i].changed) {
      EXPECT_EQ(colour[0], 1);
      EXPECT_EQ(colour[1], 2);
      EXPECT_EQ(colour[2], 3);
    } else {
      EXPECT_EQ(colour[0], cases[i].r);
    }
  }
}

// A file turned away on its header must not cost the caller the model already held. This differs
// from a failure further into the file, which leaves the record zeroed.
TEST(ClwReader, WrongHeaderLeavesTheRecordUntouched) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string valid = minimalModel().bytes();
  std::string notForm = valid, notCobj = valid, negative = valid;
  notForm[0] = 'X';
  notCobj[11] = 'X';
  // Byte 4 is the top byte of the big-endian form size, so 0xff sets the sign bit. Byte 0 above
  // belongs to the magic and byte 11 to the form type.
  negative[4] = '\xff';
  const Case cases[] = {{"magic", notForm},
                        {"type", notCobj},
                        {"form size 100", minimalModel().bytes(100)},
                        {"form size negative", negative},
                        {"shorter than a header", valid.substr(0, 9)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = clwtest::fixtureFolder() + "/model.clw";
    ASSERT_EQ(writeFileAtomically(path, c.bytes.data(), c.bytes.size()), 0);
    auto model = newModel();
    // A value no read would produce here: if it survives, the reader neither cleared nor filled
    // the record.
    model->pointCount = 1234;
    EXPECT_EQ(readClwObject(clwtest::widePath(path).c_str(), model.get()), 0);
    EXPECT_EQ(model->pointCount, 1234);
    // There is no point list behind the 1234, so the record goes back to its zeroed state before
    // the deleter hands it to releaseClwModel.
    model->pointCount = 0;
  }
}

TEST(ClwReader, UnopenableOrEmptyPathFails) {
  auto model = newModel();
  EXPECT_EQ(readClwObject(u"", model.get()), 0);
  EXPECT_EQ(readClwObject(nullptr, model.get()), 0);
  EXPECT_EQ(readClwObject(u"/no/such/folder/model.clw", model.get()), 0);
  EXPECT_TRUE(isReleased(*model));
}

// The second file has no animation, so a frame pointer left from the first read would show that
// the old contents were not released and cleared before loading.
TEST(ClwReader, RereadingReleasesTheOldModel) {
  auto model = newModel();
  ASSERT_EQ(writeAndRead(minimalModel().frame(3, 0, 1, 10, trianglePoints()), model.get()), 1);
  ASSERT_EQ(writeAndRead(minimalModel(), model.get()), 1);
  EXPECT_EQ(model->animation[3].frames[0], nullptr);
}

// Each file breaks one limit; the read fails and frees everything (the
// sanitizer build checks that nothing leaks or over-reads).
TEST(ClwReader, MalformedFilesAreRefused) {
  using clwfile::Part;
  auto valid = [] { return minimalModel(); };
  // The cases change one argument at a time from part 0, frame 0, count 1 and 100 ms, so a refusal
  // comes from that one value.
  auto anim = [](std::int32_t part, std::int32_t frame, std::int32_t count, std::int32_t ms) {
    return minimalModel().frame(part, frame, count, ms, trianglePoints());
  };
  auto compactWithTexture = [](std::int16_t texture) {
    Triangle t = triangle(0, 1, 2);
    t.texture = texture;
    return Writer().points(trianglePoints()).triangles({t});
  };
  struct Case {
    const char* name;
    std::function<Writer()> make;
    // The value -1 lets the writer work out a fitting size. The first two cases pass their own:
    // one reaches past the end of the file, the other ends inside the header of the XTRA chunk.
    std::int32_t formSize;
  };
  // One byte more than 20 records of 204 bytes: 4081 against 4080.
  std::string bigPart(20 * 204 + 1, '\0');
  // Lambdas that capture by reference use the helpers above, so they may only run within this
  // test. The cases with few points or polygons carry 60 bytes of XTRA filler to lift the form
  // size above 100; otherwise the header check could refuse them before the limit in question is
  // reached.
  const Case cases[] = {
      {"form longer than the file", valid, 500},
      {"chunk header cut by the form end",
       [&] { return valid().chunk("XTRA", 0, ""); }, std::int32_t(valid().bytes().size()) - 12 + 8},
      {"negative data size", [&] { return valid().chunkWithSize("XTRA", -4, 0, ""); }, -1},
      {"data size past the form",
       [&] { return valid().chunkWithSize("XTRA", 1000, 0, std::string(8, 'x')); }, -1},
      {"compact record length 0",
       [] { return Writer().points(trianglePoints()).chunk("POL2", 0, std::string(72, '\0')); }, -1},
      {"compact record shorter than its indices",
       [] { return Writer().points(trianglePoints()).chunk("POL2", 5, std::string(1 << 20, '\0')); }, -1},
      {"full record length 0",
       [] { return Writer().points(trianglePoints()).chunk("POLS", 0, std::string(152, '\0')); }, -1},
      {"full record shorter than its indices",
       [] { return Writer().points(trianglePoints()).polygons({clwfile::Polygon{}}, 11); }, -1},
      {"full record longer than 152",
       [] { return Writer().points(trianglePoints()).polygons({clwfile::Polygon{}}, 153); }, -1},
      {"texture record length 0", [&] { return valid().chunk("TIMG", 0, std::string(8, '\0')); }, -1},
      {"texture record longer than 452", [&] { return valid().texture({}, 453); }, -1},
      {"texture chunk shorter than its record",
       [&] { return valid().chunk("TIMG", 100, std::string(60, '\0')); }, -1},
      {"a hundred textures",
       [&] {
         Writer w = valid();
         // A hundred entries are refused as a count, just as texture index 100 is refused on a
         // polygon further down.
         for (int i = 0; i < 100; ++i) w.texture({1, 1, "t.bmp"});
         return w;
       },
       -1},
      {"part table too long", [&] { return valid().chunk("PART", 0, bigPart); }, -1},
      {"part table twice", [&] { return valid().parts({}).parts({}); }, -1},
      {"particle type beyond the table",
       [&] {
         Part p;
         p.particleType = 15;
         return valid().parts({p});
       },
       -1},
      {"normals before points",
       [] { return Writer().normals(std::string(36, '\0')).points(trianglePoints()).triangles({triangle(0, 1, 2)}); },
       -1},
      {"normals larger than the points", [&] { return valid().normals(std::string(37, '\0')); }, -1},
      {"normals twice",
       [&] { return valid().normals(std::string(4, '\0')).normals(std::string(4, '\0')); }, -1},
      {"animation part 50", [&] { return anim(50, 0, 1, 100); }, -1},
      {"animation part -1", [&] { return anim(-1, 0, 1, 100); }, -1},
      {"animation frame 600", [&] { return anim(0, 600, 1, 100); }, -1},
      {"animation frame -1", [&] { return anim(0, -1, 1, 100); }, -1},
      {"frame count 601", [&] { return anim(0, 0, 601, 100); }, -1},
      {"negative frame count", [&] { return anim(0, 0, -1, 100); }, -1},
      {"negative duration", [&] { return anim(0, 0, 1, -100); }, -1},
      {"animation header cut", [&] { return valid().chunk("ANIM", 0, std::string(12, '\0')); }, -1},
      {"same frame twice",
       [&] { return anim(0, 0, 1, 100).frame(0, 0, 1, 100, trianglePoints()); }, -1},
      {"frame with fewer points",
       [&] { return valid().frame(0, 0, 1, 100, {{0, 0, 0}, {1, 1, 1}}); }, -1},
      {"frame with fewer points before the points",
       [] {
         // The frame precedes the points, so its length can't be checked when it is read. The
         // comparison, one point against three, must still be made once the points are known.
         return Writer().frame(0, 0, 1, 100, {{0, 0, 0}}).points(trianglePoints()).triangles({triangle(0, 1, 2)});
       },
       -1},
      {"compact texture index 100", [&] { return compactWithTexture(100); }, -1},
      {"full texture index 100",
       [] {
         clwfile::Polygon p;
         // The same limit as in the compact case, checked again because full records are converted
         // separately.
         p.texture = 100;
         return Writer().points(trianglePoints()).polygons({p});
       },
       -1},
      {"points twice", [&] { return valid().points(trianglePoints()); }, -1},
      {"compact and full polygons", [&] { return valid().polygons({clwfile::Polygon{}}); }, -1},
      {"compact polygons twice", [&] { return valid().triangles({triangle(0, 1, 2)}); }, -1},
      {"point index past the points",
       [] { return Writer().points(trianglePoints()).triangles({triangle(0, 1, 3)}); }, -1},
      {"no points",
       [] { return Writer().triangles({triangle(0, 0, 0)}).chunk("XTRA", 0, std::string(60, 'x')); }, -1},
      {"no polygons",
       [] { return Writer().points(trianglePoints()).chunk("XTRA", 0, std::string(60, 'x')); }, -1},
      {"only the polygon terminator",
       [] { return Writer().points(trianglePoints()).triangles({}).chunk("XTRA", 0, std::string(60, 'x')); }, -1},
      {"no complete point",
       [] { return Writer().chunk("PNTS", 0, std::string(11, '\0')).triangles({triangle(0, 0, 0)}).chunk("XTRA", 0, std::string(60, 'x')); },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = newModel();
    EXPECT_EQ(writeAndRead(c.make(), model.get(), c.formSize), 0);
    // Many of these files fail only after points, polygons or frames have been loaded, so the
    // return value alone would not show that the partly filled model was cleared.
    EXPECT_TRUE(isReleased(*model));
  }
}
