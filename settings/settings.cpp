/*
 * Defines the shared Settings record and the two rules that turn raw stored numbers into choices.
 */
#include "settings/settings.h"

SettingsRecord Settings;

bool IsFixedChoice(std::int32_t setting, int choiceCount) {
  return setting >= 2 && setting - 2 < choiceCount;
}

std::int32_t ParticleCountFor(std::int32_t nrParticles) {
  if (nrParticles < -1) nrParticles = -1;
  if (nrParticles > 2) nrParticles = 2;
  return 512 * (nrParticles + 1);
}
