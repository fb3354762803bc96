// Reads the controls of a dialog box in another process:
//   dialog_state TITLE
// Prints one line per control, "ID|CLASS|TEXT|STATE", where TEXT comes
// from WM_GETTEXT (GetWindowText cannot read another process's controls)
// and STATE is CB_GETCURSEL for a combo box and BM_GETCHECK for a button.
// Exit code 1 when no dialog box has that caption.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
  return static_cast<LRESULT>(result);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM dialog) {
  if (GetParent(control) != reinterpret_cast<HWND>(dialog)) return TRUE;  // combo's edit
  char className[64] = {};
  char text[512] = {};
  GetClassNameA(control, className, sizeof className);
  Ask(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  long state = 0;
  if (std::strcmp(className, "ComboBox") == 0) {
    state = static_cast<long>(Ask(control, CB_GETCURSEL, 0, 0));
  } else if (std::strcmp(className, "Button") == 0) {
    state = static_cast<long>(Ask(control, BM_GETCHECK, 0, 0));
  }
  std::printf("%d|%s|%s|%ld\n", GetDlgCtrlID(control), className, text, state);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dialog_state TITLE\n");
    return 2;
  }
  HWND dialog = FindWindowA("#32770", argv[1]);
  if (dialog == nullptr) return 1;
  EnumChildWindows(dialog, PrintControl, reinterpret_cast<LPARAM>(dialog));
  return 0;
}
