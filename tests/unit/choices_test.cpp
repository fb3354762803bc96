// The one table of choices that the option parser, the dialog and the module
// files all read: its order is the registry's, and each word names one value.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "settings/choices.h"

namespace {

// The dialog stores an entry's position, so for its three lists the
// position in the table must be the registry value, every entry listed.
TEST(Choices, TheDialogsListsArePositionedByTheirRegistryValues) {
  for (const ChoiceSetting* setting : {&EffectSetting, &ColorSetting, &FloorSetting}) {
    for (std::size_t i = 0; i < setting->count; ++i) {
      EXPECT_EQ(setting->choices[i].value, static_cast<std::int32_t>(i)) << setting->option;
      EXPECT_NE(setting->choices[i].dialogLabel, nullptr) << setting->option << " " << i;
    }
  }
  EXPECT_EQ(EffectSetting.count, 8u);
  EXPECT_EQ(ColorSetting.count, 6u);
  EXPECT_EQ(FloorSetting.count, 6u);
}

TEST(Choices, EveryWordAndValueNamesOneChoiceAndTheDefaultIsOne) {
  const SettingsRecord defaults;
  for (const ChoiceSetting* setting : ChoiceSettings) {
    std::set<std::string> words;
    std::set<std::int32_t> values;
    for (std::size_t i = 0; i < setting->count; ++i) {
      const Choice& choice = setting->choices[i];
      EXPECT_TRUE(words.insert(choice.word).second) << choice.word;
      EXPECT_TRUE(values.insert(choice.value).second) << choice.word;
      EXPECT_EQ(FindChoiceByWord(*setting, choice.word), &choice);
      EXPECT_EQ(FindChoiceByValue(*setting, choice.value), &choice);
      EXPECT_NE(choice.label, nullptr);
    }
    EXPECT_NE(FindChoiceByValue(*setting, defaults.*setting->field), nullptr) << setting->option;
    EXPECT_EQ(FindChoiceByWord(*setting, "Change"), nullptr) << "words match exactly";
  }
  EXPECT_EQ(FindChoiceByValue(ParticleSetting, 3), nullptr);
  EXPECT_EQ(FindChoiceByWord(ParticleSetting, "none")->value, -1);
}

}  // namespace
