// Native stand-in for the raw-data loader's two sources: serves in-memory
// blocks by the whole name the program asked for.
// Each load hands out a fresh heap block of exactly the registered size, so
// AddressSanitizer catches any read past the end of the data.
#pragma once

#include <string>
#include <vector>

namespace rawfake {

// Serves bytes under name (compared exactly) until Clear.
void Register(const std::string& name, std::vector<unsigned char> bytes);

// Forgets every block and every request.
void Clear();

// Names asked for since the last Clear, in order.
const std::vector<std::string>& Requests();

}  // namespace rawfake
