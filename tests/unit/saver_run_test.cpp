// The Linux program's run sequence over a scripted platform: the steps in
// order, one tear-down that undoes exactly what a half-made start made, the
// events that end a run or resize it, the frame cap handed to the wait, and
// the exit codes and lines that each ending gives.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/debug_log.h"
#include "base/frame_clock.h"
#include "base/monotonic_clock.h"
#include "scene/scene.h"
#include "scene/scene_state.h"
#include "shell/saver_run.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace {

// The platform clock, scripted: every reading advances it by a millisecond,
// so frames have deltas and the frame cap's arithmetic can be followed.
std::int64_t ScriptedNanoseconds = 0;

}  // namespace

std::int64_t MonotonicNanoseconds() { return ScriptedNanoseconds += 1000000; }
void StartClock() { StartClockAt(1000000000, MonotonicNanoseconds()); }
void TickClock() { TickClockAt(MonotonicNanoseconds()); }

namespace {

namespace fs = std::filesystem;

const char* const ImageNames[9] = {
    "res:IDR_CHARSET",      "res:IDR_REDTEXTURE",   "res:IDR_GREENTEXTURE",
    "res:IDR_BLUETEXTURE",  "res:IDR_WHITETEXTURE", "res:IDR_METALTEXTURE",
    "res:IDR_STONETEXTURE", "res:IDR_STONE2TEXTURE", "res:IDR_WOODTEXTURE"};

// A platform that answers each step as told and plays batches of events, one
// batch per TakeEvents; it keeps a journal of every call.
class ScriptedPlatform : public SaverPlatform {
 public:
  StepResult connect = StepResult::Done;
  StepResult open = StepResult::Done;
  StepResult context = StepResult::Done;
  std::vector<std::vector<PlatformEvent>> batches;
  // Which WaitForFrame calls (counted from 0) report an early wake.
  std::vector<int> earlyWakes;
  std::vector<std::string> journal;
  std::vector<std::int64_t> waits;
  std::vector<std::int64_t> presents;  // the clock's last reading at each
  int closes = 0;

  StepResult Connect(std::string& problem) override {
    journal.push_back("Connect");
    if (connect == StepResult::Failed) problem = "cannot open display ':9'";
    return connect;
  }
  StepResult OpenSurface(const ProgramOptions&, std::string& problem) override {
    journal.push_back("OpenSurface");
    if (open == StepResult::Failed) problem = "no window 0x2a on the display";
    return open;
  }
  StepResult MakeContextCurrent(std::string& problem) override {
    journal.push_back("MakeContextCurrent");
    if (context == StepResult::Failed) problem = "no OpenGL";
    return context;
  }
  void SurfaceSize(int& width, int& height) const override {
    width = 640;
    height = 480;
  }
  void TakeEvents(std::vector<PlatformEvent>& events) override {
    journal.push_back("TakeEvents");
    if (taken < batches.size()) {
      for (const PlatformEvent& event : batches[taken]) events.push_back(event);
    } else {
      // A script that ran out ends the run, so a faulty sequence cannot hang.
      events.push_back(Event(PlatformEventKind::Stop));
    }
    ++taken;
  }
  bool WaitForFrame(std::int64_t notBefore) override {
    journal.push_back("WaitForFrame");
    const int call = static_cast<int>(waits.size());
    waits.push_back(notBefore);
    for (int early : earlyWakes)
      if (early == call) return false;
    return true;
  }
  void Present() override {
    journal.push_back("Present");
    presents.push_back(ScriptedNanoseconds);
  }
  void Close() override {
    journal.push_back("Close");
    ++closes;
  }

  static PlatformEvent Event(PlatformEventKind kind) {
    PlatformEvent event;
    event.kind = kind;
    return event;
  }

