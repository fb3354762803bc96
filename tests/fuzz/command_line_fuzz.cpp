// Feeds arbitrary command lines to the switch scan. The line sits in a heap
// block of exactly its length plus the terminator, so AddressSanitizer
// reports any read past its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<char[]> line(new char[size + 1]);
  if (size > 0) std::memcpy(line.get(), data, size);
  line[size] = '\0';

  const SaverCommand command = ParseCommandLine(line.get());
  // Only the configure duty carries an owner, and never both kinds at once.
  if (command.duty != Duty::Configure && (command.parent != 0 || command.parentIsForeground))
    std::abort();
  if (command.parentIsForeground && command.parent != 0) std::abort();

  ParseDecimal(line.get());
  return 0;
}
