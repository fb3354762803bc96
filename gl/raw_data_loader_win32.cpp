/*
 * Reads images on Windows. Resources are looked up as RCDATA in the executable, then locked and
 * copied into a block the caller owns. Files are opened for sequential reading and read whole in
 * one ReadFile call.
 */
#include <windows.h>

#include "gl/raw_data_loader.h"

#include <new>

bool LoadResourceData(const char* resourceName, RawData& data) {
  // RT_RCDATA spelled for the ANSI call, whatever UNICODE says.
  HRSRC info = FindResourceA(nullptr, resourceName, MAKEINTRESOURCEA(10));
  if (info == nullptr) {
    MessageBoxA(nullptr, "Error loading resource", nullptr, MB_OK);
    return false;
  }
  HGLOBAL handle = LoadResource(nullptr, info);
  const DWORD size = SizeofResource(nullptr, info);
  if (handle == nullptr) return false;
  const void* bytes = LockResource(handle);
  // No block is made when locking fails; data.bytes then stays empty and the function returns
  // false.
  std::unique_ptr<unsigned char[]> copy(bytes != nullptr ? new (std::nothrow) unsigned char[size]
                                                        : nullptr);
  if (copy != nullptr) {
    CopyMemory(copy.get(), bytes, size);
    data.bytes = std::move(copy);
    data.length = size;
  }
  FreeResource(handle);
  return data.bytes != nullptr;
}

bool LoadFileData(const char* path, RawData& data) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = false;
  // With a null high word, GetFileSize gives only the low 32 bits of the size.
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE) {
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]);
    DWORD read = 0;
    if (bytes != nullptr && ReadFile(file, bytes.get(), size, &read, nullptr)) {
      data.bytes = std::move(bytes);
      data.length = read;
      ok = true;
    }
  }
  CloseHandle(file);
  return ok;
}

