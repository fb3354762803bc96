// The version resource and the application manifest as the system reads them
// from the built Lumivane.scr (path in LUMIVANE_SCR): the version through the
// version API that Explorer's Properties page uses, the manifest through the
// activation context that the loader builds from it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/product_info.h"
#include "base/version.h"

namespace {

constexpr WORD SwedishSweden = 1053;
constexpr WORD UnicodeCodePage = 1200;

// Wine shows the host's file system as drive Z:, so a host path from CTest
// is turned into that drive's path; a Windows path is taken as it is.
std::wstring SaverPath() {
  const char* path = std::getenv("LUMIVANE_SCR");
  if (path == nullptr) return L"";
  std::wstring windowsPath(path, path + std::strlen(path));
  if (!windowsPath.empty() && windowsPath[0] == L'/') {
    for (wchar_t& c : windowsPath) {
      if (c == L'/') c = L'\\';
    }
    windowsPath = L"Z:" + windowsPath;
  }
  return windowsPath;
}

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
  reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
  return TRUE;
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(
      IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                           : std::wstring(name));
  return TRUE;
}

class SaverFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = SaverPath();
    ASSERT_FALSE(path_.empty()) << "LUMIVANE_SCR names no saver";
  }
  std::wstring path_;
};

// --- the version resource ----------------------------------------------------

class VersionResource : public SaverFile {
 protected:
  void SetUp() override {
    SaverFile::SetUp();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource, error " << GetLastError();
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, block_.data()));
  }

  // The string under the block's one translation, or "(missing)".
  std::string Text(const char* name) {
    const std::wstring query = L"\\StringFileInfo\\041D04B0\\" +
                               std::wstring(name, name + std::strlen(name));
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block_.data(), query.c_str(), &value, &length) || length == 0) {
      return "(missing)";
    }
    return Narrow(static_cast<const wchar_t*>(value));
  }

  std::vector<BYTE> block_;
};

TEST_F(VersionResource, NumbersAreTheProjectVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof *fixed);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD high = MAKELONG(LUMIVANE_VERSION_MINOR, LUMIVANE_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, LUMIVANE_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug or pre-release flag";
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The text form agrees with the numbers: "1.4" for 1.4.0, "1.4.2" for 1.4.2.
  std::string expected =
      std::to_string(LUMIVANE_VERSION_MAJOR) + "." + std::to_string(LUMIVANE_VERSION_MINOR);
  if (LUMIVANE_VERSION_PATCH != 0) expected += "." + std::to_string(LUMIVANE_VERSION_PATCH);
  EXPECT_EQ(std::string(LUMIVANE_VERSION), expected);
}

TEST_F(VersionResource, OneTranslationSwedishUnicode) {
  WORD* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(length, 2 * sizeof(WORD));
  EXPECT_EQ(translation[0], SwedishSweden);
  EXPECT_EQ(translation[1], UnicodeCodePage);
}

TEST_F(VersionResource, TextsThatThePropertiesPageShows) {
  // The copyright line is the info panel's second line.
  const std::string info = LUMIVANE_INFO_TEXT;
  const std::size_t first = info.find('\n');
  const std::string panelNotice = info.substr(first + 1, info.find('\n', first + 1) - first - 1);

  const struct {
    const char* name;
    std::string expected;
  } rows[] = {
      {"FileDescription", "Lumivane ScreenSaver"},
      {"ProductName", "Lumivane ScreenSaver"},
      {"CompanyName", "Teskaldi"},
      {"LegalCopyright", panelNotice},
      {"OriginalFilename", "Lumivane.scr"},
      {"FileVersion", LUMIVANE_VERSION},
      {"ProductVersion", LUMIVANE_VERSION},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Text(row.name), row.expected) << row.name;
  }
  EXPECT_EQ(panelNotice, "Copyright (c) 2026 Teskaldi");
}

// --- resource languages and counts ---------------------------------------------

