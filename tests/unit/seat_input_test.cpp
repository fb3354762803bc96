// A Wayland seat's keys, buttons, wheel and motions as the portable input
// events, fed by a fake seat that sends what a compositor sends, and judged
// by the input rule the run sequence applies.
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "shell/saver_input.h"
#include "shell/seat_input.h"

namespace {

// Stands in for the compositor's seat: each action sends the events a
// compositor sends for it, in its order.
class FakeSeat {
 public:
  explicit FakeSeat(SeatInput& input) : input_(input) {}

  void Type(std::uint32_t keysym) {
    input_.Key(keysym, true);
    input_.Key(keysym, false);
  }
  void Click(std::uint32_t code) {
    input_.PointerButton(code, true);
    input_.PointerButton(code, false);
  }
  // One notch of a wheel: the axis value compositors send with it.
  void Scroll(std::uint32_t axis, int notches) {
    input_.PointerAxis(axis, 15.0 * notches);
    input_.PointerAxis(axis, 0.0);  // the stop a touchpad sends
  }
  void Enter(const void* surface, double x, double y) {
    input_.PointerEnter(surface, x, y);
    x_ = x;
    y_ = y;
  }
  void MoveBy(double dx, double dy) {
    x_ += dx;
    y_ += dy;
    input_.PointerMotion(x_, y_);
  }
  void Leave() { input_.PointerLeave(); }

 private:
  SeatInput& input_;
  double x_ = 0.0;
  double y_ = 0.0;
};

std::vector<InputEvent> Taken(SeatInput& input) {
  std::vector<InputEvent> events;
  input.Take(events);
  return events;
}

struct KeyCase {
  std::uint32_t keysym;
  bool escapeOrQ;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  return out << "keysym 0x" << std::hex << c.keysym;
}

class SeatKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SeatKey, APressIsOneKeyEventAndItsReleaseNone) {
  SeatInput input;
  FakeSeat(input).Type(GetParam().keysym);
  const std::vector<InputEvent> events = Taken(input);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputKind::Key);
  EXPECT_EQ(events[0].escapeOrQ, GetParam().escapeOrQ);
}

// The platform hands over the key's first-level symbol, so Shift+Q arrives
// as q; a capital Q (a keymap whose first level is Q) is not q, as on X11.
INSTANTIATE_TEST_SUITE_P(Keysyms, SeatKey,
                         ::testing::Values(KeyCase{KeysymEscape, true}, KeyCase{KeysymLowerQ, true},
                                           KeyCase{0x51 /* Q */, false},
                                           KeyCase{0x20 /* space */, false},
                                           KeyCase{0xffe1 /* Shift_L */, false},
                                           KeyCase{0 /* no keymap yet */, false}));

struct ButtonCase {
  std::uint32_t code;
  unsigned button;  // 0: not a pointer button
};

std::ostream& operator<<(std::ostream& out, const ButtonCase& c) {
  return out << "code 0x" << std::hex << c.code;
}

class SeatButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(SeatButton, IsNumberedAsXNumbersIt) {
  SeatInput input;
  FakeSeat(input).Click(GetParam().code);
  const std::vector<InputEvent> events = Taken(input);
  EXPECT_EQ(ButtonNumber(GetParam().code), GetParam().button);
  if (GetParam().button == 0) {
    EXPECT_TRUE(events.empty());
    return;
  }
  ASSERT_EQ(events.size(), 1u) << "the release adds nothing";
  EXPECT_EQ(events[0].kind, InputKind::Button);
  EXPECT_EQ(events[0].button, GetParam().button);
}

INSTANTIATE_TEST_SUITE_P(
    LinuxCodes, SeatButton,
    ::testing::Values(ButtonCase{LinuxButtonLeft, 1}, ButtonCase{LinuxButtonMiddle, 2},
                      ButtonCase{LinuxButtonRight, 3}, ButtonCase{LinuxButtonSide, 8},
                      ButtonCase{LinuxButtonExtra, 9}, ButtonCase{0x115 /* forward */, 10},
                      ButtonCase{0x117 /* task */, 12}, ButtonCase{0x118, 0},
                      ButtonCase{0x10f, 0}, ButtonCase{0x1e /* KEY_A */, 0}));

TEST(SeatInput, TheWheelIsXsButtonsFourToSevenAndAStopIsNothing) {
  SeatInput input;
  FakeSeat seat(input);
  seat.Scroll(AxisVertical, -1);
  seat.Scroll(AxisVertical, 2);
  seat.Scroll(AxisHorizontal, -1);
  seat.Scroll(AxisHorizontal, 1);
  input.PointerAxis(7, 15.0);  // an axis this program does not know
  std::vector<unsigned> buttons;
  for (const InputEvent& event : Taken(input)) {
    EXPECT_EQ(event.kind, InputKind::Button);
    buttons.push_back(event.button);
  }
  EXPECT_EQ(buttons, (std::vector<unsigned>{4, 5, 6, 7}));
}

