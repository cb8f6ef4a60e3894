/*
 * Tests how line style entries become route styles, and how the style tables share and release
 * implementations. The first two tests compare descriptions only. The last one builds through the
 * style cache and follows the use counts and ids as a line style changes from body to objects and
 * back. Tables and cache are global, so that test gives its line styles back at the end.
 */
#include "view/route_style_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace MRV;

std::unique_ptr<ProjectHeader> emptyProject() {
  auto project = std::make_unique<ProjectHeader>();
  // Zero in routeLineKind means a body, so a fresh project has bodies for all line styles.
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  return project;
}

// Height and width are in hundredths, so 100 is a scale of 1. The fourth member of the entry stays
// 0.
LineStyleEntry entry(std::int16_t profile, std::int16_t texture, std::int16_t material, std::int16_t height,
                     std::int16_t width) {
  return LineStyleEntry{profile, texture, material, 0, height, width};
}

TEST(RouteStyleSetup, BodyProfilesAndMaterials) {
  struct Case {
    std::int16_t profile;
    std::uint32_t segments;
    bool flat;
    float rotationY;
  } cases[] = {{0, 1, true, 0}, {1, 3, true, 90}, {2, 4, true, -45}, {3, 6, true, 0}, {4, 14, false, 0},
               {5, 1, true, 0}, {-1, 1, true, 0}};
  for (const Case& c : cases) {
    // Height 150 and width 50 have to come out as 1.5 and 0.5, and line style 3 as owner 4.
    const RouteStyle s = lineBodyStyle(entry(c.profile, 0, 0, 150, 50), 3);
    EXPECT_EQ(s.segments, c.segments) << c.profile;
    EXPECT_EQ(s.flat, c.flat) << c.profile;
    EXPECT_EQ(s.rotationY, c.rotationY) << c.profile;
    EXPECT_EQ(s.rotationX, 0.0f);
    EXPECT_EQ(s.rotationZ, 0.0f);
    EXPECT_FLOAT_EQ(s.heightScale, 1.5f);
    EXPECT_FLOAT_EQ(s.widthScale, 0.5f);
    EXPECT_EQ(s.lineHeight, 0.0f);
    EXPECT_EQ(s.ownerId, 4.0f);
    EXPECT_TRUE(s.vertexShaders.empty() && s.geometryShaders.empty() && s.fragmentShaders.empty());
  }
  struct Material {
    std::int16_t preset;
    float diffuse, ambient, specular, shininess;
  } materials[] = {{0, 0.8f, 0.4f, 0.0f, 0.0f}, {1, 0.8f, 0.4f, 1.0f, 64.0f}, {2, 1.0f, 0.3f, 2.0f, 64.0f}};
  for (const Material& m : materials) {
    const RouteStyle s = lineBodyStyle(entry(0, 0, m.preset, 100, 100), 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(s.diffuse[k], m.diffuse) << m.preset;
      EXPECT_EQ(s.ambient[k], m.ambient) << m.preset;
      EXPECT_EQ(s.specular[k], m.specular) << m.preset;
    }
    EXPECT_EQ(s.shininess, m.shininess);
  }
  // Material 7 is outside the three presets, so the style has to match a fresh RouteStyle.
  const RouteStyle defaults;
  const RouteStyle other = lineBodyStyle(entry(0, 0, 7, 100, 100), 0);
  EXPECT_EQ(other.diffuse[0], defaults.diffuse[0]);
  EXPECT_EQ(other.shininess, defaults.shininess);
}

