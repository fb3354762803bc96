// The fountain's particles. A particle keeps only the start of its current
// life (point, velocity, lifetime, age); its position is worked out from them
// when it is drawn, so advancing the system only touches ages.
#pragma once

#include <cstdint>

class ParticleSystem {
 public:
  // Allocates room for particleCount particles (none if negative) and leaves
  // their contents unset: set effect and colorIndex and call Reset before the
  // first Update or Draw.
  explicit ParticleSystem(std::int32_t particleCount);
  virtual ~ParticleSystem();

  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Uniform in [0, x) in steps of x/32768, from exactly one random draw.
  static double RandomRange(float x);

  // Ages every particle by delta seconds and starts a new life for each one
  // whose age has passed its lifetime.
  void Update(double delta);

  // Gives every particle a random wait below 4.5 seconds before its birth.
  void Reset();

  // Draws every living particle as a viewer-facing textured square in the
  // current modelview frame; sets the colour and nothing else.
  void Draw() const;

  // Drops rotation and scale from the current modelview matrix, keeping its
  // translation.
  static void Billboard();

  std::int32_t colorIndex;  // index into the particle textures, set by the owner
  std::int32_t effect = 0;  // emission effect 0..5
  float gravity = 0.5f;     // height loses gravity * age^2
  float halfSize = 0.03f;   // half a sprite's side, and the lowest height drawn
  double totalTime = 0.0;   // seconds, every delta ever passed to Update
  std::int32_t count;
  float birthColor[3] = {1.0f, 1.0f, 1.0f};
  float midColor[3] = {0.75f, 0.75f, 0.75f};
  float deathColor[3] = {0.0f, 0.0f, 0.0f};
  float origin[3] = {0.0f, 0.0f, 0.0f};
  float velocityBias[3] = {0.0f, 0.0f, 0.0f};

  // Parallel arrays of count entries, particle i at index i.
  float* startX;
  float* startY;
  float* startZ;
  float* velX;  // units per second
  float* velY;
  float* velZ;
  double* lifetime;  // seconds; 0 while waiting for a birth
  double* age;       // seconds since birth; negative while waiting

 private:
  void StartLife(std::int32_t i, double now);
};
