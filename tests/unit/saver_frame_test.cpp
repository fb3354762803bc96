// The frame that both platforms' main loops draw, recorded call by call: with
// the same seed and the same frame deltas, the Linux program's frame is the
// scene the Windows saver draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "scene/scene.h"
#include "scene/scene_state.h"
#include "settings/settings.h"
#include "shell/saver_frame.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/scene_images.h"

namespace {

// The platform clock, scripted: a microsecond counter the test sets.
std::int64_t ScriptedCounter = 0;

}  // namespace

void StartClock() { StartClockAt(1000000, ScriptedCounter); }
void TickClock() { TickClockAt(ScriptedCounter); }

namespace {

// Uneven frames: the first tick's delta of 0, ordinary ones, a stall, and
// enough of them for the frame counter to show its first average.
std::vector<std::int64_t> FrameGapsMicroseconds() {
  std::vector<std::int64_t> gaps = {0, 16667, 16667, 500000, 33333, 3000000, 8000};
  for (int i = 0; i < 40; ++i) gaps.push_back(16667 + 1000 * (i % 7));
  return gaps;
}

class SaverFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSeedSource = SceneSeedSource;
    SceneSeedSource = [] { return 20261213u; };
    rawfake::Clear();
    rawfake::RegisterSceneImages();
  }
  void TearDown() override {
    SceneSeedSource = savedSeedSource;
    rawfake::Clear();
  }

  // Every setting that changes at run time and the counter on, so the frame
  // holds the whole scene and all three overlays.
  static void StartScene() {
    Settings = SettingsRecord{};
    Settings.ShowFPS = true;
    Settings.NrParticles = 0;
    FrameState = SceneFrameState{};
    ResetClock();
    glrec::Reset();
    InitScene();
  }

  std::uint32_t (*savedSeedSource)() = nullptr;
};

TEST_F(SaverFrame, DrawsTheSameCallsAsTheSceneWithTheSameDeltas) {
  // The Linux frame function, its clock fed the gaps.
  StartScene();
  ScriptedCounter = 5000000;
  StartClock();
  std::vector<std::vector<std::string>> linuxFrames;
  for (std::int64_t gap : FrameGapsMicroseconds()) {
    ScriptedCounter += gap;
    glrec::Reset();
    DrawSaverFrame();
    linuxFrames.push_back(glrec::CallTexts());
  }

  // The Windows saver's frame: its counter reading through the clock's
  // arithmetic, then the scene.
  StartScene();
  std::int64_t counter = 5000000;
  StartClockAt(1000000, counter);
  std::vector<std::vector<std::string>> sceneFrames;
  for (std::int64_t gap : FrameGapsMicroseconds()) {
    counter += gap;
    glrec::Reset();
    TickClockAt(counter);
    DrawScene();
    sceneFrames.push_back(glrec::CallTexts());
  }

  ASSERT_EQ(linuxFrames.size(), sceneFrames.size());
  std::size_t particleQuads = 0;
  for (std::size_t frame = 0; frame < linuxFrames.size(); ++frame) {
    const std::vector<std::string>& a = linuxFrames[frame];
    const std::vector<std::string>& b = sceneFrames[frame];
    EXPECT_EQ(a.size(), b.size()) << "frame " << frame;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i] != b[i]) {
        ADD_FAILURE() << "frame " << frame << " call " << i << ": " << a[i] << " / " << b[i];
        break;
      }
      if (a[i] == "glTexCoord2f(0, 0)") ++particleQuads;
    }
  }
  EXPECT_GT(particleQuads, 1000u) << "the fountain must have been drawn";
  EXPECT_GT(AverageFps, 0.0) << "the counter must have shown an average";
}

}  // namespace
