#include "gl/raw_data_loader.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char ResourcePrefix[] = "res:";
constexpr std::size_t ResourcePrefixLength = sizeof ResourcePrefix - 1;

}  // namespace

bool RawDataLoader::LoadRawData(const char* name, RawData& data) {
  data = RawData{};
  // A cut name could open some other file or resource, so a name that does
  // not fit is refused rather than shortened.
  char buffer[256];
  const int needed = std::snprintf(buffer, sizeof buffer, "%s", name);
  if (needed < 0 || static_cast<std::size_t>(needed) >= sizeof buffer) return false;

  // Case matters: "RES:" and "res-" names are file paths.
  if (std::strncmp(buffer, ResourcePrefix, ResourcePrefixLength) == 0)
    return LoadResourceData(buffer + ResourcePrefixLength, data);
  return LoadFileData(buffer, data);
}
