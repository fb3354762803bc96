/*
 * Checks how the settings are loaded from and saved to the registry key SettingsKey under the
 * current user. Each test starts with the key deleted and Settings reset, writes raw values
 * through Store in whatever type and size it needs, and then calls LoadSettings or SaveSettings.
 * The tests pin down the rules: flags are true only for 1, integers are taken as signed without
 * range checks, values of more than four bytes are skipped, shorter ones fill the low bytes, and
 * any type of four bytes is read as a number.
 */
#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace {

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key is deleted before and after each test, so values written by one test never reach
    // another; a missing key just makes the call fail.
    RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey);
    Settings = SettingsRecord{};
  }
  void TearDown() override {
    RegDeleteKeyA(HKEY_CURRENT_USER, SettingsKey);
    Settings = SettingsRecord{};
  }

  // Writes the bytes exactly as given with any registry type, so wrong types and sizes can be
  // tested; an ASSERT here returns only from this helper.
  static void Store(const char* name, DWORD type, std::vector<BYTE> bytes) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Little-endian byte order, as REG_DWORD stores it: 0x12345678 becomes 78 56 34 12.
  static void StoreDword(const char* name, std::uint32_t value) {
    Store(name, REG_DWORD,
          {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)});
  }

  // RRF_RT_ANY accepts any type; a value of more than four bytes fails with more data and returns
  // false, and only exactly four bytes count.
  static bool ReadDword(const char* name, DWORD* type, std::uint32_t* value) {
    DWORD size = sizeof *value;
    return RegGetValueA(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_ANY, type, value, &size) ==
               ERROR_SUCCESS &&
           size == 4;
  }
};

TEST_F(SettingsStore, AnEmptyRegistryKeepsTheDefaults) {
  LoadSettings();
  EXPECT_FALSE(Settings.ShowFPS);
  EXPECT_FALSE(Settings.DebugLog);
  EXPECT_EQ(Settings.ScreenMode, 0);
  EXPECT_EQ(Settings.FountainEffect, 0);
  EXPECT_EQ(Settings.FountainColor, 0);
  EXPECT_EQ(Settings.FloorTexture, 0);
  // The only default that is not zero or false.
  EXPECT_EQ(Settings.NrParticles, 1);
}

TEST_F(SettingsStore, FlagsAreTrueOnlyForOne) {
  for (std::uint32_t stored : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    StoreDword("ShowFPS", stored);
    StoreDword("DebugLog", stored);
    // Preset to the opposite of the expected result so a load that writes nothing fails the check.
    Settings.ShowFPS = Settings.DebugLog = !(stored == 1);
    LoadSettings();
    EXPECT_EQ(Settings.ShowFPS, stored == 1) << stored;
    EXPECT_EQ(Settings.DebugLog, stored == 1) << stored;
  }
}

TEST_F(SettingsStore, IntegersAreTakenWithoutARangeCheck) {
  StoreDword("ScreenMode", 11);
  StoreDword("FountainEffect", 0xFFFFFFFF);
  StoreDword("FountainColor", 0x80000000);
  StoreDword("FloorTexture", 0x7FFFFFFF);
  StoreDword("NrParticles", 0xFFFFFFFE);
  LoadSettings();
  EXPECT_EQ(Settings.ScreenMode, 11);
  // The stored bits are taken as signed: 0xFFFFFFFF is -1, 0x80000000 is INT32_MIN and 0xFFFFFFFE
  // is -2.
  EXPECT_EQ(Settings.FountainEffect, -1);
  EXPECT_EQ(Settings.FountainColor, INT32_MIN);
  EXPECT_EQ(Settings.FloorTexture, INT32_MAX);
  EXPECT_EQ(Settings.NrParticles, -2);
}

TEST_F(SettingsStore, AnEightByteValueIsSkippedAndTheNextStillRead) {
  Store("FountainColor", REG_QWORD, {4, 0, 0, 0, 0, 0, 0, 0});
  StoreDword("FloorTexture", 3);
  LoadSettings();
  // The eight-byte value leaves the default 0, and loading still goes on to read FloorTexture.
  EXPECT_EQ(Settings.FountainColor, 0);
  EXPECT_EQ(Settings.FloorTexture, 3);
}

TEST_F(SettingsStore, AnyTypeOfFourBytesIsReadAsANumber) {
  Store("FountainEffect", REG_BINARY, {5, 0, 0, 0});
  Store("NrParticles", REG_SZ, {'2', 0, 0, 0});
  LoadSettings();
  EXPECT_EQ(Settings.FountainEffect, 5);
  // The string bytes '2', 0, 0, 0 read as the number 0x32, that is 50.
  EXPECT_EQ(Settings.NrParticles, '2');
}

TEST_F(SettingsStore, ShortValuesFillOnlyTheLowBytes) {
  Store("ScreenMode", REG_BINARY, {7});
  Store("FountainEffect", REG_BINARY, {0x34, 0x12, 0x02});
  Store("FountainColor", REG_BINARY, {});
  LoadSettings();
  EXPECT_EQ(Settings.ScreenMode, 7);
  // Three bytes 0x34, 0x12, 0x02 fill only the low three bytes, giving 0x021234; the empty value
  // leaves 0.
  EXPECT_EQ(Settings.FountainEffect, 0x021234);
  EXPECT_EQ(Settings.FountainColor, 0);
}

TEST_F(SettingsStore, APartialKeyReadsWhatItHas) {
  StoreDword("DebugLog", 1);
  StoreDword("NrParticles", 2);
  LoadSettings();
  EXPECT_TRUE(Settings.DebugLog);
  EXPECT_EQ(Settings.NrParticles, 2);
  EXPECT_FALSE(Settings.ShowFPS);
  EXPECT_EQ(Settings.ScreenMode, 0);
  EXPECT_EQ(Settings.FloorTexture, 0);
}

TEST_F(SettingsStore, SavingWritesSevenDwordsAndLoadingGivesThemBack) {
  // Aggregate order follows SettingsRecord's fields: ShowFPS, DebugLog, ScreenMode,
  // FountainEffect, FountainColor, FloorTexture, NrParticles.
  Settings = {true, false, 10, -1, 5, 2, 0};
  SaveSettings();
  DWORD type = 0;
  std::uint32_t value = 0;
  for (const char* name : {"ShowFPS", "DebugLog", "ScreenMode", "FountainEffect",
                           "FountainColor", "FloorTexture", "NrParticles"}) {
    ASSERT_TRUE(ReadDword(name, &type, &value)) << name;
    EXPECT_EQ(type, DWORD(REG_DWORD)) << name;
  }
  ASSERT_TRUE(ReadDword("FountainEffect", &type, &value));
  // The -1 in FountainEffect is saved as its 32-bit pattern.
  EXPECT_EQ(value, 0xFFFFFFFFu);

  // Reset before loading so every checked value must come from the registry; NrParticles 0 differs
  // from its default 1.
  Settings = SettingsRecord{};
  LoadSettings();
  EXPECT_TRUE(Settings.ShowFPS);
  EXPECT_FALSE(Settings.DebugLog);
  EXPECT_EQ(Settings.ScreenMode, 10);
  EXPECT_EQ(Settings.FountainEffect, -1);
  EXPECT_EQ(Settings.FountainColor, 5);
  EXPECT_EQ(Settings.FloorTexture, 2);
  EXPECT_EQ(Settings.NrParticles, 0);
}

}  // namespace
