// The Linux program's command line: every option in its long, inline and
// single-dash forms, the values that map onto the Windows settings, and
// every way a command line can be wrong.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/program_options.h"

namespace {

// Puts the program name in front as argv[0], the way a real command line arrives, and hands the
// vector's storage over as argv; every word must stay alive until the call returns, which the
// callers' literals and local strings do.
ParsedOptions Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "lumivane");
  return ParseProgramOptions(static_cast<int>(words.size()), words.data());
}

// Runs with no options at all and compares the settings against a default-constructed
// SettingsRecord, so the Linux defaults stay tied to that record rather than to copied numbers.
TEST(ProgramOptions, DefaultsAreTheWindowsSaversInAWindowOfItsOwn) {
  const ParsedOptions parsed = Parse({});
  ASSERT_EQ(parsed.outcome, OptionsOutcome::Run);
  const ProgramOptions& o = parsed.options;
  EXPECT_EQ(o.target, DrawTarget::OwnWindow);
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  EXPECT_EQ(o.delayMicroseconds, 16667) << "about 60 frames a second at most";
  EXPECT_TRUE(o.debugLogPath.empty());
  // Each field checked below must come out of the parse exactly as a fresh record starts it, since
  // no option touched it.
  const SettingsRecord windows;
  EXPECT_EQ(o.settings.ShowFPS, windows.ShowFPS);
  EXPECT_EQ(o.settings.DebugLog, windows.DebugLog);
  EXPECT_EQ(o.settings.ScreenMode, windows.ScreenMode);
  EXPECT_EQ(o.settings.FountainEffect, windows.FountainEffect);
  EXPECT_EQ(o.settings.FountainColor, windows.FountainColor);
  EXPECT_EQ(o.settings.FloorTexture, windows.FloorTexture);
  EXPECT_EQ(o.settings.NrParticles, windows.NrParticles);
}

// One accepted value of a choice option: the option's name without dashes, the word given, which
// SettingsRecord field it lands in, and the number expected there.
struct ChoiceCase {
  const char* option;
  const char* value;
  // A pointer to member lets a single test body read whichever of the four integer settings the
  // row names, through parsed.options.settings.*field.
  std::int32_t SettingsRecord::*field;
  std::int32_t stored;  // what the registry would hold for the same choice
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
  return out << c.option << ' ' << c.value;
}

class ChoiceOption : public ::testing::TestWithParam<ChoiceCase> {};

// Long with a separate value, long with "=", and XScreenSaver's single dash.
TEST_P(ChoiceOption, SetsTheRegistryValueInEveryForm) {
  const ChoiceCase& c = GetParam();
  const std::string longName = std::string("--") + c.option;
  const std::string inlined = longName + "=" + c.value;
  const std::string shortName = std::string("-") + c.option;
  // Each spelling is parsed on its own command line; the three strings built above outlive the
  // parses, and the ASSERT stops at the first spelling that fails so the message shows its error.
  for (const ParsedOptions& parsed :
       {Parse({longName.c_str(), c.value}), Parse({inlined.c_str()}),
        Parse({shortName.c_str(), c.value})}) {
    ASSERT_EQ(parsed.outcome, OptionsOutcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.settings.*c.field, c.stored);
  }
}

constexpr auto Effect = &SettingsRecord::FountainEffect;
constexpr auto Color = &SettingsRecord::FountainColor;
constexpr auto Floor = &SettingsRecord::FloorTexture;
constexpr auto Particles = &SettingsRecord::NrParticles;

// Each option's numbers follow the order its words are listed in, starting from 0, except
// --particles, where none is -1 and low, medium and high are 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ChoiceOption,
    ::testing::Values(ChoiceCase{"effect", "change", Effect, 0},
                      ChoiceCase{"effect", "random", Effect, 1},
                      ChoiceCase{"effect", "normal", Effect, 2},
                      ChoiceCase{"effect", "spinning", Effect, 3},
                      ChoiceCase{"effect", "triple", Effect, 4},
                      ChoiceCase{"effect", "free-flying", Effect, 5},
                      ChoiceCase{"effect", "shower", Effect, 6},
                      ChoiceCase{"effect", "spiral", Effect, 7},
                      ChoiceCase{"color", "change", Color, 0},
                      ChoiceCase{"color", "random", Color, 1},
                      ChoiceCase{"color", "red", Color, 2},
                      ChoiceCase{"color", "green", Color, 3},
                      ChoiceCase{"color", "blue", Color, 4},
                      ChoiceCase{"color", "white", Color, 5},
                      ChoiceCase{"floor", "change", Floor, 0},
                      ChoiceCase{"floor", "random", Floor, 1},
                      ChoiceCase{"floor", "metal", Floor, 2},
                      ChoiceCase{"floor", "stone", Floor, 3},
                      ChoiceCase{"floor", "stone2", Floor, 4},
                      ChoiceCase{"floor", "wood", Floor, 5},
                      ChoiceCase{"particles", "none", Particles, -1},
                      ChoiceCase{"particles", "low", Particles, 0},
                      ChoiceCase{"particles", "medium", Particles, 1},
                      ChoiceCase{"particles", "high", Particles, 2}));

