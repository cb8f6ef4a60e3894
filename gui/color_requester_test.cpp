// The colour requester: its two conversions against cases worked out by an
// independent script (tools/fixtures/make_hsv_cases.py), the hit tests of
// its colour field, and the dialog over a caller's colour record.
#include "gui/color_requester.h"

#include "gui/color_model.h"
#include "gui/color_requester_rows.h"
#include "gui/settings_test_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

TEST(ColorModel, ThePrimariesAndYellow) {
  struct Case {
    int r, g, b, h, s, v;
  };
  const Case cases[] = {{255, 0, 0, 0, 255, 255},
                        {0, 255, 0, 120, 255, 255},
                        {0, 0, 255, 240, 255, 255},
                        {255, 255, 0, 60, 255, 255}};
  for (const Case& c : cases) {
    const HsvColor hsv = hsvFromRgb(c.r, c.g, c.b, 17);
    EXPECT_EQ(hsv.hue, c.h) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(hsv.saturation, c.s);
    EXPECT_EQ(hsv.value, c.v);
    const RgbColor rgb = rgbFromHsv(c.h, c.s, c.v);
    EXPECT_EQ(rgb.red, c.r);
    EXPECT_EQ(rgb.green, c.g);
    EXPECT_EQ(rgb.blue, c.b);
  }
}

TEST(ColorModel, BothWaysAgreeWithTheIndependentScript) {
  std::ifstream cases(std::string(MAREVIA_BINARY_DIR) + "/fixtures/hsv_cases.txt");
  ASSERT_TRUE(cases.good()) << "the fixture is made by tools/fixtures/make_hsv_cases.py";
  constexpr int KEPT_HUE = 77;  // what a grey keeps
  int rgbCases = 0, hsvCases = 0;
  std::string line;
  while (std::getline(cases, line)) {
    std::istringstream in(line);
    std::string kind;
    int a, b, c, x, y, z;
    in >> kind >> a >> b >> c >> x >> y >> z;
    if (kind == "rgb") {
      const HsvColor hsv = hsvFromRgb(a, b, c, KEPT_HUE);
      EXPECT_EQ(hsv.hue, x < 0 ? KEPT_HUE : x) << line;
      EXPECT_EQ(hsv.saturation, y) << line;
      EXPECT_EQ(hsv.value, z) << line;
      ++rgbCases;
    } else if (kind == "hsv") {
      const RgbColor rgb = rgbFromHsv(a, b, c);
      EXPECT_EQ(rgb.red, x) << line;
      EXPECT_EQ(rgb.green, y) << line;
      EXPECT_EQ(rgb.blue, z) << line;
      ++hsvCases;
    }
  }
  EXPECT_GE(rgbCases, 300);
  EXPECT_GE(hsvCases, 300);
}

TEST(ColorModel, AGreyKeepsItsHueAndSaturationBringsTheHueBack) {
  colorState = ColorRequesterState{};
  colorState.hue = 200;
  rgbToHsv(100, 100, 100);
  EXPECT_EQ(colorState.hue, 200);
  EXPECT_EQ(colorState.saturation, 0);
  EXPECT_EQ(colorState.value, 100);
  // Hue 200 at V 100: sector 3, f 20: p 0, q = (200 (15300 - 255 * 20) + 15300) / 30600 = 67.
  hsvToRgb(100, 255);
  EXPECT_EQ(colorState.red, 0);
  EXPECT_EQ(colorState.green, 67);
  EXPECT_EQ(colorState.blue, 100);
  // A hue that rounds to 360 is stored as 0: 360 - 60 / 255 for (255, 0, 1).
  rgbToHsv(255, 0, 1);
  EXPECT_EQ(colorState.hue, 0);
}

