/*
 * Finds a built-in image by a linear, case-sensitive scan of the table; the first exact match
 * wins.
 */
#include "gl/embedded_assets.h"

#include <cstring>

const EmbeddedAsset* FindEmbeddedAsset(const char* name) {
  for (std::size_t i = 0; i < EmbeddedAssetCount; ++i)
    if (std::strcmp(EmbeddedAssets[i].name, name) == 0) return &EmbeddedAssets[i];
  return nullptr;
}
