/*
 * Checks the overlays without drawing anything: the mask's pixels, the placement formulas, and
 * then the life of the real objects through a RecordingHost that lists what is in the scene. The
 * overlays are globals that outlast a test, so each test that makes one also has to get it
 * removed, through the fixture's TearDown or by a last update with the setting switched off. The
 * model test loads real model files from the data folder, while the missing-model test points at a
 * folder that does not exist.
 */
#include "view/screen_overlays.h"
#include "scene/clw_model_loader.h"
#include "view/screen_overlays_test_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace MRV;

// FNV-1a over the mask's bytes; the expected sums were worked out
// separately from the frame's definition.
std::uint64_t fnv1a(const void* data, std::size_t size) {
  // The start value and the factor are the 64-bit FNV constants. The byte is mixed in before the
  // multiplication, and the product wraps modulo 2^64, which unsigned arithmetic guarantees.
  std::uint64_t h = 0xcbf29ce484222325ull;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// Compares single bytes, so the answer does not depend on the machine's byte order. A pixel has to
// be either the shade or fully clear; anything else, such as a leftover of the fill value, is
// reported as a failure and counts as not shaded.
bool shaded(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
  unsigned char b[4];
  std::memcpy(b, &pixels[std::size_t(y) * width + x], 4);
  if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 128) return true;
  EXPECT_TRUE(b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0) << x << "," << y;
  return false;
}

TEST(SafeAreaMask, TenPercentAtPalSize) {
  // Filled with a value the mask does not use, so a pixel that paintSafeArea skipped would change
  // the sum.
  std::vector<std::uint32_t> pixels(720 * 576, 0xdeadbeef);
  paintSafeArea(pixels.data(), 720, 576, 10);
  EXPECT_EQ(fnv1a(pixels.data(), pixels.size() * 4), 0xad8a02aa8e146325ull);
  // 10 percent of 576 is 57 after truncation, so rows 0 to 56 and 519 to 575 are dark; 10 percent
  // of 720 is 72, so columns 0 to 71 and 648 to 719 are. The points lie on both sides of each of
  // these four edges.
  struct Case {
    int x, y;
    bool shaded;
  } cases[] = {{360, 0, true},   {360, 56, true},  {360, 57, false}, {360, 518, false}, {360, 519, true},
               {360, 575, true}, {0, 300, true},   {71, 300, true},  {72, 300, false},  {647, 300, false},
               {648, 300, true}, {719, 300, true}, {72, 57, false},  {71, 518, true}};
  for (const Case& c : cases) EXPECT_EQ(shaded(pixels, 720, c.x, c.y), c.shaded) << c.x << "," << c.y;
}

TEST(SafeAreaMask, MarginIsClampedAndZeroIsClear) {
  std::vector<std::uint32_t> pixels(720 * 576, 0xdeadbeef);
  paintSafeArea(pixels.data(), 720, 576, 0);
  for (std::uint32_t p : pixels) ASSERT_EQ(p, 0u);
  // Margins beyond half the picture would cross over; they darken it all.
  for (int margin : {50, 60, 32767}) {
    // At 50 percent the top and bottom bands are 288 rows each and meet in the middle. 60 and
    // 32767 are clamped to 50 and have to give the same sum.
    paintSafeArea(pixels.data(), 720, 576, margin);
    EXPECT_EQ(fnv1a(pixels.data(), pixels.size() * 4), 0x88e89a1ade146325ull) << margin;
  }
  // The buffer is still fully dark from the loop above, so this shows both that -5 counts as 0 and
  // that old shading is wiped.
  paintSafeArea(pixels.data(), 720, 576, -5);
  for (std::uint32_t p : pixels) ASSERT_EQ(p, 0u);
  // An odd size: margins 1 row and 2 columns.
  std::vector<std::uint32_t> small(33 * 17);
  paintSafeArea(small.data(), 33, 17, 7);
  EXPECT_EQ(fnv1a(small.data(), small.size() * 4), 0x829d4ed8441d22f5ull);
}

