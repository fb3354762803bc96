/*
 * Checks the saver window alone: its styles, size and OpenGL context, and which messages end a
 * run. One window is made for the whole suite from the global title and class name, and each test
 * posts messages to it and dispatches them through the shared support helper, whose result the
 * tests expect true once the run has been ended. The queue is drained before each test, while the
 * shared mouse-move count is reset by the test that uses it.
 */
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "gl/gl_window_win32.h"
#include "settings/settings.h"
#include "shell/saver_names.h"
#include "shell/saver_window_win32.h"
#include "tests/support/message_queue_win32.h"

namespace {

// One saver window for the whole program, as in a run; messages are posted
// to it and dispatched as the main loop would.
class SaverWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before the class is registered and the window created; finding the window by these two
    // names below confirms both were used.
    std::strcpy(WindowTitle, "Lumivane window test");
    std::strcpy(WindowClassName, "OpenGLScreenSaver");
    Settings = SettingsRecord{};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterSaverClass(instance);
    ASSERT_TRUE(CreateSaverWindow(instance, SW_SHOWNORMAL));
    window = FindWindowA("OpenGLScreenSaver", "Lumivane window test");
    ASSERT_NE(window, nullptr);
  }

  // Drops messages left by the previous test so they are not counted in this one.
  void SetUp() override { DrainQueue(); }

  static bool PostAndDrain(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    // Forwards to the support helper with the suite's single window.
    return ::PostAndDrain(window, message, wParam, lParam);
  }

  static HWND window;
};

HWND SaverWindow::window = nullptr;

TEST_F(SaverWindow, IsATopmostBorderlessPopupOverTheScreenWithAContext) {
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_BORDER),
            static_cast<LONG>(WS_POPUP));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT rect;
  GetWindowRect(window, &rect);
  // Only the size is compared with the screen metrics here, not the position.
  EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYSCREEN));
  char className[64];
  GetClassNameA(window, className, sizeof className);
  EXPECT_STREQ(className, "OpenGLScreenSaver");
  EXPECT_EQ(MainGLWindow.window, window);
  EXPECT_NE(MainGLWindow.renderingContext, nullptr);
}

// The count is reset first because earlier tests may have moved the mouse over the shared window.
TEST_F(SaverWindow, TenMouseMovesAreToleratedAndTheEleventhEndsIt) {
  MouseMoveCount = 0;
  for (int move = 1; move <= 10; ++move) {
    EXPECT_FALSE(PostAndDrain(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5))) << "move " << move;
  }
  EXPECT_TRUE(PostAndDrain(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)));
  // The counter keeps rising past the threshold, so the twelfth move also ends the run and the
  // count reaches 12.
  EXPECT_TRUE(PostAndDrain(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5))) << "later moves end it too";
  EXPECT_EQ(MouseMoveCount, 12);
}

TEST_F(SaverWindow, KeysButtonsAndCloseEndIt) {
  for (UINT message : {WM_KEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_CLOSE}) {
    EXPECT_TRUE(PostAndDrain(message)) << std::hex << message;
  }
  // WM_CLOSE ends the run yet leaves the window in place for the remaining tests.
  EXPECT_TRUE(IsWindow(window)) << "a close request must not destroy the window";
}

TEST_F(SaverWindow, ReleasesWheelsOtherButtonsAndSystemKeysDoNot) {
  // WM_CHAR is included here because a key's character message must not end the run on its own.
  for (UINT message : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP, WM_MOUSEWHEEL, WM_XBUTTONDOWN,
                       WM_SYSKEYDOWN, WM_KEYUP, WM_CHAR}) {
    EXPECT_FALSE(PostAndDrain(message)) << std::hex << message;
  }
}

}  // namespace
