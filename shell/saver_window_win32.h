// The saver's one window: a topmost borderless pop-up over the whole screen
// that ends the saver on input.
#pragma once

#include <windows.h>

#include "shell/saver_input_win32.h"

// Registers the saver window class; the result is not examined.
void RegisterSaverClass(HINSTANCE instance);

// Creates and shows the window; false when it could not be created.
bool CreateSaverWindow(HINSTANCE instance, int showCommand);

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
