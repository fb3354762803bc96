// The nine images InitScene asks for, served as tiny valid TGAs, for tests
// that need a scene set up but look at something else.
#pragma once

#include "tests/support/raw_data_fake.h"
#include "tests/support/tga_fixture.h"

namespace rawfake {

inline void RegisterSceneImages() {
  const char* const names[] = {
      "res:IDR_CHARSET",      "res:IDR_REDTEXTURE",   "res:IDR_GREENTEXTURE",
      "res:IDR_BLUETEXTURE",  "res:IDR_WHITETEXTURE", "res:IDR_METALTEXTURE",
      "res:IDR_STONETEXTURE", "res:IDR_STONE2TEXTURE", "res:IDR_WOODTEXTURE"};
  for (const char* name : names) Register(name, tgafix::MakeTga(2, 2, 24));
}

}  // namespace rawfake