TEST(ScreenOverlays, PlacementFormulas) {
  // The six table entries come first, then a number on each side of the table, which gives 1. In
  // the last two rows a set flag overrides aspect 2.
  struct Aspect {
    std::int32_t pixelAspect;
    bool anim, exact;
    double k;
  } aspects[] = {{0, false, false, 1.0},       {1, false, false, 1.0666667}, {2, false, false, 1.4222222},
                 {3, false, false, 0.8888889}, {4, false, false, 1.1851852}, {5, false, false, 1.3333334},
                 {6, false, false, 1.0},       {-1, false, false, 1.0},      {2, true, false, 1.0},
                 {2, false, true, 1.0}};
  for (const Aspect& a : aspects)
    EXPECT_DOUBLE_EQ(overlayPixelAspect(a.pixelAspect, a.anim, a.exact), a.k) << a.pixelAspect;

  EXPECT_DOUBLE_EQ(overlayX(720, 15), 108.0);
  EXPECT_DOUBLE_EQ(overlayX(1920, 85), 1632.0);
  EXPECT_NEAR(overlayY(576, 77, 1.0), 0.23 * 576, 1e-9);
  // PAL 16:9 in the editor: 23 × 576 / 142.22222 pixels from the bottom.
  EXPECT_NEAR(overlayY(576, 77, 1.4222222), 93.150, 1e-3);

  // Size 75 at radius 1 gives 150² / 200 = 112.5. Doubling the width doubles the scale, so 1440
  // with size 100 gives 2 × 200² / 200 = 400. Radii of 0 and -3 give 0 in place of a division.
  struct Scale {
    int width;
    double size, radius, scale;
  } scales[] = {{720, 100, 2.0, 100.0}, {720, 50, 2.0, 25.0}, {1440, 100, 1.0, 400.0},
                {720, 75, 1.0, 112.5},  {720, 100, 0.0, 0.0}, {720, 100, -3.0, 0.0}};
  for (const Scale& s : scales) EXPECT_DOUBLE_EQ(overlayScale(s.width, s.size, s.radius), s.scale) << s.radius;
}

TEST(ScreenOverlays, CompassTurnsAndLeans) {
  // Pitch -90 leans by 0.6666 × 90 = 59.994 degrees. At heading 180 the cosine is -1, so the
  // 29.997 of pitch -45 turns negative about X. Pitch 0 leaves the turn about Z alone.
  struct Case {
    double heading, pitch, rx, ry, rz;
  } cases[] = {{0, -90, 59.994, 0, 0}, {90, -90, 0, -59.994, 90}, {180, -45, -29.997, 0, 180}, {30, 0, 0, 0, 30}};
  for (const Case& c : cases) {
    double rx, ry, rz;
    compassRotation(c.heading, c.pitch, &rx, &ry, &rz);
    // The sine and cosine of the converted headings miss zero by tiny amounts, hence a tolerance
    // and not an exact comparison.
    EXPECT_NEAR(rx, c.rx, 1e-9) << c.heading;
    EXPECT_NEAR(ry, c.ry, 1e-9) << c.heading;
    EXPECT_NEAR(rz, c.rz, 1e-9) << c.heading;
  }
}

using overlaytest::RecordingHost;

// Gives each test a zeroed project, a 10 percent margin and a view of 72 x 40 pixels. The page
// stays 0, on which the mask is hidden, until a test sets it.
class SafeAreaOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = std::make_unique<ProjectHeader>();
    std::memset(project_.get(), 0, sizeof(ProjectHeader));
    context_.project = project_.get();
    context_.showSafeArea = 1;
    context_.safeAreaMargin = 10;
    context_.viewWidth = 72;
    context_.viewHeight = 40;
  }
  // Runs while host_ is still alive, so the image can be taken out of the host that lists it and
  // the globals are null for the next test.
  void TearDown() override { removeSafeAreaOverlay(host_); }
  std::unique_ptr<ProjectHeader> project_;
  OverlayContext context_;
  RecordingHost host_;
};

