#pragma once
// Driving the staged program on the test's X server as a user does: the
// window found by its class and grabbed, pointer clicks and keys through
// XTest, waits that poll the window or a condition with a time-out, and the
// screenshots kept in the build tree. Shared by the program's X11 tests.
// gtest first: the X headers define None as a macro.
#include <gtest/gtest.h>

#include "platform/testkit/x11_drive.h"

#include <FreeImage.h>
#include <X11/XKBlib.h>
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
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace x11drive {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

inline Image grab(Display* display, Window window) {
  Image image;
  XWindowAttributes attributes;
  if (!window || !XGetWindowAttributes(display, window, &attributes)) return image;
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

// Screenshots to look at go into the build tree's marevia/ folder, wherever
// the test is started from (subfolder: below it).
inline bool savePng(const Image& image, const std::string& name, const std::string& subfolder = "") {
  fs::path folder = fs::path(MAREVIA_BINARY_DIR) / "marevia";
  if (!subfolder.empty()) folder /= subfolder;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  if (image.pixels.empty()) return false;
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
  const bool ok = FreeImage_Save(FIF_PNG, bitmap, (folder / name).c_str(), 0);
  FreeImage_Unload(bitmap);
  return ok;
}

inline Image loadPng(const std::string& path) {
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
inline double meanDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      sum += std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF));
  return sum / (3.0 * a.pixels.size());
}

inline Image crop(const Image& image, int x0, int y0, int width, int height) {
  Image part;
  if (x0 < 0 || y0 < 0 || image.width < x0 + width || image.height < y0 + height) return part;
  part.width = width;
  part.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) part.pixels.push_back(image.at(x0 + x, y0 + y));
  return part;
}

