// Texture loading for real: the images linked into this test as resources,
// files in the current directory, the "Error loading resource" message box,
// and uploads into a Mesa rendering context on a hidden window.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gl/texture.h"
#include "tests/support/tga_fixture.h"

namespace {

// A hidden window with a current OpenGL context for the whole test program.
class GlContextEnvironment : public ::testing::Environment {
 public:
  // Runs once before the first test. It registers a window class and creates a 64 by 64 window,
  // which stays hidden because WS_VISIBLE is not given and nothing shows it. It then picks an RGBA
  // pixel format with 24 colour and 16 depth bits and makes a context current on this thread, so
  // every test's gl calls have a target. CS_OWNDC keeps one device context for the window's whole
  // life.
  void SetUp() override {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "LumivaneTextureTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    window = CreateWindowA("LumivaneTextureTest", "texture test", WS_OVERLAPPEDWINDOW, 0, 0, 64,
                           64, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    deviceContext = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 16;
    const int format = ChoosePixelFormat(deviceContext, &pfd);
    ASSERT_NE(format, 0);
    // The pixel format must be set on the device context before wglCreateContext, because the new
    // context takes the format the DC already has.
    ASSERT_TRUE(SetPixelFormat(deviceContext, format, &pfd));
    renderingContext = wglCreateContext(deviceContext);
    ASSERT_NE(renderingContext, nullptr);
    ASSERT_TRUE(wglMakeCurrent(deviceContext, renderingContext));
  }

  // Undoes SetUp in reverse order: unbind, delete the context, release the DC, destroy the window.
  // The null checks cover a SetUp that a failed ASSERT cut short, since an ASSERT only returns
  // from SetUp.
  void TearDown() override {
    wglMakeCurrent(nullptr, nullptr);
    if (renderingContext != nullptr) wglDeleteContext(renderingContext);
    if (deviceContext != nullptr) ReleaseDC(window, deviceContext);
    if (window != nullptr) DestroyWindow(window);
  }

 private:
  HWND window = nullptr;
  HDC deviceContext = nullptr;
  HGLRC renderingContext = nullptr;
};

// Google Test takes ownership of the environment and calls SetUp before any test runs; the pointer
// is kept only so that the call happens during static initialisation.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new GlContextEnvironment);

// Answers every message box of this process with OK, remembering its caption
// and text, so that a test can count the boxes that a call showed.
class MessageBoxWatcher {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };

  // The thread starts inside the constructor, so a watcher must exist before the call whose boxes
  // it should count. thread_ is the last member declared, so stop_, mutex_ and boxes_ are already
  // built when Watch first runs.
  MessageBoxWatcher() : thread_([this] { Watch(); }) {}
  // Setting stop_ ends both loops in Watch within one sleep of at most 20 ms. The join keeps the
  // thread from outliving the members it uses.
  ~MessageBoxWatcher() {
    stop_ = true;
    thread_.join();
  }

  // Returns a copy taken under the lock, so the caller can read it while the thread keeps
  // appending.
  std::vector<Box> Boxes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
  }

 private:
  // EnumChildWindows callback. It stores the first non-empty Static child's text, which is a
  // message box's message, into the std::string behind the LPARAM. Returning FALSE then stops the
  // enumeration; buttons are skipped by their class.
  static BOOL CALLBACK FindStaticText(HWND child, LPARAM found) {
    char className[32] = {};
    char text[256] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0) {
      *reinterpret_cast<std::string*>(found) = text;
      return FALSE;
    }
    return TRUE;
  }

  // EnumWindows callback. It takes the first visible top-level window of the dialog class "#32770"
  // that belongs to this process and writes its handle through the LPARAM. Dialogs of other
  // processes are ignored.
  static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (process == GetCurrentProcessId() && std::strcmp(className, "#32770") == 0 &&
        IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }

  void Watch() {
    while (!stop_) {
      HWND dialog = nullptr;
      EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
      if (dialog == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      Box box;
      char caption[256] = {};
      GetWindowTextA(dialog, caption, sizeof caption);
      box.caption = caption;
      EnumChildWindows(dialog, FindStaticText, reinterpret_cast<LPARAM>(&box.text));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        boxes_.push_back(box);
      }
      // Posting IDOK closes the box, so the MessageBox call blocked on the test's thread returns
      // and the loader can continue.
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      // Count each box once: wait until it has gone.
      while (IsWindow(dialog) && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Box> boxes_;
  std::thread thread_;
};

// The bytes of an image resource as linked into this program.
std::vector<unsigned char> ResourceBytes(const char* name) {
  // Type 10 is RT_RCDATA, and the nullptr module is this executable. A missing name gives an empty
  // vector, which the caller's size check reports as "resource missing".
  HRSRC info = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10));
  if (info == nullptr) return {};
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, info)));
  return std::vector<unsigned char>(bytes, bytes + SizeofResource(nullptr, info));
}

