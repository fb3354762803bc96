// The X11 platform: Xlib for the window and its events, GLX for the context.
#pragma once

#include <memory>

#include "shell/platform.h"

// A platform that has not connected yet.
std::unique_ptr<SaverPlatform> MakeX11Platform();
