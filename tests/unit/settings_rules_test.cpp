/*
 * Checks the settings rules in isolation. A choice is fixed only for values from 2 to the choice
 * count plus 1; 0 alone means change at run time. The particle setting maps to 0, 512, 1024 or
 * 1536. A display mode row from 1 to 10 replaces the start mode, and any other row keeps it.
 */
#include <climits>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "shell/display_mode.h"

namespace {

TEST(Settings, DefaultsAreMediumWithEverythingChangingAtRunTime) {
  const SettingsRecord fresh;
  EXPECT_FALSE(fresh.ShowFPS);
  EXPECT_FALSE(fresh.DebugLog);
  EXPECT_EQ(fresh.ScreenMode, 0);
  EXPECT_EQ(fresh.FountainEffect, 0);
  EXPECT_EQ(fresh.FountainColor, 0);
  EXPECT_EQ(fresh.FloorTexture, 0);
  EXPECT_EQ(fresh.NrParticles, 1);
}

TEST(Settings, OnlyValuesThatNameAChoiceAreFixed) {
  struct Case { std::int32_t setting; int choices; bool fixed; };
  // With 6 choices the fixed values run from 2 to 7; with 4 choices, from 2 to 5.
  const Case cases[] = {
      {INT_MIN, 6, false}, {-2, 6, false}, {-1, 6, false}, {0, 6, false}, {1, 6, false},
      {2, 6, true},        {7, 6, true},   {8, 6, false},  {5, 4, true},  {6, 4, false},
      {INT_MAX, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFixedChoice(c.setting, c.choices), c.fixed)
        << c.setting << " of " << c.choices;
  }
  // Only 0 changes at run time; 1 and -1 choose at start-up.
  EXPECT_TRUE(ChangesAtRunTime(0));
  EXPECT_FALSE(ChangesAtRunTime(1));
  EXPECT_FALSE(ChangesAtRunTime(-1));
}

TEST(Settings, ParticleCountsAreClampedToNoneOrHigh) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {INT_MIN, 0}, {-2, 0}, {-1, 0}, {0, 512}, {1, 1024}, {2, 1536}, {3, 1536}, {INT_MAX, 1536},
  };
  for (const auto& [setting, count] : cases) EXPECT_EQ(ParticleCountFor(setting), count) << setting;
}

TEST(DisplayModes, RowsOneToTenSelectTheTableAndOthersKeepTheStart) {
  const DisplayModeRecord expected[11] = {
      {640, 480, 16},   {640, 480, 16},   {800, 600, 16}, {1024, 768, 16},
      {1280, 1024, 16}, {1600, 1200, 16}, {640, 480, 32}, {800, 600, 32},
      {1024, 768, 32},  {1280, 1024, 32}, {1600, 1200, 32}};
  // DisplayMode is global, so each row resets it to the start mode before selecting.
  for (std::int32_t mode = 0; mode <= 10; ++mode) {
    DisplayMode = {640, 480, 16};
    SelectDisplayMode(mode);
    EXPECT_EQ(DisplayMode.width, expected[mode].width) << mode;
    EXPECT_EQ(DisplayMode.height, expected[mode].height) << mode;
    EXPECT_EQ(DisplayMode.bitsPerPixel, expected[mode].bitsPerPixel) << mode;
  }
  // Out-of-range rows keep the start mode, yet IsDisplayModeChosen still reports them as chosen;
  // only 0 is not.
  for (std::int32_t mode : {11, -1, INT_MIN, INT_MAX}) {
    DisplayMode = {640, 480, 16};
    SelectDisplayMode(mode);
    EXPECT_EQ(DisplayMode.width, 640);
    EXPECT_EQ(DisplayMode.bitsPerPixel, 16);
    EXPECT_TRUE(IsDisplayModeChosen(mode));
  }
  EXPECT_FALSE(IsDisplayModeChosen(0));
}

}  // namespace
