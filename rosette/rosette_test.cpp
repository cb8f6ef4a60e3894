// The compass is loaded the way any program meets it: through a scene file
// that names rosette::Compass. This binary does not link the library.
#include <gtest/gtest.h>

#include <osg/Depth>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Projection>
#include <osg/Viewport>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <osgText/Text>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testkit/offscreen_gl.h"

namespace {
// Makes one folder on the first call and returns the same one from then on, so the tests share it.
// mkdtemp replaces the X characters in place, which is why the pattern is a writable array.
std::string tempFolder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/mrv-rosette-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return folder;
}

// Writes the text to a file and reads it back as a scene. The library folder goes on the search
// path once, before the first read, because the reader looks there for the library that a node's
// name calls for. Reusing a name overwrites the earlier file.
osg::ref_ptr<osg::Node> readText(const std::string& name, const std::string& text) {
  static bool pathSet = false;
  if (!pathSet) {
    osgDB::Registry::instance()->getLibraryFilePathList().push_front(ROSETTE_LIBRARY_DIR);
    pathSet = true;
  }
  const std::string path = tempFolder() + "/" + name;
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before the reader opens the path.
  std::ofstream(path) << text;
  return osgDB::readRefNodeFile(path);
}

// Reads a file holding one compass and nothing else. An empty argument leaves the field out, which
// gives a compass without a viewport. The result is null when nothing was read or the node is no
// Projection; this binary knows the class only by its osg base.
osg::ref_ptr<osg::Projection> readCompass(const std::string& viewportLine) {
  osg::ref_ptr<osg::Node> node =
      readText("compass.osg", "rosette::Compass {\n  " + viewportLine + "\n}\n");
  return dynamic_cast<osg::Projection*>(node.get());
}

// Looks for the viewport in the node's state set, where rendering picks it up, instead of asking
// the compass. Null means no node, no state set or no viewport there; otherwise the pointer is
// borrowed and the state set keeps ownership.
const osg::Viewport* viewportOf(osg::Node* node) {
  if (!node || !node->getStateSet()) return nullptr;
  return dynamic_cast<const osg::Viewport*>(node->getStateSet()->getAttribute(osg::StateAttribute::VIEWPORT));
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares element by element with an absolute tolerance of 1e-5, since the heading passes through
// a float while the expected values are computed in doubles.
bool sameMatrix(const osg::Matrixd& a, const osg::Matrixd& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::abs(a(r, c) - b(r, c)) > 1e-5) return false;
  return true;
}
}  // namespace

// A short viewport ends at the compass's closing brace, which stays for the
// reader: the node after the compass is read in every case.
TEST(RosetteFile, ReaderLoadsTheKitByNameAndReadsOn) {
  struct Case {
    const char* line;
    int x, y, width, height;
  } const cases[] = {
      {"viewport 0 0 640 480", 0, 0, 640, 480},
      {"viewport", 0, 0, 0, 0},
      {"viewport 7", 7, 0, 0, 0},
      {"viewport 7 8 640", 7, 8, 640, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    osg::ref_ptr<osg::Node> root = readText("scene.osg", std::string("Group {\n"
                                                                     "  name \"root\"\n"
                                                                     "  num_children 2\n"
                                                                     "  rosette::Compass {\n"
                                                                     "    ") +
                                                             c.line +
                                                             "\n"
                                                             "  }\n"
                                                             "  Group {\n"
                                                             "    name \"after\"\n"
                                                             "  }\n"
                                                             "}\n");
    ASSERT_TRUE(root.valid());
    osg::Group* group = root->asGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getNumChildren(), 2u);
    osg::Node* compass = group->getChild(0);
    EXPECT_STREQ(compass->libraryName(), "rosette");
    EXPECT_STREQ(compass->className(), "Compass");
    const osg::Viewport* vp = viewportOf(compass);
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->x(), c.x);
    EXPECT_EQ(vp->y(), c.y);
    EXPECT_EQ(vp->width(), c.width);
    EXPECT_EQ(vp->height(), c.height);
    EXPECT_EQ(group->getChild(1)->getName(), "after");
  }
}

