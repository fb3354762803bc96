/*
 * Checks the cover windows that black out every monitor except the primary while the saver window
 * runs. The suite makes one saver window and swaps the monitor reader for ReadTestLayout, so each
 * test sets TestLayout and sends WM_DISPLAYCHANGE to make the saver rebuild its covers. Covers are
 * found by class name among the current thread's windows. The tests check their rectangles,
 * z-order, styles and black erase, and that input on a cover ends the run exactly as input on the
 * saver window does.
 */
#include <windows.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "gl/gl_window_win32.h"
#include "settings/settings.h"
#include "shell/cover_windows_win32.h"
#include "shell/saver_names.h"
#include "shell/saver_window_win32.h"
#include "tests/support/message_queue_win32.h"
#include "tests/support/screen_rect_io.h"

namespace {

// The layout the code under test reads while ReadMonitorLayout points at ReadTestLayout; it is set
// before each CreateCoverWindows call or display change.
MonitorLayout TestLayout;
MonitorLayout ReadTestLayout() { return TestLayout; }

// The primary monitor's rectangle at the origin, so right and bottom equal the screen width and
// height.
ScreenRect PrimaryRect() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The primary with monitors around it; the list starts with the primary
// only where the case says so, as the system's own order is not fixed.
MonitorLayout Layout(std::vector<ScreenRect> others, bool primaryFirst = true) {
  MonitorLayout layout;
  layout.primary = PrimaryRect();
  layout.monitors = others;
  // Example: Layout({right, left}) lists primary, right, left; with primaryFirst false it lists
  // right, left, primary.
  layout.monitors.insert(primaryFirst ? layout.monitors.begin() : layout.monitors.end(),
                         layout.primary);
  return layout;
}

// Keeps only windows of the cover class; the 64-byte buffer truncates longer names, and returning
// TRUE keeps the enumeration going.
BOOL CALLBACK CollectCover(HWND window, LPARAM data) {
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::strcmp(className, CoverWindowClassName) == 0) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  }
  return TRUE;
}

// Only the calling thread's top-level windows are enumerated, which is where the saver and its
// covers live in these tests.
std::vector<HWND> Covers() {
  std::vector<HWND> covers;
  EnumThreadWindows(GetCurrentThreadId(), CollectCover, reinterpret_cast<LPARAM>(&covers));
  return covers;
}

// Screen coordinates; if GetWindowRect fails the rectangle stays all zero.
ScreenRect RectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

class CoverWindows : public ::testing::Test {
 protected:
  // The title and class globals are set before the class is registered and the window created; the
  // monitor reader is swapped only after the saver window exists.
  static void SetUpTestSuite() {
    std::strcpy(WindowTitle, "Lumivane cover test");
    std::strcpy(WindowClassName, "OpenGLScreenSaver");
    Settings = SettingsRecord{};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterSaverClass(instance);
    ASSERT_TRUE(CreateSaverWindow(instance, SW_SHOWNORMAL));
    saver = MainGLWindow.window;
    ASSERT_NE(saver, nullptr);
    ReadMonitorLayout = ReadTestLayout;
  }

  // Puts back the system reader so later suites see the real monitors.
  static void TearDownTestSuite() { ReadMonitorLayout = ReadSystemMonitorLayout; }

  // Each test starts as a run on one monitor would: no cover.
  void SetUp() override {
    // A primary-only layout; the assertion also requires that covers left by the previous test are
    // gone after CreateCoverWindows.
    TestLayout = Layout({});
    CreateCoverWindows(GetModuleHandleA(nullptr), saver);
    ASSERT_TRUE(Covers().empty());
    DrainQueue();
  }

