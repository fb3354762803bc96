// The optional debug log: a text file recreated at the start of every run
// with logging on, one complete line per message.
#pragma once

// Where the log goes. Tests point it elsewhere.
extern const char* DebugLogPath;

// Whether LogMessage writes. The shell sets it from the DebugLog setting once
// it knows whether the log file could be made; off until then.
extern bool DebugLogEnabled;

// Deletes the old file and starts a new one with its header; false when the
// file cannot be created.
bool OpenDebugLog();

// Appends one printf-style message while DebugLogEnabled is on; the file is
// opened and closed around every message. True when logging is off or the
// message was written. Text beyond 1023 characters is cut.
bool LogMessage(const char* format, ...);

// A handle's numeric value for "%08llx": lower-case hex, at least eight
// digits, every significant digit of a 64-bit handle kept.
unsigned long long HandleValue(const void* handle);