TEST(SeatInput, CrossingFromOneSurfaceToAnotherIsOneMotionAndTheFirstEnterNone) {
  SeatInput input;
  int fountain = 0;
  int cover = 0;
  input.PointerEnter(&fountain, 5.0, 5.0);
  EXPECT_FALSE(input.Waiting());
  input.PointerLeave();
  input.PointerEnter(&cover, 0.0, 5.0);
  input.PointerLeave();
  input.PointerEnter(&cover, 0.0, 6.0);  // back onto the same one: no move between ours
  const std::vector<InputEvent> events = Taken(input);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputKind::Motion);
}

TEST(SeatInput, AMotionThatDoesNotMoveThePointerIsNoMotion) {
  SeatInput input;
  int surface = 0;
  input.PointerEnter(&surface, 10.0, 20.0);
  input.PointerMotion(10.0, 20.0);  // a surface appeared under a resting pointer
  EXPECT_TRUE(Taken(input).empty());
  input.PointerMotion(10.5, 20.0);
  input.PointerMotion(10.5, 20.0);
  input.PointerMotion(10.5, 21.0);
  EXPECT_EQ(Taken(input).size(), 2u);
  EXPECT_FALSE(input.Waiting());
}

// The whole path: a compositor's input through the translation and the rule.
TEST(SeatInput, FullScreenTheEleventhMotionOverAllSurfacesEndsItAndTheWheelNever) {
  SeatInput input;
  FakeSeat seat(input);
  int fountain = 0;
  int cover = 0;
  std::int32_t moves = 0;
  auto ending = [&]() -> const char* {
    const char* line = nullptr;
    for (const InputEvent& event : Taken(input)) {
      const char* quit = QuitLineFor(DrawTarget::FullScreen, event, moves);
      if (quit != nullptr && line == nullptr) line = quit;
    }
    return line;
  };
  seat.Enter(&fountain, 100, 100);  // it appeared under the pointer
  for (int i = 0; i < 6; ++i) seat.MoveBy(1, 0);
  seat.Leave();
  seat.Enter(&cover, 0, 100);  // the seventh: across to the next output
  for (int i = 0; i < 3; ++i) seat.MoveBy(1, 0);
  seat.Scroll(AxisVertical, 3);
  seat.Scroll(AxisHorizontal, -1);
  seat.Click(LinuxButtonSide);
  EXPECT_EQ(ending(), nullptr);
  EXPECT_EQ(moves, 10);
  seat.MoveBy(0, 1);
  EXPECT_STREQ(ending(), "Mouse moved\n");
}

TEST(SeatInput, FullScreenAnyKeyOrAMainButtonEndsIt) {
  for (auto act : {+[](FakeSeat& s) { s.Type(0x61); }, +[](FakeSeat& s) { s.Type(0xffe1); },
                   +[](FakeSeat& s) { s.Click(LinuxButtonLeft); },
                   +[](FakeSeat& s) { s.Click(LinuxButtonMiddle); },
                   +[](FakeSeat& s) { s.Click(LinuxButtonRight); }}) {
    SeatInput input;
    FakeSeat seat(input);
    act(seat);
    std::int32_t moves = 0;
    const std::vector<InputEvent> events = Taken(input);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(QuitLineFor(DrawTarget::FullScreen, events[0], moves), nullptr);
  }
}

TEST(SeatInput, OwnWindowEndsOnEscQOrTheCompositorsCloseOnly) {
  SeatInput input;
  FakeSeat seat(input);
  std::int32_t moves = 0;
  seat.Type(0x20);
  seat.Click(LinuxButtonLeft);
  seat.Enter(&moves, 5, 5);
  seat.MoveBy(30, 30);
  for (const InputEvent& event : Taken(input))
    EXPECT_EQ(QuitLineFor(DrawTarget::OwnWindow, event, moves), nullptr);
  for (std::uint32_t keysym : {KeysymEscape, KeysymLowerQ}) {
    seat.Type(keysym);
    const std::vector<InputEvent> events = Taken(input);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_STREQ(QuitLineFor(DrawTarget::OwnWindow, events[0], moves), "Key pressed\n");
  }
  input.CloseRequest();
  const std::vector<InputEvent> events = Taken(input);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_STREQ(QuitLineFor(DrawTarget::OwnWindow, events[0], moves), "Window closed\n");
}

}  // namespace
