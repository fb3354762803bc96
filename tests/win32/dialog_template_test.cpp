// The configuration dialog's template as the saver carries it: read back
// from the built Lumivane.scr (path in LUMIVANE_SCR), not from the script,
// so that whatever the resource compiler added or dropped shows up here.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/product_info.h"
#include "base/version.h"
#include "settings/dialog_ids.h"

namespace {

// Style bits every expected control carries besides its own.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// The predefined class ordinals a template uses for button, static and combo box controls.
constexpr WORD ButtonAtom = 0x0080;
constexpr WORD StaticAtom = 0x0082;
constexpr WORD ComboBoxAtom = 0x0085;
constexpr WORD Unaddressed = 0xFFFF;  // -1 as the template stores it

// One expected control as the template stores it, with position and size in dialog units.
struct ControlRow {
  WORD id;
  WORD classAtom;
  const char* text;
  DWORD style;
  short x, y, cx, cy;
};

// In template order, which is also the dialog's tab and z-order; the test compares by index, so
// reordering controls in the script fails it.
const ControlRow ExpectedControls[] = {
    {IDOK, ButtonAtom, "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 211, 66, 15},
    {IDCANCEL, ButtonAtom, "Cancel", Child | BS_PUSHBUTTON | WS_TABSTOP, 148, 211, 66, 15},
    {IDC_SHOWFPS, ButtonAtom, "Show FPS", Child | BS_AUTOCHECKBOX | WS_TABSTOP, 17, 38, 53, 13},
    {IDC_RESOLUTION, ComboBoxAtom, "", Child | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 85, 20,
     116, 110},
    {Unaddressed, ButtonAtom, "General Options", Child | BS_GROUPBOX, 7, 7, 207, 50},
    {Unaddressed, StaticAtom, "Resolution", Child | SS_LEFT | WS_GROUP, 17, 24, 51, 10},
    {Unaddressed, ButtonAtom, "Number of Particles", Child | BS_GROUPBOX, 17, 129, 184, 28},
    {IDC_FOUNTAINEFFECT, ComboBoxAtom, "", Child | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 85,
     73, 116, 110},
    {Unaddressed, StaticAtom, "Fountain Effect", Child | SS_LEFT | WS_GROUP, 17, 75, 51, 10},
    {IDC_FOUNTAINCOLOR, ComboBoxAtom, "", Child | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 85,
     92, 116, 110},
    {Unaddressed, StaticAtom, "Fountain Color", Child | SS_LEFT | WS_GROUP, 17, 94, 51, 10},
    {Unaddressed, ButtonAtom, "Specific Options", Child | BS_GROUPBOX, 7, 60, 207, 105},
    {IDC_FLOORTEXTURE, ComboBoxAtom, "", Child | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 85,
     111, 116, 110},
    {Unaddressed, StaticAtom, "Floor Texture", Child | SS_LEFT | WS_GROUP, 18, 113, 51, 10},
    {IDC_PARTICLESLOW, ButtonAtom, "Low", Child | BS_AUTORADIOBUTTON, 27, 141, 44, 11},
    {IDC_PARTICLESMEDIUM, ButtonAtom, "Medium", Child | BS_AUTORADIOBUTTON, 90, 141, 44, 11},
    {IDC_PARTICLESHIGH, ButtonAtom, "High", Child | BS_AUTORADIOBUTTON, 153, 141, 44, 11},
    {Unaddressed, ButtonAtom, "About", Child | BS_GROUPBOX, 7, 168, 207, 39},
    {Unaddressed, StaticAtom, LUMIVANE_TITLE " " LUMIVANE_NOTICE, Child | SS_LEFT | WS_GROUP, 29,
     177, 164, 8},
    {IDC_WEBADDRESS, ButtonAtom, LUMIVANE_WEB_ADDRESS, Child | BS_PUSHBUTTON | WS_TABSTOP, 29,
     189, 164, 12},
    {IDC_DEBUGLOG, ButtonAtom, "Enable debug log", Child | BS_AUTOCHECKBOX | WS_TABSTOP, 85, 38,
     111, 13},
};

// A string or an ordinal, as the template's variable-length fields hold them.
struct SzOrOrd {
  // True when the field held the 0xFFFF marker; then ordinal is set and text stays empty.
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;  // UTF-16 narrowed; the texts here are ASCII
};

// Reads the template with bounds checks: a broken resource fails the test
// instead of reading past its end.
class TemplateReader {
 public:
  // Keeps a pointer into the locked resource without copying, so the data must outlive the reader.
  TemplateReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

  // Once false it stays false, and every later Word or Dword returns 0.
  bool ok() const { return ok_; }
  size_t offset() const { return offset_; }

  // Returns 0 on a failed read because Copy leaves the zeroed value untouched.
  WORD Word() {
    WORD value = 0;
    Copy(&value, sizeof value);
    return value;
  }
  DWORD Dword() {
    DWORD value = 0;
    Copy(&value, sizeof value);
    return value;
  }
  // Coordinates are signed 16-bit, so the raw word is reinterpreted, e.g. 0xFFFF as -1.
  short Short() { return static_cast<short>(Word()); }

  // Reads UTF-16 units up to the terminating 0 or a failed read; any unit of 0x80 or more becomes
  // '?'. Example: bytes 4F 00 4B 00 00 00 give "OK".
  std::string String() {
    std::string text;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) {
      text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return text;
  }

  // An empty field is a single 0 word, giving isOrdinal false and empty text, as the menu and
  // class checks expect.
  SzOrOrd Field() {
    SzOrOrd field;
    const WORD first = Peek();
    if (first == 0xFFFF) {
      Word();
      field.isOrdinal = true;
      field.ordinal = Word();
    } else {
      field.text = String();
    }
    return field;
  }

  // Compared as bytes > size_ - offset_, which cannot overflow; offset_ never passes size_, so the
  // subtraction does not wrap.
  void Skip(size_t bytes) {
    if (bytes > size_ - offset_) ok_ = false;
    else offset_ += bytes;
  }

  // Items start on DWORD boundaries, counted from the start of the template.
  void AlignToDword() { Skip((4 - offset_ % 4) % 4); }

 private:
  // Only the offset is restored; a failed peek still leaves ok_ false.
  WORD Peek() {
    const size_t at = offset_;
    const WORD value = Word();
    offset_ = at;
    return value;
  }
  // The bounds check runs before memcpy, so a short resource ends reading instead of overrunning
  // data_.
  void Copy(void* out, size_t bytes) {
    if (!ok_ || bytes > size_ - offset_) {
      ok_ = false;
      return;
    }
    std::memcpy(out, data_ + offset_, bytes);
    offset_ += bytes;
  }

  const BYTE* data_;
  size_t size_;
  size_t offset_ = 0;
  bool ok_ = true;
};

// Wine shows the host's file system as drive Z:, so a host path from CTest
// is turned into that drive's path; a Windows path is taken as it is.
std::string SaverPath() {
  const char* path = std::getenv("LUMIVANE_SCR");
  // Unset yields an empty path, which SetUp rejects.
  if (path == nullptr) return "";
  std::string windowsPath = path;
  // Only a path starting with '/' is converted: "/build/x.scr" becomes "Z:\build\x.scr".
  if (!windowsPath.empty() && windowsPath[0] == '/') {
    for (char& c : windowsPath) {
      if (c == '/') c = '\\';
    }
    windowsPath = "Z:" + windowsPath;
  }
  return windowsPath;
}

// Appends every language found; returning TRUE continues the enumeration.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages) {
  reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
  return TRUE;
}

class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = SaverPath();
    ASSERT_FALSE(path.empty()) << "LUMIVANE_SCR names no saver";
    // Loaded as a data file and image resource, so none of the saver's code runs; the handle
    // serves resource lookups only.
    module_ = LoadLibraryExA(path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot load " << path;
  }