TEST(ProgramOptions, TargetsSizesAndTheRest) {
  ParsedOptions parsed = Parse({"-root"});
  EXPECT_EQ(parsed.options.target, DrawTarget::Root);
  // The same id in two spellings: 0x2A00005 is 2*16^6 + 10*16^5 + 5 = 44040197, so hex with
  // upper-case digits and plain decimal must both yield it.
  parsed = Parse({"--window-id", "0x2A00005"});
  EXPECT_EQ(parsed.options.target, DrawTarget::WindowId);
  EXPECT_EQ(parsed.options.windowId, 0x2a00005ul);
  parsed = Parse({"-window-id", "44040197"});
  EXPECT_EQ(parsed.options.windowId, 44040197ul);
  // XScreenSaver's preview: the command holds --root and gets --window-id.
  for (const std::vector<const char*>& words :
       {std::vector<const char*>{"--root", "--effect", "spiral", "--window-id", "0x1c00003"},
        std::vector<const char*>{"-window-id", "0x1c00003", "-root"}}) {
    parsed = Parse(words);
    ASSERT_EQ(parsed.outcome, OptionsOutcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.target, DrawTarget::WindowId);
    EXPECT_EQ(parsed.options.windowId, 0x1c00003ul);
  }
  // A repeated flag is accepted and leaves the target as the first one set it.
  parsed = Parse({"--fullscreen", "--fullscreen"});
  EXPECT_EQ(parsed.options.target, DrawTarget::FullScreen);
  // Inline, flag-only and separate-value forms mixed on one line; 640x480 splits at the x into
  // width and height.
  parsed = Parse({"--geometry=640x480", "--fps", "-delay", "20000", "--debug-log", "run.log"});
  ASSERT_EQ(parsed.outcome, OptionsOutcome::Run) << parsed.error;
  EXPECT_EQ(parsed.options.width, 640);
  EXPECT_EQ(parsed.options.height, 480);
  EXPECT_TRUE(parsed.options.settings.ShowFPS);
  EXPECT_EQ(parsed.options.delayMicroseconds, 20000);
  EXPECT_EQ(parsed.options.debugLogPath, "run.log");
  // The last of a repeated option wins.
  parsed = Parse({"--effect", "shower", "--effect", "spiral"});
  EXPECT_EQ(parsed.options.settings.FountainEffect, 7);
}

// --help and --version stop the reading where they stand, so a bad option after them is never
// seen, while one before them has already ended the run as an error.
TEST(ProgramOptions, HelpAndVersionEndTheReadingWhereTheyStand) {
  EXPECT_EQ(Parse({"--help"}).outcome, OptionsOutcome::Help);
  EXPECT_EQ(Parse({"-effect", "normal", "-help", "--bogus"}).outcome, OptionsOutcome::Help);
  EXPECT_EQ(Parse({"--version"}).outcome, OptionsOutcome::Version);
  EXPECT_EQ(Parse({"--bogus", "--help"}).outcome, OptionsOutcome::Error);
}

// The words of one bad command line and the exact message expected for it.
struct BadCase {
  std::vector<const char*> words;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) {
  for (const char* word : c.words) out << word << ' ';
  return out;
}

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