// Text that is no number still uses up its position: 640 stays the width and does not slide into
// y.
TEST(RosetteFile, FieldsThatAreNotNumbersGiveZero) {
  osg::ref_ptr<osg::Projection> compass = readCompass("viewport 10 abc 640 x");
  ASSERT_TRUE(compass.valid());
  const osg::Viewport* vp = viewportOf(compass.get());
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vp->x(), 10);
  EXPECT_EQ(vp->y(), 0);
  EXPECT_EQ(vp->width(), 640);
  EXPECT_EQ(vp->height(), 0);
}

TEST(RosetteFile, WriteThenReadGivesTheSameNode) {
  osg::ref_ptr<osg::Projection> compass = readCompass("");
  ASSERT_TRUE(compass.valid());
  EXPECT_EQ(viewportOf(compass.get()), nullptr);
  const std::string bare = tempFolder() + "/bare.osg";
  ASSERT_TRUE(osgDB::writeNodeFile(*compass, bare));
  EXPECT_EQ(fileText(bare).find("viewport"), std::string::npos);

  osg::ref_ptr<osg::Projection> withViewport = readCompass("viewport 5 6 320 240");
  const std::string written = tempFolder() + "/written.osg";
  ASSERT_TRUE(osgDB::writeNodeFile(*withViewport, written));
  EXPECT_NE(fileText(written).find(" viewport 5 6 320 240\n"), std::string::npos) << fileText(written);
  osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(written);
  ASSERT_TRUE(back.valid());
  EXPECT_STREQ(back->className(), "Compass");
  const osg::Viewport* vp = viewportOf(back.get());
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vp->x(), 5);
  EXPECT_EQ(vp->y(), 6);
  EXPECT_EQ(vp->width(), 320);
  EXPECT_EQ(vp->height(), 240);
}

// Checks the tree of a new compass: it holds the ring transform, which holds the tick geode and
// then the pointer transform. Later tests reach both transforms by these positions, so a changed
// child order breaks them as well.
TEST(RosetteNode, RingPointerAndState) {
  osg::ref_ptr<osg::Projection> compass = readCompass("");
  ASSERT_TRUE(compass.valid());
  EXPECT_TRUE(sameMatrix(compass->getMatrix(), osg::Matrixd::frustum(-0.35, 0.35, -0.065625, 0.065625, 1, 10000)));
  const osg::StateSet* state = compass->getStateSet();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->getBinNumber(), 110);
  EXPECT_EQ(state->getBinName(), "RenderBin");
  EXPECT_EQ(state->getMode(GL_DEPTH_TEST), osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  EXPECT_EQ(state->getMode(GL_LIGHTING), osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  EXPECT_NE(state->getAttribute(osg::StateAttribute::CLIPPLANE, 0), nullptr);
  EXPECT_NE(state->getAttribute(osg::StateAttribute::LINEWIDTH), nullptr);
  EXPECT_FALSE(compass->getCullingActive());

  ASSERT_EQ(compass->getNumChildren(), 1u);
  auto* ring = dynamic_cast<osg::MatrixTransform*>(compass->getChild(0));
  ASSERT_NE(ring, nullptr);
  // An absolute frame makes the ring's matrix replace the camera's view matrix instead of adding
  // to it; the cull test relies on this when it expects the whole placement in that one matrix.
  EXPECT_EQ(ring->getReferenceFrame(), osg::Transform::ABSOLUTE_RF);
  ASSERT_EQ(ring->getNumChildren(), 2u);
  auto* ringGeode = dynamic_cast<osg::Geode*>(ring->getChild(0));
  auto* pointer = dynamic_cast<osg::MatrixTransform*>(ring->getChild(1));
  ASSERT_NE(ringGeode, nullptr);
  ASSERT_NE(pointer, nullptr);

  std::vector<std::string> labels;
  const osg::Geometry* ticks = nullptr;
  for (unsigned i = 0; i < ringGeode->getNumDrawables(); ++i) {
    if (auto* text = dynamic_cast<osgText::Text*>(ringGeode->getDrawable(i)))
      labels.push_back(text->getText().createUTF8EncodedString());
    else
      ticks = ringGeode->getDrawable(i)->asGeometry();
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"N", "33", "30", "W", "24", "21", "S", "15", "12", "E", " 6", " 3"}));
  ASSERT_NE(ticks, nullptr);
  auto* v = dynamic_cast<const osg::Vec3Array*>(ticks->getVertexArray());
  ASSERT_NE(v, nullptr);
  // 72 ticks of two vertices make 144. The pair for bearing b starts at index 2 * (b / 5), the
  // foot first and the top after it, so bearing 90 starts at 36.
  ASSERT_EQ(v->size(), 144u);
  // Bearing 0 lies at angle -180 degrees: (sin 180, cos 180) = (0, -1).
  EXPECT_NEAR((*v)[0].x(), 0.0, 1e-6);
  EXPECT_NEAR((*v)[0].y(), -1.0, 1e-6);
  EXPECT_FLOAT_EQ((*v)[1].z(), 0.06f);   // long tick every 10 degrees
  EXPECT_FLOAT_EQ((*v)[3].z(), 0.02f);   // short tick at 5 degrees
  // Bearing 90 lies at angle -90: (sin 90, cos 90) = (1, 0).
  EXPECT_NEAR((*v)[36].x(), 1.0, 1e-6);
  EXPECT_NEAR((*v)[36].y(), 0.0, 1e-6);
  ASSERT_EQ(ticks->getNumPrimitiveSets(), 1u);
  EXPECT_EQ(ticks->getPrimitiveSet(0)->getMode(), unsigned(GL_LINES));
  auto* c = dynamic_cast<const osg::Vec4Array*>(ticks->getColorArray());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ((*c)[0], osg::Vec4(0, 0.6f, 0, 1));

  auto* pointerGeode = dynamic_cast<osg::Geode*>(pointer->getChild(0));
  ASSERT_NE(pointerGeode, nullptr);
  const osg::Geometry* vee = pointerGeode->getDrawable(0)->asGeometry();
  ASSERT_NE(vee, nullptr);
  EXPECT_EQ(vee->getVertexArray()->getNumElements(), 4u);
}

