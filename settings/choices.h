// Every choice of the four listed settings, written once: the value the
// registry stores, the word the Linux program's options take, the label the
// configuration dialog lists, and the texts of XScreenSaver's settings
// program and of the man page. The option parser, --help, the dialog and the
// generated module files all read these tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/settings.h"

struct Choice {
  std::int32_t value;       // as the registry stores it
  const char* word;         // the option's value: "spiral"
  const char* dialogLabel;  // the dialog's list entry (null: not listed there)
  const char* label;        // XScreenSaver's settings program: "Free flying"
  const char* note;         // the man page's explanation, or null
};

struct ChoiceSetting {
  const char* option;                   // the option's name without dashes: "effect"
  const char* summary;                  // --help's line for it
  const char* manIntroduction;          // the man page's words before the list
  std::int32_t SettingsRecord::*field;  // the setting it writes
  const Choice* choices;                // in the dialog's order, which is the registry's
  std::size_t count;
};

extern const ChoiceSetting EffectSetting;
extern const ChoiceSetting ColorSetting;
extern const ChoiceSetting FloorSetting;
extern const ChoiceSetting ParticleSetting;

// The four, in the order --help, the settings program and the man page show them.
extern const ChoiceSetting* const ChoiceSettings[4];

// The choice with that word, or null.
const Choice* FindChoiceByWord(const ChoiceSetting& setting, const char* word);

// The choice with that registry value, or null.
const Choice* FindChoiceByValue(const ChoiceSetting& setting, std::int32_t value);
