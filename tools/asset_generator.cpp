// Writes every image the saver carries, and its icon, into one directory:
//   lumivane_assets [--font <DejaVuSans-Bold.ttf>] <output directory>
// The output is the same byte for byte on every run.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/charset.h"
#include "tools/floors.h"
#include "tools/icon.h"
#include "tools/sprites.h"
#include "tools/tga_image.h"

#ifndef LUMIVANE_DEFAULT_FONT
// The font used when no --font argument is given; a build can define another path.
#define LUMIVANE_DEFAULT_FONT "DejaVuSans-Bold.ttf"
#endif

namespace {

// Exit status 2 marks bad arguments, apart from 1 for a generation or write failure.
int Usage() {
  std::fprintf(stderr, "usage: lumivane_assets [--font <ttf file>] <output directory>\n");
  return 2;
}

bool Write(const std::string& directory, const char* name,
           const std::vector<std::uint8_t>& bytes) {
  const std::string path = directory + "/" + name;
  if (!WriteFileBytes(path, bytes)) {
    std::fprintf(stderr, "lumivane_assets: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string font = LUMIVANE_DEFAULT_FONT;
  std::string directory;
  // "--font" consumes the next argument. A trailing "--font" with nothing after it, any other dash
  // option, or a second directory ends in Usage.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
      font = argv[++i];
    } else if (argv[i][0] == '-' || !directory.empty()) {
      return Usage();
    } else {
      directory = argv[i];
    }
  }
  if (directory.empty()) return Usage();

  // The 1 by 1 image only gives the object a value; MakeCharset replaces it with the full sheet.
  RgbImage charset(1, 1);
  std::string error;
  // A font failure stops the run before any file is written.
  if (!MakeCharset(font, &charset, &error)) {
    std::fprintf(stderr, "lumivane_assets: %s\n", error.c_str());
    return 1;
  }
  bool ok = Write(directory, "charset.tga", EncodeTga(charset));

  const struct {
    const char* name;
    SpriteColor color;
  } sprites[] = {{"red.tga", SpriteColor::Red},
                 {"green.tga", SpriteColor::Green},
                 {"blue.tga", SpriteColor::Blue},
                 {"white.tga", SpriteColor::White}};
  for (const auto& sprite : sprites) {
    // Write comes before "&& ok", so every file is still attempted after an earlier failure, while
    // ok stays false.
    ok = Write(directory, sprite.name, EncodeTga(MakeParticleSprite(sprite.color))) && ok;
  }

  const struct {
    const char* name;
    FloorMaterial material;
  } floors[] = {{"metal.tga", FloorMaterial::Metal},
                {"stone.tga", FloorMaterial::Stone},
                {"stone2.tga", FloorMaterial::Stone2},
                {"wood.tga", FloorMaterial::Wood}};
  for (const auto& floor : floors) {
    ok = Write(directory, floor.name, EncodeTga(MakeFloor(floor.material))) && ok;
  }

  ok = Write(directory, "lumivane.ico", MakeIconFile()) && ok;
  // Succeeds only if all ten files (charset, four sprites, four floors, icon) were written.
  return ok ? 0 : 1;
}
