// The images the Linux program carries inside itself, under the resource
// names the Windows saver gives them. The table is made at build time from
// the committed assets/, so nothing is read from disk at run time.
#pragma once

#include <cstddef>

struct EmbeddedAsset {
  const char* name;  // "IDR_CHARSET", ...
  const unsigned char* bytes;
  std::size_t length;
};

extern const EmbeddedAsset EmbeddedAssets[];
extern const std::size_t EmbeddedAssetCount;

// The asset of that exact name, or null.
const EmbeddedAsset* FindEmbeddedAsset(const char* name);
