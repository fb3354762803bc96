// Whole saver runs with a monitor list of the test's choosing. The program
// starts itself again as the saver ("/s", as the system would), the child
// replaces the monitor list and calls SaverMain; the parent finds the child's
// windows, sends it input and reads its exit code and its debug log.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/debug_log.h"
#include "settings/settings.h"
#include "shell/cover_windows_win32.h"
#include "shell/saver_main_win32.h"
#include "tests/support/screen_rect_io.h"

namespace {

// --- the child: one saver run ------------------------------------------------

ScreenRect PrimaryRect() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The monitors beside the primary in the layouts a child can be given.
std::vector<ScreenRect> OtherMonitors(const std::string& layout) {
  const ScreenRect primary = PrimaryRect();
  if (layout == "two") return {{primary.right, 0, primary.right + 1280, 1024}};
  if (layout == "three") {
    return {{-1600, -332, 0, 868}, {primary.right, 120, primary.right + 800, 720}};
  }
  return {};
}

MonitorLayout ChildLayout;

// Marks in the saver's own log the moment the run reads the monitors.
MonitorLayout ReadChildLayout() {
  LogMessage("Monitor list read\n");
  return ChildLayout;
}

// Wine moves the pointer onto each window it shows, and how many of those
// moves arrive depends on timing. Dropping every queued move leaves exactly
// the ones the parent sends, which reach the window procedures directly.
LRESULT CALLBACK DropQueuedPointerMotion(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    MSG* message = reinterpret_cast<MSG*>(lParam);
    if (message->message == WM_MOUSEMOVE) message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// argv: program /s LAYOUT SCREENMODE LOGPATH; LAYOUT "system" keeps the
// system's own monitor list.
int RunSaver(char** argv) {
  const std::string layout = argv[2];
  if (layout != "system") {
    ChildLayout.primary = PrimaryRect();
    ChildLayout.monitors = OtherMonitors(layout);
    // Second in the list: the system promises no order.
    ChildLayout.monitors.insert(ChildLayout.monitors.begin() + 1, ChildLayout.primary);
    ReadMonitorLayout = ReadChildLayout;
  }
  Settings = SettingsRecord{};
  Settings.DebugLog = true;
  Settings.ScreenMode = std::atoi(argv[3]);
  Settings.NrParticles = -1;  // floor and overlays only: the test is about windows
  SaveSettings();
  DebugLogPath = argv[4];
  SetWindowsHookExA(WH_GETMESSAGE, DropQueuedPointerMotion, nullptr, GetCurrentThreadId());
  return SaverMain(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
}

// --- the parent ----------------------------------------------------------------

ScreenRect RectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

struct ThreadWindows {
  std::vector<HWND> savers;
  std::vector<HWND> covers;
};

BOOL CALLBACK SortWindow(HWND window, LPARAM data) {
  auto* windows = reinterpret_cast<ThreadWindows*>(data);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::strcmp(className, "OpenGLScreenSaver") == 0) windows->savers.push_back(window);
  if (std::strcmp(className, CoverWindowClassName) == 0) windows->covers.push_back(window);
  return TRUE;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

// Without a window manager Wine needs a few seconds to tear windows down at
// exit, and a loaded machine may need more than that to start a run.
constexpr DWORD Patience = 60000;

class SaverChild {
 public:
  SaverChild(const char* layout, int screenMode) {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    logPath_ = std::string(temp) + "lumivane-cover-run-" + layout + ".txt";
    DeleteFileA(logPath_.c_str());
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string line = std::string("\"") + program + "\" /s " + layout + " " +
                       std::to_string(screenMode) + " \"" + logPath_ + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_);
  }

  ~SaverChild() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, Patience);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    DeleteFileA(logPath_.c_str());
  }

  bool started() const { return started_; }

  std::vector<std::string> LogLines() const { return ReadLines(logPath_); }

  // True once the run has made its windows and entered the main loop.
  bool WaitUntilRunning() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Patience);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::vector<std::string> lines = LogLines();
      if (IndexOf(lines, "Entering main loop") < lines.size()) return true;
      if (WaitForSingleObject(process_.hProcess, 100) != WAIT_TIMEOUT) return false;
    }
    return false;
  }

  ThreadWindows Windows() const {
    ThreadWindows windows;
    EnumThreadWindows(process_.dwThreadId, SortWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
  }

  // The exit code, or STILL_ACTIVE when the run goes on.
  DWORD ExitCode(DWORD wait = Patience) const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, wait) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process_.hProcess, &code);
    }
    return code;
  }

 private:
  std::string logPath_;
  PROCESS_INFORMATION process_ = {};
  bool started_ = false;
};

