// Black windows over every monitor but the primary, so that while the saver
// plays on the primary no other monitor goes on showing the desktop.
#pragma once

#include <windows.h>

#include "shell/cover_rects.h"

// The cover windows' class, registered by CreateCoverWindows.
constexpr const char* CoverWindowClassName = "LumivaneCover";

// The monitors as the system lists them now (EnumDisplayMonitors).
MonitorLayout ReadSystemMonitorLayout();

// Where the covers learn of the monitors: ReadSystemMonitorLayout unless a
// test puts a monitor list of its own here.
extern MonitorLayout (*ReadMonitorLayout)();

// Covers every monitor but the primary, each cover just beneath the saver
// window and never activated. Makes no window on a single monitor.
void CreateCoverWindows(HINSTANCE instance, HWND saverWindow);

// Moves, adds and removes covers to match the monitors as they are now. Does
// nothing before CreateCoverWindows: a display switch made while the saver
// window is being created is followed when the covers are first made.
void FollowDisplayChange();

LRESULT CALLBACK CoverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
