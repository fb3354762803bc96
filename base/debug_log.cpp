#include "base/debug_log.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "base/product_info.h"

const char* DebugLogPath = "c:\\Lumivane-DebugLog.txt";
bool DebugLogEnabled = false;

bool OpenDebugLog() {
  std::remove(DebugLogPath);  // there may be no file yet
  // Text mode: every line feed is stored as CR LF on Windows.
  std::FILE* file = std::fopen(DebugLogPath, "wt");
  if (file == nullptr) return false;
  std::fputs(LUMIVANE_LOG_HEADER, file);
  std::fclose(file);
  return true;
}

bool LogMessage(const char* format, ...) {
  if (!DebugLogEnabled) return true;
  std::FILE* file = std::fopen(DebugLogPath, "at");
  if (file == nullptr) return false;
  char message[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  // Written as text, never as a format: a '%' from an argument stays one '%'.
  std::fputs(message, file);
  std::fclose(file);
  return true;
}

unsigned long long HandleValue(const void* handle) {
  return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(handle));
}