TEST_F(SafeAreaOverlay, ShownOnTheCameraPageOrInPlayback) {
  // The rows run one after another on the same host, so they also test the changes between shown
  // and hidden. Row 3 shows playback winning over rendering, row 5 playback winning over the page,
  // and the last row that a preference of 2 does not count as on.
  struct Case {
    std::int16_t show, page;
    bool anim, realtime, shown;
  } cases[] = {
      {1, 3, false, false, true}, {1, 3, true, false, false}, {1, 3, true, true, true},
      {1, 0, false, false, false}, {1, 0, false, true, true}, {0, 3, false, true, false},
      {2, 3, false, false, false},
  };
  for (const Case& c : cases) {
    context_.showSafeArea = c.show;
    project_->editorMode = c.page;
    context_.animRendering = c.anim;
    context_.realtimePlayback = c.realtime;
    updateSafeAreaOverlay(context_, host_);
    EXPECT_EQ(safeAreaOverlay != nullptr, c.shown) << c.show << c.page << c.anim << c.realtime;
    EXPECT_EQ(safeAreaPixels != nullptr, c.shown);
    EXPECT_EQ(host_.objects.size(), c.shown ? 1u : 0u);
  }
}

TEST_F(SafeAreaOverlay, PlacedOverTheViewAndRefitted) {
  project_->editorMode = kCameraPage;
  updateSafeAreaOverlay(context_, host_);
  ASSERT_TRUE(safeAreaOverlay);
  Image* first = safeAreaOverlay;
  // The centre of the 72 x 40 view, in pixels.
  EXPECT_DOUBLE_EQ(first->getLongitude(), 36.0);
  EXPECT_DOUBLE_EQ(first->getLatitude(), 20.0);
  EXPECT_DOUBLE_EQ(first->getAltitude(), kSafeAreaDepth);
  EXPECT_DOUBLE_EQ(first->getScale(), 1.01);
  EXPECT_FALSE(first->isPickable());
  EXPECT_FALSE(first->getCastsShadow());
  // Margin 10 of 72 x 40: 4 rows and 7 columns.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(safeAreaPixels);
  // Each index is (row × 72 + column) × 4 + 3, the alpha byte of that pixel. Row 3 is the last
  // dark one and row 4 the first clear one; the same holds for columns 6 and 7.
  EXPECT_EQ(bytes[(3 * 72 + 30) * 4 + 3], 128);
  EXPECT_EQ(bytes[(4 * 72 + 30) * 4 + 3], 0);
  EXPECT_EQ(bytes[(20 * 72 + 6) * 4 + 3], 128);
  EXPECT_EQ(bytes[(20 * 72 + 7) * 4 + 3], 0);

  updateSafeAreaOverlay(context_, host_);
  EXPECT_EQ(safeAreaOverlay, first);  // same size: kept
  // A new width alone is enough to rebuild the mask. One object in the host afterwards means that
  // the old image was taken out before the new one came in.
  context_.viewWidth = 100;
  updateSafeAreaOverlay(context_, host_);
  ASSERT_TRUE(safeAreaOverlay);
  EXPECT_EQ(safeAreaWidth, 100);
  EXPECT_EQ(host_.objects.size(), 1u);
  EXPECT_EQ(host_.objects[0], safeAreaOverlay);
  removeSafeAreaOverlay(host_);
  EXPECT_EQ(safeAreaOverlay, nullptr);
  EXPECT_EQ(safeAreaPixels, nullptr);
  EXPECT_TRUE(host_.objects.empty());
}

// Neither the folder change nor the loading can succeed here. Both updates have to return with
// their pointers null and nothing added to the host.
TEST(ScreenOverlays, MissingModelsLeaveNoOverlay) {
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  project->compassRoseOn = 1;
  project->navigationGlobeOn = 1;
  OverlayContext context;
  context.project = project.get();
  context.dataRoot = "/proc/no-such-folder/";
  context.viewWidth = 720;
  context.viewHeight = 576;
  RecordingHost host;
  updateCompassRose(context, host);
  updateNavigationGlobe(context, host);
  EXPECT_EQ(compassRose, nullptr);
  EXPECT_EQ(navigationGlobe, nullptr);
  EXPECT_EQ(navigationPointer, nullptr);
  EXPECT_TRUE(host.objects.empty());
}

