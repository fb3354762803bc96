#include <cstdio>

#include "shell/exit_codes.h"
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
  const auto platform = MakeX11Platform();
  return RunSaver(parsed.options, *platform);
}