class SaverResources : public SaverFile {
 protected:
  void SetUp() override {
    SaverFile::SetUp();
    module_ = LoadLibraryExW(path_.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot load the saver";
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(SaverResources, OneVersionAndOneManifestBothSwedish) {
  const struct {
    const wchar_t* type;
    const char* what;
  } kinds[] = {{MAKEINTRESOURCEW(16) /* RT_VERSION */, "version"},
               {MAKEINTRESOURCEW(24) /* RT_MANIFEST */, "manifest"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // Exactly one of each: a manifest that a toolchain links in by default
    // would show up here as a second name or a second language.
    std::vector<std::wstring> names;
    EnumResourceNamesW(module_, kind.type, CollectName, reinterpret_cast<LONG_PTR>(&names));
    EXPECT_EQ(names, std::vector<std::wstring>{L"#1"});
    std::vector<WORD> languages;
    EnumResourceLanguagesW(module_, kind.type, MAKEINTRESOURCEW(1), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{SwedishSweden});
  }
}

// --- the manifest, as the loader reads it --------------------------------------

class Manifest : public SaverFile {
 protected:
  void SetUp() override {
    SaverFile::SetUp();
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path_.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);  // what the loader reads for an .exe
    context_ = CreateActCtxW(&request);
    ASSERT_NE(context_, INVALID_HANDLE_VALUE)
        << "the manifest does not parse, error " << GetLastError();
  }
  void TearDown() override {
    if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
  }

  std::string Setting(const wchar_t* nameSpace, const wchar_t* name) {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context_, nameSpace, name, value, 64, &written)) {
      return "(missing)";
    }
    return Narrow(value);
  }

  HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST_F(Manifest, DeclaresSystemDpiAwareness) {
  // Windows 8.1 and earlier read the first, Windows 10 the second.
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
            "true");
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            "system");
}

TEST_F(Manifest, DeclaresTheSupportedWindowsVersions) {
  SIZE_T needed = 0;
  QueryActCtxW(0, context_, nullptr, CompatibilityInformationInActivationContext, nullptr, 0,
               &needed);
  ASSERT_GE(needed, sizeof(DWORD));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, CompatibilityInformationInActivationContext,
                           buffer.data(), buffer.size(), &needed));
  // Windows 10 added MaxVersionTested to each element, which moved and
  // widened them; the size tells which layout came back.
  struct ElementSince10 {
    GUID id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
    ULONGLONG maxVersionTested;
  };
  const DWORD count = *reinterpret_cast<const DWORD*>(buffer.data());
  std::set<std::string> declared;
  for (DWORD i = 0; i < count; ++i) {
    GUID id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
    if (needed == 8 + count * sizeof(ElementSince10)) {
      const auto* elements = reinterpret_cast<const ElementSince10*>(buffer.data() + 8);
      id = elements[i].id;
      type = elements[i].type;
    } else {
      ASSERT_EQ(needed, sizeof(DWORD) + count * sizeof(COMPATIBILITY_CONTEXT_ELEMENT));
      const auto* info =
          reinterpret_cast<const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION*>(buffer.data());
      id = info->Elements[i].Id;
      type = info->Elements[i].Type;
    }
    EXPECT_EQ(type, ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS);
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    declared.insert(Narrow(text));
  }
  const std::set<std::string> expected = {
      "{E2011457-1546-43C5-A5FE-008DEEE3D3F0}",  // Vista
      "{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
      "{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
      "{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
      "{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
  };
  EXPECT_EQ(declared, expected);
}

TEST_F(Manifest, NamesNoOtherAssemblySoTheDialogKeepsItsClassicLook) {
  // The common controls version 6 would be a second assembly in the context.
  SIZE_T needed = 0;
  QueryActCtxW(0, context_, nullptr, ActivationContextDetailedInformation, nullptr, 0, &needed);
  ASSERT_GE(needed, sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(QueryActCtxW(0, context_, nullptr, ActivationContextDetailedInformation,
                           buffer.data(), buffer.size(), &needed));
  const auto* info = reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(buffer.data());
  EXPECT_EQ(info->ulAssemblyCount, 1u) << "the saver's own manifest only";
}

}  // namespace
