// The Camera page and the light update of its values: the knobs and labels
// each camera value gives, the states by camera mode, the labels only the
// update writes, and the camera held to the simple map.
#include <limits>
#include <memory>

#include "app/camera_viewpoint.h"
#include "engine/camera_track.h"
#include "globe/map_node.h"
#include "panels/camera_values.h"
#include "panels/side_panel_test_fixture.h"
#include "view/scene_manager.h"

namespace panelstest {
namespace {

// Checks the Camera page by writing the camera globals and projectHeader straight, drawing, and
// reading back knob positions, control states and label pixels. Two paths draw the same values:
// refresh() paints the page, and panels::showCameraValues() repaints knobs and labels on a page
// already shown, so a test calls refresh() first. An expected label is drawn by valueLabelAs and
// compared pixel by pixel. The derived fixture adds a scene manager for the tests that also look
// at the view.
class CameraPage : public SidePanelTest {
 protected:
  void SetUp() override {
    SidePanelTest::SetUp();
    projectHeader.editorMode = 3;
    zoomRangeFactor = 1.0;
  }
  // These globals outlive the test object, so a tab, time or frame left here would carry over into
  // the next test.
  void TearDown() override {
    sunTimeOfDay = sunDayOfYear = sunYear = 0;
    newCameraPointPause = newCameraPointAcceleration = newCameraPointBraking = 0;
    currentFrame = 0;
    cameraSubPage() = 0;
    cameraPointSubPage() = 0;
    zoomRangeFactor = 1.0;
    SidePanelTest::TearDown();
  }
  // Stores the mode before the controls are placed, so that the placing runs with the new one.
  // Tests still call refresh() before they read the page.
  void cameraMode(int mode) {
    projectHeader.cameraMode = std::int16_t(mode);
    panels::placeMainWindowControls();
  }
  // A label that reads text, drawn by the refresh and again by the update
  // (after the label was painted over).
  void expectLabelBothWays(int id, const char16_t* text) {
    refresh();
    EXPECT_EQ(labelPixels(id), valueLabelAs(id, text)) << "refresh, label " << id;
    const GuiControl& c = control(id);
    // Without this fill the second comparison could pass on the pixels refresh() left, even if the
    // update drew nothing.
    for (int y = c.y; y < c.y + c.height; ++y)
      for (int x = c.x; x < c.x + c.width; ++x) setPixelTo(x, y, 0x123456u);
    panels::showCameraValues();
    EXPECT_EQ(labelPixels(id), valueLabelAs(id, text)) << "update, label " << id;
  }
};

TEST_F(CameraPage, EachValueGivesItsKnobAndLabel) {
  struct Case {
    const char* name;
    int index;  // into cameraValues, or -1 for the sun
    double value;
    // The tab is 0 for position and 1 for angles; knob and label are control ids. On the globe the
    // position counts arc minutes for longitude and latitude (-10.5 gives -630) and tenths of a
    // degree for the angles (45.5 gives 455). The range knob runs backwards from 4645 by the root
    // of the range above 500: 10,500 gives 4645 - 100 = 4545.
    int tab, knob, position, label;
    const char16_t* text;
  };
  const Case cases[] = {
      {"range 500", 2, 500.0, 0, 327, 4645, 1326, u"100.00%"},
      {"range 10,500", 2, 10500.0, 0, 327, 4545, 1326, u"97.85%"},  // root 100; 100 - 100 / 46.45
      {"range below 500", 2, 120.0, 0, 327, 4645, 1326, u"100.00%"},
      {"longitude 10", 0, 10.0, 0, 321, 600, 1322, u"10° 00' 00\" E"},
      {"longitude -10", 0, -10.0, 0, 321, -600, 1322, u"10° 00' 00\" W"},
      {"longitude 545", 0, 545.0, 0, 321, -10500, 1322, u"175° 00' 00\" W"},  // a turn and 185°
      {"longitude -545", 0, -545.0, 0, 321, 10500, 1322, u"175° 00' 00\" E"},
      {"latitude -10.5", 1, -10.5, 0, 324, -630, 1324, u"10° 30' 00\" S"},
      {"longitude half a knob step west", 0, -0.125, 0, 321, -8, 1322, u"0° 07' 30\" W"},  // -7.5 away from 0
      {"heading", 4, 45.5, 1, 330, 455, 1328, u"45.50°"},
      {"pitch", 3, -12.25, 1, 333, -122, 1330, u"-12.25°"},  // tenths cut toward zero
      {"horizon", 5, 3.0, 1, 336, 30, 1332, u"3.00°"},
  };
  cameraMode(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(cameraValues), std::end(cameraValues), 0.0);
    // Gives the cases that are not about the range a usual one. The case's own value is written
    // after it, so a range case replaces the 1000.
    cameraValues[2] = 1000.0;
    cameraValues[c.index] = c.value;
    cameraPointSubPage() = std::int16_t(c.tab);
    expectLabelBothWays(c.label, c.text);
    EXPECT_EQ(value(c.knob), c.position);
    // The stored value keeps its turns.
    EXPECT_EQ(cameraValues[c.index], c.value);
  }

