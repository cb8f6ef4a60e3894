/*
 * Checks how project settings turn into scene values, first through the single formulas and then
 * through applySceneSettings as a whole. The formula tests run tables of inputs with hand-worked
 * results. The later tests fill a zeroed ProjectHeader, hand it to applySceneSettings together
 * with a RecordingHost, and read back what the host stored or what the route now holds. The two
 * colour filters are globals, so the test that makes them also clears them.
 */
#include "view/scene_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "view/map_layers.h"

namespace {

using namespace MRV;

// The larger value gives the lower height here, so 3484 is the lower limit and 1161 the upper one.
// Between them the opacity is linear: 4046004.75 is 1348421 plus a quarter of the 10790335 m
// between the limits, so mode 1 still has 0.75 and mode 2 has reached 0.25. Mode -3 gives the same
// midpoint, as it falls under "any other mode".
TEST(SceneSettings, FadeLimitsAndOpacity) {
  // Limits of the default slot values 3484 and 1161 (worked by hand):
  // (4645 - 1161)² + 500 = 12138756 and (4645 - 3484)² + 500 = 1348421.
  EXPECT_DOUBLE_EQ(fadeLimitHeight(1161), 12138756.0);
  EXPECT_DOUBLE_EQ(fadeLimitHeight(3484), 1348421.0);
  EXPECT_DOUBLE_EQ(fadeLimitHeight(4645), 500.0);
  EXPECT_DOUBLE_EQ(fadeLimitHeight(5645), 1000500.0);  // above 4645 the square still grows
  struct Case {
    int mode;
    std::uint16_t first, second;
    double range;
    float opacity;
  } cases[] = {
      {0, 3484, 1161, 0.0, 1.0f},
      {0, 3484, 1161, 1e9, 1.0f},
      {1, 3484, 1161, 1348420.0, 1.0f},
      {1, 3484, 1161, 1348421.0, 1.0f},
      {1, 3484, 1161, 4046004.75, 0.75f},
      {1, 3484, 1161, 6743588.5, 0.5f},
      {1, 3484, 1161, 12138756.0, 0.0f},
      {2, 3484, 1161, 1348420.0, 0.0f},
      {2, 3484, 1161, 4046004.75, 0.25f},
      {2, 3484, 1161, 12138756.0, 1.0f},
      {-3, 3484, 1161, 6743588.5, 0.5f},
      // Equal limits at 1000500 m: a switch at that height, no division.
      {1, 3645, 3645, 1000500.0, 0.0f},
      {1, 3645, 3645, 1000499.0, 1.0f},
      {2, 3645, 3645, 1000500.0, 1.0f},
      {2, 3645, 3645, 1000499.0, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(fadedLayerOpacity(c.mode, c.first, c.second, c.range), c.opacity)
        << c.mode << " " << c.first << " " << c.second << " " << c.range;
}

// Two factors scale the full tint of 0.5. The range factor falls from 1 at 400 km to 0 at 500 km.
// The facing factor is still 1 at 0.3, reaches 0 at 0.7 and ignores the sign, as -0.5 gives the
// same as 0.5. At 450 km and facing 0.5 both are one half: 0.5 × 0.5 × 0.5 = 0.125.
TEST(SceneSettings, SkyTintBreakpoints) {
  struct Case {
    double range, facing, tint;
  } cases[] = {
      {0.0, 0.0, 0.5},      {399999.0, 0.1, 0.5}, {400000.0, 0.0, 0.5}, {450000.0, 0.0, 0.25},
      {499999.0, 0.0, 0.000005}, {500000.0, 0.0, 0.0}, {1e7, 0.0, 0.0},    {100.0, 0.3, 0.5},
      {100.0, 0.5, 0.25},   {100.0, -0.5, 0.25},  {100.0, 0.7, 0.0},     {100.0, -0.9, 0.0},
      {450000.0, 0.5, 0.125},
  };
  for (const Case& c : cases) EXPECT_NEAR(skyTintAt(c.range, c.facing), c.tint, 1e-9) << c.range << " " << c.facing;
}

TEST(SceneSettings, LineRadiusAndColours) {
  EXPECT_DOUBLE_EQ(routeLineRadius(false, 1000.0), 20000.0);
  EXPECT_DOUBLE_EQ(routeLineRadius(false, 1e8), 20000.0);
  // 6250000 m is the range at which a radius that follows the view equals the fixed 20000; half
  // that range gives half the radius.
  EXPECT_DOUBLE_EQ(routeLineRadius(true, 6250000.0), 20000.0);
  EXPECT_DOUBLE_EQ(routeLineRadius(true, 3125000.0), 10000.0);
  EXPECT_EQ(rgbColour(0xFF336699), osg::Vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f));
  EXPECT_EQ(argbColour(0x80336699), osg::Vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0x80 / 255.0f));
}

// Answers with range and facing, which a test may change beforehand, and keeps what it is told in
// the other fields. Shadow ambient and overlay alpha start at -1, a value no check expects, so a
// call that did not come shows up.
class RecordingHost : public SceneSettingsHost {
 public:
  void applyStereoSettings() override { ++stereoCalls; }
  // Writes the range alone; the other five outputs keep whatever the caller had in them.
  void getViewpoint(double* latitude, double* longitude, double* rangeOut, double* heading, double* pitch,
                    double* roll) const override {
    *rangeOut = range;
  }
  void computeSunFacing(double* f) const override { *f = facing; }
  void setLightColors(const osg::Vec4& a, const osg::Vec4& d) override {
    ambient = a;
    diffuse = d;
  }
  void setClearColor(const osg::Vec4& c) override { clear = c; }
  void setShadowAmbient(float a) override { shadowAmbient = a; }
  void setOverlayAlpha(float a) override { overlayAlpha = a; }
  void setStaticShadow(double a, double o) override {
    angle = a;
    offset = o;
  }
  void setLighting(bool on) override { lighting = on; }
  void setSkyNodeMasks(unsigned s, unsigned e) override {
    skyMask = s;
    ephemerisMask = e;
  }
  void setFlaresEnabled(bool on) override { flares = on; }
  void setBoundariesColor(float r, float g, float b, float a) override { boundaries = osg::Vec4(r, g, b, a); }
  void setCityNamesColor(float r, float g, float b, float a) override { names = osg::Vec4(r, g, b, a); }
  // Appended, not overwritten, so the number of calls and their order can both be checked.
  void setImageLayerOpacity(int layer, float opacity) override { opacities.push_back({layer, opacity}); }

