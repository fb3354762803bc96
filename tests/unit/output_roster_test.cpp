// Which output plays the fountain full screen on Wayland and which get
// covers, as outputs are announced, described, renamed and removed.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "shell/output_roster.h"

namespace {

using Ids = std::vector<std::uint32_t>;

OutputRoster Announced(const char* wanted, const std::vector<const char*>& names) {
  OutputRoster roster(wanted);
  // Every output is announced before any is described, as at start-up.
  for (std::uint32_t i = 0; i < names.size(); ++i) roster.Add(10 + i);
  for (std::uint32_t i = 0; i < names.size(); ++i) roster.Describe(10 + i, names[i]);
  return roster;
}

TEST(OutputRoster, TheFirstAnnouncedPlaysTheFountainAndTheRestAreCovered) {
  const OutputRoster roster = Announced("", {"DP-2", "HDMI-A-1", "DP-1"});
  EXPECT_EQ(roster.Fountain(), 10u);
  EXPECT_EQ(roster.Covers(), (Ids{11, 12}));
}

TEST(OutputRoster, TheNamedOutputPlaysItWhereverItWasAnnounced) {
  const OutputRoster roster = Announced("DP-1", {"DP-2", "HDMI-A-1", "DP-1"});
  EXPECT_EQ(roster.Fountain(), 12u);
  EXPECT_EQ(roster.Covers(), (Ids{10, 11}));
  // A name that no output has: the first announced, as without one.
  EXPECT_EQ(Announced("VGA-1", {"DP-2", "DP-1"}).Fountain(), 10u);
}

TEST(OutputRoster, AnOutputCountsOnlyOnceDescribed) {
  OutputRoster roster;
  roster.Add(5);
  roster.Add(6);
  roster.Add(6);
  EXPECT_EQ(roster.Fountain(), 0u);
  EXPECT_TRUE(roster.Covers().empty());
  roster.Describe(6, "B");
  EXPECT_EQ(roster.Fountain(), 6u);
  // The first announced, described later, does not take the fountain away.
  roster.Describe(5, "A");
  EXPECT_EQ(roster.Fountain(), 6u);
  EXPECT_EQ(roster.Covers(), (Ids{5}));
  roster.Describe(99, "unknown");
  EXPECT_FALSE(roster.Described(99));
  EXPECT_EQ(roster.Covers(), (Ids{5}));
}

TEST(OutputRoster, APluggedOutputGetsACoverAndTheFountainStays) {
  OutputRoster roster = Announced("", {"A", "B"});
  roster.Add(30);
  roster.Describe(30, "C");
  EXPECT_EQ(roster.Fountain(), 10u);
  EXPECT_EQ(roster.Covers(), (Ids{11, 30}));
}

TEST(OutputRoster, TheFountainMovesToTheFirstRemainingWhenItsOutputGoes) {
  OutputRoster roster = Announced("", {"A", "B", "C"});
  roster.Remove(11);  // a cover's output
  EXPECT_EQ(roster.Fountain(), 10u);
  EXPECT_EQ(roster.Covers(), (Ids{12}));
  roster.Remove(10);
  EXPECT_EQ(roster.Fountain(), 12u);
  EXPECT_TRUE(roster.Covers().empty());
  roster.Remove(12);
  EXPECT_EQ(roster.Fountain(), 0u);
  roster.Remove(12);  // twice is nothing
  roster.Add(40);
  roster.Describe(40, "D");
  EXPECT_EQ(roster.Fountain(), 40u);
}

TEST(OutputRoster, TheNamedOutputTakesTheFountainBackWhenItReturns) {
  OutputRoster roster = Announced("B", {"A", "B"});
  EXPECT_EQ(roster.Fountain(), 11u);
  roster.Remove(11);
  EXPECT_EQ(roster.Fountain(), 10u);
  roster.Add(50);  // the same monitor plugged in again: a new global
  roster.Describe(50, "B");
  EXPECT_EQ(roster.Fountain(), 50u);
  EXPECT_EQ(roster.Covers(), (Ids{10}));
}

}  // namespace