// Reads one mip level's width from the texture bound to GL_TEXTURE_2D; a level that was never
// defined reports 0.
GLint LevelWidth(int level) {
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
  return width;
}

// CREATE_ALWAYS truncates an existing file. An ASSERT failing here returns only from this helper,
// not from the calling test.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                          nullptr));
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

struct ImageCase {
  const char* resource;
  int width;
  int height;
};

class TextureResourceTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TextureResourceTest, LoadsFromTheResourceUpright) {
  const ImageCase& c = GetParam();
  const std::vector<unsigned char> stored = ResourceBytes(c.resource);
  // A TGA header is 18 bytes, followed by 3 bytes per pixel. For 32 by 32 that is 18 + 3072 = 3090
  // bytes at least.
  ASSERT_GE(stored.size(), 18u + c.width * c.height * 3) << "resource missing";

  MessageBoxWatcher watcher;
  Texture texture;
  ASSERT_TRUE(texture.Load(("res:" + std::string(c.resource)).c_str()));
  EXPECT_TRUE(watcher.Boxes().empty());
  EXPECT_NE(texture.textureName, 0u);
  EXPECT_EQ(texture.width, c.width);
  EXPECT_EQ(texture.height, c.height);
  EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGB));

  texture.Bind();
  EXPECT_EQ(LevelWidth(0), c.width);
  // Level 1 is half the base width: 16 for the 32-texel sprites, 128 for the 256-texel images.
  EXPECT_EQ(LevelWidth(1), c.width / 2);  // the mipmap chain was built
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  // The expected minifying filter is GL_LINEAR, not a mipmap filter, even though level 1 exists.
  EXPECT_EQ(minFilter, GL_LINEAR);

  // The base level holds the stored rows in order, red first.
  std::vector<unsigned char> texels(static_cast<size_t>(c.width) * c.height * 3);
  // Packing rows without padding makes the read-back size exactly width * height * 3, whatever the
  // width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  std::vector<unsigned char> expected(stored.begin() + 18, stored.begin() + 18 + texels.size());
  // The file stores each pixel blue first; swapping bytes 0 and 2 of each triple turns 10,20,30
  // into the RGB order 30,20,10.
  for (size_t i = 0; i < expected.size(); i += 3) std::swap(expected[i], expected[i + 2]);
  EXPECT_TRUE(texels == expected);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The name generator uses each resource name as the test name, which Google Test accepts because
// the names hold only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Images, TextureResourceTest,
    ::testing::Values(ImageCase{"IDR_CHARSET", 256, 128}, ImageCase{"IDR_REDTEXTURE", 32, 32},
                      ImageCase{"IDR_GREENTEXTURE", 32, 32}, ImageCase{"IDR_BLUETEXTURE", 32, 32},
                      ImageCase{"IDR_WHITETEXTURE", 32, 32},
                      ImageCase{"IDR_METALTEXTURE", 256, 256},
                      ImageCase{"IDR_STONETEXTURE", 256, 256},
                      ImageCase{"IDR_STONE2TEXTURE", 256, 256},
                      ImageCase{"IDR_WOODTEXTURE", 256, 256}),
    [](const ::testing::TestParamInfo<ImageCase>& info) {
      return std::string(info.param.resource);
    });