  // A place set on the map keeps the camera's turns (725° is two turns and
  // 5°; 185° from there is 545°) and shows within half a turn.
  cameraPointSubPage() = 0;
  cameraValues[0] = 725.0;
  // The arguments are latitude, then longitude. Both 545 and 905 stand for 185° and lie exactly
  // 180 from 725; the lower one is expected.
  setViewpointPosition(0.0, 185.0);
  ASSERT_EQ(cameraValues[0], 545.0);
  expectLabelBothWays(1322, u"175° 00' 00\" W");
  EXPECT_EQ(value(321), -10500);

  // The sun's time, date and year.
  sunTimeOfDay = 720;
  // The day counts from 0: 181 days come before 1 July in a year of 365 days, so 181 is that day
  // itself.
  sunDayOfYear = 181;
  sunYear = 2014;
  expectLabelBothWays(1514, u"12:00 o'clock");
  expectLabelBothWays(1516, u"1. July");
  expectLabelBothWays(1518, u"2014");
  EXPECT_EQ(value(339), 720);
  EXPECT_EQ(value(342), 181);
  EXPECT_EQ(value(345), 2014);
  // Minutes since midnight: 75 is 1 hour 15. An hour of one digit keeps a leading space.
  sunTimeOfDay = 75;
  expectLabelBothWays(1514, u" 1:15 o'clock");
}

TEST_F(CameraPage, KnobsOfValuesBeyondAnIntTakeTheKnobsBound) {
  cameraMode(2);
  cameraPointSubPage() = 1;
  // In tenths of a degree 1e300 is far beyond an int, and C++ leaves the conversion of such a
  // double, an infinity or a NaN to int undefined, so the bound must be applied before converting.
  // A NaN fails every ordering comparison, so comparing with the bounds does not catch it; its
  // knob is expected at 0.
  cameraValues[4] = 1e300;
  cameraValues[3] = -std::numeric_limits<double>::infinity();
  cameraValues[5] = std::numeric_limits<double>::quiet_NaN();
  refresh();
  EXPECT_EQ(value(330), 36000);
  EXPECT_EQ(value(333), 0);  // the pitch knob's least value
  EXPECT_EQ(value(336), 0);
}

TEST_F(CameraPage, ManualAccelerationOfZeroReadsPercentOnThePageAndOffInTheUpdate) {
  cameraMode(1);
  newCameraPointAcceleration = 0;
  newCameraPointBraking = 30;
  newCameraPointPause = 50;
  currentFrame = 75;
  refresh();
  EXPECT_EQ(labelPixels(1982), valueLabelAs(1982, u"0%"));
  EXPECT_EQ(labelPixels(1985), valueLabelAs(1985, u"30%"));
  EXPECT_EQ(labelPixels(1987), valueLabelAs(1987, timecodeText(75)));
  EXPECT_EQ(labelPixels(1989), valueLabelAs(1989, timecodeText(50)));
  EXPECT_EQ(value(348), 0);
  EXPECT_EQ(value(351), 30);
  EXPECT_EQ(value(354), 75);
  EXPECT_EQ(value(357), 50);
  // The values are the same as for the refresh above, so only the wording of zero may differ: 1982
  // goes from "0%" to "Off", while 30 reads alike in both.
  panels::showCameraValues();
  EXPECT_EQ(labelPixels(1982), valueLabelAs(1982, u"Off"));
  EXPECT_EQ(labelPixels(1985), valueLabelAs(1985, u"30%"));
}

TEST_F(CameraPage, TheSimpleCameraShowsThePlaceOnDisabledRows) {
  cameraValues[0] = 10.0;
  cameraValues[1] = -10.0;
  cameraValues[2] = 500.0;
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    cameraMode(mode);
    refresh();
    // Controls 321 to 326 are the longitude and latitude rows, which only the simple camera
    // disables; the range row, 327 to 329, stays usable in all three modes. Disabled knobs and
    // labels must still show the place.
    for (int id = 321; id <= 326; ++id) EXPECT_EQ(disabled(id), mode == 3) << id;
    for (int id = 327; id <= 329; ++id) EXPECT_FALSE(disabled(id)) << id;
    EXPECT_EQ(value(321), 600);
    EXPECT_EQ(value(324), -600);
    EXPECT_EQ(labelPixels(1322), valueLabelAs(1322, u"10° 00' 00\" E"));
    EXPECT_EQ(labelPixels(1324), valueLabelAs(1324, u"10° 00' 00\" S"));
  }
}

