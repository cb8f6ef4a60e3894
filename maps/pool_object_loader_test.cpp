// The object loader: the folders and colours a reference loads with, the
// references that load nothing, the user's colour file; and, under the test
// X server, the rendered colour and style texture of two fixture objects.
#include "maps/pool_object_loader.h"

#include "gui/dialog_script.h"
#include "gui/ui_text.h"
#include "maps/pool_catalogue.h"
#include "maps/testkit/pool_fixture.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/utf16.h"
#include "scene/clw_model_loader.h"
#include "scene/object3d.h"
#include "scene/object_factories.h"
#include "scene/object_shading.h"
#include "scene/testkit/globe_test_host.h"
#include "scene/testkit/object_fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// What the model loader was asked for.
struct ClwRequest {
  // Stays 0 when a reference is refused before the model loader is reached, which the tests of
  // refused references rely on.
  int calls = 0;
  std::string modelPath, textureFolder;
  // Tells a null recolour pointer from a real one; values means something only when this is true.
  bool recoloured = false;
  MRV::RecolourValues values;
};
// The model loader is a plain function with no fixture to write to, so its record lives here. It
// outlasts a test and must be reset before each load whose outcome is checked.
ClwRequest request;

// Takes the place of the real model loader: it notes the paths and colours it was given and opens
// no file, so a test can check what loadPoolObject worked out.
osg::Node* recordingLoader(const std::u16string&, const std::string& modelPath, const std::string& textureFolder,
                           const MRV::RecolourValues* recolour, osg::Group*) {
  ++request.calls;
  request.modelPath = modelPath;
  request.textureFolder = textureFolder;
  request.recoloured = recolour != nullptr;
  // Copied by value, because the pointer is only known to be good during this call.
  if (recolour) request.values = *recolour;
  // release() hands the square out without destroying it, so it outlives the temporary that held
  // it.
  return testkit::colouredSquare(1, osg::Vec4(1, 1, 1, 1)).release();
}

PoolObjectRef reference(const char16_t* folder, const char16_t* object, std::uint32_t flags = 0,
                        std::uint16_t style = 0, std::uint32_t colour = 0) {
  PoolObjectRef ref{};
  u16copy(ref.categoryFolder, 32, folder);
  u16copy(ref.objectName, 32, object);
  ref.flags = flags;
  ref.styleIndex = style;
  ref.userColor = colour;
  return ref;
}

// Gives each test an empty library, an empty home for user files and the recording loader. The
// data root, environment variable, loader and host are process-wide, so TearDown has to undo
// whatever SetUp sets.
class PoolLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    root = pooltest::freshDataRoot("loader");
    poolDataRoot = root;
    objects = root + "3dpool/objects/";
    // The text is copied before setenv below, which may invalidate the pointer getenv returned.
    // hadDataHome keeps "unset" apart from "set but empty", so TearDown can restore either one.
    const char* saved = std::getenv("XDG_DATA_HOME");
    savedDataHome = saved ? saved : "";
    hadDataHome = saved != nullptr;
    userHome = pooltest::freshDataRoot("home");
    // Sends user files into a throwaway folder, so a test neither reads nor overwrites the colours
    // of whoever runs it.
    setenv("XDG_DATA_HOME", userHome.c_str(), 1);
    request = ClwRequest();
    MRV::setClwModelLoader(recordingLoader);
    MRV::setSceneObjectHost(&host);
    char cwd[1024];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    startFolder = cwd;
  }
  void TearDown() override {
    char cwd[1024];
    // EXPECT rather than ASSERT: a fatal failure would leave TearDown here, and the loader, host
    // and environment would stay set for the next test.
    EXPECT_TRUE(getcwd(cwd, sizeof cwd));
    EXPECT_EQ(std::string(cwd), startFolder) << "the current folder changed";
    MRV::setClwModelLoader(nullptr);
    MRV::setSceneObjectHost(nullptr);
    if (hadDataHome) setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    clearDialogScript();
    poolDataRoot.clear();
  }

  void model(const std::string& path) { pooltest::writeSquareModel(objects + path, 255, 255, 255); }
  // Loads the reference with a scripted answer ready for a message; the
  // messages asked.
  std::unique_ptr<MRV::Object> load(const PoolObjectRef& ref, int screenFixed = 1) {
    // Cleared before the answer is queued, so the answer survives and messages() afterwards tells
    // of this load alone.
    clearDialogScript();
    scriptMessageAnswer(1);
    return std::unique_ptr<MRV::Object>(loadPoolObject(ref, screenFixed));
  }
  static std::vector<std::u16string> messages() {
    std::vector<std::u16string> texts;
    for (const AskedDialog& asked : askedDialogs()) texts.push_back(asked.text);
    return texts;
  }

  // A member, so it outlives the objects a test body creates; TearDown withdraws the pointer to it
  // before it is destroyed.
  testkit::GlobeTestHost host;
  std::string root, objects, userHome, startFolder, savedDataHome;
  bool hadDataHome = false;
};