TEST(ColorField, SquareAndRingHitTests) {
  // The square: 38..101 in both directions.
  EXPECT_TRUE(insideColorSquare(38, 38));
  EXPECT_TRUE(insideColorSquare(101, 101));
  EXPECT_FALSE(insideColorSquare(37, 60));
  EXPECT_FALSE(insideColorSquare(60, 102));
  // The ring around (70.5, 70.5): hue 0 at the top, growing clockwise.
  struct Case {
    double dx, dy;
    int hue;
  };
  const double c = 70.5, d = 56.0 / std::sqrt(2.0);
  const Case cases[] = {
      {c, c - 56, 0},      {c + 56, c, 90},     {c, c + 56, 180},    {c - 56, c, 270},
      {c + d, c - d, 45},  {c + d, c + d, 135}, {c - d, c + d, 225}, {c - d, c - d, 315},
      {c, c - 47.9, -1},   {c, c - 48, 0},      {c, c - 63.9, 0},    {c, c - 64, -1},
      {c + 47.9, c, -1},   {c + 48, c, 90},     {c - 63.9, c, 270},  {c - 64, c, -1},
  };
  for (const Case& k : cases) EXPECT_EQ(ringHueAt(k.dx, k.dy), k.hue) << k.dx << ", " << k.dy;
}

class ColorRequester : public SettingsKit {
 protected:
  int run(int mode) { return showColorRequester(mode, colour, WIDTH, HEIGHT); }
  void setColour(int blue, int green, int red, int alpha) {
    colour[0] = static_cast<std::uint8_t>(blue), colour[1] = static_cast<std::uint8_t>(green);
    colour[2] = static_cast<std::uint8_t>(red), colour[3] = static_cast<std::uint8_t>(alpha);
  }
  // The field's top-left corner in the window.
  int fieldX() const { return boxX() + 15; }
  int fieldY() const { return boxY() + 41; }
  int knob(int i) { return controlNow(CR_KNOB_FIRST + i).value; }

  std::uint8_t colour[4] = {};
};

TEST_F(ColorRequester, CancelLeavesTheRecordAndOkWritesItsChannels) {
  struct Case {
    int mode, button, result;
    std::uint8_t after[4];
  };
  // (200, 20, 10) has hue (190 + 120 * 10) / 380 = 3; red stepped down
  // twice keeps it. The square clicked at (40, 50): S 407 - 160 = 247,
  // V 407 - 200 = 207; hue 3 gives p = 207 * 8 / 255 = 6.49 -> 6 and
  // t = 207 (1 - 247 * 57 / 15300) = 16.52 -> 17.
  const Case cases[] = {
      {0, CR_CANCEL, 1, {10, 20, 200, 99}},
      {COLOR_MODE_TRANSPARENCY, CR_CANCEL, 1, {10, 20, 200, 99}},
      {0, CR_OK, 0, {6, 17, 207, 99}},  // the fourth byte stays in normal mode
      {COLOR_MODE_TRANSPARENCY, CR_OK, 0, {6, 17, 207, 101}},
  };
  for (const Case& c : cases) {
    setColour(10, 20, 200, 99);
    std::vector<Step> steps = {clicksStep(CR_STEP_DOWN_FIRST, 2), [this] {
                                 click(fieldX() + 40, fieldY() + 50);
                               }};
    if (c.mode) steps.push_back(clicksStep(CR_STEP_UP_FIRST + 6, 2));
    steps.push_back(clickStep(c.button));
    script(steps);
    EXPECT_EQ(run(c.mode), c.result);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colour[i], c.after[i]) << "mode " << c.mode << " byte " << i;
    TearDown();
    SetUp();
  }
}

TEST_F(ColorRequester, StepsStopAtTheirBounds) {
  struct Case {
    int r, g, b, stepId, knobIndex, after;
  };
  const Case cases[] = {
      {255, 0, 0, CR_STEP_DOWN_FIRST + 3, 3, 0},    // red: H 0 minus one
      {255, 0, 0, CR_STEP_UP_FIRST + 0, 0, 255},    // R 255 plus one
      {0, 0, 0, CR_STEP_DOWN_FIRST + 5, 5, 0},      // V 0 minus one
  };
  for (const Case& c : cases) {
    setColour(c.b, c.g, c.r, 0);
    int value = -1;
    script({clickStep(c.stepId), [&] {
              value = knob(c.knobIndex);
              clickControl(CR_CANCEL);
            }});
    EXPECT_EQ(run(0), 1);
    EXPECT_EQ(value, c.after) << "step " << c.stepId;
    TearDown();
    SetUp();
  }
  // H 359 plus one: hue 359 from (255, 0, 4): 300 + (255 + 120 (255 - 4)) / 510 = 359.
  setColour(4, 0, 255, 0);
  int hueBefore = -1, hueAfter = -1;
  script({[&] { hueBefore = knob(3); }, clickStep(CR_STEP_UP_FIRST + 3), [&] {
            hueAfter = knob(3);
            clickControl(CR_CANCEL);
          }});
  EXPECT_EQ(run(0), 1);
  EXPECT_EQ(hueBefore, 359);
  EXPECT_EQ(hueAfter, 359);
}