TEST(RouteStyleSetup, TexturesAndObjects) {
  struct Case {
    std::int16_t texture;
    const char* diffuse;
  } cases[] = {{0, ""}, {1, "textures/bamboo_d.png"}, {25, "textures/yellowflowers_d.png"}, {26, ""}, {-2, ""}};
  for (const Case& c : cases) {
    const RouteStyle s = lineBodyStyle(entry(0, c.texture, 0, 100, 100), 0);
    // Three entries are required even for numbers without a texture; the assertion also guards the
    // index below.
    ASSERT_EQ(s.textures.size(), 3u);
    EXPECT_EQ(s.textures[0], c.diffuse) << c.texture;
  }
  const RouteStyle textured = lineBodyStyle(entry(0, 14, 0, 100, 100), 0);
  EXPECT_EQ(textured.textures[1], "textures/marble_s.png");
  EXPECT_EQ(textured.textures[2], "textures/marble_n.png");

  // Has to be set before the calls, because lineObjectStyle puts this folder into modelFile. It is
  // global and is emptied again at the end of the test.
  setStyleDataFolder("/data/root");
  RouteStyle s;
  ASSERT_TRUE(lineObjectStyle(entry(17, 0, 1, 200, 100), 2, 1, &s));
  EXPECT_EQ(s.modelFile, "/data/root/itinerary/objects/pylon/pylon.clw");
  EXPECT_EQ(s.segments, 0u);
  EXPECT_EQ(s.rotationZ, 180.0f);
  EXPECT_EQ(s.ownerId, 3.0f);
  // The same line style with part 2: the owner goes from 3 to 13. Object 0 is a real object.
  ASSERT_TRUE(lineObjectStyle(entry(0, 0, 1, 200, 100), 2, 2, &s));
  EXPECT_EQ(s.modelFile, "/data/root/itinerary/objects/2d_arrow01/2d_arrow01.clw");
  EXPECT_EQ(s.ownerId, 13.0f);
  ASSERT_TRUE(lineObjectStyle(entry(21, 0, 1, 200, 100), 2, 2, &s));
  EXPECT_EQ(s.modelFile, "/data/root/itinerary/objects/zarrow/zarrow.clw");
  // 21 was the last number, so 22 and -1 name nothing.
  EXPECT_FALSE(lineObjectStyle(entry(22, 0, 1, 200, 100), 2, 1, &s));
  EXPECT_FALSE(lineObjectStyle(entry(-1, 0, 1, 200, 100), 2, 1, &s));
  setStyleDataFolder("");
}

TEST(RouteStyleSetup, TablesShareAndRelease) {
  auto project = emptyProject();
  for (int a = 0; a < kLineStyleCount; ++a) project->lineBodyStyles[a] = entry(3, 5, 1, 100, 100);
  const RouteStyle body = lineBodyStyle(project->lineBodyStyles[0], 0);
  // Taken from line style 0 but valid for all ten, since the owner number is not part of the
  // shape.
  const std::string shape = styleShapeKey(body);
  buildAllRouteStyles(*project);
  ASSERT_TRUE(routePreviewStyle);
  RouteStyleImplementation* preview = routePreviewStyle;
  // Equal settings, different owners: ten implementations of one shape.
  for (int a = 0; a < kLineStyleCount; ++a) {
    ASSERT_TRUE(routeLineStyles[a]) << a;
    EXPECT_EQ(routeSecondObjectStyles[a], nullptr);
  }
  // Settings are equal, but the owners 1 to 10 keep the implementations apart, while shape and
  // texture are counted as shared.
  EXPECT_NE(routeLineStyles[0], routeLineStyles[1]);
  EXPECT_EQ(styleShapeUseCount(shape), kLineStyleCount);
  EXPECT_EQ(styleTextureUseCount(body.textures[0]), kLineStyleCount);

  // Body to objects: the body's implementation goes.
  RouteStyleImplementation* oldBody = routeLineStyles[4];
  // The id is read before the rebuild releases the implementation; afterwards only the number may
  // be used, not oldBody.
  const std::int32_t oldId = oldBody->getId();
  project->routeLineKind[4] = 1;
  project->lineObject1Styles[4] = entry(6, 0, 0, 100, 100);
  project->lineObject2Styles[4] = entry(7, 0, 0, 100, 100);
  buildRouteStyle(*project, 4);
  EXPECT_EQ(findStyleImplementation(oldId), nullptr);
  // One body fewer, so the count drops from 10 to 9. lineBodyStyles[4] is unchanged, which is why
  // switching back restores the same shape and the count of 10.
  EXPECT_EQ(styleShapeUseCount(shape), kLineStyleCount - 1);
  ASSERT_TRUE(routeLineStyles[4]);
  ASSERT_TRUE(routeSecondObjectStyles[4]);
  const std::int32_t first = routeLineStyles[4]->getId(), second = routeSecondObjectStyles[4]->getId();

  // And back: both object implementations go.
  project->routeLineKind[4] = 0;
  buildRouteStyle(*project, 4);
  EXPECT_EQ(findStyleImplementation(first), nullptr);
  EXPECT_EQ(findStyleImplementation(second), nullptr);
  EXPECT_EQ(routeSecondObjectStyles[4], nullptr);
  EXPECT_EQ(styleShapeUseCount(shape), kLineStyleCount);

  buildAllRouteStyles(*project);
  EXPECT_EQ(routePreviewStyle, preview);  // built once
  buildRouteStyle(*project, 10);           // no such line style: nothing
  buildRouteStyle(*project, -1);
  for (int a = 0; a < kLineStyleCount; ++a) {
    releaseStyleImplementation(routeLineStyles[a]);
    // Nulled so that a later build does not release the same implementation again. The second
    // objects are already null here, and the preview stays built.
    routeLineStyles[a] = nullptr;
  }
  EXPECT_LE(styleShapeUseCount(shape), 0);
}

}  // namespace