  static void DisplayChanges(const MonitorLayout& layout) {
    TestLayout = layout;
    // The bit depth and size in the message do not match TestLayout, so covers that follow
    // TestLayout show the handler takes monitors from the reader, not from lParam.
    SendMessageA(saver, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    DrainQueue();
  }

  // The covers are shown at exactly these rectangles, every one of them
  // beneath the saver window, none of them active.
  static void ExpectCovers(std::vector<ScreenRect> expected) {
    std::vector<ScreenRect> actual;
    for (HWND cover : Covers()) {
      actual.push_back(RectOf(cover));
      EXPECT_TRUE(IsWindowVisible(cover)) << RectOf(cover);
      EXPECT_NE(GetActiveWindow(), cover);
      EXPECT_NE(GetForegroundWindow(), cover);
      bool beneathSaver = false;
      for (HWND above = GetWindow(cover, GW_HWNDPREV); above != nullptr;
           above = GetWindow(above, GW_HWNDPREV)) {
        if (above == saver) beneathSaver = true;
      }
      EXPECT_TRUE(beneathSaver) << RectOf(cover) << " is above the saver window";
    }
    // Sorted on both sides so the enumeration order does not matter; duplicates still count, so
    // two covers on one rectangle fail.
    EXPECT_EQ(Sorted(actual), Sorted(expected));
    EXPECT_EQ(RectOf(saver), PrimaryRect()) << "the saver window moved";
  }

  static HWND saver;
};

HWND CoverWindows::saver = nullptr;

// Two extra monitors, one to the right and one to the left offset 168 down, so both negative and
// positive coordinates are covered.
TEST_F(CoverWindows, AreTopmostBlackBorderlessPopupsWithoutCursorOrContext) {
  const int w = PrimaryRect().right;
  const ScreenRect right{w, 0, w + 1280, 1024};
  const ScreenRect left{-800, 168, 0, 768};
  DisplayChanges(Layout({right, left}));
  ExpectCovers({right, left});
  const std::vector<HWND> covers = Covers();
  ASSERT_EQ(covers.size(), 2u);
  for (HWND cover : covers) {
    SCOPED_TRACE(::testing::Message() << RectOf(cover));
    const LONG style = GetWindowLongA(cover, GWL_STYLE);
    // Of these frame bits only WS_POPUP may be set: no caption, sizing frame, system menu or child
    // style.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_CHILD),
              static_cast<LONG>(WS_POPUP));
    const LONG exStyle = GetWindowLongA(cover, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
    EXPECT_EQ(GetWindow(cover, GW_OWNER), nullptr) << "an owned cover would rise above the saver";
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(cover, GCLP_HCURSOR)), nullptr);

    HDC windowDc = GetDC(cover);
    // A pixel format of 0 means none was ever set on the cover's DC.
    EXPECT_EQ(GetPixelFormat(windowDc), 0) << "a cover has no OpenGL";
    ReleaseDC(cover, windowDc);

