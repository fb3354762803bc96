/*
 * Parses the options and answers help, version and usage errors at once. Otherwise it picks
 * Wayland or X11, runs the saver on that platform and returns RunSaver's exit code. When neither
 * platform can be chosen, it prints the problem and exits with ExitEnvironment.
 */
#include <cstdio>
#include <cstdlib>

#include "shell/exit_codes.h"
#include "shell/platform_choice.h"
#include "shell/platform_wayland.h"
#include "shell/platform_x11.h"
#include "shell/program_options.h"
#include "shell/saver_run.h"
#include "shell/stop_signals_posix.h"

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseProgramOptions(argc, argv);
  switch (parsed.outcome) {
    case OptionsOutcome::Help:
      std::fputs(ProgramUsage().c_str(), stdout);
      return ExitSuccess;
    case OptionsOutcome::Version:
      std::fputs(ProgramVersion().c_str(), stdout);
      return ExitSuccess;
    case OptionsOutcome::Error:
      std::fprintf(stderr, "%s\n", parsed.error.c_str());
      return ExitUsage;
    case OptionsOutcome::Run:
      break;
  }
  // Before any library can start a thread that would take the signals.
  CatchStopSignals();
  // The compositor that answers the question keeps its connection for the run.
  auto wayland = std::make_unique<WaylandPlatform>();
  // The probe connects the Wayland platform already made, so when Wayland is chosen, RunSaver gets
  // the very connection that answered.
  const PlatformChoice choice =
      ChooseLinuxPlatform(parsed.options, std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                          [&wayland] { return wayland->ConnectIfAnswering(); });
  switch (choice.platform) {
    case LinuxPlatform::Wayland:
      return RunSaver(parsed.options, *wayland);
    case LinuxPlatform::X11: {
      // The Wayland platform is released before the X11 one is made, so that any connection the
      // probe opened does not stay open through the X11 run.
      wayland.reset();
      const auto x11 = MakeX11Platform();
      return RunSaver(parsed.options, *x11);
    }
    case LinuxPlatform::None:
      break;
  }
  std::fprintf(stderr, "lumivane: %s\n", choice.problem.c_str());
  return ExitEnvironment;
}
