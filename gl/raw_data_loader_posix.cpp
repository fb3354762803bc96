/*
 * Reads images on Linux. Named resources come from the table built into the program and are copied
 * into a new block. Files are read whole after a seek to their end gives the size.
 */
#include "gl/raw_data_loader.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "gl/embedded_assets.h"

namespace {

bool CopyBytes(const unsigned char* bytes, std::size_t length, RawData& data) {
  // nothrow new: a failed allocation gives false instead of an exception, and data is touched only
  // after the copy.
  std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[length]);
  if (copy == nullptr) return false;
  std::memcpy(copy.get(), bytes, length);
  data.bytes = std::move(copy);
  data.length = length;
  return true;
}

}  // namespace

bool LoadResourceData(const char* resourceName, RawData& data) {
  const EmbeddedAsset* asset = FindEmbeddedAsset(resourceName);
  if (asset == nullptr) {
    // Where the Windows saver shows its message box.
    std::fputs("Error loading resource\n", stderr);
    return false;
  }
  return CopyBytes(asset->bytes, asset->length, data);
}

bool LoadFileData(const char* path, RawData& data) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bool ok = false;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
      const auto length = static_cast<std::size_t>(size);
      std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[length]);
      if (bytes != nullptr) {
        // The length is what fread delivered, which may be less than size if the file shrinks or a
        // read fails; that still counts as success.
        data.length = std::fread(bytes.get(), 1, length, file);
        data.bytes = std::move(bytes);
        ok = true;
      }
    }
  }
  std::fclose(file);
  return ok;
}