    // Erase into a white bitmap, as the system does before every paint.
    HDC dc = CreateCompatibleDC(nullptr);
    // A 32-bit bitmap is selected into the memory DC so the sampled pixels are in color, not the
    // DC's default monochrome.
    HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all = {0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A nonzero return from WM_ERASEBKGND tells the system the background was erased.
    EXPECT_NE(SendMessageA(cover, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    // Samples x and y at 0, 5, 10 and 15, sixteen pixels in all, each expected black after the
    // white fill.
    for (int y = 0; y < 16; y += 5) {
      for (int x = 0; x < 16; x += 5) {
        EXPECT_EQ(GetPixel(dc, x, y), RGB(0, 0, 0)) << x << "," << y;
      }
    }
    // The original bitmap is put back first, because a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST_F(CoverWindows, InputOnACoverCountsAsOnTheSaverWindow) {
  DisplayChanges(Layout({{PrimaryRect().right, 0, PrimaryRect().right + 800, 600}}));
  ASSERT_EQ(Covers().size(), 1u);
  HWND cover = Covers().front();
  // Each message is posted to the cover, and ends says whether the run is expected to end,
  // matching the saver window's own cases.
  const struct {
    UINT message;
    bool ends;
  } cases[] = {
      {WM_KEYDOWN, true},      {WM_LBUTTONDOWN, true}, {WM_RBUTTONDOWN, true},
      {WM_MBUTTONDOWN, true},  {WM_CLOSE, true},       {WM_LBUTTONUP, false},
      {WM_RBUTTONUP, false},   {WM_MBUTTONUP, false},  {WM_MOUSEWHEEL, false},
      {WM_XBUTTONDOWN, false}, {WM_SYSKEYDOWN, false}, {WM_KEYUP, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PostAndDrain(cover, c.message), c.ends) << std::hex << c.message;
  }
  EXPECT_TRUE(IsWindow(cover)) << "a close request must not destroy the cover";
}

TEST_F(CoverWindows, MovesOverEveryWindowAddToOneCount) {
  const int w = PrimaryRect().right;
  DisplayChanges(Layout({{w, 0, w + 1024, 768}, {0, -600, 800, 0}}));
  const std::vector<HWND> covers = Covers();
  ASSERT_EQ(covers.size(), 2u);
  // move % 3 cycles 1, 2, 0, so the ten moves land on cover 0, cover 1 and the saver in turn and
  // all add to the one MouseMoveCount.
  const HWND windows[] = {saver, covers[0], covers[1]};
  MouseMoveCount = 0;
  for (int move = 1; move <= 10; ++move) {
    EXPECT_FALSE(PostAndDrain(windows[move % 3], WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)))
        << "move " << move;
  }
  // The eleventh move ends the run even though it lands on a cover, which shows the count is
  // shared rather than kept per window.
  EXPECT_TRUE(PostAndDrain(covers[1], WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)));
  EXPECT_EQ(MouseMoveCount, 11);
}

TEST_F(CoverWindows, FollowMonitorsAddedRearrangedAndRemoved) {
  const int w = PrimaryRect().right;
  const int h = PrimaryRect().bottom;
  const ScreenRect right{w, 0, w + 1280, 1024};
  const ScreenRect left{-1600, -300, 0, 900};
  const ScreenRect below{0, h, 1024, h + 768};
  const ScreenRect rightLower{w, 200, w + 1280, 1224};
  struct Step {
    const char* what;
    MonitorLayout layout;
    std::vector<ScreenRect> covers;
  };
  // Steps run in order on the same covers, so each checks the update from the previous layout,
  // including a primary listed last, a duplicate rectangle giving one cover, and a return to none.
  const Step steps[] = {
      {"a second monitor added", Layout({right}), {right}},
      {"a third, left of the primary and listed first", Layout({left, right}, false),
       {left, right}},
      {"the right one moved down", Layout({left, rightLower}), {left, rightLower}},
      {"one mirrors another", Layout({rightLower, rightLower}), {rightLower}},
      {"the left one removed, one added below", Layout({rightLower, below}),
       {rightLower, below}},
      {"back to a single monitor", Layout({}), {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    DisplayChanges(step.layout);
    ExpectCovers(step.covers);
  }
}

TEST_F(CoverWindows, WineShowsOneMonitorSoARunMakesNoCover) {
  // Reads the real display; ASSERT returns before the reader is swapped, so a failure there needs
  // no restore.
  const MonitorLayout system = ReadSystemMonitorLayout();
  ASSERT_EQ(system.monitors.size(), 1u);
  EXPECT_EQ(system.primary, PrimaryRect());
  EXPECT_EQ(system.monitors.front(), system.primary);

  // CreateCoverWindows with the system reader must make no cover on a one-monitor display; the
  // test reader is put back afterwards for the remaining tests.
  ReadMonitorLayout = ReadSystemMonitorLayout;
  CreateCoverWindows(GetModuleHandleA(nullptr), saver);
  EXPECT_TRUE(Covers().empty());
  ReadMonitorLayout = ReadTestLayout;
}

}  // namespace