  double range = 450000.0, facing = 0.1;
  int stereoCalls = 0;
  osg::Vec4 ambient, diffuse, clear, boundaries, names;
  float shadowAmbient = -1, overlayAlpha = -1;
  double angle = 0, offset = 0;
  bool lighting = false, flares = false;
  unsigned skyMask = 0, ephemerisMask = 0;
  std::vector<std::pair<int, float>> opacities;
};

TEST(SceneSettings, AppliesTheProjectToTheView) {
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  project->sunAmbientColor = 0x00646464;
  project->sunDiffuseColor = 0x00FF8000;
  project->dynamicShadowIntensity = 40;
  project->staticShadowIntensity = 70;
  project->staticShadowAngle = 120;
  project->staticShadowDistance = 10;
  project->lightingOn = 1;
  project->lensFlaresOn = 0;
  project->boundariesColor = 0xFF0000FF;
  project->cityNamesColor = 0x80FFFFFF;
  project->mapMode = 1;
  project->mapBackgroundColor = 0x00204060;
  // Each column is one slot and each row one setting: layer, mode, first limit value, second limit
  // value. Slot 1 is therefore layer 2 in mode 1 with 3484 and 1161, and slot 2 is layer 0 in mode
  // 2 with 3645 twice.
  const std::int16_t slots[4][3] = {{-1, 2, 0}, {0, 1, 2}, {0, 3484, 3645}, {0, 1161, 3645}};
  std::memcpy(project->overlayVisibility, slots, sizeof slots);
  // Both filters have to exist before the call, because the checks below read the offsets it
  // leaves in them.
  singleColorClearFilter = new globe::RGBColorFilter;
  singleColorTintFilter = new globe::RGBColorFilter;

  RecordingHost host;
  applySceneSettings(*project, 1440, nullptr, 0, host);
  EXPECT_EQ(host.stereoCalls, 1);
  EXPECT_EQ(host.ambient, osg::Vec4(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1.0f));
  EXPECT_EQ(host.diffuse, osg::Vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(host.clear.b(), 0.25f);  // half of the 0.5 at 450 km, sun low
  EXPECT_EQ(host.clear.a(), 0.0f);
  EXPECT_FLOAT_EQ(host.shadowAmbient, 0.4f);
  EXPECT_FLOAT_EQ(host.overlayAlpha, 0.7f);
  EXPECT_DOUBLE_EQ(host.angle, 120.0);
  EXPECT_DOUBLE_EQ(host.offset, 5.0);  // 10 × 1440 / 2880
  EXPECT_TRUE(host.lighting);
  EXPECT_FALSE(host.flares);
  EXPECT_EQ(host.skyMask, 64u);
  EXPECT_EQ(host.ephemerisMask, 1u);
  EXPECT_EQ(host.boundaries, osg::Vec4(0, 0, 1, 1));
  EXPECT_EQ(host.names, osg::Vec4(1, 1, 1, 128 / 255.0f));
  // An offset of -1 lowers each channel by its full range; the second filter carries the
  // background colour 0x204060.
  EXPECT_EQ(singleColorClearFilter->getRGBOffset(), osg::Vec3f(-1, -1, -1));
  EXPECT_EQ(singleColorTintFilter->getRGBOffset(), osg::Vec3f(0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f));
  // Slot 0 empty; slot 1 fades out (450 km lies below its lower limit);
  // slot 2 fades in with equal limits of 1000500 m, so it is still hidden.
  ASSERT_EQ(host.opacities.size(), 3u);
  // The empty slot is reported too, as layer -1 with opacity 0, which is why three slots make
  // three calls.
  EXPECT_EQ(host.opacities[0], std::make_pair(-1, 0.0f));
  EXPECT_EQ(host.opacities[1], std::make_pair(2, 1.0f));
  EXPECT_EQ(host.opacities[2], std::make_pair(0, 0.0f));
  singleColorClearFilter = nullptr;
  singleColorTintFilter = nullptr;
}

TEST(SceneSettings, RoutesFollowTheRange) {
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  std::unique_ptr<Itinerary> route(createItinerary(nullptr));
  ASSERT_TRUE(route);
  // A value that no blend entry should end with, so the loop below proves that the array is
  // rewritten.
  route->radiusBlend[0] = 7;
  // The null entry comes first: it has to be skipped without keeping the route after it from its
  // settings.
  Itinerary* routes[] = {nullptr, route.get()};
  RecordingHost host;
  host.range = 3125000.0;
  struct Case {
    std::int32_t followsRange, shadows;
    double radius;
  } cases[] = {{0, 0, 20000.0}, {1, 1, 10000.0}};
  // One route goes through both cases, so the second has to replace the fixed 20000 by 20000 ×
  // 3125000 / 6250000 = 10000 and turn both shadow flags on. The radius driver holds the camera
  // range in both cases, even where the radius ignores it.
  for (const Case& c : cases) {
    project->routeRadiusByRange = c.followsRange;
    project->dynamicShadows = c.shadows;
    applySceneSettings(*project, 720, routes, 2, host);
    EXPECT_DOUBLE_EQ(route->lineRadius, c.radius);
    EXPECT_DOUBLE_EQ(route->radiusDriver, 3125000.0);
    EXPECT_EQ(route->getCastsShadow(), c.shadows != 0);
    EXPECT_EQ(route->getReceivesShadow(), c.shadows != 0);
    const double blend[5] = {0, 1, 1, 1, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(route->radiusBlend[k], blend[k]) << k;
  }
}

}  // namespace
