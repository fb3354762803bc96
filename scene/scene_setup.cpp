#include <ctime>

#include "base/random.h"
#include "gl/bitmap_font.h"
#include "gl/gl_api.h"
#include "scene/scene.h"
#include "settings/settings.h"

Texture ParticleTextures[4];
Texture FloorTextures[4];
std::int32_t FloorIndex = 0;
ParticleSystem* Fountain = nullptr;

namespace {

std::uint32_t CalendarSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

const char* const ParticleTextureNames[4] = {
    "res:IDR_REDTEXTURE", "res:IDR_GREENTEXTURE", "res:IDR_BLUETEXTURE",
    "res:IDR_WHITETEXTURE"};

const char* const FloorTextureNames[4] = {
    "res:IDR_METALTEXTURE", "res:IDR_STONETEXTURE", "res:IDR_STONE2TEXTURE",
    "res:IDR_WOODTEXTURE"};

// A fixed choice, or a random one at start-up for every other value: below 2
// as the settings define, above the list because the registry was edited by
// hand.
std::int32_t StartupChoice(std::int32_t setting, int choiceCount) {
  if (IsFixedChoice(setting, choiceCount)) return setting - 2;
  return NextRandom() % choiceCount;
}

}  // namespace

std::uint32_t (*SceneSeedSource)() = CalendarSeed;

bool InitScene() {
  SeedRandom(SceneSeedSource());

  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  Font.Init("res:IDR_CHARSET", 256, 128, 24, 12, 17, FontCharacterTable);
  Font.SetBlendMode(1);  // the overlay texts add their light

  for (int i = 0; i < 4; ++i) ParticleTextures[i].Load(ParticleTextureNames[i]);
  FloorIndex = StartupChoice(Settings.FloorTexture, 4);
  for (int i = 0; i < 4; ++i) FloorTextures[i].Load(FloorTextureNames[i]);

  delete Fountain;  // only ever set up once in a run; tests set up again
  Fountain = new ParticleSystem(ParticleCountFor(Settings.NrParticles));
  Fountain->colorIndex = StartupChoice(Settings.FountainColor, 4);
  Fountain->effect = StartupChoice(Settings.FountainEffect, 6);
  Fountain->Reset();
  return true;
}