// Style indices count from 0 and folders from 1, so index 2 must give style3. With flag 0x80000
// the styles are shared and lie beside the object folders: house_01 is expected to use
// Buildings/housestyle1, its name without "_01".
TEST_F(PoolLoader, StyleFoldersByIndexAndSharedStyles) {
  model("Vehicles/bus/bus.clw");
  model("Buildings/house_01/house_01.clw");
  struct Case {
    PoolObjectRef ref;
    std::string folder;
  } cases[] = {
      {reference(u"Vehicles", u"bus", 0, 0), objects + "Vehicles/bus/style1/"},
      {reference(u"Vehicles", u"bus", 0, 2), objects + "Vehicles/bus/style3/"},
      {reference(u"Buildings", u"house_01", 0x80000, 0), objects + "Buildings/housestyle1/"},
  };
  for (const Case& c : cases) {
    request = ClwRequest();
    const auto object = load(c.ref);
    ASSERT_TRUE(object) << c.folder;
    EXPECT_EQ(request.textureFolder, c.folder);
    EXPECT_EQ(request.modelPath, objects + utf16ToUtf8(c.ref.categoryFolder) + "/" + utf16ToUtf8(c.ref.objectName) +
                                     "/" + utf16ToUtf8(c.ref.objectName) + ".clw");
    EXPECT_FALSE(request.recoloured);
    EXPECT_TRUE(messages().empty());
  }
}

// Both colours reach the model loader as complements to 255. The table's 200, 10, 10 becomes the
// source 55, 245, 245, and the user's 0xFF0000FF, read as alpha, red, green, blue, becomes the
// target 255, 255, 0. Either flag, 0x1 or 0x2, is enough to recolour.
TEST_F(PoolLoader, AColourableObjectIsRecolouredFromItsColourTable) {
  model("Vehicles/car/car.clw");
  std::string table(256, '\0');
  table[0] = char(200), table[1] = char(10), table[2] = char(10);
  pooltest::writeBytes(objects + "Vehicles/car/style0/color.bin", table);
  for (std::uint32_t flag : {0x1u, 0x2u}) {
    request = ClwRequest();
    ASSERT_TRUE(load(reference(u"Vehicles", u"car", flag, 0, 0xFF0000FFu)));
    ASSERT_TRUE(request.recoloured);
    EXPECT_EQ(request.values.sourceR, 55);
    EXPECT_EQ(request.values.sourceG, 245);
    EXPECT_EQ(request.values.sourceB, 245);
    EXPECT_EQ(request.values.targetR, 255);
    EXPECT_EQ(request.values.targetG, 255);
    EXPECT_EQ(request.values.targetB, 0);
  }
  // Without its colour table the object keeps its own colours, silently.
  model("Vehicles/van/van.clw");
  // The loop above left recoloured set; without this reset the check below would see the car's
  // result.
  request = ClwRequest();
  ASSERT_TRUE(load(reference(u"Vehicles", u"van", 0x1, 0, 0xFF0000FFu)));
  EXPECT_FALSE(request.recoloured);
  EXPECT_TRUE(messages().empty());
}

// Flag 0x4 turns culling off for the object; without it the root node's own state set must switch
// culling on.
TEST_F(PoolLoader, BackFacesStayDrawnWithTheirFlag) {
  model("Vehicles/van/van.clw");
  for (std::uint32_t flags : {0u, 0x4u}) {
    const auto object = load(reference(u"Vehicles", u"van", flags));
    ASSERT_TRUE(object);
    osg::StateSet* state = object->getRootNode()->getStateSet();
    // A missing state set or an inherited mode counts as not culled, since only the ON bit is
    // tested.
    const bool culled = state && (state->getMode(GL_CULL_FACE) & osg::StateAttribute::ON);
    EXPECT_EQ(culled, flags == 0) << flags;
  }
}