// A failed lookup still leaves a texture name allocated, and it shows exactly one box, whose
// caption is the default "Error".
TEST(TextureLoadTest, MissingResourceShowsOneMessageAndKeepsTheName) {
  MessageBoxWatcher watcher;
  Texture texture;
  EXPECT_FALSE(texture.Load("res:IDR_NOSUCHTEXTURE"));
  EXPECT_NE(texture.textureName, 0u);
  const std::vector<MessageBoxWatcher::Box> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error loading resource");
  EXPECT_EQ(boxes[0].caption, "Error");  // the system's default title
}

class TextureFileNameTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Deletes the file even when an ASSERT ended the test early.
  void TearDown() override { DeleteFileA(GetParam()); }
};

// Only the exact lower-case "res:" prefix names a resource; these are paths.
TEST_P(TextureFileNameTest, NearMissesOfThePrefixAreFilePaths) {
  const std::string name = GetParam();
  // Clears any file left by an earlier run, so the first half really loads a missing path.
  DeleteFileA(name.c_str());
  {
    MessageBoxWatcher watcher;
    Texture texture;
    EXPECT_FALSE(texture.Load(name.c_str()));
    EXPECT_NE(texture.textureName, 0u);
    EXPECT_TRUE(watcher.Boxes().empty()) << "a missing file fails silently";
  }

  // A small image, so that it cannot be mistaken for the 32 by 32 resource.
  WriteBytes(name, tgafix::MakeTga(4, 2, 24));
  MessageBoxWatcher watcher;
  Texture texture;
  ASSERT_TRUE(texture.Load(name.c_str()));
  EXPECT_EQ(texture.width, 4);
  EXPECT_EQ(texture.height, 2);
  EXPECT_TRUE(watcher.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, TextureFileNameTest,
                         ::testing::Values("RES:IDR_REDTEXTURE", "res-IDR_REDTEXTURE",
                                           "Res:IDR_REDTEXTURE"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Uses the index as the test name, because ':' and '-' in the
                           // parameters are not allowed in Google Test names.
                           return std::to_string(info.index);
                         });

TEST(TextureLoadTest, FileIsReadWholeIncludingAnImageIdAndFooter) {
  std::vector<unsigned char> tga = tgafix::MakeTga(8, 4, 32);
  const std::vector<unsigned char> stored = tgafix::StoredPixels(tga);
  // The pixels were taken before the image id was inserted, so the loader must skip the id's
  // length to find them. The footer then trails the pixel data.
  tgafix::InsertImageId(tga, "id");
  tgafix::AppendFooter(tga);
  WriteBytes("with-id.tga", tga);
  Texture texture;
  const bool loaded = texture.Load("with-id.tga");
  // The file is deleted before any ASSERT, so a failure does not leave it behind.
  DeleteFileA("with-id.tga");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGBA));
  texture.Bind();
  std::vector<unsigned char> texels(stored.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Bytes 0 and 2 trade places, turning BGRA into RGBA, while alpha keeps its stored position and
  // value.
  EXPECT_EQ(texels[0], stored[2]);
  EXPECT_EQ(texels[2], stored[0]);
  EXPECT_EQ(texels[3], stored[3]);  // alpha as stored
  EXPECT_EQ(texels.back(), stored.back());
}

// Windows drops trailing spaces from a path, so a name padded to any length
// still opens the same file unless the loader refuses it first.
TEST(TextureLoadTest, NamesLongerThan255CharactersAreRefusedNotCut) {
  WriteBytes("padded.tga", tgafix::MakeTga(2, 2, 24));
  std::string name = "padded.tga";
  // 10 characters of name plus 245 spaces give exactly 255; the line after adds a 256th.
  name.resize(255, ' ');
  Texture fits;
  const bool fitsLoaded = fits.Load(name.c_str());
  name += ' ';
  // The watcher starts after the first Load, so only the over-long call's boxes are counted; the
  // refusal must show none.
  MessageBoxWatcher watcher;
  Texture tooLong;
  const bool tooLongLoaded = tooLong.Load(name.c_str());
  DeleteFileA("padded.tga");
  EXPECT_TRUE(fitsLoaded);
  EXPECT_FALSE(tooLongLoaded);
  EXPECT_NE(tooLong.textureName, 0u);
  EXPECT_TRUE(watcher.Boxes().empty());
}

}  // namespace
