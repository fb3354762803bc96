// Prints arbitrary text with the saver's font, once as the value of "%s" and
// once as a format whose every '%' is doubled, so that both print the same
// characters. The GL recorder only counts calls here; the count must match
// the quads the text asks for, and the GL state must come back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gl/bitmap_font.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace {

const char SceneTable[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"
    "!@#$%^&*()`~-_=+[{]}\\|;:'\",<.>/? ";

// State changes of every Print with the additive blend mode, around its quads.
constexpr std::size_t FixedCalls = 21;
constexpr std::size_t CallsPerGlyph = 8;
constexpr std::size_t TextLimit = 1023;

BitmapFont& SceneFont() {
  static BitmapFont* font = [] {
    rawfake::Register("res:IDR_CHARSET", tgafix::MakeTga(256, 128, 24));
    auto* made = new BitmapFont;
    if (!made->Init("res:IDR_CHARSET", 256, 128, 24, 12, 17, SceneTable) ||
        !made->SetBlendMode(1))
      std::abort();
    return made;
  }();
  return *font;
}

std::size_t GlyphsDrawn(const std::string& text) {
  std::size_t glyphs = 0;
  for (std::size_t i = 0; i < text.size() && i < TextLimit && text[i] != '\0'; ++i)
    if (text[i] != '\n' && std::strchr(SceneTable, text[i]) != nullptr) ++glyphs;
  return glyphs;
}

void CheckCallsAndState(std::size_t glyphs) {
  if (glrec::CallCount() != FixedCalls + CallsPerGlyph * glyphs) std::abort();
  if (glrec::StackDepth(GL_MODELVIEW) != 1 || glrec::StackDepth(GL_PROJECTION) != 1 ||
      glrec::CurrentMatrixMode() != GL_MODELVIEW || glrec::InsideBeginEnd() ||
      glrec::IsEnabled(GL_BLEND) || !glrec::IsEnabled(GL_DEPTH_TEST) ||
      !glrec::IsEnabled(GL_TEXTURE_2D))
    std::abort();
}

void StartCounting() {
  glrec::Reset();
  glrec::SetRecording(false);
}

}  // namespace

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wformat-security"
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BitmapFont& font = SceneFont();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t glyphs = GlyphsDrawn(text);

  StartCounting();
  if (!font.Print(0.25f, 0.5f, "%s", text.c_str())) std::abort();
  CheckCallsAndState(glyphs);

  std::string format;
  for (const char c : text) {
    if (c == '\0') break;
    format += c;
    if (c == '%') format += '%';
  }
  StartCounting();
  if (!font.Print(0.0f, 0.0f, format.c_str())) std::abort();
  CheckCallsAndState(glyphs);
  return 0;
}