TEST_F(CameraPage, TheAutomaticCameraShowsItsMotionSettings) {
  cameraMode(0);
  projectHeader.autoCameraAllPoints = 1;
  projectHeader.autoCameraPreset = 4;
  // Counted in tenths of a percent: 1234 / 10.0 is printed with one decimal as 123.4%.
  projectHeader.zoomCorrection = 1234;
  refresh();
  for (int id = 751; id <= 755; ++id) EXPECT_TRUE(visible(id)) << id;
  EXPECT_EQ(choice(751), 1);
  EXPECT_EQ(choice(752), 4);
  EXPECT_EQ(value(753), 1234);
  EXPECT_EQ(labelPixels(1754), valueLabelAs(1754, u"123.4%"));
  EXPECT_FALSE(visible(319));
}

TEST_F(CameraPage, GlobalSettingsEnableBySunModeAndStereo) {
  cameraSubPage() = 1;
  projectHeader.sunTimeGmt = 1;
  projectHeader.sunDateFixed = 1;
  projectHeader.eyeDistance = 65;
  struct Case {
    int mode;
    bool timeBasis, sunPosition;
  } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, true, false}};
  for (const Case& c : cases) {
    for (int stereo : {0, 1, 3}) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stereo " << stereo);
      cameraMode(c.mode);
      projectHeader.stereoMode = std::int16_t(stereo);
      refresh();
      EXPECT_EQ(!disabled(659), c.timeBasis);
      EXPECT_EQ(!disabled(660), c.sunPosition);
      for (int id = 757; id <= 759; ++id) EXPECT_EQ(disabled(id), stereo == 0) << id;
      EXPECT_FALSE(disabled(756));
      EXPECT_EQ(choice(756), stereo);
    }
  }
  // The loop ended with the simple camera, which disables 660: a disabled choice still shows its
  // stored value.
  EXPECT_EQ(choice(659), 1);
  EXPECT_EQ(choice(660), 1);

  // A stereo mode beyond the four entries shows and keeps the default (off).
  projectHeader.stereoMode = 1;
  refresh();
  projectHeader.stereoMode = 4;
  // The refresh with mode 1 left the eye distance controls enabled, so this one has to disable
  // them. The page settles the stored choice first, 4 becoming 0, and only then enables 757 to 759
  // by the mode; the other way round they would be enabled for a mode that is no longer set.
  refresh();
  EXPECT_EQ(projectHeader.stereoMode, 0);
  EXPECT_EQ(choice(756), 0);
  EXPECT_TRUE(disabled(757));
  EXPECT_EQ(value(757), 65);
  EXPECT_EQ(labelPixels(1757), valueLabelAs(1757, u"65mm"));
}