TEST(RosetteNode, CloneCopiesNameMaskStateAndViewport) {
  osg::ref_ptr<osg::Projection> compass = readCompass("viewport 1 2 300 200");
  ASSERT_TRUE(compass.valid());
  compass->setName("heading");
  compass->setNodeMask(0x10);
  osg::ref_ptr<osg::Projection> copy =
      dynamic_cast<osg::Projection*>(compass->clone(osg::CopyOp::SHALLOW_COPY));
  ASSERT_TRUE(copy.valid());
  EXPECT_STREQ(copy->className(), "Compass");
  EXPECT_EQ(copy->getName(), "heading");
  EXPECT_EQ(copy->getNodeMask(), 0x10u);
  const osg::Viewport* vp = viewportOf(copy.get());
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vp->width(), 300);
  // One child shows that the copy builds its ring without also taking over the source's children,
  // which would give two.
  ASSERT_EQ(copy->getNumChildren(), 1u);
  EXPECT_NE(copy->getChild(0), compass->getChild(0));  // a ring of its own
  EXPECT_NE(copy->getStateSet(), compass->getStateSet());
  EXPECT_EQ(copy->getStateSet()->getBinNumber(), 110);

  osg::ref_ptr<osg::Object> fresh = compass->cloneType();
  EXPECT_EQ(viewportOf(dynamic_cast<osg::Node*>(fresh.get())), nullptr);
  EXPECT_TRUE(compass->isSameKindAs(copy.get()));
  EXPECT_FALSE(compass->isSameKindAs(new osg::Projection));
}

namespace {
struct HeadingCase {
  const char* name;
  osg::Matrixd view;
  double heading;
};
}  // namespace

