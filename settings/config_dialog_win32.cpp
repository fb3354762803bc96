#include <windows.h>
#include <shellapi.h>

#include "base/product_info.h"
#include "settings/choices.h"
#include "settings/config_dialog_win32.h"
#include "settings/dialog_ids.h"
#include "settings/settings.h"

namespace {

// Entry positions are the stored values, so the order of this list is part
// of the registry format. The other lists come from the choice tables.
const char* const ResolutionEntries[] = {
    "Desktop resolution", "640x480 16bit",  "800x600 16bit",   "1024x768 16bit",
    "1280x1024 16bit",    "1600x1200 16bit", "640x480 32bit",  "800x600 32bit",
    "1024x768 32bit",     "1280x1024 32bit", "1600x1200 32bit"};

// A value outside the list selects nothing: CB_SETCURSEL with -1 or past the
// end clears the selection, leaving the edit field empty.
void SelectEntry(HWND list, std::int32_t value) {
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void AddEntry(HWND list, const char* entry) {
  SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

void FillResolutionList(HWND dialog, std::int32_t value) {
  HWND list = GetDlgItem(dialog, IDC_RESOLUTION);
  for (const char* entry : ResolutionEntries) AddEntry(list, entry);
  SelectEntry(list, value);
}

void FillChoiceList(HWND dialog, int id, const ChoiceSetting& setting) {
  HWND list = GetDlgItem(dialog, id);
  for (std::size_t i = 0; i < setting.count; ++i) AddEntry(list, setting.choices[i].dialogLabel);
  SelectEntry(list, Settings.*setting.field);
}

// CB_ERR (-1) when the user typed over the selection; stored as is.
std::int32_t SelectedEntry(HWND dialog, int id) {
  return static_cast<std::int32_t>(SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

void OnInitDialog(HWND dialog) {
  CheckDlgButton(dialog, IDC_SHOWFPS, Settings.ShowFPS ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_DEBUGLOG, Settings.DebugLog ? BST_CHECKED : BST_UNCHECKED);
  FillResolutionList(dialog, Settings.ScreenMode);
  FillChoiceList(dialog, IDC_FOUNTAINEFFECT, EffectSetting);
  FillChoiceList(dialog, IDC_FOUNTAINCOLOR, ColorSetting);
  FillChoiceList(dialog, IDC_FLOORTEXTURE, FloorSetting);
  // Any other count leaves all three clear; OK then keeps it.
  if (Settings.NrParticles >= 0 && Settings.NrParticles <= 2) {
    const int count = Settings.NrParticles;
    CheckDlgButton(dialog, IDC_PARTICLESLOW, count == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PARTICLESMEDIUM, count == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PARTICLESHIGH, count == 2 ? BST_CHECKED : BST_UNCHECKED);
  }
}

void OnOk(HWND dialog) {
  Settings.ShowFPS = IsDlgButtonChecked(dialog, IDC_SHOWFPS) != BST_UNCHECKED;
  Settings.DebugLog = IsDlgButtonChecked(dialog, IDC_DEBUGLOG) != BST_UNCHECKED;
  Settings.ScreenMode = SelectedEntry(dialog, IDC_RESOLUTION);
  Settings.FountainEffect = SelectedEntry(dialog, IDC_FOUNTAINEFFECT);
  Settings.FountainColor = SelectedEntry(dialog, IDC_FOUNTAINCOLOR);
  Settings.FloorTexture = SelectedEntry(dialog, IDC_FLOORTEXTURE);
  if (IsDlgButtonChecked(dialog, IDC_PARTICLESLOW) != BST_UNCHECKED) Settings.NrParticles = 0;
  if (IsDlgButtonChecked(dialog, IDC_PARTICLESMEDIUM) != BST_UNCHECKED) Settings.NrParticles = 1;
  if (IsDlgButtonChecked(dialog, IDC_PARTICLESHIGH) != BST_UNCHECKED) Settings.NrParticles = 2;
  SaveSettings();
  EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return TRUE;  // the dialog manager focuses the first tab stop, OK
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          OnOk(dialog);
          break;
        case IDCANCEL:  // Cancel, Esc and the close box
          EndDialog(dialog, 0);
          break;
        case IDC_WEBADDRESS:
          ShellExecuteA(nullptr, "open", LUMIVANE_WEB_ADDRESS, nullptr, nullptr, SW_SHOWNORMAL);
          break;
        default:
          break;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