 private:
  std::size_t taken = 0;
};

PlatformEvent Input(InputKind kind, unsigned button = 0, bool escapeOrQ = false) {
  PlatformEvent event = ScriptedPlatform::Event(PlatformEventKind::Input);
  event.input = InputEvent{kind};
  event.input.button = button;
  event.input.escapeOrQ = escapeOrQ;
  return event;
}

PlatformEvent Resize(int width, int height) {
  PlatformEvent event = ScriptedPlatform::Event(PlatformEventKind::Resize);
  event.width = width;
  event.height = height;
  return event;
}

class SaverRun : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSeedSource = SceneSeedSource;
    SceneSeedSource = [] { return 7u; };
    rawfake::Clear();
    for (const char* name : ImageNames) rawfake::Register(name, tgafix::MakeTga(2, 2, 24));
    directory = fs::temp_directory_path() /
                ("lumivane-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory);
    options.debugLogPath = (directory / "debug.log").string();
    options.settings.NrParticles = -1;  // the floor alone: frames stay cheap
    MouseMoveCount = 0;
    FrameState = SceneFrameState{};
    ResetClock();
    glrec::Reset();
  }
  void TearDown() override {
    DebugLogEnabled = false;
    SceneSeedSource = savedSeedSource;
    rawfake::Clear();
    fs::remove_all(directory);
  }

  // Runs the sequence; the exit code, with standard error kept in errors.
  int Run() {
    ::testing::internal::CaptureStderr();
    const int code = RunSaver(options, platform);
    errors = ::testing::internal::GetCapturedStderr();
    return code;
  }

  // The log without its header line.
  std::vector<std::string> LogLines() const {
    std::ifstream file(options.debugLogPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& entry : platform.journal) n += entry == call;
    return n;
  }

  int Viewports(int width, int height) const {
    const std::string text =
        "glViewport(0, 0, " + std::to_string(width) + ", " + std::to_string(height) + ")";
    int n = 0;
    for (const std::string& call : glrec::CallTexts()) n += call == text;
    return n;
  }

  ProgramOptions options;
  ScriptedPlatform platform;
  std::string errors;
  fs::path directory;
  std::uint32_t (*savedSeedSource)() = nullptr;
};

struct StartCase {
  const char* name;
  int failingStep;  // 0 Connect, 1 OpenSurface, 2 MakeContextCurrent
  StepResult result;
  int exitCode;
  const char* line;  // on standard error, or empty
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SaverRunStart : public SaverRun, public ::testing::WithParamInterface<StartCase> {};

// A start that stops at any step tears down once, through Close, draws no
// frame, and says why only when it failed.
TEST_P(SaverRunStart, StopsAtTheStepAndClosesOnce) {
  const StartCase& c = GetParam();
  StepResult* steps[] = {&platform.connect, &platform.open, &platform.context};
  *steps[c.failingStep] = c.result;

  EXPECT_EQ(Run(), c.exitCode);
  EXPECT_EQ(errors, c.line);
  const char* const names[] = {"Connect", "OpenSurface", "MakeContextCurrent"};
  std::vector<std::string> expected(names, names + c.failingStep + 1);
  expected.push_back("Close");
  EXPECT_EQ(platform.journal, expected);
  EXPECT_EQ(Viewports(640, 480), 0) << "no scene is set up before a context is current";
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Destroying OpenGL window"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Entering main loop"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaverRunStart,
    ::testing::Values(
        StartCase{"NoDisplay", 0, StepResult::Failed, 1, "lumivane: cannot open display ':9'\n"},
        StartCase{"NoWindow", 1, StepResult::Failed, 1,
                  "lumivane: no window 0x2a on the display\n"},
        StartCase{"WindowGoneWhileOpening", 1, StepResult::Gone, 0, ""},
        StartCase{"NoOpenGL", 2, StepResult::Failed, 1, "lumivane: no OpenGL\n"},
        StartCase{"WindowGoneWhileMakingTheContext", 2, StepResult::Gone, 0, ""}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(SaverRun, AWholeRunLogsTheWindowsSaversStepsAndEndsOnItsInput) {
  options.target = DrawTarget::FullScreen;
  platform.batches = {{}, {}, {Input(InputKind::Button, 1)}};
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Running screensaver in desktop resolution",
                            "InitInstance of the screensaver", "Initiating OpenGL framework",
                            "Setting up OpenGL rendering environment", "Resizing GL scene",
                            "Initiating timer", "Entering main loop", "Mouse button pressed",
                            "Received quit message", "Destroying OpenGL window",
                            "Exiting program"}));
  EXPECT_EQ(platform.journal,
            (std::vector<std::string>{"Connect", "OpenSurface", "MakeContextCurrent",
                                      "TakeEvents", "WaitForFrame", "Present", "TakeEvents",
                                      "WaitForFrame", "Present", "TakeEvents", "Close"}));
  EXPECT_EQ(Viewports(640, 480), 1);
}

