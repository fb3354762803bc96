// The seven user settings, their registry storage and the rule that turns a
// choice setting into an index.
#pragma once

#include <cstdint>

struct SettingsRecord {
  bool ShowFPS = false;
  bool DebugLog = false;
  std::int32_t ScreenMode = 0;
  std::int32_t FountainEffect = 0;
  std::int32_t FountainColor = 0;
  std::int32_t FloorTexture = 0;
  std::int32_t NrParticles = 1;
};

extern SettingsRecord Settings;

// Registry key under HKEY_CURRENT_USER.
constexpr const char* SettingsKey = "Software\\Teskaldi\\Lumivane ScreenSaver";

// Fills Settings from the registry; missing or unreadable values keep theirs.
void LoadSettings();

// Writes all seven settings to the registry, creating the key if needed.
void SaveSettings();
