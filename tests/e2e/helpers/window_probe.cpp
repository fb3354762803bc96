// Looks at windows from inside the Wine session, for the end-to-end tests:
//   window_probe saver              style, placement and class of the saver window
//   window_probe dialog TITLE       texts of a dialog box with that caption
//   window_probe press TITLE ID     posts a button command to that dialog box
//   window_probe close              posts WM_CLOSE to the saver window
// Prints one "key=value" line per fact; exit code 1 when the window is missing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int ProbeSaver() {
  HWND window = FindWindowA("OpenGLScreenSaver", nullptr);
  if (window == nullptr) return 1;
  RECT rect = {};
  GetWindowRect(window, &rect);
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  std::printf("style=0x%08lx\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)));
  std::printf("exstyle=0x%08lx\n",
              static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)));
  std::printf("rect=%ld,%ld,%ld,%ld\n", rect.left, rect.top, rect.right, rect.bottom);
  std::printf("screen=%d,%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  std::printf("visible=%d\n", IsWindowVisible(window) ? 1 : 0);
  std::printf("title=%s\n", title);
  return 0;
}

BOOL CALLBACK PrintChildText(HWND child, LPARAM) {
  char className[64] = {};
  char text[512] = {};
  GetClassNameA(child, className, sizeof className);
  GetWindowTextA(child, text, sizeof text);
  std::printf("child=%d|%s|%s\n", GetDlgCtrlID(child), className, text);
  return TRUE;
}

int ProbeDialog(const char* title) {
  HWND dialog = FindWindowA("#32770", title);
  if (dialog == nullptr) return 1;
  HWND owner = GetWindow(dialog, GW_OWNER);
  std::printf("dialog=%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(dialog)));
  std::printf("owner=%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(owner)));
  std::printf("visible=%d\n", IsWindowVisible(dialog) ? 1 : 0);
  EnumChildWindows(dialog, PrintChildText, 0);
  return 0;
}

int Press(const char* title, int id) {
  HWND dialog = FindWindowA("#32770", title);
  if (dialog == nullptr) return 1;
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return 0;
}

int CloseSaver() {
  HWND window = FindWindowA("OpenGLScreenSaver", nullptr);
  if (window == nullptr) return 1;
  PostMessageA(window, WM_CLOSE, 0, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "saver") == 0) return ProbeSaver();
  if (argc >= 3 && std::strcmp(argv[1], "dialog") == 0) return ProbeDialog(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "press") == 0) return Press(argv[2], std::atoi(argv[3]));
  if (argc >= 2 && std::strcmp(argv[1], "close") == 0) return CloseSaver();
  std::fprintf(stderr, "usage: window_probe saver | dialog TITLE | press TITLE ID | close\n");
  return 2;
}