TEST(ScreenOverlays, ModelsFollowTheCamera) {
  // Has to come before the first update, which loads the .clw models.
  installClwModelLoader();
  auto project = std::make_unique<ProjectHeader>();
  std::memset(project.get(), 0, sizeof(ProjectHeader));
  project->compassRoseOn = 1;
  // The order is x, y, size and opacity, all in percent.
  const std::int16_t rose[4] = {15, 77, 100, 40};
  std::memcpy(project->compassRose, rose, sizeof rose);
  project->navigationGlobeOn = 1;
  const std::int16_t ball[4] = {85, 77, 50, 60};
  std::memcpy(project->navigationGlobe, ball, sizeof ball);
  OverlayContext context;
  context.project = project.get();
  context.dataRoot = std::string(MAREVIA_DATA_ROOT) + "/";
  context.viewWidth = 720;
  context.viewHeight = 576;
  RecordingHost host;
  host.latitude = 48;
  host.longitude = 11;
  host.heading = 90;
  host.pitch = -90;
  updateCompassRose(context, host);
  updateNavigationGlobe(context, host);
  ASSERT_TRUE(compassRose && navigationGlobe && navigationPointer);
  EXPECT_EQ(host.objects.size(), 3u);

  EXPECT_DOUBLE_EQ(compassRose->getLongitude(), 108.0);
  EXPECT_NEAR(compassRose->getLatitude(), 0.23 * 576, 1e-9);
  EXPECT_DOUBLE_EQ(compassRose->getAltitude(), kOverlayDepth);
  // Size 100 at width 720 gives 200² / 200 = 200, divided by the model's radius.
  EXPECT_NEAR(compassRose->getScale(), 200.0 / compassRose->getModelRadius(), 1e-6);
  EXPECT_DOUBLE_EQ(compassRose->getAlpha(), 0.4);
  // Heading 90 puts the whole lean of 59.994 about Y, with a negative sign.
  EXPECT_NEAR(compassRose->getRotationY(), -59.994, 1e-6);
  EXPECT_NEAR(compassRose->getRotationZ(), 90.0, 1e-6);
  EXPECT_FALSE(compassRose->isPickable());
  EXPECT_TRUE(compassRose->getCastsShadow());

  // Both parts of the globe take the ball's scale; only the pointer fades.
  EXPECT_NEAR(navigationGlobe->getScale(), 50.0 / navigationGlobe->getModelRadius(), 1e-6);
  // Equal scales hold even if the two models differ in radius, since both are divided by the
  // globe's.
  EXPECT_DOUBLE_EQ(navigationPointer->getScale(), navigationGlobe->getScale());
  EXPECT_DOUBLE_EQ(navigationPointer->getLongitude(), 612.0);
  EXPECT_DOUBLE_EQ(navigationPointer->getAlpha(), 0.6);
  EXPECT_NEAR(navigationGlobe->getRotationY(), -11.0, 1e-6);
  EXPECT_NEAR(navigationPointer->getRotationX(), -48.0, 1e-6);

  // A later size change shows at the next update; style 0 removes the globe.
  project->compassRose[2] = 50;
  Object3D* sameRose = compassRose;
  updateCompassRose(context, host);
  EXPECT_EQ(compassRose, sameRose);
  EXPECT_NEAR(compassRose->getScale(), 50.0 / compassRose->getModelRadius(), 1e-6);
  project->navigationGlobeOn = 0;
  updateNavigationGlobe(context, host);
  EXPECT_EQ(navigationGlobe, nullptr);
  EXPECT_EQ(navigationPointer, nullptr);
  // Switching the rose off as well empties the host and leaves the globals null, as this test has
  // no TearDown to do it.
  project->compassRoseOn = 0;
  updateCompassRose(context, host);
  EXPECT_EQ(compassRose, nullptr);
  EXPECT_TRUE(host.objects.empty());
}

}  // namespace