// Only an empty object name is passed over silently. Every other case must ask exactly one error
// message, and none may reach the model loader.
TEST_F(PoolLoader, ReferencesThatLoadNothing) {
  model("Vehicles/bus/bus.clw");
  const std::string outside = pooltest::freshDataRoot("outside");
  // The model really exists behind the link, so linked/evil/evil.clw could be opened. The refusal
  // has to come from where the path leads, not from a missing file.
  pooltest::writeSquareModel(outside + "evil/evil.clw", 1, 2, 3);
  std::filesystem::create_directory_symlink(outside, objects + "linked");
  PoolObjectRef unterminated = reference(u"Vehicles", u"bus");
  // Leaves no zero in the whole array, so a search for the end of the name has to stop at the
  // array's size instead of running into the next field.
  for (char16_t& unit : unterminated.categoryFolder) unit = u'V';
  struct Case {
    const char* what;
    PoolObjectRef ref;
    bool message;
  } cases[] = {
      {"empty", reference(u"", u""), false},
      {"an empty object in a folder", reference(u"Vehicles", u""), false},
      {"a missing model", reference(u"Vehicles", u"tram"), true},
      {"a parent folder", reference(u"..", u"bus"), true},
      {"a folder path", reference(u"Vehicles/bus", u"bus"), true},
      {"a backslash", reference(u"Vehicles\\..", u"bus"), true},
      {"dots inside", reference(u"Vehi..cles", u"bus"), true},
      {"a leading dot", reference(u".Vehicles", u"bus"), true},
      {"a control character", reference(u"Vehicles", u"bus\x01"), true},
      {"a link out of the library", reference(u"linked", u"evil"), true},
      {"no terminator", unterminated, true},
  };
  for (const Case& c : cases) {
    request = ClwRequest();
    EXPECT_FALSE(load(c.ref)) << c.what;
    EXPECT_EQ(request.calls, 0) << c.what;
    const std::vector<std::u16string> expected =
        c.message ? std::vector<std::u16string>{uiText(TEXT_ERROR_LOADING_OBJECT)} : std::vector<std::u16string>{};
    EXPECT_EQ(messages(), expected) << c.what;
  }
}

// Follows the lookup in order: the default colour with no file, then the library's color.prf, then
// the user's file once it is written. The file holds four bytes, lowest first, so 11 22 33 44
// reads as 0x44332211.
TEST_F(PoolLoader, TheUsersColourIsReadBeforeTheLibrarysAndWrittenToItsOwnFolder) {
  EXPECT_EQ(readPoolUserColour(u"Vehicles", u"car"), POOL_DEFAULT_COLOUR);
  pooltest::writeBytes(objects + "Vehicles/car/color.prf", std::string("\x11\x22\x33\x44", 4));
  EXPECT_EQ(readPoolUserColour(u"Vehicles", u"car"), 0x44332211u);
  ASSERT_EQ(writePoolUserColour(u"Vehicles", u"car", 0xFF0000FFu), 0);
  const std::string user = userHome + "Lumenfabrik/Marevia 9/3dpool/objects/Vehicles/car/color.prf";
  EXPECT_EQ(poolUserColourPath(u"Vehicles", u"car"), user);
  std::FILE* file = std::fopen(user.c_str(), "rb");
  ASSERT_TRUE(file);
  // Larger than the four bytes expected, so a longer file would show in the count fread returns.
  char read[8];
  EXPECT_EQ(std::fread(read, 1, sizeof read, file), 4u);
  std::fclose(file);
  // The explicit length is needed because the colour contains zero bytes, at which a plain string
  // literal would be cut.
  EXPECT_EQ(std::string(read, 4), std::string("\xFF\x00\x00\xFF", 4));
  // The library's file still says 0x44332211, so this answer shows that the user's file comes
  // first.
  EXPECT_EQ(readPoolUserColour(u"Vehicles", u"car"), 0xFF0000FFu);
  // The library's own file is left as it was; names that are no plain
  // names are neither read nor written.
  EXPECT_EQ(readPoolUserColour(u"..", u"car"), POOL_DEFAULT_COLOUR);
  EXPECT_EQ(writePoolUserColour(u"Vehicles", u"../car", 1), -1);
}

// ------------------------------------------------------------- rendered objects

