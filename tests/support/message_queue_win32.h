// The main loop's part that the window tests play: post a message, then
// dispatch everything waiting as the saver would.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// Dispatches everything waiting; true when a quit request was among it.
inline bool DrainQueue() {
  bool quit = false;
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      EXPECT_EQ(message.wParam, 0u);
      quit = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return quit;
}

inline bool PostAndDrain(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  EXPECT_TRUE(PostMessageA(window, message, wParam, lParam));
  return DrainQueue();
}