// The matrices are set in the cull traversal of a frame, so each case sets the view, draws a frame
// and only then reads them.
TEST(GlRosette, CullSetsTheMatricesOfTheHeading) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<osg::Projection> compass = readCompass("");
  ASSERT_TRUE(compass.valid());
  testkit::OffscreenGl gl;
  ASSERT_EQ(gl.create(320, 240), 0);
  gl.viewer()->setSceneData(compass.get());
  gl.viewer()->getCamera()->setProjectionMatrixAsPerspective(30, 320.0 / 240, 1, 100);

  // The second row of a view matrix is the image of (0, 1, 0). In the first case it is (0, 0, -1),
  // which becomes (0, 1, 0) and gives atan2(0, 1) = 0; in the second it is (1, 0, 0), which stays
  // as it is and gives atan2(1, 0) = pi / 2.
  const osg::Vec3d X(1, 0, 0), Z(0, 0, 1);
  // (0, 1, 0) through the view and a quarter turn about X gives (r0, -r2, r1)
  // for the view's second row r; the heading is atan2 of its first two.
  const HeadingCase cases[] = {
      {"level camera looking north", osg::Matrixd::rotate(-osg::PI_2, X), 0.0},
      {"level camera turned east", osg::Matrixd::rotate(-osg::PI_2, Z) * osg::Matrixd::rotate(-osg::PI_2, X),
       osg::PI_2},
  };
  auto* ring = dynamic_cast<osg::MatrixTransform*>(compass->getChild(0));
  auto* pointer = dynamic_cast<osg::MatrixTransform*>(ring->getChild(1));
  for (const HeadingCase& c : cases) {
    gl.viewer()->getCamera()->setViewMatrix(c.view);
    gl.frame();
    // osg multiplies row vectors, so the leftmost factor acts first: the ring turns about its own
    // axis, moves 3 along y and 0.05 down, and then tips so that +y points along the line of
    // sight.
    const osg::Matrixd expectedRing = osg::Matrixd::rotate(-c.heading, Z) * osg::Matrixd::translate(0, 3, -0.05) *
                                      osg::Matrixd::rotate(-osg::PI_2, X);
    EXPECT_TRUE(sameMatrix(ring->getMatrix(), expectedRing)) << c.name;
    // The pointer hangs under the ring, so its turn by +heading cancels the ring's turn by
    // -heading and it stays in front of the eye.
    EXPECT_TRUE(sameMatrix(pointer->getMatrix(), osg::Matrixd::rotate(c.heading, Z))) << c.name;
  }
  // Heading 0 leaves only the translation and the quarter turn about X.
  gl.viewer()->getCamera()->setViewMatrix(cases[0].view);
  // This view comes after a turned one, so the check also shows that a frame sets the matrix
  // afresh and does not add to the last turn.
  gl.frame();
  EXPECT_TRUE(sameMatrix(ring->getMatrix(), osg::Matrixd::translate(0, 3, -0.05) * osg::Matrixd::rotate(-osg::PI_2, X)));
}

TEST(GlRosette, DrawsInItsColourOverTheScene) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<osg::Projection> compass = readCompass("");
  ASSERT_TRUE(compass.valid());
  testkit::OffscreenGl gl;
  ASSERT_EQ(gl.create(320, 240), 0);
  gl.camera()->setClearColor(osg::Vec4(0.1f, 0.1f, 0.4f, 1.0f));
  gl.viewer()->setSceneData(compass.get());
  gl.viewer()->getCamera()->setViewMatrix(osg::Matrixd::rotate(-osg::PI_2, osg::Vec3d(1, 0, 0)));
  gl.frame();
  gl.frame();
  std::vector<std::uint8_t> rgba;
  ASSERT_EQ(gl.readRgba(rgba), 0);
  // The compass's green of 0.6 is 0.6 * 255 = 153, taken here with a margin of 3. The background
  // is about (26, 26, 102) and fails in all three channels; pixels blended well into it fail too,
  // so the count covers lines and glyphs at nearly full strength.
  int green = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i] < 8 && rgba[i + 1] >= 150 && rgba[i + 1] <= 156 && rgba[i + 2] < 8) ++green;
  EXPECT_GT(green, 50);
}

