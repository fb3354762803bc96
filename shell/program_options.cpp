/*
 * Reads the command line into ProgramOptions against a single table of option specs, which also
 * builds the --help text, so parsing and help list the same options. Each word loses one or two
 * dashes and any inline "=value" and is looked up by name; flags act at once, valued options go
 * through Apply, and --root, --fullscreen and --window-id merge into one draw target. After the
 * loop, rules across options reject --geometry or --backend wayland with a borrowed window and
 * --output without --fullscreen. Every problem becomes one line through Failure.
 */
#include "shell/program_options.h"

#include <cstdint>
#include <cstring>

#include "base/product_info.h"
#include "settings/choices.h"

namespace {

// Largest width or height, in pixels, that --geometry accepts.
constexpr int MaxWindowSide = 16384;

// Flag takes no value, Choice takes a word from a settings table, Text takes any string that Apply
// checks.
enum class Kind { Flag, Choice, Text };

struct OptionSpec {
  const char* name;               // without dashes
  Kind kind;
  const char* argument;           // the value's name in the help, for options that take one
  const ChoiceSetting* choices;   // Kind::Choice: the setting's table
  const char* help;               // null where OptionHelp makes it
};

// Help texts wrap at 56 columns, so that the help fits 80.
constexpr std::size_t HelpWidth = 56;
// The table's order is the help's order; FindOption searches it in turn and returns the first
// entry with the name.
const OptionSpec Options[] = {
    {"root", Kind::Flag, nullptr, nullptr,
     "draw on the window named by $XSCREENSAVER_WINDOW,\nelse on the root window"},
    {"window-id", Kind::Text, "ID", nullptr,
     "draw on an existing window (decimal or 0x hexadecimal)"},
    {"fullscreen", Kind::Flag, nullptr, nullptr,
     "open a window over the whole screen, pointer hidden;\n"
     "a key, a mouse button or moving the mouse ends it"},
    {"geometry", Kind::Text, "WxH", nullptr,
     "size of its own window (1024x768); Esc, q or closing\nthe window ends it"},
    {"effect", Kind::Choice, "EFFECT", &EffectSetting, nullptr},
    {"color", Kind::Choice, "COLOR", &ColorSetting, nullptr},
    {"floor", Kind::Choice, "FLOOR", &FloorSetting, nullptr},
    {"particles", Kind::Choice, "COUNT", &ParticleSetting, nullptr},
    {"fps", Kind::Flag, nullptr, nullptr, "show the frame rate at the top left"},
    {"delay", Kind::Text, "MICROSECONDS", nullptr, nullptr},
    {"debug-log", Kind::Text, "FILE", nullptr, "write a trace of the run to FILE"},
    {"backend", Kind::Text, "wayland|x11", nullptr,
     "the display system to use (default: Wayland when\n$WAYLAND_DISPLAY answers, else X11)"},
    {"output", Kind::Text, "NAME", nullptr,
     "with --fullscreen on Wayland: the output that plays\nthe fountain (default: the first announced)"},
    {"help", Kind::Flag, nullptr, nullptr, "show this help and exit"},
    {"version", Kind::Flag, nullptr, nullptr, "show the version and exit"},
};

// Exact, case-sensitive match; null for an unknown name.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& option : Options)
    if (name == option.name) return &option;
  return nullptr;
}

// Joins the table's words in order, for example "a, b, c"; an empty table gives an empty string.
std::string ChoiceList(const ChoiceSetting& setting, const char* separator) {
  std::string list;
  for (std::size_t i = 0; i < setting.count; ++i) {
    if (!list.empty()) list += separator;
    list += setting.choices[i].word;
  }
  return list;
}

// --delay's help, from the same constants as the parser and the settings
// description, so that the three cannot disagree.
std::string DelayHelp() {
  return "least time per frame, 0 to " + std::to_string(MaxDelayMicroseconds) + " (default " +
         std::to_string(DefaultDelayMicroseconds) +
         ":\nat most about 60 frames a second; 0: as fast as it\ncan draw)";
}

