/*
 * Checks the debug log through the globals DebugLogPath and DebugLogEnabled. OpenDebugLog replaces
 * the file with a version header, and LogMessage appends a printf-style message only while logging
 * is enabled, returning false when the file cannot be opened. Each test gets its own temporary
 * directory, and HandleValue is checked for keeping every bit of a handle.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/debug_log.h"
#include "base/version.h"

namespace {

namespace fs = std::filesystem;

class DebugLog : public ::testing::Test {
 protected:
  // The random seed and the test name make the directory unique to this run and test. DebugLogPath
  // points into the member path, which lives until TearDown. Logging starts disabled, so each test
  // opts in.
  void SetUp() override {
    directory = fs::temp_directory_path() /
                ("lumivane-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory);
    path = (directory / "log.txt").string();
    DebugLogPath = path.c_str();
    DebugLogEnabled = false;
  }
  // The flag is cleared so it cannot carry into the next test, and then the directory and log are
  // removed.
  void TearDown() override {
    DebugLogEnabled = false;
    fs::remove_all(directory);
  }
  // Binary mode returns the bytes exactly as written, so the newline checks are exact.
  std::string Contents() const {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path directory;
  std::string path;
};

TEST_F(DebugLog, OffWritesNothingAndCreatesNoFile) {
  // With logging off, the call still reports success and no file is created.
  EXPECT_TRUE(LogMessage("Key pressed\n"));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(DebugLog, OpeningReplacesAnEarlierFileWithTheHeader) {
  std::ofstream(path) << "left over from an earlier run\n";
  ASSERT_TRUE(OpenDebugLog());
  EXPECT_EQ(Contents(), "Lumivane v" LUMIVANE_VERSION " Debug Log\n");
}

TEST_F(DebugLog, MessagesAreExpandedOnceAndAppended) {
  ASSERT_TRUE(OpenDebugLog());
  DebugLogEnabled = true;
  EXPECT_TRUE(LogMessage("Running screensaver in %d x %d in %d bpp\n", 800, 600, 16));
  // The percent signs in the argument come out literally, so the message is expanded once and
  // never used as a format again.
  EXPECT_TRUE(LogMessage("%s\n", "100% sure, %d %s"));
  EXPECT_EQ(Contents(),
            "Lumivane v" LUMIVANE_VERSION " Debug Log\n"
            "Running screensaver in 800 x 600 in 16 bpp\n"
            "100% sure, %d %s\n");
}

// OpenDebugLog is never called here, so the file holds no header, only the first 1023 of the 5000
// characters.
TEST_F(DebugLog, AnOverlongMessageIsCutAt1023Characters) {
  DebugLogEnabled = true;
  const std::string text(5000, 'x');
  EXPECT_TRUE(LogMessage("%s", text.c_str()));
  EXPECT_EQ(Contents(), std::string(1023, 'x'));
}

TEST_F(DebugLog, AFileThatCannotBeOpenedLosesTheMessage) {
  const std::string missing = (directory / "no-such-folder" / "log.txt").string();
  DebugLogPath = missing.c_str();
  EXPECT_FALSE(OpenDebugLog());
  DebugLogEnabled = true;
  EXPECT_FALSE(LogMessage("Key pressed\n"));
}

TEST(HandleValue, KeepsEveryDigitOfAWideHandle) {
  char text[40];
  // The value goes through %llx, so on 64-bit builds all sixteen hex digits survive. The wide case
  // runs only where pointers are 8 bytes.
  std::snprintf(text, sizeof text, "DC:%08llx", HandleValue(reinterpret_cast<void*>(0x1a2b)));
  EXPECT_STREQ(text, "DC:00001a2b");
  if (sizeof(void*) == 8) {
    std::snprintf(text, sizeof text, "DC:%08llx",
                  HandleValue(reinterpret_cast<void*>(static_cast<std::uintptr_t>(0xabcdef0123456789ull))));
    EXPECT_STREQ(text, "DC:abcdef0123456789");
  }
}

}  // namespace