// The front of the ring reads like a compass card seen from behind: facing
// north " 3" stands left of "N" and "33" right of it, facing east "12" left
// of "E" and " 6" right of it, with the label of the heading in the middle.
TEST(GlRosette, FrontLabelsGrowToTheLeftFacingNorthAndEast) {
  MRV_REQUIRE_GL();
  osg::ref_ptr<osg::Projection> compass = readCompass("");
  ASSERT_TRUE(compass.valid());
  constexpr int W = 320, H = 240;
  testkit::OffscreenGl gl;
  ASSERT_EQ(gl.create(W, H), 0);
  gl.camera()->setClearColor(osg::Vec4(0.1f, 0.1f, 0.4f, 1.0f));
  gl.viewer()->setSceneData(compass.get());

  auto* ring = dynamic_cast<osg::MatrixTransform*>(compass->getChild(0));
  ASSERT_NE(ring, nullptr);
  auto* ringGeode = dynamic_cast<osg::Geode*>(ring->getChild(0));
  ASSERT_NE(ringGeode, nullptr);
  auto labelAt = [&](const std::string& text) -> const osgText::Text* {
    for (unsigned i = 0; i < ringGeode->getNumDrawables(); ++i)
      if (auto* label = dynamic_cast<const osgText::Text*>(ringGeode->getDrawable(i)))
        if (label->getText().createUTF8EncodedString() == text) return label;
    return nullptr;
  };
  // Whether a pixel of the compass's green lies within 6 pixels of (x, y),
  // counted from the bottom left.
  auto greenNear = [&](const std::vector<std::uint8_t>& rgba, double x, double y) {
    // Row 0 of the buffer is the top of the picture while y counts upward: y = 120 is row 240 - 1
    // - 120 = 119, and rows 113 to 125 are searched.
    for (int row = H - 1 - int(y) - 6; row <= H - 1 - int(y) + 6; ++row)
      for (int column = int(x) - 6; column <= int(x) + 6; ++column) {
        if (row < 0 || column < 0 || row >= H || column >= W) continue;
        const std::uint8_t* p = &rgba[(std::size_t(row) * W + column) * 4];
        // Looser than an exact colour match because glyph edges blend with the background; the
        // plain background still fails, its green being about 26.
        if (p[1] > 100 && p[1] > p[2] + 40 && p[0] < 30) return true;
      }
    return false;
  };

  const osg::Vec3d X(1, 0, 0), Z(0, 0, 1);
  // In the second case the view's second row is (-1, 0, 0), so the heading is -pi / 2 and the ring
  // turns by +90 degrees. That takes E from (-1, 0) to (0, -1), the point of the ring nearest the
  // eye, where N stands at heading 0.
  struct Case {
    const char* name;
    osg::Matrixd view;
    const char* left;
    const char* middle;
    const char* right;
  } const cases[] = {
      {"facing north", osg::Matrixd::rotate(-osg::PI_2, X), " 3", "N", "33"},
      {"facing east", osg::Matrixd::rotate(osg::PI_2, Z) * osg::Matrixd::rotate(-osg::PI_2, X), "12", "E", " 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gl.camera()->setViewMatrix(c.view);
    gl.frame();
    gl.frame();
    std::vector<std::uint8_t> rgba;
    ASSERT_EQ(gl.readRgba(rgba), 0);
    // The ring is drawn in absolute coordinates under the compass's own
    // projection, over the camera's viewport.
    const osg::Matrixd toWindow =
        ring->getMatrix() * compass->getMatrix() * gl.camera()->getViewport()->computeWindowMatrix();
    double x[3];
    const char* names[3] = {c.left, c.middle, c.right};
    for (int i = 0; i < 3; ++i) {
      const osgText::Text* label = labelAt(names[i]);
      ASSERT_NE(label, nullptr) << names[i];
      // The product divides by w, so it gives window pixels. Facing north, N at (0, -1, 0.1)
      // becomes (0, 0.05, -2) before the projection and lands at x = 160; " 3" at x = -0.5 is 2.13
      // deep and lands near 160 * (1 - 0.5 / 2.13 / 0.35) = 53.
      const osg::Vec3d at = osg::Vec3d(label->getPosition()) * toWindow;
      x[i] = at.x();
      EXPECT_GT(at.x(), 0) << names[i];
      EXPECT_LT(at.x(), W) << names[i];
      EXPECT_TRUE(greenNear(rgba, at.x(), at.y())) << names[i] << " is not drawn where it stands";
    }
    EXPECT_LT(x[0], x[1]);
    EXPECT_LT(x[1], x[2]);
    EXPECT_NEAR(x[1], W / 2.0, 1.0);
  }
}