// One option's help: a choice's from its table, --delay's from its constants.
std::string OptionHelp(const OptionSpec& option) {
  // Every entry that is neither a choice nor --delay carries its own text, so the last return
  // never reads a null help.
  if (option.kind == Kind::Choice) return option.choices->summary;
  if (std::strcmp(option.name, "delay") == 0) return DelayHelp();
  return option.help;
}

// Whole-string unsigned decimal with an upper bound; no sign, no spaces.
bool ParseBoundedDecimal(const char* text, long maximum, long* value) {
  // An empty string is rejected, not read as 0.
  if (*text == '\0') return false;
  long result = 0;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
    result = result * 10 + (*text - '0');
    // Checked after every digit, so with maximum 16384, "99999" fails at its fifth digit; result
    // never exceeds maximum before the next multiply, so long cannot overflow.
    if (result > maximum) return false;
  }
  *value = result;
  return true;
}

bool ParseGeometry(const char* text, int* width, int* height) {
  // The first 'x' splits the text: "800x600" gives 800 and 600, while "800x600x2" fails because
  // the right part holds an 'x', and "800X600" fails for lack of a lowercase x.
  const char* cross = std::strchr(text, 'x');
  if (cross == nullptr) return false;
  const std::string left(text, cross);
  long w = 0;
  long h = 0;
  if (!ParseBoundedDecimal(left.c_str(), MaxWindowSide, &w) ||
      !ParseBoundedDecimal(cross + 1, MaxWindowSide, &h) || w == 0 || h == 0) {
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// Prefixes the program's name to the problem for the one-line error.
ParsedOptions Failure(const std::string& problem) {
  ParsedOptions parsed;
  parsed.outcome = OptionsOutcome::Error;
  parsed.error = "lumivane: " + problem;
  return parsed;
}

// Only the three targets an option chooses have a spelling; OwnWindow is the default and gives an
// empty string.
const char* TargetOption(DrawTarget target) {
  switch (target) {
    case DrawTarget::FullScreen: return "--fullscreen";
    case DrawTarget::Root: return "--root";
    case DrawTarget::WindowId: return "--window-id";
    case DrawTarget::OwnWindow: break;
  }
  return "";
}

// Applies one option's value; an empty string on success, else the problem.
std::string Apply(const OptionSpec& option, const char* value, ProgramOptions& options) {
  const std::string name = option.name;
  if (option.kind == Kind::Choice) {
    if (const Choice* choice = FindChoiceByWord(*option.choices, value)) {
      // The table's field is a pointer to a member of SettingsRecord, so one line sets whichever
      // setting the option names.
      options.settings.*option.choices->field = choice->value;
      return "";
    }
    return "'" + std::string(value) + "' is not a value of --" + name + " (" +
           ChoiceList(*option.choices, ", ") + ")";
  }
  // Every Text option in the table has a branch here; no Text name reaches the final return
  // unhandled.
  if (name == "window-id") {
    if (!ParseWindowId(value, &options.windowId))
      return "'" + std::string(value) + "' is not a window id for --window-id";
  } else if (name == "geometry") {
    if (!ParseGeometry(value, &options.width, &options.height))
      return "'" + std::string(value) + "' is not a size for --geometry (WIDTHxHEIGHT, 1 to " +
             std::to_string(MaxWindowSide) + " each)";
  } else if (name == "delay") {
    // Accepts 0 to MaxDelayMicroseconds; 0 leaves frames unpaced.
    if (!ParseBoundedDecimal(value, MaxDelayMicroseconds, &options.delayMicroseconds))
      return "'" + std::string(value) + "' is not a delay for --delay (0 to " +
             std::to_string(MaxDelayMicroseconds) + " microseconds)";
  } else if (name == "debug-log") {
    if (*value == '\0') return "--debug-log needs a file name";
    options.debugLogPath = value;
  } else if (name == "backend") {
    if (std::strcmp(value, "wayland") == 0) options.backend = DisplayBackend::Wayland;
    else if (std::strcmp(value, "x11") == 0) options.backend = DisplayBackend::X11;
    else return "'" + std::string(value) + "' is not a value of --backend (wayland, x11)";
  } else if (name == "output") {
    if (*value == '\0') return "--output needs an output name";
    options.outputName = value;
  }
  return "";
}

}  // namespace

// "0x2a00005" reads as 44040197; "0x" alone, any sign or space, and a bare "0" all fail.
bool ParseWindowId(const char* text, unsigned long* id) {
  if (text == nullptr || *text == '\0') return false;
  std::uint64_t value = 0;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text += 2;
    if (*text == '\0') return false;
    for (; *text != '\0'; ++text) {
      int digit;
      if (*text >= '0' && *text <= '9') digit = *text - '0';
      else if (*text >= 'a' && *text <= 'f') digit = *text - 'a' + 10;
      else if (*text >= 'A' && *text <= 'F') digit = *text - 'A' + 10;
      else return false;
      value = value * 16 + static_cast<unsigned>(digit);
      // Checked after every digit: the value stays within 32 bits before it is multiplied, so the
      // 64-bit sum cannot overflow.
      if (value > 0xffffffffu) return false;
    }
  } else {
    for (; *text != '\0'; ++text) {
      if (*text < '0' || *text > '9') return false;
      value = value * 10 + static_cast<unsigned>(*text - '0');
      if (value > 0xffffffffu) return false;
    }
  }
  // 0 names no window.
  if (value == 0) return false;
  *id = static_cast<unsigned long>(value);
  return true;
}