// Every pixel the update changed lies in one of the knobs or labels it
// names for the state.
TEST_F(CameraPage, TheUpdateTouchesOnlyItsKnobsAndLabels) {
  for (int mode = 0; mode <= 3; ++mode) {
    for (int sub = 0; sub <= 1; ++sub) {
      // Tab 2 is neither the position nor the angle tab, so none of the six place and angle labels
      // is expected there.
      for (int tab = 0; tab <= 2; ++tab) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " sub " << sub << " tab " << tab);
        cameraMode(mode);
        cameraSubPage() = std::int16_t(sub);
        cameraPointSubPage() = std::int16_t(tab);
        const double before[6] = {1, 2, 2000, 10, 20, 1};
        std::copy(before, before + 6, cameraValues);
        sunTimeOfDay = sunDayOfYear = 10;
        sunYear = 2000;
        currentFrame = newCameraPointPause = 0;
        newCameraPointAcceleration = newCameraPointBraking = 10;
        refresh();
        const std::vector<std::uint32_t> shown = pixels(0, 0, mainWindow->width, mainWindow->height);
        // Every value differs from the one drawn before, so each label the update writes must
        // change its text, for instance "10%" to "Off" for the acceleration.
        const double after[6] = {-30, 40, 90000, 50, 60, -7};
        std::copy(after, after + 6, cameraValues);
        sunTimeOfDay = sunDayOfYear = 300;
        sunYear = 2050;
        currentFrame = newCameraPointPause = 60;
        newCameraPointAcceleration = newCameraPointBraking = 0;
        panels::showCameraValues();

        // Knobs may change in every state but are not required to; only the labels collected below
        // must change.
        std::vector<int> named = {321, 324, 327, 330, 333, 336, 339, 342, 345, 354, 357, 348, 351};
        std::vector<int> labels;
        // The global page and the automatic camera expect no label from the update, not even the
        // sun's.
        if (sub == 0 && mode != 0) {
          if (mode == 1) labels = {1987, 1989, 1982, 1985};
          if (tab == 0) labels.insert(labels.end(), {1322, 1324, 1326});
          if (tab == 1) labels.insert(labels.end(), {1328, 1330, 1332});
          labels.insert(labels.end(), {1514, 1516, 1518});
        }
        named.insert(named.end(), labels.begin(), labels.end());
        auto inNamed = [&](int x, int y) {
          for (int id : named) {
            const GuiControl& c = control(id);
            if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) return true;
          }
          return false;
        };
        int outside = 0;
        const std::vector<std::uint32_t> now = pixels(0, 0, mainWindow->width, mainWindow->height);
        // Pixels are stored row by row: in a window 1,024 wide, index 1030 is x 6, y 1.
        for (std::size_t i = 0; i < now.size(); ++i)
          if (now[i] != shown[i] && !inNamed(int(i) % mainWindow->width, int(i) / mainWindow->width)) ++outside;
        EXPECT_EQ(outside, 0);
        // Each label it names now shows the new value.
        for (int id : labels) {
          const GuiControl& c = control(id);
          bool changed = false;
          for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x)
              changed = changed || now[std::size_t(y) * mainWindow->width + x] != shown[std::size_t(y) * mainWindow->width + x];
          EXPECT_TRUE(changed) << id;
        }
      }
    }
  }
}

