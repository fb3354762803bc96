// The configuration dialog's procedure, for dialog resource IDD_CONFIG.
#pragma once

#include <windows.h>

// Shows Settings in the controls; OK stores them and saves them to the
// registry, Cancel leaves both alone. TRUE only for WM_INITDIALOG.
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