TEST_F(ColorRequester, TheTransparencyStepKeepsTheColour) {
  // (1, 0, 255) goes to HSV (240, 255, 255), which converts back to
  // (0, 0, 255): only the opacity may change.
  setColour(255, 0, 1, 128);
  script({clickStep(CR_STEP_UP_FIRST + 6), clickStep(CR_OK)});
  EXPECT_EQ(run(COLOR_MODE_TRANSPARENCY), 0);
  EXPECT_EQ(colour[0], 255);
  EXPECT_EQ(colour[1], 0);
  EXPECT_EQ(colour[2], 1);
  EXPECT_EQ(colour[3], 129);
}

TEST_F(ColorRequester, TheRingsGapChangesNothingAndADragLeavingTheSquareStops) {
  setColour(0, 0, 255, 0);
  script({[this] {
            // The gap: 40 pixels from the centre, then the field's corner.
            click(fieldX() + 70 + 40, fieldY() + 70);
            click(fieldX() + 2, fieldY() + 2);
            // Pressed in the square at (50, 50): S 207, V 207; dragged out.
            system.postMouse(hwnd(), PM_LEFT_DOWN, fieldX() + 50, fieldY() + 50);
            system.postMouse(hwnd(), PM_MOUSE_MOVE, fieldX() + 120, fieldY() + 70);
            system.postMouse(hwnd(), PM_LEFT_UP, fieldX() + 120, fieldY() + 70);
          },
          clickStep(CR_OK)});
  EXPECT_EQ(run(0), 0);
  // Hue 0, S 207, V 207: (207, 207 (1 - 207/255) = 38.96 -> 39, 39).
  EXPECT_EQ(colour[2], 207);
  EXPECT_EQ(colour[1], 39);
  EXPECT_EQ(colour[0], 39);
}

TEST_F(ColorRequester, ARingClickSetsTheHueUnderThePointer) {
  setColour(0, 0, 255, 0);
  int hue = -1;
  script({[this] {
            // (126, 70) in the field: c 55.5, y -0.5, asin(55.5 / 55.502) = 89.48 degrees.
            click(fieldX() + 126, fieldY() + 70);
          },
          [&] {
            hue = knob(3);
            clickControl(CR_OK);
          }});
  EXPECT_EQ(run(0), 0);
  EXPECT_EQ(hue, 89);
  // Hue 89 at S and V 255: sector 1, f 29: q = (510 (15300 - 255 * 29) + 15300) / 30600 = 132.
  EXPECT_EQ(colour[2], 132);
  EXPECT_EQ(colour[1], 255);
  EXPECT_EQ(colour[0], 0);
}

TEST_F(ColorRequester, TransparencyModeAddsTheOpacityRowBelowTheKnobs) {
  struct Case {
    int mode, height, okY;
  };
  for (const Case& c : {Case{0, 262, 221}, Case{COLOR_MODE_TRANSPARENCY, 290, 249}}) {
    setColour(0, 0, 0, 0);
    int height = -1, okY = -1;
    bool alpha = false;
    script({[&] {
      height = topDialog()->height;
      okY = controlNow(CR_OK).y - boxY();
      alpha = visibleNow(CR_ALPHA);
      clickControl(CR_CANCEL);
    }});
    EXPECT_EQ(run(c.mode), 1);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(okY, c.okY);
    EXPECT_EQ(alpha, c.mode != 0);
    TearDown();
    SetUp();
  }
}

}  // namespace