inline int brightness(std::uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

inline std::string testData(const char* name) {
  return std::string(MAREVIA_SOURCE_DIR) + "/marevia/testdata/" + name;
}

inline std::string property(Display* display, Window window, const char* name) {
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

// The viewable top-level window of the program, found by its class.
inline Window findProgramWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (XGetClassHint(display, children[i], &hint)) {
      XWindowAttributes attributes;
      if (hint.res_name && std::string(hint.res_name) == "marevia" &&
          XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
        found = children[i];
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
  }
  if (children) XFree(children);
  return found;
}

// Polls done every 100 ms for up to seconds; its last answer.
template <typename Done>
bool waitUpTo(Done done, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

// The program as a child process with its own environment and its output in
// a file, and its window driven through the test's X connection.
class ProgramRun {
 public:
  explicit ProgramRun(Display* display) : display_(display) {}
  ~ProgramRun() { kill(); }

  // Starts program (argv[0] alone, or with prefix before it: a tracer) with
  // the variables of environment set; 0 when its window came.
  int start(const std::vector<std::string>& command, const std::vector<std::pair<std::string, std::string>>& environment,
            const fs::path& output, int seconds) {
    window_ = 0;
    pid_ = ::fork();
    if (pid_ == 0) {
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      std::vector<char*> argv;
      for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (pid_ < 0) return -1;
    return waitUpTo([&] { return (window_ = findProgramWindow(display_)) != 0; }, seconds) ? 0 : -1;
  }

  // The exit status once the program ended within seconds; -1 otherwise.
  int exitStatus(int seconds) {
    int status = -1;
    if (pid_ <= 0) return -1;
    if (!waitUpTo([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, seconds)) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  void kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }

  Image grab() const { return x11drive::grab(display_, window_); }
  std::string title() const { return property(display_, window_, "_NET_WM_NAME"); }

  // A press, moves and a release: a drag as the hand makes it.
  void press(int x, int y) {
    moveTo(x, y);
    pause(60);
    pressButton(display_, true);
    pause(60);
  }
  void dragTo(int x, int y) {
    moveTo(x, y);
    pause(30);
  }
  void release() {
    pressButton(display_, false);
    pause(100);
  }

  void moveTo(int x, int y) { pointAt(display_, window_, x, y); }

  // A press and release at a place of the window, with the pointer's moves
  // between them as a user's hand makes them.
  void click(int x, int y) {
    press(x, y);
    release();
  }

  // A key by its key symbol, with Shift when the symbol needs it.
  void key(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (!code) return;
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != symbol;
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(display_, shift, True, 0);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    if (shifted) XTestFakeKeyEvent(display_, shift, False, 0);
    XFlush(display_);
    pause(15);
  }

  // Types plain ASCII text key by key.
  void type(const std::string& text) {
    for (char c : text) {
      const char name[2] = {c, 0};
      KeySym symbol = XStringToKeysym(name);
      switch (c) {
        case '/': symbol = XK_slash; break;
        case '.': symbol = XK_period; break;
        case '-': symbol = XK_minus; break;
        case '_': symbol = XK_underscore; break;
        case ' ': symbol = XK_space; break;
        default: break;
      }
      if (symbol != NoSymbol) key(symbol);
    }
  }

  // The window manager's close request.
  void requestClose() { x11drive::requestClose(display_, window_); }

  static void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

  Display* display() const { return display_; }
  Window window() const { return window_; }
  pid_t pid() const { return pid_; }

 private:
  Display* display_;
  Window window_ = 0;
  pid_t pid_ = 0;
};

// The 1,024 x 720 main window's preview.
constexpr int PREVIEW_X = 10, PREVIEW_Y = 42, PREVIEW_WIDTH = 654, PREVIEW_HEIGHT = 367;
// The box of a question, 460 x 223 and centred in the window.
constexpr int BOX_X = 282, BOX_Y = 248, BOX_WIDTH = 460, BOX_HEIGHT = 223;
// The Yes button of a two-button question and the No button of a
// three-button one lie at the same place: the box's second-from-right
// button at (254, 184) inside it, 93 x 24.
constexpr int QUESTION_BUTTON_X = BOX_X + 254 + 46, QUESTION_BUTTON_Y = BOX_Y + 184 + 11;

// The preview settled: once something is drawn in it, two pictures a second
// apart that are the same.
inline Image settledPreview(const ProgramRun& program) {
  waitUpTo([&] {
    const Image now = program.grab();
    return !now.pixels.empty() &&
           brightness(now.at(PREVIEW_X + PREVIEW_WIDTH / 2, PREVIEW_Y + PREVIEW_HEIGHT / 2)) > 120;
  }, 90);
  Image last = program.grab();
  for (int i = 0; i < 120; ++i) {
    ProgramRun::pause(1000);
    Image now = program.grab();
    if (meanDifference(now, last) < 0.05) return now;
    last = now;
  }
  return last;
}

// Whether a question box is shown: its frame's left and right edges, left
// of the title and right of the buttons, look as in the picture taken of
// one (every kind of question has the same frame).
inline bool warningQuestionShown(const Image& window) {
  constexpr int INSET = 6, EDGE = 8;  // the box's shadow lets what lies behind it through
  static const Image reference = loadPng(testData("quit_question.png"));
  for (int x : {BOX_X + INSET, BOX_X + BOX_WIDTH - INSET - EDGE}) {
    const Image expected = crop(reference, x, BOX_Y + INSET, EDGE, BOX_HEIGHT - 2 * INSET);
    if (expected.pixels.empty() ||
        meanDifference(crop(window, x, BOX_Y + INSET, EDGE, BOX_HEIGHT - 2 * INSET), expected) >= 8.0)
      return false;
  }
  return true;
}

// Clicks the question's button once a warning question is shown; shown
// receives the window as it was. -1 when none came within a minute.
inline int answerWarningQuestion(ProgramRun& program, Image* shown) {
  if (!waitUpTo([&] { return warningQuestionShown(program.grab()); }, 60)) return -1;
  if (shown) *shown = program.grab();
  program.click(QUESTION_BUTTON_X, QUESTION_BUTTON_Y);
  return 0;
}

}  // namespace x11drive
