// The staged program run as a user runs it, on the test's X server: a data
// root whose path holds a space and an "é", fresh user folders, the window
// found by its class, looked at, closed through the window manager's close
// request and the question answered with a click.
#include "marevia/x11_driving.h"

#include <fstream>
#include <memory>
#include <string>

#include "engine/document_ops.h"
#include "engine/project_file.h"

namespace {

using namespace x11drive;

constexpr int WIDTH = 1024, HEIGHT = 720;

class X11Program : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    if (!display_) GTEST_SKIP() << "no X display";
    root_ = fs::temp_directory_path() / ("mrv-program-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // A copy of the data root under a path with a space and an "é": the
    // program writes its map descriptors beside the tiles, and tests never
    // write into the staged data.
    dataRoot_ = root_ / "Daten é root";
    fs::create_directories(root_);
    fs::copy(MAREVIA_DATA_ROOT, dataRoot_, fs::copy_options::recursive);
    for (const char* folder : {"config/Lumenfabrik", "data", "home"}) fs::create_directories(root_ / folder);
    std::ofstream(root_ / "config/Lumenfabrik/registry.ini")
        << "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\DataBase]\nDATABASEDIR=" << dataRoot_.string() << "/\n"
        << "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\Kartorium\\SelmaroSat]\nMapDir=" << dataRoot_.string()
        << "/maps/SelmaroSat/\n"
        << "[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\Kartorium\\CBLM]\nMapDir=" << dataRoot_.string() << "/maps/CBLM/\n";
    product_ = root_ / "data" / "Lumenfabrik" / "Marevia 9";
  }

  void TearDown() override {
    program_.reset();
    if (display_) XCloseDisplay(display_);
    if (!root_.empty()) fs::remove_all(root_);
  }

  void start() {
    program_ = std::make_unique<ProgramRun>(display_);
    const fs::path errors = root_ / "stderr.txt";
    ASSERT_EQ(program_->start({std::string(MAREVIA_STAGE_DIR) + "/marevia"},
                              {{"XDG_CONFIG_HOME", (root_ / "config").string()},
                               {"XDG_DATA_HOME", (root_ / "data").string()},
                               {"HOME", (root_ / "home").string()}},
                              errors, 90),
              0)
        << "no window; the program said: " << errors;
    window_ = program_->window();
  }

  Image settledWindow() { return settledPreview(*program_); }
  void requestClose() { program_->requestClose(); }
  void answerQuestion() {
    ASSERT_EQ(answerWarningQuestion(*program_, &lastQuestion_), 0) << "no question came";
  }
  int exitStatus() { return program_->exitStatus(60); }
  std::string title() { return program_->title(); }

  Display* display_ = nullptr;
  std::unique_ptr<ProgramRun> program_;
  Window window_ = 0;
  fs::path root_, dataRoot_, product_;
  Image lastQuestion_;
};

TEST_F(X11Program, StartsShowsTheGlobeAndEndsOnTheQuestion) {
  start();
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(display_, window_, &attributes));
  EXPECT_EQ(attributes.width, WIDTH);
  EXPECT_EQ(attributes.height, HEIGHT);
  EXPECT_EQ(title(), "Marevia 9 Panorama    Project: no open project");
  EXPECT_EQ(property(display_, window_, "WM_CLASS"), std::string("marevia\0Marevia\0", 16));

  const Image shown = settledWindow();
  savePng(shown, "program_main_window.png");
  // The globe lies in the middle of the preview: the bright pixels of the
  // preview's middle row and column are balanced around its centre.
  int left = -1, right = -1, top = -1, bottom = -1;
  for (int x = PREVIEW_X; x < PREVIEW_X + PREVIEW_WIDTH; ++x) {
    if (brightness(shown.at(x, PREVIEW_Y + PREVIEW_HEIGHT / 2)) <= 120) continue;
    if (left < 0) left = x;
    right = x;
  }
  for (int y = PREVIEW_Y; y < PREVIEW_Y + PREVIEW_HEIGHT; ++y) {
    if (brightness(shown.at(PREVIEW_X + PREVIEW_WIDTH / 2, y)) <= 120) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GT(left, 0) << "no globe in the preview";
  EXPECT_NEAR((left + right) / 2.0, PREVIEW_X + PREVIEW_WIDTH / 2.0, 12.0);
  EXPECT_GT(right - left, PREVIEW_WIDTH / 2);
  EXPECT_GT(bottom - top, PREVIEW_HEIGHT * 3 / 4);
  // And the window looks as it did when its picture was taken.
  const Image reference = loadPng(testData("main_window.png"));
  ASSERT_EQ(reference.width, WIDTH);
  EXPECT_LT(meanDifference(shown, reference), 12.0);

  requestClose();
  answerQuestion();
  savePng(lastQuestion_, "program_quit_question.png");
  // The question is text 359, "Do you really want to quit?", with Yes and No.
  EXPECT_LT(meanDifference(crop(lastQuestion_, BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT),
                           crop(loadPng(testData("quit_question.png")), BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT)),
            4.0);
  EXPECT_EQ(exitStatus(), 0);

  const fs::path preferences = product_ / "Marevia 9.prf";
  ASSERT_TRUE(fs::exists(preferences));
  EXPECT_EQ(fs::file_size(preferences), 8288u);
  std::int32_t rect[4] = {};
  std::ifstream in(preferences, std::ios::binary);
  in.seekg(7192);
  in.read(reinterpret_cast<char*>(rect), sizeof rect);
  EXPECT_EQ(rect[0], attributes.x);
  EXPECT_EQ(rect[1], attributes.y);
  EXPECT_EQ(rect[2], WIDTH);
  EXPECT_EQ(rect[3], HEIGHT);
  EXPECT_FALSE(fs::exists(product_ / "MrVTempProjectBackup.prj"));
}

// A backup left behind is offered at start; taken, the project counts as
// changed, and quitting without saving removes the backup.
TEST_F(X11Program, ABackupLeftBehindIsOffered) {
  fs::create_directories(product_);
  setProjectDefaults();
  ASSERT_EQ(writeProjectFile((product_ / "MrVTempProjectBackup.prj").string()), 0);
  start();
  answerQuestion();  // text 378: Yes
  savePng(lastQuestion_, "program_backup_question.png");
  EXPECT_TRUE(waitUpTo([&] { return title().find("(alteration not saved!)") != std::string::npos; }, 30))
      << title();
  settledWindow();
  requestClose();
  answerQuestion();  // "Save project before exit?": No
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_FALSE(fs::exists(product_ / "MrVTempProjectBackup.prj"));
}

}  // namespace
