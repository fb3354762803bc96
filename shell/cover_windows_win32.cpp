#include <windows.h>

#include "shell/cover_windows_win32.h"

#include <cstddef>
#include <vector>

#include "shell/saver_input_win32.h"

MonitorLayout (*ReadMonitorLayout)() = ReadSystemMonitorLayout;

namespace {

HINSTANCE CoverInstance = nullptr;
HWND SaverWindow = nullptr;
std::vector<HWND> Covers;

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  const ScreenRect rect{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                        info.rcMonitor.bottom};
  auto* layout = reinterpret_cast<MonitorLayout*>(data);
  layout->monitors.push_back(rect);
  if (info.dwFlags & MONITORINFOF_PRIMARY) layout->primary = rect;
  return TRUE;
}

void RegisterCoverClass() {
  WNDCLASSA coverClass = {};
  coverClass.lpfnWndProc = CoverWindowProc;
  coverClass.hInstance = CoverInstance;
  // No cursor: the pointer stays hidden over every monitor.
  coverClass.hCursor = nullptr;
  coverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  coverClass.lpszClassName = CoverWindowClassName;
  RegisterClassA(&coverClass);
}

// Beneath the saver window in the topmost band, so that no cover ever hides
// it, and shown without taking the activation from it.
void Place(HWND cover, const ScreenRect& rect) {
  SetWindowPos(cover, SaverWindow, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

HWND MakeCover(const ScreenRect& rect) {
  HWND cover = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                               CoverWindowClassName, "", WS_POPUP, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, nullptr,
                               nullptr, CoverInstance, nullptr);
  if (cover != nullptr) Place(cover, rect);
  return cover;
}

// Reuses the covers there are, so that a monitor that merely moved is not
// left showing the desktop while a new window is made for it.
void MatchCoversToMonitors() {
  const MonitorLayout layout = ReadMonitorLayout();
  const std::vector<ScreenRect> rects = CoverRects(layout.monitors, layout.primary);
  while (Covers.size() > rects.size()) {
    DestroyWindow(Covers.back());
    Covers.pop_back();
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (i < Covers.size()) {
      Place(Covers[i], rects[i]);
    } else if (HWND cover = MakeCover(rects[i])) {
      Covers.push_back(cover);
    }
  }
}

}  // namespace

MonitorLayout ReadSystemMonitorLayout() {
  MonitorLayout layout;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&layout));
  return layout;
}

void CreateCoverWindows(HINSTANCE instance, HWND saverWindow) {
  CoverInstance = instance;
  SaverWindow = saverWindow;
  RegisterCoverClass();
  MatchCoversToMonitors();
}

void FollowDisplayChange() {
  if (SaverWindow != nullptr) MatchCoversToMonitors();
}

LRESULT CALLBACK CoverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleSaverInput(message)) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}
