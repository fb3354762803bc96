/*
 * Keeps named byte blocks in a function-local map and serves them through the raw-data loader's
 * file and resource entry points, logging every requested name in order. Register replaces any
 * block already under that name; Clear empties both the blocks and the request log.
 */
#include "tests/support/raw_data_fake.h"

#include <cstring>
#include <map>

#include "gl/raw_data_loader.h"

namespace rawfake {
namespace {

std::map<std::string, std::vector<unsigned char>>& Blocks() {
  static std::map<std::string, std::vector<unsigned char>> blocks;
  return blocks;
}

std::vector<std::string>& RequestList() {
  static std::vector<std::string> requests;
  return requests;
}

}  // namespace

void Register(const std::string& name, std::vector<unsigned char> bytes) {
  Blocks()[name] = std::move(bytes);
}

void Clear() {
  Blocks().clear();
  RequestList().clear();
}

const std::vector<std::string>& Requests() { return RequestList(); }

}  // namespace rawfake

namespace {

// Both sources serve the registered blocks by the whole name the program
// asked for, "res:" included.
bool Serve(const std::string& name, RawData& data) {
  // The name is logged before the lookup, so misses show up in Requests too.
  rawfake::RequestList().push_back(name);
  const auto found = rawfake::Blocks().find(name);
  if (found == rawfake::Blocks().end()) return false;
  const std::vector<unsigned char>& bytes = found->second;
  // Each load gets its own heap block of exactly the registered length; an empty block yields a
  // zero-length array with length 0.
  data.bytes.reset(new unsigned char[bytes.size()]);
  if (!bytes.empty()) std::memcpy(data.bytes.get(), bytes.data(), bytes.size());
  data.length = bytes.size();
  return true;
}

}  // namespace

bool LoadResourceData(const char* resourceName, RawData& data) {
  // A resource named X is looked up as "res:X", so tests must register it under that prefixed
  // name.
  return Serve(std::string("res:") + resourceName, data);
}

bool LoadFileData(const char* path, RawData& data) { return Serve(path, data); }
