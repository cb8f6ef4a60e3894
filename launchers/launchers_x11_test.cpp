// The built programs run as on an install medium: each copied into a folder
// of its own beside a stub of the program it starts (a script that notes
// that it ran and the folder it was started from, then sleeps a second),
// started from another folder whose copy of the stub's name, like the one
// first on PATH, is a decoy. Pictures of each window go to the test's
// working folder (launcher_*.png, docprompt*.png).
// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include <FreeImage.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/plain_box.h"
#include "platform/testkit/x11_drive.h"

namespace {

namespace fs = std::filesystem;
using namespace x11drive;

std::string contents(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeScript(const fs::path& path, const std::string& body) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  ::chmod(path.c_str(), 0755);
}

// A window's picture as a PNG.
bool saveWindowPng(Display* display, Window window, const std::string& path) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  FIBITMAP* bitmap = FreeImage_Allocate(attributes.width, attributes.height, 24);
  for (int y = 0; bitmap && y < attributes.height; ++y) {
    BYTE* row = FreeImage_GetScanLine(bitmap, attributes.height - 1 - y);
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      row[3 * x + FI_RGBA_RED] = BYTE(p >> 16);
      row[3 * x + FI_RGBA_GREEN] = BYTE(p >> 8);
      row[3 * x + FI_RGBA_BLUE] = BYTE(p);
    }
  }
  XDestroyImage(image);
  const bool saved = bitmap && FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  if (bitmap) FreeImage_Unload(bitmap);
  return saved;
}

// One run of a program copied onto a scratch "medium".
class X11MediumProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    if (!display_) GTEST_SKIP() << "no X display";
    root_ = fs::temp_directory_path() / ("mrv-medium-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(elsewhere());
    fs::create_directories(medium());
  }

  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
    if (!root_.empty()) fs::remove_all(root_);
  }

  fs::path medium() const { return root_ / "medium"; }
  fs::path elsewhere() const { return root_ / "elsewhere"; }
  fs::path marks() const { return root_ / "marks"; }

  // The stub at medium()/relative, and decoys of the same name first on PATH
  // and in the folder the program is started from.
  void placeStub(const std::string& relative) {
    fs::create_directories(marks());
    writeScript(medium() / relative, "pwd > '" + (marks() / "folder").string() + "'\ntouch '" +
                                         (marks() / "started").string() + "'\nsleep 1\ntouch '" +
                                         (marks() / "ended").string() + "'");
    const std::string decoy = "touch '" + (marks() / "decoy").string() + "'";
    writeScript(root_ / "decoys" / fs::path(relative).filename(), decoy);
    writeScript(elsewhere() / relative, decoy);
  }

  // Copies the built program onto the medium and starts it from elsewhere(),
  // with the decoys' folder first on PATH.
  void start(const char* program, bool withDisplay = true) {
    const fs::path copy = medium() / fs::path(program).filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    const std::string errors = (root_ / "stderr.txt").string();
    const std::string path = (root_ / "decoys").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(elsewhere().c_str()) != 0) ::_exit(126);
      ::setenv("PATH", path.c_str(), 1);
      if (!withDisplay) ::unsetenv("DISPLAY");
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) ::dup2(fd, 2);
      ::execl(copy.c_str(), copy.filename().c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid_, 0);
  }

  Window awaitWindow(const std::string& name) {
    Window window = 0;
    waitFor([&] { return (window = findShownWindow(display_, name)) != 0; }, 10000);
    return window;
  }

  // The exit status once the program has ended (-1 when it did not, in time).
  int exitStatus(int milliseconds = 10000) {
    int status = 0;
    if (!waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, milliseconds)) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  bool running() { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

  // The stub ran from the folder the program was started from, and the
  // program outlived it; no decoy ran.
  void expectStubRunAndOutlived() {
    ASSERT_TRUE(waitFor([&] { return fs::exists(marks() / "started"); }, 10000)) << contents(root_ / "stderr.txt");
    EXPECT_TRUE(running()) << "the program waits while the stub runs";
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_TRUE(fs::exists(marks() / "ended")) << "the program ended before the stub";
    EXPECT_EQ(contents(marks() / "folder"), elsewhere().string() + "\n");
    EXPECT_FALSE(fs::exists(marks() / "decoy"));
  }
  void expectNothingStarted() {
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_FALSE(fs::exists(marks() / "started"));
    EXPECT_FALSE(fs::exists(marks() / "decoy"));
  }

  Display* display_ = nullptr;
  fs::path root_;
  pid_t pid_ = 0;
};

constexpr int ITALIAN_X = 628 + 78, ITALIAN_Y = 420 + 46;