ParsedOptions ParseProgramOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  ProgramOptions& options = parsed.options;
  bool geometryGiven = false;
  bool targetGiven = false;

  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    std::size_t dashes = 0;
    // "--" is tested first so a double-dash word loses both dashes; a bare "-" leaves an empty
    // name, which is reported as unknown.
    if (word.rfind("--", 0) == 0) dashes = 2;
    else if (word.rfind("-", 0) == 0) dashes = 1;
    if (dashes == 0) return Failure("unexpected argument '" + word + "' (try --help)");

    std::string name = word.substr(dashes);
    const char* inlineValue = nullptr;
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
      // Points past the '=' inside argv: for "--effect=spiral", 2 dashes plus 6 name characters
      // plus 1 lands on "spiral"; "--effect=" gives an empty value.
      inlineValue = argv[i] + dashes + equals + 1;
      name.erase(equals);
    }
    const OptionSpec* option = name.empty() ? nullptr : FindOption(name);
    if (option == nullptr) return Failure("unknown option '" + word + "' (try --help)");

    // --help and --version stop reading at once; --root and --fullscreen fall through to the
    // target code below.
    if (option->kind == Kind::Flag) {
      if (inlineValue != nullptr) return Failure("--" + name + " takes no value");
      if (name == "help") {
        parsed.outcome = OptionsOutcome::Help;
        return parsed;
      }
      if (name == "version") {
        parsed.outcome = OptionsOutcome::Version;
        return parsed;
      }
      if (name == "fps") {
        options.settings.ShowFPS = true;
        continue;
      }
    } else {
      const char* value = inlineValue;
      if (value == nullptr) {
        if (i + 1 >= argc) return Failure("--" + name + " needs a value (try --help)");
        // The next word is taken whatever it is, so "--effect --fps" makes "--fps" the effect's
        // value.
        value = argv[++i];
      }
      const std::string problem = Apply(*option, value, options);
      if (!problem.empty()) return Failure(problem);
      if (name == "geometry") geometryGiven = true;
      // Of the valued options, only --window-id also chooses where to draw.
      if (name != "window-id") continue;
    }

    // What is left chooses where to draw. XScreenSaver's preview adds
    // --window-id to a command that holds --root, so a window named by id
    // wins over the root; any other two places are a mistake.
    const DrawTarget target = name == "root"         ? DrawTarget::Root
                              : name == "fullscreen" ? DrawTarget::FullScreen
                                                     : DrawTarget::WindowId;
    const bool rootAndId = (options.target == DrawTarget::Root && target == DrawTarget::WindowId) ||
                           (options.target == DrawTarget::WindowId && target == DrawTarget::Root);
    // Repeating the same target is allowed; two different ones fail unless they are --root and
    // --window-id.
    if (targetGiven && options.target != target && !rootAndId) {
      return Failure(std::string(TargetOption(options.target)) + " and " +
                     TargetOption(target) + " cannot be used together");
    }
    // Once --window-id has set the target, a later --root keeps it, so "--root --window-id
    // 0x2a00005" and the reverse both draw on the named window.
    if (!(targetGiven && options.target == DrawTarget::WindowId)) options.target = target;
    targetGiven = true;
  }

  // These checks run in order and the first that fails is reported.
  if (geometryGiven &&
      (options.target == DrawTarget::Root || options.target == DrawTarget::WindowId)) {
    return Failure(std::string("--geometry sizes a window of its own; it cannot be used with ") +
                   TargetOption(options.target));
  }
  // Only X11 lends its windows to other programs.
  if (options.backend == DisplayBackend::Wayland &&
      (options.target == DrawTarget::Root || options.target == DrawTarget::WindowId)) {
    return Failure(std::string("--backend wayland cannot be used with ") +
                   TargetOption(options.target) + ", which draws on an X11 window");
  }
  if (!options.outputName.empty() && options.target != DrawTarget::FullScreen)
    return Failure("--output chooses where --fullscreen plays the fountain; give --fullscreen too");
  return parsed;
}

