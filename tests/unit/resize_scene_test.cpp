/*
 * Checks the GL calls that ResizeScene records: a viewport over the whole size, then a 45-degree
 * perspective with the width/height aspect, near 0.1f (printed widened to double) and far 100, and
 * finally an identity modelview.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/resize_scene.h"
#include "tests/support/gl_recorder.h"

namespace {

TEST(ResizeScene, FitsViewportAndPerspective) {
  glrec::Reset();
  ResizeScene(1024, 768);
  const std::vector<std::string> expected = {
      "glViewport(0, 0, 1024, 768)",
      "glMatrixMode(GL_PROJECTION)",
      "glLoadIdentity()",
      "gluPerspective(45, " + glrec::FormatDouble(1024.0 / 768.0) + ", 0.10000000149011612, 100)",
      "glMatrixMode(GL_MODELVIEW)",
      "glLoadIdentity()",
  };
  EXPECT_EQ(glrec::CallTexts(), expected);
  // The aspect is also compared as an exact double, not only through its formatted text.
  EXPECT_EQ(glrec::Calls()[3].args[1], 1024.0 / 768.0);
}

TEST(ResizeScene, AZeroHeightCountsAsOne) {
  glrec::Reset();
  ResizeScene(800, 0);
  EXPECT_EQ(glrec::CallTexts()[0], "glViewport(0, 0, 800, 1)");
  // A height of 0 is taken as 1, so the aspect is 800 / 1 = 800 instead of a division by zero.
  EXPECT_EQ(glrec::Calls()[3].args[1], 800.0);
}

}  // namespace
