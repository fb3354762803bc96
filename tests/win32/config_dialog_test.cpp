// The configuration dialog driven through real messages: the template linked
// into this test, the real dialog procedure and the real registry of the
// test prefix. Each test starts from a deleted settings key.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/product_info.h"
#include "settings/config_dialog_win32.h"
#include "settings/dialog_ids.h"
#include "settings/settings.h"

namespace {

// Registry value names, indexed like Values; indices 2 to 5 are the four lists, in ListIds order.
constexpr std::array<const char*, 7> ValueNames = {
    "ShowFPS", "DebugLog", "ScreenMode", "FountainEffect", "FountainColor", "FloorTexture",
    "NrParticles"};
using Values = std::array<std::int32_t, 7>;  // in ValueNames order

void DeleteSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, SettingsKey); }

void StoreValues(const Values& values) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (size_t i = 0; i < ValueNames.size(); ++i) {
    // Negative values are stored as their 32-bit two's complement, for example -1 as 0xFFFFFFFF,
    // and ReadStoredValues casts them back.
    const DWORD number = static_cast<DWORD>(values[i]);
    RegSetValueExA(key, ValueNames[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
  }
  RegCloseKey(key);
}

// The whole key as raw bytes, so that a comparison sees every change.
struct Snapshot {
  bool keyExists = false;
  std::map<std::string, std::pair<DWORD, std::vector<BYTE>>> values;
  bool operator==(const Snapshot& other) const {
    return keyExists == other.keyExists && values == other.values;
  }
};

Snapshot TakeSnapshot() {
  Snapshot snapshot;
  HKEY key;
  // A key that cannot be opened gives an empty snapshot with keyExists false.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return snapshot;
  }
  snapshot.keyExists = true;
  for (DWORD index = 0;; ++index) {
    char name[256];
    // Declared inside the loop so each pass starts from full buffer sizes, because RegEnumValueA
    // writes back the lengths it filled.
    DWORD nameSize = sizeof name;
    BYTE data[256];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
        ERROR_SUCCESS) {
      // Enumeration stops at the first index that does not succeed, at the latest after the last
      // value.
      break;
    }
    snapshot.values[name] = {type, std::vector<BYTE>(data, data + dataSize)};
  }
  RegCloseKey(key);
  return snapshot;
}

// Every value must be a four-byte REG_DWORD; anything else fails the test.
Values ReadStoredValues() {
  const Snapshot snapshot = TakeSnapshot();
  EXPECT_TRUE(snapshot.keyExists);
  // Exactly the seven values are expected, so a stray extra value also fails.
  EXPECT_EQ(snapshot.values.size(), ValueNames.size());
  Values values{};
  for (size_t i = 0; i < ValueNames.size(); ++i) {
    auto found = snapshot.values.find(ValueNames[i]);
    if (found == snapshot.values.end()) {
      ADD_FAILURE() << ValueNames[i] << " was not stored";
      continue;
    }
    EXPECT_EQ(found->second.first, static_cast<DWORD>(REG_DWORD)) << ValueNames[i];
    EXPECT_EQ(found->second.second.size(), 4u) << ValueNames[i];
    // Copying only when the size is four keeps a wrong-sized value from being read past its bytes;
    // that index then stays 0.
    if (found->second.second.size() == 4) {
      DWORD number;
      std::memcpy(&number, found->second.second.data(), 4);
      values[i] = static_cast<std::int32_t>(number);
    }
  }
  return values;
}

Values CurrentSettings() {
  // Booleans become 0 or 1, so the result compares directly with the stored DWORDs.
  return {Settings.ShowFPS ? 1 : 0,   Settings.DebugLog ? 1 : 0, Settings.ScreenMode,
          Settings.FountainEffect,    Settings.FountainColor,    Settings.FloorTexture,
          Settings.NrParticles};
}

std::string ListEntry(HWND list, int index) {
  const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, index, 0);
  // An index past the list's end gives CB_ERR and shows up as a visible marker rather than an
  // empty string.
  if (length == CB_ERR) return "<no entry>";
  // One extra byte for the terminating null that CB_GETLBTEXT writes; it is trimmed off below.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string WindowText(HWND window) {
  char text[256] = {};
  // For a list with an edit field this is the edit text, which is how the tests see what a list
  // shows; text beyond 255 characters is cut.
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Pumps what the dialog posted to itself (focus changes, button states).
void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

