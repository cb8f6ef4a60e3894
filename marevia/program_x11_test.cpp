// The staged program run as a user runs it, on the test's X server: a data
// root whose path holds a space and an "é", fresh user folders, the window
// found by its class, looked at, closed through the window manager's close
// request and the question answered with a click.
// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/document_ops.h"
#include "engine/project_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1024, HEIGHT = 720;
// The Yes button of a two-button question and the No button of a
// three-button one lie at the same place: the 460 x 223 box centred in the
// 1,024 x 720 window is at (282, 248), its second-from-right button at
// (254, 184) inside it, 93 x 24.
constexpr int QUESTION_BUTTON_X = 282 + 254 + 46, QUESTION_BUTTON_Y = 248 + 184 + 11;
// The box's frame and title row, the same in every warning question.
constexpr int BOX_X = 282, BOX_Y = 248, BOX_WIDTH = 460, BOX_HEIGHT = 223;
constexpr int BOX_HEAD_WIDTH = 200, BOX_HEAD_HEIGHT = 40;
// The preview of the 1,024 x 720 window.
constexpr int PREVIEW_X = 10, PREVIEW_Y = 42, PREVIEW_WIDTH = 654, PREVIEW_HEIGHT = 367;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Image grab(Display* display, Window window) {
  Image image;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return image;
  XImage* x = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!x) return image;
  image.width = attributes.width;
  image.height = attributes.height;
  image.pixels.resize(std::size_t(image.width) * image.height);
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col)
      image.pixels[std::size_t(row) * image.width + col] = std::uint32_t(XGetPixel(x, col, row)) & 0xFFFFFF;
  XDestroyImage(x);
  return image;
}

// Screenshots to look at go into the test binary's build folder, wherever
// the test is started from.
bool savePng(const Image& image, const std::string& name) {
  const std::string path = std::string(MAREVIA_BINARY_DIR) + "/marevia/" + name;
  FIBITMAP* bitmap = FreeImage_Allocate(image.width, image.height, 24);
  if (!bitmap) return false;
  for (int y = 0; y < image.height; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      row[3 * x] = p & 0xFF;
      row[3 * x + 1] = (p >> 8) & 0xFF;
      row[3 * x + 2] = (p >> 16) & 0xFF;
    }
  }
  const bool ok = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
  return ok;
}

Image loadPng(const std::string& path) {
  Image image;
  FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path.c_str(), 0);
  if (!loaded) return image;
  FIBITMAP* rgb = FreeImage_ConvertTo24Bits(loaded);
  FreeImage_Unload(loaded);
  image.width = int(FreeImage_GetWidth(rgb));
  image.height = int(FreeImage_GetHeight(rgb));
  image.pixels.resize(std::size_t(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(rgb, image.height - 1 - y);
    for (int x = 0; x < image.width; ++x)
      image.pixels[std::size_t(y) * image.width + x] =
          (std::uint32_t(row[3 * x + 2]) << 16) | (std::uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
  }
  FreeImage_Unload(rgb);
  return image;
}

// Mean absolute difference of the channels, 0-255.
double meanDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      sum += std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF));
  return sum / (3.0 * a.pixels.size());
}

Image crop(const Image& image, int x0, int y0, int width, int height) {
  Image part;
  if (image.width < x0 + width || image.height < y0 + height) return part;
  part.width = width;
  part.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) part.pixels.push_back(image.at(x0 + x, y0 + y));
  return part;
}

std::string testData(const char* name) { return std::string(MAREVIA_SOURCE_DIR) + "/marevia/testdata/" + name; }

int brightness(std::uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

std::string property(Display* display, Window window, const char* name) {
  const Atom atom = XInternAtom(display, name, False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success || !data)
    return "";
  std::string value(reinterpret_cast<char*>(data), count);
  XFree(data);
  return value;
}

// The top-level window of the program, found by its class.
Window findProgramWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (XGetClassHint(display, children[i], &hint)) {
      XWindowAttributes attributes;
      if (hint.res_name && std::string(hint.res_name) == "marevia" && XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        found = children[i];
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
  }
  if (children) XFree(children);
  return found;
}

template <typename Done>
bool waitFor(Done done, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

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
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
    if (!root_.empty()) fs::remove_all(root_);
  }

  void start() {
    const std::string errors = (root_ / "stderr.txt").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
      ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
      ::setenv("HOME", (root_ / "home").c_str(), 1);
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      const std::string program = std::string(MAREVIA_STAGE_DIR) + "/marevia";
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(waitFor([&] { return (window_ = findProgramWindow(display_)) != 0; }, 90))
        << "no window; the program said: " << errors;
  }

  // The preview settled: once something is drawn in it, two pictures a
  // second apart that are the same.
  Image settledWindow() {
    waitFor([&] {
      const Image now = grab(display_, window_);
      return !now.pixels.empty() &&
             brightness(now.at(PREVIEW_X + PREVIEW_WIDTH / 2, PREVIEW_Y + PREVIEW_HEIGHT / 2)) > 120;
    }, 90);
    Image last = grab(display_, window_);
    for (int i = 0; i < 120; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      Image now = grab(display_, window_);
      if (meanDifference(now, last) < 0.05) return now;
      last = now;
    }
    return last;
  }

  void click(int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
  }

  // The window manager's close request.
  void requestClose() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Clicks the question's button once a warning question is shown (its
  // frame and title look as in the picture taken of one).
  void answerQuestion() {
    const Image head = crop(loadPng(testData("quit_question.png")), BOX_X, BOX_Y, BOX_HEAD_WIDTH, BOX_HEAD_HEIGHT);
    ASSERT_FALSE(head.pixels.empty());
    ASSERT_TRUE(waitFor([&] {
      return meanDifference(crop(grab(display_, window_), BOX_X, BOX_Y, BOX_HEAD_WIDTH, BOX_HEAD_HEIGHT), head) < 8.0;
    }, 60)) << "no question came";
    lastQuestion_ = grab(display_, window_);
    click(QUESTION_BUTTON_X, QUESTION_BUTTON_Y);
  }

  int exitStatus() {
    int status = -1;
    const bool ended = waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 60);
    if (!ended) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string title() { return property(display_, window_, "_NET_WM_NAME"); }

  Display* display_ = nullptr;
  Window window_ = 0;
  pid_t pid_ = 0;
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
  EXPECT_TRUE(waitFor([&] { return title().find("(alteration not saved!)") != std::string::npos; }, 30))
      << title();
  settledWindow();
  requestClose();
  answerQuestion();  // "Save project before exit?": No
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_FALSE(fs::exists(product_ / "MrVTempProjectBackup.prj"));
}

}  // namespace
