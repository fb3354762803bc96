/*
 * Checks how ParseCommandLine turns a screensaver command line into a duty, an owner flag and a
 * parent handle, and how ParseDecimal reads integers. One parameterised test runs each row of a
 * table through the parser and compares all three fields. Separate tests cover a null pointer,
 * very long lines and clamping at the int range.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace {

// One row: the raw line, the expected duty, whether the foreground window owns the dialog, and the
// expected parent handle, which is 0 when none applies.
struct Case {
  const char* line;
  Duty duty;
  bool foreground;
  std::intptr_t parent;
};

// Quoting the line makes a failing row easy to spot in gtest's output, even when the line is empty
// or ends in spaces.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << '"' << c.line << '"';
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, GivesTheDutyAndOwner) {
  const Case& c = GetParam();
  const SaverCommand command = ParseCommandLine(c.line);
  EXPECT_EQ(command.duty, c.duty);
  EXPECT_EQ(command.parentIsForeground, c.foreground);
  EXPECT_EQ(command.parent, c.parent);
}

constexpr Duty Run = Duty::Run;
constexpr Duty Config = Duty::Configure;
constexpr Duty Preview = Duty::Preview;
constexpr Duty Password = Duty::ChangePassword;

// The rows pin these rules: the switch letter may be upper or lower case, with '/', '-' or no
// prefix. A bare /c means the foreground window owns the dialog, while a number after ':' or a
// space gives the handle instead. A number after /p or /a never reaches parent. An unknown letter
// or a bare prefix means Run, and an unterminated quote swallows the rest of the line as the
// program name.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineTest,
    ::testing::Values(
        // Only the program name: the dialog with no owner.
        Case{"lumivane.scr", Config, false, 0},
        Case{"\"C:\\Program Files\\Lumivane.scr\"", Config, false, 0},
        Case{"lumivane.scr   ", Config, false, 0},
        Case{"", Config, false, 0},
        // Configure, owned by the foreground window or by a given handle.
        Case{"lumivane.scr /c", Config, true, 0},
        Case{"lumivane.scr -C", Config, true, 0},
        Case{"lumivane.scr c", Config, true, 0},
        Case{"lumivane.scr /c  :: ", Config, true, 0},
        Case{"lumivane.scr /c:1234", Config, false, 1234},
        Case{"lumivane.scr /c 1234", Config, false, 1234},
        Case{"lumivane.scr /C:-77", Config, false, -77},
        Case{"lumivane.scr /config", Config, false, 0},
        Case{"lumivane.scr /c:12ab", Config, false, 12},
        Case{"lumivane.scr /c:\t 42", Config, false, 42},
        Case{"lumivane.scr /c:99999999999999999999", Config, false, INT_MAX},
        Case{"lumivane.scr /c:-99999999999999999999", Config, false, INT_MIN},
        // Run.
        Case{"lumivane.scr /s", Run, false, 0},
        Case{"lumivane.scr /S", Run, false, 0},
        Case{"lumivane.scr s", Run, false, 0},
        Case{"lumivane.scr /x", Run, false, 0},
        Case{"lumivane.scr /", Run, false, 0},
        Case{"lumivane.scr -", Run, false, 0},
        Case{"lumivane.scr //s", Run, false, 0},
        Case{"\"C:\\Program Files\\Lumivane.scr\" /s", Run, false, 0},
        Case{"\"C:\\unterminated /s", Config, false, 0},
        // Preview and password.
        Case{"lumivane.scr /p 1234", Preview, false, 0},
        Case{"lumivane.scr /P:1234", Preview, false, 0},
        Case{"lumivane.scr /l", Preview, false, 0},
        Case{"lumivane.scr -a", Password, false, 0},
        Case{"lumivane.scr /A 88", Password, false, 0},
        // A tab is part of an unquoted name, and only spaces are skipped.
        Case{"lumivane.scr\t/s", Config, false, 0},
        Case{"lumivane.scr \t/s", Run, false, 0}));

// A null pointer falls back to the dialog. A 100000-digit handle saturates at INT_MAX instead of
// wrapping, and 100000 trailing spaces still count as no switch.
TEST(CommandLine, SurvivesANullAndAVeryLongLine) {
  EXPECT_EQ(ParseCommandLine(nullptr).duty, Duty::Configure);
  std::string line = "lumivane.scr /c:" + std::string(100000, '9');
  EXPECT_EQ(ParseCommandLine(line.c_str()).parent, INT_MAX);
  line = "lumivane.scr" + std::string(100000, ' ');
  EXPECT_EQ(ParseCommandLine(line.c_str()).duty, Duty::Configure);
}

// Leading blanks and '+' are skipped, reading stops at the first non-digit, no digits gives 0, and
// values past the int range clamp: 2147483648 gives INT_MAX.
TEST(ParseDecimal, ReadsAsTheRuntimeDoes) {
  EXPECT_EQ(ParseDecimal("  +17x"), 17);
  EXPECT_EQ(ParseDecimal("-0"), 0);
  EXPECT_EQ(ParseDecimal("abc"), 0);
  EXPECT_EQ(ParseDecimal("2147483647"), INT_MAX);
  EXPECT_EQ(ParseDecimal("2147483648"), INT_MAX);
  EXPECT_EQ(ParseDecimal("-2147483648"), INT_MIN);
  EXPECT_EQ(ParseDecimal("-2147483649"), INT_MIN);
}

}  // namespace
