// Reads an image whole into memory: a resource of the executable when the
// name starts with "res:", otherwise a file.
#pragma once

#include <cstddef>
#include <memory>

// A block of bytes owned by whoever asked for it.
struct RawData {
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t length = 0;
};

class RawDataLoader {
 public:
  virtual ~RawDataLoader() {}

  // Fills data with a new block holding the whole resource or file; false
  // (data left empty) when it cannot be read. Names longer than 255
  // characters are refused.
  bool LoadRawData(const char* name, RawData& data);
};

// The platform's two sources, between which LoadRawData chooses by the name.
// A named image the program carries ("res:" taken off); a missing one is
// reported as the platform reports it.
bool LoadResourceData(const char* resourceName, RawData& data);
// A whole file.
bool LoadFileData(const char* path, RawData& data);