// Screen-fixed objects under an orthographic camera, unlit: the colours
// come out as the model and its texture give them.
class GlPoolLoader : public PoolLoader {
 protected:
  void SetUp() override {
    // Must come first: it installs the recording loader, which installClwModelLoader below then
    // replaces with the real one.
    PoolLoader::SetUp();
    MRV_REQUIRE_GL();
    MRV::installClwModelLoader();
    ASSERT_EQ(gl.create(64, 64), 0);
    // One unit is one pixel of the 64 x 64 target, so positions and sizes in centreOf can be given
    // in pixels.
    gl.camera()->setProjectionMatrixAsOrtho(0, 64, 0, 64, -5000, 5000);
    gl.camera()->setViewMatrix(osg::Matrixd::identity());
    gl.camera()->setClearColor(osg::Vec4(0, 0, 0, 1));
    scene = new osg::Group;
    testkit::applyViewRootState(scene->getOrCreateStateSet(), false);
    gl.viewer()->setSceneData(scene.get());
  }
  // The colour in the middle of a loaded square scaled to 40 pixels.
  std::uint32_t centreOf(const PoolObjectRef& ref) {
    // load makes the object screen-fixed by default, so longitude and latitude serve as pixel
    // positions here. Centred on 32 and 40 pixels wide, the square reaches from 12 to 52, and the
    // pixel read lies well away from its edges.
    const auto object = load(ref);
    EXPECT_TRUE(object);
    if (!object) return 0;
    object->setLongitude(32);
    object->setLatitude(32);
    object->setScale(20);
    scene->removeChildren(0, scene->getNumChildren());
    scene->addChild(object->getRootNode());
    gl.frame();
    gl.frame();
    std::vector<std::uint8_t> rgba;
    EXPECT_EQ(gl.readRgba(rgba), 0);
    // Detached before object is destroyed on return, so the scene does not keep a node of an
    // object that is gone.
    scene->removeChildren(0, scene->getNumChildren());
    return gl.pixel(rgba, 32, 32) >> 8;  // 0xRRGGBB
  }

  testkit::OffscreenGl gl;
  osg::ref_ptr<osg::Group> scene;
};

// Compares the channels one by one, so a difference cannot carry into the next. Against 0xC80A0A a
// red of 0xC5 (3 less) passes and 0xC4 (4 less) fails.
bool near(std::uint32_t got, std::uint32_t want) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 3) return false;
  return true;
}

// Model and table hold the same colour, 200, 10, 10 or 0xC80A0A. Without a flag it must show
// unchanged; with flag 0x1 it must turn into the chosen 0x20C040, the top byte of the user's
// colour being alpha.
TEST_F(GlPoolLoader, AColourableObjectShowsTheChosenColour) {
  pooltest::writeSquareModel(objects + "Vehicles/car/car.clw", 200, 10, 10);
  std::string table(256, '\0');
  table[0] = char(200), table[1] = char(10), table[2] = char(10);
  pooltest::writeBytes(objects + "Vehicles/car/style0/color.bin", table);
  const std::uint32_t own = centreOf(reference(u"Vehicles", u"car"));
  EXPECT_TRUE(near(own, 0xC80A0A)) << std::hex << own;
  const std::uint32_t chosen = centreOf(reference(u"Vehicles", u"car", 0x1, 0, 0xFF20C040u));
  EXPECT_TRUE(near(chosen, 0x20C040)) << std::hex << chosen;
}

// Both styles use the same texture file name, so a texture remembered by its bare name would show
// the first colour twice. Index 0 takes style1 with 180, 40, 20 (0xB42814), index 1 style2 with
// 30, 60, 200 (0x1E3CC8).
TEST_F(GlPoolLoader, AStyledObjectShowsItsStylesTexture) {
  pooltest::writeSquareModel(objects + "Sights/tower/tower.clw", 255, 255, 255, "walls.tga");
  pooltest::writeSolidTga(objects + "Sights/tower/style1/walls.tga", 8, 180, 40, 20);
  pooltest::writeSolidTga(objects + "Sights/tower/style2/walls.tga", 8, 30, 60, 200);
  // A file of that name in the current folder must not be taken instead.
  const std::string elsewhere = pooltest::freshDataRoot("cwd");
  pooltest::writeSolidTga(elsewhere + "walls.tga", 8, 0, 255, 0);
  ASSERT_EQ(chdir(elsewhere.c_str()), 0);
  const std::uint32_t first = centreOf(reference(u"Sights", u"tower", 0, 0));
  const std::uint32_t second = centreOf(reference(u"Sights", u"tower", 0, 1));
  // Back in the start folder before the checks, as TearDown reports a changed folder as a failure.
  ASSERT_EQ(chdir(startFolder.c_str()), 0);
  EXPECT_TRUE(near(first, 0xB42814)) << std::hex << first;
  EXPECT_TRUE(near(second, 0x1E3CC8)) << std::hex << second;
}

}  // namespace
