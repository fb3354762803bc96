#include "shell/saver_run.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/debug_log.h"
#include "base/frame_clock.h"
#include "base/monotonic_clock.h"
#include "gl/resize_scene.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/exit_codes.h"
#include "shell/saver_frame.h"
#include "shell/saver_input.h"

namespace {

// Where the run stands, and what the tear-down has to undo.
struct RunState {
  StepResult result = StepResult::Done;
  std::string problem;
  bool contextMade = false;
  int width = 0;
  int height = 0;
};

void StartDebugLog(const ProgramOptions& options) {
  Settings = options.settings;
  if (!options.debugLogPath.empty()) {
    DebugLogPath = options.debugLogPath.c_str();
    Settings.DebugLog = OpenDebugLog();
    // The Windows saver says nothing here; on a command line a word is due.
    if (!Settings.DebugLog) {
      std::fprintf(stderr, "lumivane: cannot write the debug log %s; running without it\n",
                   DebugLogPath);
    }
  }
  DebugLogEnabled = Settings.DebugLog;
}

// The steps up to the first frame, in the Windows saver's order and with its
// log lines; stops at the first step that is not Done.
void Start(const ProgramOptions& options, SaverPlatform& platform, RunState& run) {
  run.result = platform.Connect(run.problem);
  if (run.result != StepResult::Done) return;
  LogMessage("Running screensaver in desktop resolution\n");

  LogMessage("InitInstance of the screensaver\n");
  run.result = platform.OpenSurface(options, run.problem);
  if (run.result != StepResult::Done) return;

  LogMessage("Initiating OpenGL framework\n");
  run.result = platform.MakeContextCurrent(run.problem);
  if (run.result != StepResult::Done) return;
  run.contextMade = true;

  LogMessage("Setting up OpenGL rendering environment\n");
  InitScene();
  platform.SurfaceSize(run.width, run.height);
  LogMessage("Resizing GL scene\n");
  ResizeScene(run.width, run.height);
}

// Handles one batch of events. Every event of the batch is taken, as the
// Windows saver dispatches every waiting message; true when the run ends.
bool HandleEvents(const std::vector<PlatformEvent>& events, DrawTarget target, RunState& run) {
  bool ending = false;
  for (const PlatformEvent& event : events) {
    switch (event.kind) {
      case PlatformEventKind::Input:
        if (const char* line = QuitLineFor(target, event.input, MouseMoveCount)) {
          LogMessage("%s", line);
          ending = true;
        }
        break;
      case PlatformEventKind::Resize:
        if (event.width != run.width || event.height != run.height) {
          run.width = event.width;
          run.height = event.height;
          LogMessage("Resizing GL scene\n");
          ResizeScene(run.width, run.height);
        }
        break;
      case PlatformEventKind::Gone:
      case PlatformEventKind::Stop:
        ending = true;
        break;
      case PlatformEventKind::Failed:
        if (run.problem.empty()) run.problem = event.problem;
        run.result = StepResult::Failed;
        ending = true;
        break;
    }
  }
  return ending;
}

void MainLoop(const ProgramOptions& options, SaverPlatform& platform, RunState& run) {
  const std::int64_t delay = static_cast<std::int64_t>(options.delayMicroseconds) * 1000;
  std::int64_t notBefore = 0;
  std::vector<PlatformEvent> events;
  for (;;) {
    events.clear();
    platform.TakeEvents(events);
    if (HandleEvents(events, options.target, run)) return;
    // Woken early: something waits that must be handled before a frame.
    if (!platform.WaitForFrame(notBefore)) continue;
    const std::int64_t frameStart = MonotonicNanoseconds();
    DrawSaverFrame();
    platform.Present();
    notBefore = frameStart + delay;
  }
}

}  // namespace

int RunSaver(const ProgramOptions& options, SaverPlatform& platform) {
  StartDebugLog(options);
  RunState run;
  Start(options, platform, run);
  if (run.result == StepResult::Done) {
    LogMessage("Initiating timer\n");
    StartClock();
    LogMessage("Entering main loop\n");
    MainLoop(options, platform, run);
    LogMessage("Received quit message\n");
  }

  // One tear-down for every way the run can end, whatever the start made.
  if (run.contextMade) LogMessage("Destroying OpenGL window\n");
  platform.Close();
  if (run.contextMade) LogMessage("Exiting program\n");
  if (run.result == StepResult::Failed) {
    std::fprintf(stderr, "lumivane: %s\n", run.problem.c_str());
    return ExitEnvironment;
  }
  return ExitSuccess;
}