// The error must match the row exactly and be a single line with no newline in it.
TEST_P(BadCommandLine, NamesTheProblemInOneLine) {
  const ParsedOptions parsed = Parse(GetParam().words);
  ASSERT_EQ(parsed.outcome, OptionsOutcome::Error);
  EXPECT_EQ(parsed.error, GetParam().message);
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// Option names are matched exactly, so a lone dash, a bare double dash, a third dash and upper
// case all count as unknown, and a word that is no option is an unexpected argument. Values are
// case-sensitive too, an empty inline value is quoted as '', --delay takes only plain integers
// from 0 to 10000000, and --geometry wants two sides from 1 to 16384, so 0x480 is read as a size
// with a zero width rather than as a hex number.
INSTANTIATE_TEST_SUITE_P(
    Problems, BadCommandLine,
    ::testing::Values(
        BadCase{{"--bogus"}, "lumivane: unknown option '--bogus' (try --help)"},
        BadCase{{"-"}, "lumivane: unknown option '-' (try --help)"},
        BadCase{{"--"}, "lumivane: unknown option '--' (try --help)"},
        BadCase{{"---root"}, "lumivane: unknown option '---root' (try --help)"},
        BadCase{{"--ROOT"}, "lumivane: unknown option '--ROOT' (try --help)"},
        BadCase{{"spiral"}, "lumivane: unexpected argument 'spiral' (try --help)"},
        BadCase{{"--effect"}, "lumivane: --effect needs a value (try --help)"},
        BadCase{{"--fps=1"}, "lumivane: --fps takes no value"},
        BadCase{{"--effect", "Spiral"},
                "lumivane: 'Spiral' is not a value of --effect (change, random, normal, "
                "spinning, triple, free-flying, shower, spiral)"},
        BadCase{{"--color="},
                "lumivane: '' is not a value of --color (change, random, red, green, blue, "
                "white)"},
        BadCase{{"--floor", "marble"},
                "lumivane: 'marble' is not a value of --floor (change, random, metal, stone, "
                "stone2, wood)"},
        BadCase{{"--particles", "2"},
                "lumivane: '2' is not a value of --particles (none, low, medium, high)"},
        BadCase{{"--delay", "-1"},
                "lumivane: '-1' is not a delay for --delay (0 to 10000000 microseconds)"},
        BadCase{{"--delay", "10000001"},
                "lumivane: '10000001' is not a delay for --delay (0 to 10000000 microseconds)"},
        BadCase{{"--delay", "1e3"},
                "lumivane: '1e3' is not a delay for --delay (0 to 10000000 microseconds)"},
        BadCase{{"--geometry", "640"},
                "lumivane: '640' is not a size for --geometry (WIDTHxHEIGHT, 1 to 16384 each)"},
        BadCase{{"--geometry", "0x480"},
                "lumivane: '0x480' is not a size for --geometry (WIDTHxHEIGHT, 1 to 16384 "
                "each)"},
        BadCase{{"--geometry", "640x99999"},
                "lumivane: '640x99999' is not a size for --geometry (WIDTHxHEIGHT, 1 to 16384 "
                "each)"},
        BadCase{{"--window-id", "0"}, "lumivane: '0' is not a window id for --window-id"},
        BadCase{{"--window-id", "0x"}, "lumivane: '0x' is not a window id for --window-id"},
        BadCase{{"--window-id", "12ab"}, "lumivane: '12ab' is not a window id for --window-id"},
        BadCase{{"--window-id", "0x100000000"},
                "lumivane: '0x100000000' is not a window id for --window-id"},
        BadCase{{"--debug-log", ""}, "lumivane: --debug-log needs a file name"},
        BadCase{{"--window-id", "7", "--fullscreen"},
                "lumivane: --window-id and --fullscreen cannot be used together"},
        BadCase{{"--fullscreen", "-root"},
                "lumivane: --fullscreen and --root cannot be used together"},
        BadCase{{"--window-id", "7", "--geometry", "10x10"},
                "lumivane: --geometry sizes a window of its own; it cannot be used with "
                "--window-id"}));

// Looks for every option with its argument name and every value list; the effect list is expected
// to break after shower|, with spiral ending the next line.
TEST(ProgramOptions, HelpNamesEveryOptionValueAndDefault) {
  const std::string help = ProgramUsage();
  for (const char* text :
       {"--root", "--window-id ID", "--fullscreen", "--geometry WxH", "--effect EFFECT",
        "--color COLOR", "--floor FLOOR", "--particles COUNT", "--fps",
        "--delay MICROSECONDS", "--debug-log FILE", "--help", "--version",
        "change|random|normal|spinning|triple|free-flying|shower|", "spiral\n",
        "change|random|red|green|blue|white", "change|random|metal|stone|stone2|wood",
        "none|low|medium|high", "(default medium)"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
  // Walks the help text one line at a time, from each start to the next newline, and holds every
  // line to at most 80 characters.
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    start = end + 1;
  }
}

// One --window-id spelling, whether it must be accepted, and the id it gives.
struct WindowIdCase {
  const char* text;
  bool ok;
  unsigned long id;
};

std::ostream& operator<<(std::ostream& out, const WindowIdCase& c) {
  return out << '"' << c.text << '"';
}

class WindowIdText : public ::testing::TestWithParam<WindowIdCase> {};

TEST_P(WindowIdText, ReadsXScreenSaversSpellings) {
  // 99 is a marker: a rejected spelling must leave the output untouched, and an accepted one must
  // overwrite it.
  unsigned long id = 99;
  EXPECT_EQ(ParseWindowId(GetParam().text, &id), GetParam().ok) << GetParam().text;
  EXPECT_EQ(id, GetParam().ok ? GetParam().id : 99ul) << GetParam().text;
}

// Hex takes either case of the prefix, and the largest id is 0xffffffff, or 4294967295 in decimal,
// with one more refused; a leading space, a sign, a negative hex value, zero in any spelling, 00
// and a digit outside hex are all refused.
INSTANTIATE_TEST_SUITE_P(
    Spellings, WindowIdText,
    ::testing::Values(WindowIdCase{"0x2a00005", true, 0x2a00005}, WindowIdCase{"0X2A00005", true, 0x2a00005},
                      WindowIdCase{"44040197", true, 44040197}, WindowIdCase{"0xffffffff", true, 0xffffffff},
                      WindowIdCase{"4294967295", true, 4294967295ul}, WindowIdCase{"4294967296", false, 0},
                      WindowIdCase{"", false, 0}, WindowIdCase{" 12", false, 0},
                      WindowIdCase{"+12", false, 0}, WindowIdCase{"0x-1", false, 0},
                      WindowIdCase{"0x0", false, 0}, WindowIdCase{"00", false, 0},
                      WindowIdCase{"0xg", false, 0}));

// The backend defaults to automatic and takes wayland or x11 in the long, single-dash and inline
// forms; --backend x11 combines with --root, and --output keeps the name given with --fullscreen
// while plain --fullscreen leaves it empty.
TEST(ProgramOptions, BackendAndOutputChooseTheDisplaySystemAndTheFountainsOutput) {
  EXPECT_EQ(Parse({}).options.backend, DisplayBackend::Automatic);
  EXPECT_EQ(Parse({"--backend", "wayland"}).options.backend, DisplayBackend::Wayland);
  EXPECT_EQ(Parse({"-backend=x11"}).options.backend, DisplayBackend::X11);
  // XScreenSaver's module lines stay X11 whatever the default.
  EXPECT_EQ(Parse({"--backend", "x11", "--root"}).outcome, OptionsOutcome::Run);
  const ParsedOptions parsed = Parse({"--output", "HDMI-A-1", "--fullscreen"});
  ASSERT_EQ(parsed.outcome, OptionsOutcome::Run) << parsed.error;
  EXPECT_EQ(parsed.options.outputName, "HDMI-A-1");
  EXPECT_TRUE(Parse({"--fullscreen"}).options.outputName.empty());
  const std::string help = ProgramUsage();
  EXPECT_NE(help.find("--backend wayland|x11"), std::string::npos);
  EXPECT_NE(help.find("--output NAME"), std::string::npos);
}

// A second table for the same test: backend values are case-sensitive, --backend wayland clashes
// with --root given before it and with --window-id given after it, and --output is refused when
// empty or without --fullscreen.
INSTANTIATE_TEST_SUITE_P(
    BackendProblems, BadCommandLine,
    ::testing::Values(
        BadCase{{"--backend", "Wayland"},
                "lumivane: 'Wayland' is not a value of --backend (wayland, x11)"},
        BadCase{{"--backend"}, "lumivane: --backend needs a value (try --help)"},
        BadCase{{"--root", "--backend", "wayland"},
                "lumivane: --backend wayland cannot be used with --root, which draws on an X11 "
                "window"},
        BadCase{{"--backend=wayland", "--window-id", "7"},
                "lumivane: --backend wayland cannot be used with --window-id, which draws on an "
                "X11 window"},
        BadCase{{"--output", ""}, "lumivane: --output needs an output name"},
        BadCase{{"--output", "DP-1"},
                "lumivane: --output chooses where --fullscreen plays the fountain; give "
                "--fullscreen too"}));

}  // namespace
