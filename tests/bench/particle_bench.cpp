// Cost per particle of one frame's Update and of one Draw pass (the scene
// draws twice per frame). Drawing goes into the GL recorder with recording
// off, so the figure is the system's own work plus the stand-in's matrix
// model, not a driver's.
#include <benchmark/benchmark.h>

#include "base/random.h"
#include "scene/particle_system.h"
#include "tests/support/gl_recorder.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

// A fountain in full flow: every particle born and a steady trickle of
// rebirths, as a few seconds after start-up.
void Warm(ParticleSystem& system, int effect) {
  SeedRandom(1);
  system.effect = effect;
  system.Reset();
  for (int frame = 0; frame < 600; ++frame) system.Update(FrameSeconds);
}

void ReportPerParticle(benchmark::State& state, int count) {
  // Inverted rate of particles: seconds per particle, shown in ns.
  state.counters["per_particle"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Update(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int effect = static_cast<int>(state.range(1));
  ParticleSystem system(count);
  Warm(system, effect);
  for (auto _ : state) {
    system.Update(FrameSeconds);
    benchmark::DoNotOptimize(system.age[0]);
  }
  ReportPerParticle(state, count);
}

void BM_Draw(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ParticleSystem system(count);
  Warm(system, 0);
  glrec::Reset();
  glrec::SetRecording(false);
  for (auto _ : state) {
    system.Draw();
    benchmark::ClobberMemory();
  }
  ReportPerParticle(state, count);
  glrec::SetRecording(true);
}

// Effect 0 is the default fountain; 5 has the most trigonometry per birth.
BENCHMARK(BM_Update)->ArgNames({"particles", "effect"})
    ->ArgsProduct({{512, 1024, 1536}, {0, 5}});
BENCHMARK(BM_Draw)->ArgName("particles")->Arg(512)->Arg(1024)->Arg(1536);

}  // namespace
