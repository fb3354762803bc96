/*
 * Reads and writes the seven settings as values under one HKEY_CURRENT_USER key. LoadSettings
 * opens only an existing key and overwrites a field only when its value reads back in at most four
 * bytes; SaveSettings creates the key if needed and writes every field as a REG_DWORD. Flags are
 * written as 0 or 1, and any registry failure is ignored, leaving defaults or earlier values in
 * place.
 */
#include <windows.h>

#include "settings/settings.h"

namespace {

// One value as LoadSettings reads it: whatever type, at most four bytes. A
// shorter value fills the low bytes and leaves the rest zero; a longer one
// fails with ERROR_MORE_DATA and leaves its field alone.
bool QueryDword(HKEY key, const char* name, DWORD* number) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS) {
    return false;
  }
  *number = value;
  return true;
}

void LoadFlag(HKEY key, const char* name, bool* field) {
  DWORD number;
  // Only exactly 1 means true: a stored 2, or any number but 1, reads as false.
  if (QueryDword(key, name, &number)) *field = number == 1;
}

void LoadInteger(HKEY key, const char* name, std::int32_t* field) {
  DWORD number;
  // The cast turns DWORD values above INT32_MAX into negatives, so the 0xFFFFFFFF that StoreDword
  // writes for -1 (no particles) reads back as -1.
  if (QueryDword(key, name, &number)) *field = static_cast<std::int32_t>(number);
}

void StoreDword(HKEY key, const char* name, std::int32_t value) {
  const DWORD number = static_cast<DWORD>(value);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                 sizeof number);
}

}  // namespace

void LoadSettings() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, KEY_ALL_ACCESS, &key) !=
      ERROR_SUCCESS) {
    // With no key yet, as before the first save, Settings keeps its defaults.
    return;
  }
  LoadFlag(key, "ShowFPS", &Settings.ShowFPS);
  LoadFlag(key, "DebugLog", &Settings.DebugLog);
  LoadInteger(key, "ScreenMode", &Settings.ScreenMode);
  LoadInteger(key, "FountainEffect", &Settings.FountainEffect);
  LoadInteger(key, "FountainColor", &Settings.FountainColor);
  LoadInteger(key, "FloorTexture", &Settings.FloorTexture);
  LoadInteger(key, "NrParticles", &Settings.NrParticles);
  RegCloseKey(key);
}

void SaveSettings() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  StoreDword(key, "ShowFPS", Settings.ShowFPS ? 1 : 0);
  StoreDword(key, "DebugLog", Settings.DebugLog ? 1 : 0);
  StoreDword(key, "ScreenMode", Settings.ScreenMode);
  StoreDword(key, "FountainEffect", Settings.FountainEffect);
  StoreDword(key, "FountainColor", Settings.FountainColor);
  StoreDword(key, "FloorTexture", Settings.FloorTexture);
  StoreDword(key, "NrParticles", Settings.NrParticles);
  RegCloseKey(key);
}