std::string ProgramUsage() {
  const SettingsRecord defaults;
  std::string text =
      "Usage: lumivane [OPTION]...\n"
      "A fountain of glowing particles above a half-mirroring floor, seen from a camera\n"
      "circling it. It draws in a window of its own, over the whole screen, or in a\n"
      "window that XScreenSaver gives it.\n"
      "\n";
  for (const OptionSpec& option : Options) {
    std::string left = std::string("  --") + option.name;
    if (option.argument != nullptr) left += std::string(" ") + option.argument;
    // The left column is padded to 24 characters, or one space past a longer name: "  --window-id
    // ID" is 16 characters and gets 8 spaces.
    left.resize(left.size() < 24 ? 24 : left.size() + 1, ' ');
    std::string help = OptionHelp(option);
    if (option.kind == Kind::Choice) {
      const ChoiceSetting& setting = *option.choices;
      // The default is the word whose value SettingsRecord starts with; if the table lacks it, the
      // word is empty.
      const Choice* byDefault = FindChoiceByValue(setting, defaults.*setting.field);
      help += std::string(" (default ") + (byDefault != nullptr ? byDefault->word : "") + "):";
      std::string line;
      for (std::size_t i = 0; i < setting.count; ++i) {
        const std::string word = setting.choices[i].word;
        const std::string item = line.empty() ? word : "|" + word;
        // Words are joined with '|' and wrapped at HelpWidth, and a broken line ends with '|' so
        // the list reads on.
        if (line.size() + item.size() > HelpWidth) {
          help += "\n" + line + "|";
          line = word;
        } else {
          line += item;
        }
      }
      help += "\n" + line;
    }
    // Continuation lines line up under the first.
    std::string indented;
    for (char c : help) {
      indented += c;
      // Every line break is followed by 24 spaces, lining continuations up under the help column.
      if (c == '\n') indented += std::string(24, ' ');
    }
    text += left + indented + "\n";
  }
  text +=
      "\n"
      "\"change\" draws a new choice every 20 seconds behind a fade to black; \"random\"\n"
      "draws one once at start. XScreenSaver's single-dash forms (-root, -fps,\n"
      "-delay 20000) are accepted too.\n"
      "\n"
      "Exit status: 0 when it ends normally, also on SIGTERM, SIGINT or SIGHUP or when\n"
      "its window is destroyed; 1 when the display, the window or OpenGL cannot be\n"
      "used; 2 for an unknown option or a missing or bad value.\n";
  return text;
}

std::string ProgramVersion() {
  // The notice macro is pasted into the adjoining string literals at compile time.
  return std::string(LUMIVANE_TITLE) + "\n" LUMIVANE_NOTICE "\n";
}
