// The Linux program's command line: where it draws, and the settings that
// the Windows saver keeps in the registry. Long GNU options ("--effect
// spiral", "--effect=spiral"), with XScreenSaver's single-dash spellings
// ("-effect spiral", "-root", "-window-id 0x2a00005") accepted too.
#pragma once

#include <string>

#include "settings/settings.h"
#include "shell/saver_input.h"

// The display system the Linux program speaks (--backend).
enum class DisplayBackend {
  Automatic,  // Wayland when $WAYLAND_DISPLAY names a compositor that answers, else X11
  Wayland,
  X11,
};

// --delay: the least time a frame takes by default, and the most it may be
// given (ten seconds a frame is slow enough). A screensaver runs for hours,
// so by default it draws no more than about 60 frames a second, sparing fans
// and batteries; 0 draws as fast as the machine allows.
constexpr long DefaultDelayMicroseconds = 16667;
constexpr long MaxDelayMicroseconds = 10000000;

struct ProgramOptions {
  SettingsRecord settings;  // the Windows saver's defaults until an option says otherwise
  DrawTarget target = DrawTarget::OwnWindow;
  unsigned long windowId = 0;  // --window-id
  int width = 1024;            // --geometry: the own window's size
  int height = 768;
  long delayMicroseconds = DefaultDelayMicroseconds;  // --delay
  std::string debugLogPath;    // --debug-log; empty for no log
  DisplayBackend backend = DisplayBackend::Automatic;  // --backend
  std::string outputName;      // --output: where the fountain plays full screen on Wayland
};

enum class OptionsOutcome { Run, Help, Version, Error };

struct ParsedOptions {
  OptionsOutcome outcome = OptionsOutcome::Run;
  ProgramOptions options;
  std::string error;  // one line naming the problem, for OptionsOutcome::Error
};

// Reads argv[1..argc-1] in order. --help and --version end the reading where
// they stand; the first problem found is the one reported.
ParsedOptions ParseProgramOptions(int argc, const char* const* argv);

// The text that --help prints: every option with its values and defaults.
std::string ProgramUsage();

// The line that --version prints.
std::string ProgramVersion();

// A window id as XScreenSaver writes it, decimal or 0x hexadecimal, with
// nothing before or after it. False for anything else, for 0 (no window)
// and for values beyond 32 bits.
bool ParseWindowId(const char* text, unsigned long* id);