  void TearDown() override {
    // module_ is null when SetUp's load assertion failed.
    if (module_ != nullptr) FreeLibrary(module_);
  }

  HMODULE module_ = nullptr;
};

TEST_F(DialogTemplateTest, DialogIsSwedishOnly) {
  std::vector<WORD> languages;
  EnumResourceLanguagesA(module_, MAKEINTRESOURCEA(5) /* RT_DIALOG */,
                         MAKEINTRESOURCEA(IDD_CONFIG), CollectLanguage,
                         reinterpret_cast<LONG_PTR>(&languages));
  // Exactly one language is allowed, so any added copy of the dialog in another language fails
  // this.
  EXPECT_EQ(languages, std::vector<WORD>{1053});  // Swedish (Sweden)
}

TEST_F(DialogTemplateTest, TemplateMatchesTheLayout) {
  // Asks for the Swedish copy only; a dialog without it gives null here.
  HRSRC resource = FindResourceExA(module_, MAKEINTRESOURCEA(5) /* RT_DIALOG */,
                                   MAKEINTRESOURCEA(IDD_CONFIG),
                                   MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH));
  ASSERT_NE(resource, nullptr);
  const DWORD size = SizeofResource(module_, resource);
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module_, resource)));
  ASSERT_NE(data, nullptr);
  TemplateReader reader(data, size);

  // DLGTEMPLATE, the classic form: an extended one would start 1, 0xFFFF.
  const DWORD style = reader.Dword();
  const DWORD extendedStyle = reader.Dword();
  // An extended template's first two words 1 and 0xFFFF read as one little-endian DWORD give
  // 0xFFFF0001.
  ASSERT_NE(style, 0xFFFF0001u) << "extended template";
  // The number of control items that follow the header.
  const WORD count = reader.Word();
  const short x = reader.Short(), y = reader.Short(), cx = reader.Short(), cy = reader.Short();
  // DS_SETFONT is what makes the point size and face name follow the caption.
  EXPECT_EQ(style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                      DS_SYSMODAL | DS_CENTER | DS_SETFONT));
  EXPECT_EQ(extendedStyle, 0u);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(cx, 221);
  EXPECT_EQ(cy, 233);

  // The classic header holds menu, window class and caption in this order.
  const SzOrOrd menu = reader.Field();
  const SzOrOrd windowClass = reader.Field();
  const std::string caption = reader.String();
  EXPECT_FALSE(menu.isOrdinal);
  EXPECT_EQ(menu.text, "") << "no menu";
  EXPECT_FALSE(windowClass.isOrdinal);
  EXPECT_EQ(windowClass.text, "") << "the dialog manager's own class";
  EXPECT_EQ(caption, LUMIVANE_TITLE " - " LUMIVANE_NOTICE);
  // rfind with position 0 succeeds only at 0, so this checks that the caption starts with the
  // versioned title.
  EXPECT_EQ(caption.rfind("Lumivane v" LUMIVANE_VERSION " ", 0), 0u);
  EXPECT_NE(caption.find("Teskaldi"), std::string::npos) << "the caption names the maker";

  // Present only because DS_SETFONT is set in the dialog style.
  const WORD pointSize = reader.Word();
  const std::string face = reader.String();
  EXPECT_EQ(pointSize, 8);
  EXPECT_EQ(face, "MS Sans Serif");

  // Checked before the loop so indexing ExpectedControls by i stays within the table.
  ASSERT_EQ(count, std::size(ExpectedControls));
  for (WORD i = 0; i < count; ++i) {
    SCOPED_TRACE("control " + std::to_string(i + 1));
    // Each item starts on a DWORD boundary counted from the template's start.
    reader.AlignToDword();
    const DWORD itemStyle = reader.Dword();
    const DWORD itemExtendedStyle = reader.Dword();
    const short ix = reader.Short(), iy = reader.Short();
    const short icx = reader.Short(), icy = reader.Short();
    const WORD id = reader.Word();
    const SzOrOrd itemClass = reader.Field();
    const SzOrOrd text = reader.Field();
    const WORD creationDataSize = reader.Word();
    reader.Skip(creationDataSize);
    // Stops the loop so later items are not read from a broken offset.
    ASSERT_TRUE(reader.ok()) << "template ends inside the control";

    const ControlRow& row = ExpectedControls[i];
    EXPECT_EQ(id, row.id);
    EXPECT_TRUE(itemClass.isOrdinal) << "class by name: " << itemClass.text;
    EXPECT_EQ(itemClass.ordinal, row.classAtom);
    EXPECT_FALSE(text.isOrdinal);
    EXPECT_EQ(text.text, row.text);
    EXPECT_EQ(itemStyle, row.style) << std::hex << "got 0x" << itemStyle << ", want 0x"
                                    << row.style;
    EXPECT_EQ(itemExtendedStyle, 0u);
    EXPECT_EQ(ix, row.x);
    EXPECT_EQ(iy, row.y);
    EXPECT_EQ(icx, row.cx);
    EXPECT_EQ(icy, row.cy);
    EXPECT_EQ(creationDataSize, 0);
  }
  // Trailing bytes after the last control are allowed, but reading must not have passed the
  // resource's size.
  EXPECT_LE(reader.offset(), size);
}

}  // namespace
