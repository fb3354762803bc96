// The seven user settings, their registry storage and the rules that turn
// them into choices.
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

// Registry key under HKEY_CURRENT_USER, and the values in reading order.
constexpr const char* SettingsKey = "Software\\Teskaldi\\Lumivane ScreenSaver";

// Fills Settings from the registry; missing or unreadable values keep theirs.
void LoadSettings();

// Writes all seven settings to the registry, creating the key if needed.
void SaveSettings();

// Choice settings (effect, colour, floor): 0 changes at run time, 1 picks once
// at start-up, 2 and above fix choice value - 2. A value that names no choice
// (negative, or beyond the list because the registry was edited by hand) is
// not fixed: it is drawn at random once at start-up, like 1.
bool IsFixedChoice(std::int32_t setting, int choiceCount);

// Whether a choice setting asks for a new pick at every timed change.
inline bool ChangesAtRunTime(std::int32_t setting) { return setting == 0; }

// Particles of the fountain for NrParticles: 512 per step of Low (0),
// Medium (1) and High (2). Below -1 counts as -1 (no fountain) and above 2 as
// 2, so a hand-edited registry can neither make a negative count nor an
// absurd allocation.
std::int32_t ParticleCountFor(std::int32_t nrParticles);
