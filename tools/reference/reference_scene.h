// The bare frame the saver is measured against: the saver's scene pass at its
// highest particle count, with the same calls per sprite and the same states,
// but with sprites that move on a closed form of time instead of a particle
// system, and with no overlays, font, log or settings.
#pragma once

// Most sprites per pass: the saver's "High".
constexpr int ReferenceSpriteCount = 1536;

// Loads the sprite and floor textures and sets the saver's fixed GL state.
// Needs a current rendering context.
void InitReferenceScene();

// Draws the camera, the mirrored sprites, the surround, the floor and the
// sprites, seconds after the start of the run, with the first spriteCount
// sprites (at most ReferenceSpriteCount) in each sprite pass.
void DrawReferenceScene(double seconds, int spriteCount);

// Clears colour and depth, nothing else: the cheapest frame there is.
void DrawEmptyFrame();