class ConfigDialogTest : public ::testing::Test {
 protected:
  // Deleting first gives every test an empty registry, even if an earlier run stopped before its
  // TearDown.
  void SetUp() override { DeleteSettingsKey(); }

  void TearDown() override {
    // Pumping after destruction lets the queued messages of the closing dialog run before the key
    // is deleted.
    if (dialog_ != nullptr) DestroyWindow(dialog_);
    PumpMessages();
    DeleteSettingsKey();
  }

  // What WinMain does before the dialog: start from the defaults and load.
  void OpenDialog() {
    // Resetting first keeps values loaded by an earlier test from showing through wherever the
    // registry has no value.
    Settings = SettingsRecord{};
    LoadSettings();
    // Modeless, so the test keeps control and drives the dialog with sent messages instead of
    // sitting in a modal loop.
    dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONFIG),
                                 nullptr, ConfigDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    PumpMessages();
  }

  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  // BM_CLICK goes through the button's own mouse handling, like a user's click.
  void Click(int id) {
    SendMessageA(Item(id), BM_CLICK, 0, 0);
    PumpMessages();
  }

  bool Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

  // The radio button that is checked, as NrParticles counts, or -1.
  int CheckedCount() const {
    int count = -1;
    // Low, medium and high give 0, 1 and 2; if a second button is also checked, a failure is added
    // and the later index is returned.
    const int ids[] = {IDC_PARTICLESLOW, IDC_PARTICLESMEDIUM, IDC_PARTICLESHIGH};
    for (int i = 0; i < 3; ++i) {
      if (Checked(ids[i])) {
        EXPECT_EQ(count, -1) << "more than one radio button is checked";
        count = i;
      }
    }
    return count;
  }

  // EndDialog on a modeless dialog only hides it.
  bool Ended() const { return !IsWindowVisible(dialog_); }

  void TypeInto(int listId, const char* text) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    // Only a list with an edit field can be typed into.
    ASSERT_TRUE(GetComboBoxInfo(Item(listId), &info));
    ASSERT_NE(info.hwndItem, nullptr) << "the list has no edit field";
    // Tabbing into a list selects the whole text of its edit field.
    SetFocus(info.hwndItem);
    // Selecting from 0 to -1 covers all the text, so the first typed character replaces it instead
    // of being appended.
    SendMessageA(info.hwndItem, EM_SETSEL, 0, -1);
    for (const char* c = text; *c != '\0'; ++c) {
      // lParam 1 is a repeat count of one, as a single key press gives.
      SendMessageA(info.hwndItem, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    PumpMessages();
  }

  HWND dialog_ = nullptr;
};

// The four lists in the order of Values indices 2 to 5, from ScreenMode to FloorTexture.
const int ListIds[] = {IDC_RESOLUTION, IDC_FOUNTAINEFFECT, IDC_FOUNTAINCOLOR, IDC_FLOORTEXTURE};

TEST_F(ConfigDialogTest, ListsHoldTheirEntriesInStoredValueOrder) {
  // The stored number is the entry's index, so the order matters: ScreenMode 3 is "1024x768 16bit"
  // and ScreenMode 8 is "1024x768 32bit".
  const std::vector<std::vector<std::string>> expected = {
      {"Desktop resolution", "640x480 16bit", "800x600 16bit", "1024x768 16bit",
       "1280x1024 16bit", "1600x1200 16bit", "640x480 32bit", "800x600 32bit", "1024x768 32bit",
       "1280x1024 32bit", "1600x1200 32bit"},
      {"Change randomly runtime", "Change randomly at startup", "Normal fountain",
       "Spinning fountain", "Triple fountain", "Free flying", "Shower", "Spiral"},
      {"Change randomly runtime", "Change randomly at startup", "Red", "Green", "Blue",
       "White"},
      {"Change randomly runtime", "Change randomly at startup", "Metal", "Stone", "Stone2",
       "Wood"}};
  OpenDialog();
  for (size_t list = 0; list < expected.size(); ++list) {
    HWND box = Item(ListIds[list]);
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) entries.push_back(ListEntry(box, i));
    EXPECT_EQ(entries, expected[list]) << "list " << ListIds[list];
  }
}

// What the dialog shows for a registry, and what OK without any change stores.
struct ShownCase {
  const char* name;
  // When true nothing is written, so LoadSettings finds no key and the defaults stand.
  bool emptyRegistry;
  Values stored;
  std::array<const char*, 4> shownTexts;  // the four lists, in ListIds order
  bool showFps;
  bool debugLog;
  int checkedCount;  // -1: no radio button checked
  // What OK is expected to write and also leave in Settings.
  Values saved;
};