TEST_F(X11MediumProgram, TheLauncherShowsItsPictureAndRunsTheItalianSetupBesideIt) {
  placeStub("setup_ita.exe");
  start(SETUPLAUNCH_PROGRAM);
  const Window window = awaitWindow("Marevia 9 Panorama");
  ASSERT_NE(window, 0u) << contents(root_ / "stderr.txt");

  // Title, class, size and place, read back.
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(display_, window, &hint));
  EXPECT_STREQ(hint.res_class, "Marevia 9 Panorama");
  XFree(hint.res_name);
  XFree(hint.res_class);
  XTextProperty netName{};
  ASSERT_TRUE(XGetTextProperty(display_, window, &netName, XInternAtom(display_, "_NET_WM_NAME", False)));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(netName.value), netName.nitems), "Marevia 9 Panorama");
  XFree(netName.value);
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display_, window, &hints, &supplied));
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, 800);
  EXPECT_EQ(hints.max_width, 800);
  EXPECT_EQ(hints.min_height, 600);
  EXPECT_EQ(hints.max_height, 600);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(display_, window, &attributes));
  EXPECT_EQ(attributes.width, 800);
  EXPECT_EQ(attributes.height, 600);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  EXPECT_LE(std::abs(2 * x + 800 - DisplayWidth(display_, DefaultScreen(display_))), 1);
  EXPECT_LE(std::abs(2 * y + 600 - DisplayHeight(display_, DefaultScreen(display_))), 1);

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(saveWindowPng(display_, window, "launcher_window.png"));
  pointAt(display_, window, ITALIAN_X, ITALIAN_Y);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the fade takes 10 ticks of 25 ms
  EXPECT_TRUE(saveWindowPng(display_, window, "launcher_italian_hovered.png"));

  pressButton(display_, true);
  pressButton(display_, false);
  ASSERT_TRUE(waitFor([&] { return fs::exists(marks() / "started"); }, 10000)) << contents(root_ / "stderr.txt");
  EXPECT_FALSE(isViewable(display_, window)) << "the window is withdrawn while the setup runs";
  expectStubRunAndOutlived();
}

TEST_F(X11MediumProgram, ClosingTheLauncherStartsNothing) {
  placeStub("setup_ita.exe");
  start(SETUPLAUNCH_PROGRAM);
  const Window window = awaitWindow("Marevia 9 Panorama");
  ASSERT_NE(window, 0u) << contents(root_ / "stderr.txt");
  requestClose(display_, window);
  expectNothingStarted();
}

// The Yes and No buttons of the question box, from its size.
int yesX(int width) { return (width - 2 * PLAIN_BOX_BUTTON_WIDTH - PLAIN_BOX_BUTTON_GAP) / 2 + PLAIN_BOX_BUTTON_WIDTH / 2; }
int noX(int width) { return yesX(width) + PLAIN_BOX_BUTTON_WIDTH + PLAIN_BOX_BUTTON_GAP; }
int buttonY(int height) { return height - PLAIN_BOX_BUTTON_MARGIN - PLAIN_BOX_BUTTON_HEIGHT / 2; }

TEST_F(X11MediumProgram, ThePromptRunsTheInstallerOnYesOnlyAndEachBuildShowsItsTexts) {
  struct Case {
    const char* how;
    const char* program;
    const char* installer;
    std::function<void(Display*, Window, int width, int height)> answer;
    bool runs;
    const char* picture;  // "" none
  };
  const Case cases[] = {
      {"click on Yes", DOCPROMPT_PROGRAM, "extras/AdbeRdr940_de.exe",
       [](Display* d, Window w, int width, int height) { clickAt(d, w, yesX(width), buttonY(height)); }, true,
       "docprompt.png"},
      {"Return", DOCPROMPT_EN_PROGRAM, "extras/AdbeRdr940_en.exe",
       [](Display* d, Window w, int, int) { typeKey(d, w, XK_Return); }, true, "docprompt-en.png"},
      {"click on No", DOCPROMPT_PROGRAM, "extras/AdbeRdr940_de.exe",
       [](Display* d, Window w, int width, int height) { clickAt(d, w, noX(width), buttonY(height)); }, false, ""},
      {"Escape", DOCPROMPT_EN_PROGRAM, "extras/AdbeRdr940_en.exe",
       [](Display* d, Window w, int, int) { typeKey(d, w, XK_Escape); }, false, ""},
      {"the close box", DOCPROMPT_PROGRAM, "extras/AdbeRdr940_de.exe",
       [](Display* d, Window w, int, int) { requestClose(d, w); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ", " + c.how);
    fs::remove_all(marks());
    placeStub(c.installer);
    start(c.program);
    const Window box = awaitWindow("Acrobat Reader");
    ASSERT_NE(box, 0u) << contents(root_ / "stderr.txt");
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display_, box, &attributes));
    if (*c.picture) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_TRUE(saveWindowPng(display_, box, c.picture));
    }
    c.answer(display_, box, attributes.width, attributes.height);
    if (c.runs) expectStubRunAndOutlived();
    else expectNothingStarted();
    if (pid_ > 0) {  // a case that failed: do not leave the box for the next
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }
}

TEST_F(X11MediumProgram, WithoutADisplayEachProgramSaysSoStartsNothingAndFails) {
  for (const char* program : {SETUPLAUNCH_PROGRAM, DOCPROMPT_PROGRAM, DOCPROMPT_EN_PROGRAM}) {
    SCOPED_TRACE(program);
    fs::remove_all(marks());
    placeStub("setup_ita.exe");
    start(program, false);
    EXPECT_NE(exitStatus(), 0);
    EXPECT_NE(contents(root_ / "stderr.txt").find("no display"), std::string::npos) << contents(root_ / "stderr.txt");
    EXPECT_FALSE(fs::exists(marks() / "started"));
  }
}

}  // namespace
