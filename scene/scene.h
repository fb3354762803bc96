// The fountain scene: what the shell calls, and the scene's global state.
#pragma once

#include <cstdint>

#include "gl/texture.h"
#include "scene/font_table.h"
#include "scene/particle_system.h"

// Particle sprites by colour: red, green, blue, white.
extern Texture ParticleTextures[4];
// Floors: metal, stone, second stone, wood.
extern Texture FloorTextures[4];
// The floor in use, 0 to 3.
extern std::int32_t FloorIndex;
// The one particle system; made by InitScene, never destroyed.
extern ParticleSystem* Fountain;


// Where InitScene takes its seed; the calendar time unless a test says
// otherwise.
extern std::uint32_t (*SceneSeedSource)();

// Sets up everything the frames draw; needs a current rendering context.
// Always true.
bool InitScene();

// Draws one frame: the scene, then the overlays, and advances the fountain.
void DrawScene();