class ShownAndSaved : public ConfigDialogTest,
                      public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownAndSaved, ShowsTheSettingsAndOkStoresThemAll) {
  const ShownCase& c = GetParam();
  if (!c.emptyRegistry) StoreValues(c.stored);
  OpenDialog();

  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(WindowText(Item(ListIds[i])), c.shownTexts[i]) << "list " << ListIds[i];
  }
  EXPECT_EQ(Checked(IDC_SHOWFPS), c.showFps);
  EXPECT_EQ(Checked(IDC_DEBUGLOG), c.debugLog);
  EXPECT_EQ(CheckedCount(), c.checkedCount);

  // OK both writes every value and updates the global Settings, so both are compared with saved.
  Click(IDOK);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(ReadStoredValues(), c.saved);
  EXPECT_EQ(CurrentSettings(), c.saved);
}

// Empty shows the first entry of each list and the medium particle button, from the default
// NrParticles of 1; LastEntries uses each list's last index, for example 10 for the eleven
// resolutions.
INSTANTIATE_TEST_SUITE_P(
    Registry, ShownAndSaved,
    ::testing::Values(
        ShownCase{"Empty",
                  true,
                  {},
                  {"Desktop resolution", "Change randomly runtime", "Change randomly runtime",
                   "Change randomly runtime"},
                  false,
                  false,
                  1,
                  {0, 0, 0, 0, 0, 0, 1}},
        ShownCase{"LastEntries",
                  false,
                  {1, 1, 10, 7, 5, 5, 2},
                  {"1600x1200 32bit", "Spiral", "White", "Wood"},
                  true,
                  true,
                  2,
                  {1, 1, 10, 7, 5, 5, 2}},
        ShownCase{"MiddleEntries",
                  false,
                  {0, 1, 3, 2, 3, 4, 0},
                  {"1024x768 16bit", "Normal fountain", "Green", "Stone2"},
                  false,
                  true,
                  0,
                  {0, 1, 3, 2, 3, 4, 0}},
        // Values past a list's end or negative select nothing; OK stores -1 for
        // those lists and keeps a particle count that no radio button shows.
        ShownCase{"OutOfRange",
                  false,
                  {1, 0, 11, -1, 6, 1, 3},
                  {"", "", "", "Change randomly at startup"},
                  true,
                  false,
                  -1,
                  {1, 0, -1, -1, -1, 1, 3}},
        ShownCase{"NegativeCount",
                  false,
                  {0, 0, -1, 8, 2, 0, -1},
                  {"", "", "Red", "Change randomly runtime"},
                  false,
                  false,
                  -1,
                  {0, 0, -1, -1, 2, 0, -1}}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

TEST_F(ConfigDialogTest, ClickedChoicesAreStoredByOk) {
  OpenDialog();
  const struct {
    int id;
    int count;
  } clicks[] = {{IDC_PARTICLESLOW, 0}, {IDC_PARTICLESHIGH, 2}, {IDC_PARTICLESMEDIUM, 1},
                {IDC_PARTICLESHIGH, 2}};
  // Each click must leave exactly one radio button checked, so the last click, high, gives
  // NrParticles 2.
  for (const auto& click : clicks) {
    Click(click.id);
    EXPECT_EQ(CheckedCount(), click.count) << "after clicking " << click.id;
  }
  // Show FPS is toggled once and ends on 1; Debug log is toggled twice and ends on 0.
  Click(IDC_SHOWFPS);
  Click(IDC_DEBUGLOG);
  Click(IDC_DEBUGLOG);
  // CB_SETCURSEL sends the dialog no selection notification, so the expected 8, 5, 1, 3 shows that
  // OK reads each list's current selection itself.
  SendMessageA(Item(IDC_RESOLUTION), CB_SETCURSEL, 8, 0);
  SendMessageA(Item(IDC_FOUNTAINEFFECT), CB_SETCURSEL, 5, 0);
  SendMessageA(Item(IDC_FOUNTAINCOLOR), CB_SETCURSEL, 1, 0);
  SendMessageA(Item(IDC_FLOORTEXTURE), CB_SETCURSEL, 3, 0);

  Click(IDOK);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(ReadStoredValues(), (Values{1, 0, 8, 5, 1, 3, 2}));
}

// Typing over an entry leaves the list without a selected entry; OK stores
// -1 for it and leaves the other lists alone.
class TypedText : public ConfigDialogTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(TypedText, LeavesNoSelectionAndOkStoresMinusOne) {
  const size_t list = GetParam();
  // Each list starts on entry 2; for the colour list that entry is "Red", so that case shows the
  // selection is lost even when the typed text matches an entry.
  StoreValues({0, 0, 2, 2, 2, 2, 1});
  OpenDialog();
  ASSERT_EQ(SendMessageA(Item(ListIds[list]), CB_GETCURSEL, 0, 0), 2);

  TypeInto(ListIds[list], "Red");
  EXPECT_EQ(SendMessageA(Item(ListIds[list]), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(WindowText(Item(ListIds[list])), "Red");

  Click(IDOK);
  Values expected = {0, 0, 2, 2, 2, 2, 1};
  // Index 2 + list is this list's own value, because ListIds follows ValueNames from ScreenMode
  // onwards.
  expected[2 + list] = -1;
  EXPECT_EQ(ReadStoredValues(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryList, TypedText, ::testing::Values(0u, 1u, 2u, 3u));

TEST_F(ConfigDialogTest, CancelAfterChangesLeavesRegistryAndSettings) {
  const Values stored = {1, 0, 4, 3, 2, 5, 0};
  StoreValues(stored);
  OpenDialog();
  // Taken after the dialog opened, so Cancel is compared with the registry as the dialog found it.
  const Snapshot before = TakeSnapshot();

  Click(IDC_SHOWFPS);
  Click(IDC_DEBUGLOG);
  Click(IDC_PARTICLESHIGH);
  SendMessageA(Item(IDC_RESOLUTION), CB_SETCURSEL, 7, 0);
  TypeInto(IDC_FLOORTEXTURE, "x");
  Click(IDCANCEL);

  EXPECT_TRUE(Ended());
  EXPECT_TRUE(TakeSnapshot() == before);
  // Settings stay as loaded, not as edited in the dialog.
  EXPECT_EQ(CurrentSettings(), stored);
}

TEST_F(ConfigDialogTest, CancelWithEmptyRegistryCreatesNoKey) {
  OpenDialog();
  Click(IDC_PARTICLESLOW);
  Click(IDCANCEL);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(TakeSnapshot().keyExists);
  // With nothing stored, Settings keep the defaults, medium particles included, even though low
  // was clicked.
  EXPECT_EQ(CurrentSettings(), (Values{0, 0, 0, 0, 0, 0, 1}));
}

// The web button hands its address to the shell's "open" of the http
// protocol. The test points that verb at cmd, which writes the address it
// was given to a file, and puts the prefix's own handler back afterwards.
class WebAddressTest : public ConfigDialogTest {
 protected:
  // The default value of this key is the command the shell runs to open an http address.
  static constexpr const char* CommandKey = "http\\shell\\open\\command";

  void SetUp() override {
    ConfigDialogTest::SetUp();
    char directory[MAX_PATH];
    GetTempPathA(sizeof directory, directory);
    outputPath_ = std::string(directory) + "lumivane-web-address.txt";
    DeleteFileA(outputPath_.c_str());

    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, CommandKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &commandKey_, nullptr),
              ERROR_SUCCESS);
    char old[1024] = {};
    DWORD size = sizeof old;
    // Remembers whether a handler was set and what it was, so TearDown can restore it or remove
    // the test's own.
    hadHandler_ = RegQueryValueExA(commandKey_, nullptr, nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
    oldHandler_ = old;
    char system[MAX_PATH];
    GetSystemDirectoryA(system, sizeof system);
    // The shell puts the address in place of %1, and cmd's echo writes it with a line break into
    // the output file.
    const std::string recorder =
        "\"" + std::string(system) + "\\cmd.exe\" /c echo %1>\"" + outputPath_ + "\"";
    RegSetValueExA(commandKey_, nullptr, 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(recorder.c_str()),
                   static_cast<DWORD>(recorder.size() + 1));
  }

  void TearDown() override {
    if (hadHandler_) {
      RegSetValueExA(commandKey_, nullptr, 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(oldHandler_.c_str()),
                     static_cast<DWORD>(oldHandler_.size() + 1));
    } else {
      RegDeleteValueA(commandKey_, nullptr);
    }
    RegCloseKey(commandKey_);
    DeleteFileA(outputPath_.c_str());
    ConfigDialogTest::TearDown();
  }

  // The first line the handler wrote, once it has written it.
  std::string WaitForOpenedAddress() {
    // Polls up to 200 times at 100 ms, about 20 seconds, since the shell starts cmd as another
    // process; pumping keeps the dialog answering in the meantime.
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (FILE* file = std::fopen(outputPath_.c_str(), "r")) {
        char line[512] = {};
        const bool read = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        if (read) {
          std::string text = line;
          while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
          return text;
        }
      }
      Sleep(100);
      PumpMessages();
    }
    return "<nothing opened>";
  }

  std::string outputPath_;
  HKEY commandKey_ = nullptr;
  bool hadHandler_ = false;
  std::string oldHandler_;
};

TEST_F(WebAddressTest, OpensTheAddressAndKeepsTheDialogWithItsChoices) {
  OpenDialog();
  EXPECT_EQ(WindowText(Item(IDC_WEBADDRESS)), LUMIVANE_WEB_ADDRESS);
  Click(IDC_PARTICLESHIGH);
  SendMessageA(Item(IDC_RESOLUTION), CB_SETCURSEL, 3, 0);

  Click(IDC_WEBADDRESS);
  EXPECT_EQ(WaitForOpenedAddress(), LUMIVANE_WEB_ADDRESS);

  EXPECT_FALSE(Ended());
  EXPECT_EQ(CheckedCount(), 2);
  EXPECT_EQ(WindowText(Item(IDC_RESOLUTION)), "1024x768 16bit");
  // Neither the web button nor the earlier clicks wrote anything, so the key still does not exist.
  EXPECT_FALSE(TakeSnapshot().keyExists) << "the web button must not save";
}

// The modal run as WinMain makes it: the keys reach the dialog through the
// dialog manager's own loop, and DialogBoxParamA returns EndDialog's code.
struct ModalCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  INT_PTR result;
  bool saves;
};

class ModalDialog : public ConfigDialogTest, public ::testing::WithParamInterface<ModalCase> {
 protected:
  // Static because a timer procedure gets no pointer to the test object.
  static ModalCase current;
  static int focusAtStart;  // control identifier
  static bool sent;

  // Runs inside the modal loop: the first tick sends the input, once.
  static void CALLBACK SendInput(HWND, UINT, UINT_PTR, DWORD) {
    if (sent) return;
    // Finds the dialog by the standard dialog class and its title; until the dialog is visible,
    // the tick only waits.
    HWND dialog = FindWindowA("#32770", LUMIVANE_TITLE " - " LUMIVANE_NOTICE);
    if (dialog == nullptr || !IsWindowVisible(dialog)) return;
        sent = true;
    focusAtStart = GetDlgCtrlID(GetFocus());
    // Keys go to the OK button, where the dialog manager's loop handles Enter and Escape; the
    // close command goes to the dialog window itself.
    HWND target = current.message == WM_KEYDOWN ? GetDlgItem(dialog, IDOK) : dialog;
    PostMessageA(target, current.message, current.wParam, 0);
  }
};
ModalCase ModalDialog::current;
int ModalDialog::focusAtStart;
bool ModalDialog::sent;

TEST_P(ModalDialog, EndsWithTheCodeOfItsButton) {
  current = GetParam();
  focusAtStart = 0;
  sent = false;
  // Defaults, because the modal run goes straight to the dialog without OpenDialog's LoadSettings.
  Settings = SettingsRecord{};
  // A thread timer with no window: its 50 ms ticks reach SendInput through the message loop that
  // DialogBoxParamA runs.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, SendInput);
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONFIG),
                                         nullptr, ConfigDialogProc, 0);
  KillTimer(nullptr, timer);

  EXPECT_TRUE(sent);
  // Enter ends with IDOK; Escape and the close box end with 0.
  EXPECT_EQ(result, current.result);
  EXPECT_EQ(focusAtStart, IDOK) << "OK has the focus when the dialog opens";
  // Only the Enter case is expected to write the settings key.
  EXPECT_EQ(TakeSnapshot().keyExists, current.saves);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ModalDialog,
    ::testing::Values(ModalCase{"Enter", WM_KEYDOWN, VK_RETURN, IDOK, true},
                      ModalCase{"Escape", WM_KEYDOWN, VK_ESCAPE, 0, false},
                      ModalCase{"CloseBox", WM_SYSCOMMAND, SC_CLOSE, 0, false}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

}  // namespace