// The view's camera on a scene manager without a window: the globe's
// manipulator bound to its map.
class CameraPageView : public CameraPage {
 protected:
  void SetUp() override {
    CameraPage::SetUp();
    manager_ = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    manager_->manipulator = new MRV::MRVEarthManipulator;
    manager_->manipulator->setNode(manager_->mapNode.get());
    // The global only borrows the manager that manager_ owns, and is set once the manipulator is
    // bound to the map.
    sceneManager = manager_.get();
  }
  void TearDown() override {
    // Cleared before the manager is destroyed, so the global never points to a dead one.
    sceneManager = nullptr;
    manager_.reset();
    projectHeader.mapMode = 0;
    CameraPage::TearDown();
  }
  CameraViewpoint view() {
    CameraViewpoint v;
    EXPECT_TRUE(getCameraViewpoint(&v));
    return v;
  }
  void expectView(const CameraViewpoint& expected) {
    const CameraViewpoint v = view();
    EXPECT_NEAR(v.latitude, expected.latitude, 1e-6);
    EXPECT_NEAR(v.longitude, expected.longitude, 1e-6);
    EXPECT_NEAR(v.range, expected.range, 1e-6);
    EXPECT_NEAR(v.heading, expected.heading, 1e-6);
    EXPECT_NEAR(v.pitch, expected.pitch, 1e-6);
    EXPECT_NEAR(v.roll, expected.roll, 1e-6);
  }
  std::unique_ptr<MRV::SceneManager> manager_;
};

TEST_F(CameraPageView, TheSimpleMapHoldsTheCameraToTheMapAndMovesTheView) {
  cameraMode(2);
  projectHeader.mapMode = 1;
  const double bounds[4] = {5.0, 45.0, 11.0, 48.0};  // least x, least y, greatest x, greatest y
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  // longitude, latitude, range, pitch, heading, horizon
  const double values[6] = {20.0, 40.0, 12000.0, 30.0, 40.0, 5.0};
  std::copy(values, values + 6, cameraValues);
  // A view unlike the camera values, so that expectView can pass only if the refresh moved it.
  setCameraViewpoint({1, 2, 3000, 4, 5, 6});
  refresh();
  EXPECT_EQ(cameraValues[0], 11.0);
  EXPECT_EQ(cameraValues[1], 45.0);
  // The viewpoint has latitude first and heading before pitch, while cameraValues has longitude
  // first and pitch before heading. Longitude 20 came down to 11 and latitude 40 went up to 45.
  expectView({45.0, 11.0, 12000.0, 40.0, 30.0, 5.0});
  EXPECT_EQ(value(321), 39600);  // arc seconds
  EXPECT_EQ(value(324), 162000);
  EXPECT_EQ(labelPixels(1322), valueLabelAs(1322, u"100.00%"));
  EXPECT_EQ(labelPixels(1324), valueLabelAs(1324, u"93.75%"));  // 45 of 48

  // The light update holds and moves too, whatever tab is shown.
  cameraPointSubPage() = 1;
  refresh();
  cameraValues[0] = 6.5;
  cameraValues[1] = 50.0;
  panels::showCameraValues();
  EXPECT_EQ(cameraValues[0], 6.5);
  EXPECT_EQ(cameraValues[1], 48.0);
  expectView({48.0, 6.5, 12000.0, 40.0, 30.0, 5.0});
  EXPECT_EQ(value(321), 23400);

  // Crossed bounds give the greatest; a greatest bound of 0 gives no share.
  cameraPointSubPage() = 0;
  const double crossed[4] = {11.0, -1.0, 5.0, 0.0};
  std::copy(crossed, crossed + 4, projectHeader.ownMapExtent);
  // Longitude 6.5 ends at 5 when the least bound is applied first and the greatest last: up to 11,
  // then down to 5. The other order would end at 11.
  refresh();
  EXPECT_EQ(cameraValues[0], 5.0);
  EXPECT_EQ(cameraValues[1], 0.0);
  EXPECT_EQ(labelPixels(1324), valueLabelAs(1324, u"0.00%"));
}

TEST_F(CameraPageView, OnTheGlobeThePageLeavesTheCameraAndItsValues) {
  cameraMode(1);
  const double values[6] = {545.0, 80.0, 12000.0, 30.0, 40.0, 5.0};
  std::copy(values, values + 6, cameraValues);
  // Neither the longitude beyond half a turn nor this view, far from the camera values, may change
  // without the simple map.
  setCameraViewpoint({1, 2, 3000, 4, 5, 6});
  refresh();
  panels::showCameraValues();
  expectView({1, 2, 3000, 4, 5, 6});
  EXPECT_EQ(cameraValues[0], 545.0);
  EXPECT_EQ(cameraValues[1], 80.0);
}

}  // namespace
}  // namespace panelstest