void Post(HWND window, UINT message) { EXPECT_TRUE(PostMessageA(window, message, 0, 0)); }

// Returns once the window procedure has handled it.
void SendMove(HWND window) {
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutA(window, WM_MOUSEMOVE, 0, MAKELPARAM(7, 7), SMTO_NORMAL,
                                Patience, &result),
            0);
}

enum class Input { Key, Button, Close, ElevenMoves };

struct RunCase {
  const char* layout;
  int screenMode;
  Input input;
  const char* logLine;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) {
  return out << c.layout << " monitors, ScreenMode " << c.screenMode << ", ends on \""
             << c.logLine << '"';
}

class CoveredRun : public ::testing::TestWithParam<RunCase> {
 protected:
  static void TearDownTestSuite() { RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey); }
};

TEST_P(CoveredRun, CoversTheOtherMonitorsAndEndsOnInputOverThem) {
  const RunCase& c = GetParam();
  SaverChild child(c.layout, c.screenMode);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitUntilRunning()) << "the run did not reach its main loop";

  const ThreadWindows windows = child.Windows();
  ASSERT_EQ(windows.savers.size(), 1u);
  const HWND saver = windows.savers.front();
  std::vector<ScreenRect> expected = OtherMonitors(c.layout);
  std::vector<ScreenRect> actual;
  for (HWND cover : windows.covers) {
    actual.push_back(RectOf(cover));
    EXPECT_TRUE(IsWindowVisible(cover));
    EXPECT_TRUE(GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongA(cover, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME),
              static_cast<LONG>(WS_POPUP));
  }
  ASSERT_EQ(Sorted(actual), Sorted(expected));
  EXPECT_EQ(RectOf(saver), PrimaryRect());

  // Read once the saver window, its context and its scene are made (and,
  // with a display mode chosen, the switch is done), and before the clock.
  const std::vector<std::string> started = child.LogLines();
  const std::size_t listRead = IndexOf(started, "Monitor list read");
  ASSERT_LT(listRead, started.size());
  EXPECT_GT(listRead, IndexOf(started, "Setting up OpenGL rendering environment"));
  EXPECT_LT(listRead, IndexOf(started, "Initiating timer"));
  if (c.screenMode != 0) {
    EXPECT_GT(listRead, IndexOf(started, "Switching to fullscreen mode"));
  }

  const HWND lastCover = windows.covers.back();
  switch (c.input) {
    case Input::Key: Post(lastCover, WM_KEYDOWN); break;
    case Input::Button: Post(lastCover, WM_MBUTTONDOWN); break;
    case Input::Close: Post(lastCover, WM_CLOSE); break;
    case Input::ElevenMoves: {
      std::vector<HWND> all = windows.covers;
      all.push_back(saver);
      for (std::size_t move = 1; move <= 10; ++move) SendMove(all[move % all.size()]);
      const std::vector<std::string> afterTen = child.LogLines();
      ASSERT_EQ(IndexOf(afterTen, "Mouse moved"), afterTen.size()) << "ten moves ended it";
      SendMove(lastCover);
      break;
    }
  }
  EXPECT_EQ(child.ExitCode(), 0u);
  const std::vector<std::string> lines = child.LogLines();
  EXPECT_LT(IndexOf(lines, c.logLine), lines.size());
  EXPECT_EQ(lines.back(), "Exiting program");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CoveredRun,
    ::testing::Values(RunCase{"two", 0, Input::Key, "Key pressed"},
                      RunCase{"three", 0, Input::Button, "Mouse button pressed"},
                      RunCase{"two", 0, Input::Close, "Window closed"},
                      RunCase{"three", 0, Input::ElevenMoves, "Mouse moved"},
                      // The screen's own size at 16 bits: a switch Wine grants.
                      RunCase{"two", 3, Input::Key, "Key pressed"}));

TEST(SystemMonitors, OneMonitorMakesNoCover) {
  SaverChild child("system", 0);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.WaitUntilRunning()) << "the run did not reach its main loop";
  const ThreadWindows windows = child.Windows();
  EXPECT_EQ(windows.savers.size(), 1u);
  EXPECT_TRUE(windows.covers.empty());
  ASSERT_FALSE(windows.savers.empty());
  Post(windows.savers.front(), WM_KEYDOWN);
  EXPECT_EQ(child.ExitCode(), 0u);
  RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey);
}

}  // namespace

// Replaces gtest_main's entry (the linker takes this one and leaves the
// library's): started with "/s" the program is the saver itself.
int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "/s") == 0) return RunSaver(argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
