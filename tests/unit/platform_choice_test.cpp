// Which display system the Linux program speaks, from its options and the
// two display variables, asking the compositor only when that decides.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "shell/platform_choice.h"

namespace {

// One row of the choice table: the options, the two variables as the program would read them, how
// the compositor probe will answer, and the platform and probe count expected back.
struct ChoiceCase {
  const char* name;
  DisplayBackend backend;
  DrawTarget target;
  const char* wayland;  // $WAYLAND_DISPLAY, null when unset
  const char* x;        // $DISPLAY
  bool answers;         // whether the compositor answers
  LinuxPlatform chosen;
  bool asked;           // whether the compositor had to be asked
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

class PlatformChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

// The probe is a lambda that counts its calls, so the test sees both the choice and whether
// deciding it needed the compositor; a problem text must be present exactly when no platform was
// chosen.
TEST_P(PlatformChoiceTable, ChoosesAndAsksOnlyWhenItMatters) {
  const ChoiceCase& c = GetParam();
  ProgramOptions options;
  options.backend = c.backend;
  options.target = c.target;
  int asked = 0;
  const PlatformChoice choice = ChooseLinuxPlatform(options, c.wayland, c.x, [&] {
    ++asked;
    return c.answers;
  });
  EXPECT_EQ(choice.platform, c.chosen);
  EXPECT_EQ(asked, c.asked ? 1 : 0);
  EXPECT_EQ(choice.problem.empty(), c.chosen != LinuxPlatform::None);
}

constexpr DisplayBackend Auto = DisplayBackend::Automatic;
constexpr DrawTarget Own = DrawTarget::OwnWindow;
constexpr DrawTarget Full = DrawTarget::FullScreen;
constexpr LinuxPlatform Wayland = LinuxPlatform::Wayland;
constexpr LinuxPlatform X11 = LinuxPlatform::X11;
constexpr LinuxPlatform None = LinuxPlatform::None;

// An empty $WAYLAND_DISPLAY counts as unset. Drawing on the root or on a given window id settles
// on X11 without a probe. A forced backend wins even when its variable is missing or the
// compositor would stay silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformChoiceTable,
    ::testing::Values(
        ChoiceCase{"WaylandAnswers", Auto, Own, "wayland-0", ":0", true, Wayland, true},
        ChoiceCase{"WaylandSilentFallsBackToX", Auto, Full, "wayland-0", ":0", false, X11, true},
        ChoiceCase{"OnlyX", Auto, Own, nullptr, ":1", true, X11, false},
        ChoiceCase{"EmptyWaylandIsUnset", Auto, Own, "", ":1", true, X11, false},
        ChoiceCase{"RootIsX11", Auto, DrawTarget::Root, "wayland-0", ":0", true, X11, false},
        ChoiceCase{"WindowIdIsX11", Auto, DrawTarget::WindowId, "wayland-0", nullptr, true, X11,
                   false},
        ChoiceCase{"ForcedX11", DisplayBackend::X11, Own, "wayland-0", nullptr, true, X11, false},
        ChoiceCase{"ForcedWaylandWithoutOne", DisplayBackend::Wayland, Full, nullptr, ":0", false,
                   Wayland, false},
        ChoiceCase{"Neither", Auto, Own, nullptr, nullptr, true, None, false},
        ChoiceCase{"SilentWaylandAndNoX", Auto, Own, "wayland-7", "", false, None, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// The message depends on the variables: with neither set it names both, and with only a silent
// Wayland it quotes the Wayland value and says $DISPLAY is not set.
TEST(PlatformChoice, WithNoDisplayTheLineNamesBothVariables) {
  const ProgramOptions options;
  const auto never = [] { return false; };
  EXPECT_EQ(ChooseLinuxPlatform(options, nullptr, nullptr, never).problem,
            "no display: neither $WAYLAND_DISPLAY nor $DISPLAY is set");
  EXPECT_EQ(ChooseLinuxPlatform(options, "wayland-7", nullptr, never).problem,
            "no display: no Wayland compositor answers at $WAYLAND_DISPLAY ('wayland-7') and "
            "$DISPLAY is not set");
}

}  // namespace
