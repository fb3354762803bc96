// The per-frame work of the particle system must not touch the heap. This
// executable replaces the global operator new and delete to count
// allocations while the frame calls run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "base/random.h"
#include "scene/particle_system.h"
#include "tests/support/gl_recorder.h"

namespace {
bool Counting = false;
long Allocations = 0;

void* Allocate(std::size_t size) {
  if (Counting) ++Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Allocations made while body runs.
template <typename Body>
long AllocationsDuring(Body body) {
  const long before = Allocations;
  Counting = true;
  body();
  Counting = false;
  return Allocations - before;
}

TEST(ParticleAllocation, TheCounterSeesTheConstructorsArrays) {
  const long made = AllocationsDuring([] { ParticleSystem probe(16); });
  EXPECT_GE(made, 8);
}

TEST(ParticleAllocation, ResetUpdateAndDrawAllocateNothing) {
  glrec::Reset();
  glrec::SetRecording(false);
  // The recorder's model grows its matrix stack on the first push; that is
  // the stand-in's cost, not the drawing's, so pay it up front.
  glPushMatrix();
  glPopMatrix();
  const std::size_t callsBefore = glrec::CallCount();

  ParticleSystem system(1536);
  SeedRandom(2024);
  const long made = AllocationsDuring([&system] {
    for (int effect : {0, 1, 2, 3, 4, 5, 9}) {
      system.effect = effect;
      system.Reset();
      for (int frame = 0; frame < 48; ++frame) {
        system.Update(frame % 16 == 15 ? 6.0 : 0.05);  // stalls force mass rebirths
        system.Draw();
      }
    }
  });
  EXPECT_EQ(made, 0);
  EXPECT_GT(glrec::CallCount() - callsBefore, 16u * 1536u);  // it did draw
  glrec::SetRecording(true);
}

}  // namespace
