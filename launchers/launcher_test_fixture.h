#pragma once
// The launchers' headless tests: a scripted window system and hooks that
// record every program started and waited for instead of running one.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "launchers/launcher_hooks.h"
#include "platform/window_headless.h"

struct StartCall {
  std::string path;
  std::vector<std::string> argv;
};

struct LauncherRecord {
  std::vector<StartCall> starts;
  std::vector<int> waits;
  int startError = 0;  // an errno: the start fails with it
  PlatformAnswer answer = ANSWER_NO;
  std::vector<std::u16string> questions;  // title, then message
  std::function<void()> duringWait;
};

inline LauncherRecord& launcherRecord() {
  static LauncherRecord record;
  return record;
}

constexpr int RECORDED_PID = 4242;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    launcherRecord() = LauncherRecord{};
    launcherHooks.start = [](const std::string& path, const std::vector<std::string>& argv, int* pid) {
      launcherRecord().starts.push_back({path, argv});
      if (launcherRecord().startError != 0) {
        errno = launcherRecord().startError;
        return -1;
      }
      *pid = RECORDED_PID;
      return 0;
    };
    launcherHooks.wait = [](int pid, int* exitStatus) {
      launcherRecord().waits.push_back(pid);
      if (launcherRecord().duringWait) launcherRecord().duringWait();
      if (exitStatus) *exitStatus = 0;
      return 0;
    };
    launcherHooks.ask = [](const char16_t* title, const char16_t* message) {
      launcherRecord().questions = {title, message};
      return launcherRecord().answer;
    };
    setWindowSystem(&system_);
  }

  void TearDown() override {
    setWindowSystem(nullptr);
    launcherHooks = platformLauncherHooks();
    guiHost = GuiHost{};
    windowClosing = 0;
  }

  // The folder of the running test program, as /proc/self/exe names it.
  static std::string ownFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  }

  LauncherRecord& record() { return launcherRecord(); }

  HeadlessWindowSystem system_;
};