// Every event of a batch is taken before the run ends, as the Windows saver
// dispatches every waiting message; input that ends nothing draws on.
TEST_F(SaverRun, InputFollowsTheTargetsRuleAndTheWholeBatchIsTaken) {
  options.target = DrawTarget::OwnWindow;
  std::vector<PlatformEvent> tenMoves(10, Input(InputKind::Motion));
  platform.batches = {
      {Input(InputKind::Key), Input(InputKind::Button, 1), Input(InputKind::Motion)},
      tenMoves,
      {Input(InputKind::Key, 0, true), Input(InputKind::CloseRequest)}};
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count("Present"), 2);
  const std::vector<std::string> lines = LogLines();
  const auto loop = std::find(lines.begin(), lines.end(), "Entering main loop");
  ASSERT_NE(loop, lines.end());
  EXPECT_EQ(std::vector<std::string>(loop + 1, loop + 4),
            (std::vector<std::string>{"Key pressed", "Window closed", "Received quit message"}));
}

TEST_F(SaverRun, TheEleventhMotionOverTheWholeRunEndsAFullScreenRun) {
  options.target = DrawTarget::FullScreen;
  platform.batches = {std::vector<PlatformEvent>(4, Input(InputKind::Motion)),
                      std::vector<PlatformEvent>(6, Input(InputKind::Motion)),
                      {Input(InputKind::Button, 4), Input(InputKind::Button, 5)},
                      {Input(InputKind::Motion)}};
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count("Present"), 3) << "ten motions and the wheel leave it running";
  EXPECT_EQ(MouseMoveCount, 11);
}

struct EndingCase {
  const char* name;
  PlatformEventKind kind;
  int exitCode;
  const char* line;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class SaverRunEnding : public SaverRun, public ::testing::WithParamInterface<EndingCase> {};

// Someone else's window ignores input; its end, a stop signal or a failure
// of the platform end the run through the same tear-down as input does.
TEST_P(SaverRunEnding, EndsTheRunThroughTheOneTearDown) {
  const EndingCase& c = GetParam();
  options.target = DrawTarget::WindowId;
  PlatformEvent ending = ScriptedPlatform::Event(c.kind);
  ending.problem = "X error: BadAlloc";
  platform.batches = {{Input(InputKind::Key, 0, true), Input(InputKind::CloseRequest)},
                      {ending}};
  EXPECT_EQ(Run(), c.exitCode);
  EXPECT_EQ(errors, c.line);
  EXPECT_EQ(platform.closes, 1);
  EXPECT_EQ(Count("Present"), 1);
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"Entering main loop", "Received quit message",
                                      "Destroying OpenGL window", "Exiting program"}));
}

INSTANTIATE_TEST_SUITE_P(
    Events, SaverRunEnding,
    ::testing::Values(EndingCase{"WindowGone", PlatformEventKind::Gone, 0, ""},
                      EndingCase{"StopSignal", PlatformEventKind::Stop, 0, ""},
                      EndingCase{"PlatformFailed", PlatformEventKind::Failed, 1,
                                 "lumivane: X error: BadAlloc\n"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

TEST_F(SaverRun, ASizeChangeResizesTheSceneOnceAndTheSameSizeDoesNot) {
  platform.batches = {{Resize(640, 480)}, {Resize(800, 600), Resize(800, 600)}, {}};
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Viewports(640, 480), 1);
  EXPECT_EQ(Viewports(800, 600), 1);
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Resizing GL scene"), 2);
}

// The frame cap is the wait's deadline: no frame is due before the delay has
// passed since the last frame began, and an early wake draws nothing.
TEST_F(SaverRun, TheDelayIsTheDeadlineOfTheNextWaitAndAnEarlyWakeDrawsNothing) {
  options.delayMicroseconds = 40000;
  platform.batches = {{}, {}, {}};
  platform.earlyWakes = {1};
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(platform.waits.size(), 3u);
  EXPECT_EQ(platform.waits[0], 0) << "the first frame is due at once";
  EXPECT_EQ(Count("Present"), 2);
  // A frame reads the clock as it begins and once more in its tick, just
  // before it is presented: the deadline counts from the first reading.
  EXPECT_EQ(platform.waits[1], platform.presents[0] - 1000000 + 40000000);
  EXPECT_EQ(platform.waits[2], platform.waits[1]) << "an early wake keeps the deadline";
}

}  // namespace
