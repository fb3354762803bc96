// Which input ends the Linux program: its own window only on a close request,
// Esc or q; full screen like the Windows saver; someone else's window never.
#include <gtest/gtest.h>

#include "shell/saver_input.h"

namespace {

// escapeOrQ says whether the key pressed was Esc or q; the full-screen rule ignores it.
InputEvent Key(bool escapeOrQ) {
  InputEvent event{InputKind::Key};
  event.escapeOrQ = escapeOrQ;
  return event;
}

// The button number decides the outcome: 1 to 3 end a full-screen run, and 4 and above do not.
InputEvent Button(unsigned button) {
  InputEvent event{InputKind::Button};
  event.button = button;
  return event;
}

const InputEvent Motion{InputKind::Motion};
const InputEvent Close{InputKind::CloseRequest};

// QuitLineFor returns the line to print when the event ends the run, or nullptr to keep it
// running; moves is the motion counter it may advance.
TEST(SaverInput, OwnWindowEndsOnCloseEscOrQOnly) {
  std::int32_t moves = 0;
  EXPECT_STREQ(QuitLineFor(DrawTarget::OwnWindow, Close, moves), "Window closed\n");
  EXPECT_STREQ(QuitLineFor(DrawTarget::OwnWindow, Key(true), moves), "Key pressed\n");
  EXPECT_EQ(QuitLineFor(DrawTarget::OwnWindow, Key(false), moves), nullptr);
  EXPECT_EQ(QuitLineFor(DrawTarget::OwnWindow, Button(1), moves), nullptr);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(QuitLineFor(DrawTarget::OwnWindow, Motion, moves), nullptr);
  // Own-window motions are never counted, so thirty of them leave the counter at 0.
  EXPECT_EQ(moves, 0);
}

TEST(SaverInput, FullScreenEndsLikeTheWindowsSaver) {
  std::int32_t moves = 0;
  // In full screen any key ends the run, whether or not it is Esc or q.
  EXPECT_STREQ(QuitLineFor(DrawTarget::FullScreen, Key(false), moves), "Key pressed\n");
  EXPECT_STREQ(QuitLineFor(DrawTarget::FullScreen, Key(true), moves), "Key pressed\n");
  EXPECT_STREQ(QuitLineFor(DrawTarget::FullScreen, Close, moves), "Window closed\n");
  for (unsigned button : {1u, 2u, 3u})
    EXPECT_STREQ(QuitLineFor(DrawTarget::FullScreen, Button(button), moves),
                 "Mouse button pressed\n");
  // The wheel (4 to 7) and the extra buttons leave it running.
  for (unsigned button : {4u, 5u, 6u, 7u, 8u, 9u})
    EXPECT_EQ(QuitLineFor(DrawTarget::FullScreen, Button(button), moves), nullptr) << button;
}

// Every full-screen motion adds one to the counter, and nullptr is returned while the count is
// still 10 or less.
TEST(SaverInput, TheEleventhMotionEndsTheFullScreenRunAndSoDoesEveryLaterOne) {
  std::int32_t moves = 0;
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(QuitLineFor(DrawTarget::FullScreen, Motion, moves), nullptr) << i;
  EXPECT_STREQ(QuitLineFor(DrawTarget::FullScreen, Motion, moves), "Mouse moved\n");
  EXPECT_STREQ(QuitLineFor(DrawTarget::FullScreen, Motion, moves), "Mouse moved\n");
  // Twelve motions give a count of 12, so the counter keeps climbing after the run has been told
  // to end.
  EXPECT_EQ(moves, 12);
}

TEST(SaverInput, SomeoneElsesWindowKeepsItsInput) {
  // Both the root window and a window given by id return nullptr for every kind of event and leave
  // the counter untouched.
  for (DrawTarget target : {DrawTarget::Root, DrawTarget::WindowId}) {
    std::int32_t moves = 0;
    for (const InputEvent& event : {Key(true), Key(false), Button(1), Close, Motion})
      EXPECT_EQ(QuitLineFor(target, event, moves), nullptr);
    EXPECT_EQ(moves, 0);
  }
}

}  // namespace
