/*
 * Holds the four choice tables and their setting records, and looks choices up by option word or
 * by stored registry value. Each ChoiceSetting ties one table to the SettingsRecord field it
 * writes, and ChoiceSettings gathers the four for code that walks them all. Both lookups scan a
 * table linearly and return a pointer into that static table, or null when nothing matches.
 */
#include "settings/choices.h"

#include <cstring>

namespace {

// The order of each list is the order of the dialog's entries, whose
// positions are the stored values: it is part of the registry format.
const Choice EffectChoices[] = {
    {0, "change", "Change randomly runtime", "Effect: change every 20 seconds",
     "a new one every 20 seconds, behind a fade to black"},
    {1, "random", "Change randomly at startup", "Effect: random at start",
     "one drawn at random once at start"},
    {2, "normal", "Normal fountain", "Normal fountain", "a nearly upright jet"},
    {3, "spinning", "Spinning fountain", "Spinning fountain", "a tilted jet that turns"},
    {4, "triple", "Triple fountain", "Triple fountain", "three tilted jets"},
    {5, "free-flying", "Free flying", "Free flying",
     "an emitter that wanders, throwing slowly in every direction"},
    {6, "shower", "Shower", "Shower", "thrown level from above the middle of the floor"},
    {7, "spiral", "Spiral", "Spiral", "an emitter circling on a swelling radius"},
};

// As in the effect table, values 0 and 1 are the two random modes and 2 onward are fixed choices;
// the plain colours carry no man page note, so their note is null.
const Choice ColorChoices[] = {
    {0, "change", "Change randomly runtime", "Colour: change every 20 seconds",
     "a new one every 20 seconds"},
    {1, "random", "Change randomly at startup", "Colour: random at start",
     "one drawn at random once at start"},
    {2, "red", "Red", "Red", nullptr},
    {3, "green", "Green", "Green", nullptr},
    {4, "blue", "Blue", "Blue", nullptr},
    {5, "white", "White", "White", nullptr},
};

// A note is given only where the label alone does not say enough, as for the second stone floor.
const Choice FloorChoices[] = {
    {0, "change", "Change randomly runtime", "Floor: change every 20 seconds",
     "a new one every 20 seconds"},
    {1, "random", "Change randomly at startup", "Floor: random at start",
     "one drawn at random once at start"},
    {2, "metal", "Metal", "Metal floor", nullptr},
    {3, "stone", "Stone", "Stone floor", nullptr},
    {4, "stone2", "Stone2", "Second stone floor", "a second, finer stone"},
    {5, "wood", "Wood", "Wooden floor", nullptr},
};

// The dialog offers the three counts as radio buttons of its template, and no
// fountain at all only through a hand-edited registry.
const Choice ParticleChoices[] = {
    {-1, "none", nullptr, "No particles", "the floor alone"},
    {0, "low", "Low", "Low: 512 particles", "512"},
    {1, "medium", "Medium", "Medium: 1024 particles", "1024"},
    {2, "high", "High", "High: 1536 particles", "1536"},
};

// Takes the element count from the array's type, so each setting's count follows its table when
// entries are added or removed.
template <std::size_t N>
constexpr std::size_t CountOf(const Choice (&)[N]) {
  return N;
}

}  // namespace

const ChoiceSetting EffectSetting = {
    "effect", "emission effect", "How the particles are thrown:",
    &SettingsRecord::FountainEffect, EffectChoices, CountOf(EffectChoices)};
const ChoiceSetting ColorSetting = {
    "color", "particle colour", "The particles' colour:",
    &SettingsRecord::FountainColor, ColorChoices, CountOf(ColorChoices)};
const ChoiceSetting FloorSetting = {
    "floor", "floor image", "The floor:",
    &SettingsRecord::FloorTexture, FloorChoices, CountOf(FloorChoices)};
// The particle values start at -1, so an entry's position in the table is not its value;
// FindChoiceByValue, not indexing, maps a stored count to its entry.
const ChoiceSetting ParticleSetting = {
    "particles", "none, 512, 1024 or 1536 particles", "How many particles the fountain has:",
    &SettingsRecord::NrParticles, ParticleChoices, CountOf(ParticleChoices)};

const ChoiceSetting* const ChoiceSettings[4] = {&EffectSetting, &ColorSetting, &FloorSetting,
                                                &ParticleSetting};

// Matching uses strcmp, so it is exact and case-sensitive, and word must not be null; within each
// table the words are distinct, so at most one entry can match.
const Choice* FindChoiceByWord(const ChoiceSetting& setting, const char* word) {
  for (std::size_t i = 0; i < setting.count; ++i)
    if (std::strcmp(setting.choices[i].word, word) == 0) return &setting.choices[i];
  return nullptr;
}

// A value outside the table, such as a hand-edited registry number, gives null; for
// ParticleSetting, value 1 finds "medium", which sits at index 2.
const Choice* FindChoiceByValue(const ChoiceSetting& setting, std::int32_t value) {
  for (std::size_t i = 0; i < setting.count; ++i)
    if (setting.choices[i].value == value) return &setting.choices[i];
  return nullptr;
}
