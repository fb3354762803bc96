/*
 * Parses a Windows screensaver command line into a SaverCommand: after the program name, the first
 * switch letter picks the duty, and for c an optional number names the owning window. ParseDecimal
 * reads that number as atoi would, but saturates.
 */
#include "shell/command_line.h"

#include <climits>

namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipProgramName(const char* p) {
  if (*p == '"') {
    ++p;
    while (*p != '\0' && *p != '"') ++p;
  } else {
    // Only a space ends an unquoted name; a tab belongs to it.
    while (*p != '\0' && *p != ' ') ++p;
  }
  // Steps past the closing quote or the separating space, so p starts just after the program name.
  if (*p != '\0') ++p;
  return p;
}

const char* SkipSpacesAndColons(const char* p) {
  while (*p == ' ' || *p == ':') ++p;
  return p;
}

}  // namespace

int ParseDecimal(const char* text) {
  while (IsCSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // INT_MAX + 1 is the largest magnitude needed, that of INT_MIN, so further digits cannot
    // change the saturated answer.
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturated
  }
  if (negative) return value > static_cast<long long>(INT_MAX) ? INT_MIN : -static_cast<int>(value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

SaverCommand ParseCommandLine(const char* line) {
  SaverCommand command;
  if (line == nullptr) return command;
  const char* p = SkipProgramName(line);
  while (*p == ' ') ++p;
  if (*p == '\0') return command;  // no switch: configure, no owner
  if (*p == '-' || *p == '/') ++p;

  switch (*p) {
    case 'S': case 's':
      command.duty = Duty::Run;
      break;
    // The duty stays Configure from the default; a switch with nothing after it but spaces and
    // colons leaves parent at 0.
    case 'C': case 'c':
      p = SkipSpacesAndColons(p + 1);
      if (*p == '\0') {
        command.parentIsForeground = true;
      } else {
        command.parent = ParseDecimal(p);
      }
      break;
    case 'P': case 'p': case 'L': case 'l':
      command.duty = Duty::Preview;
      break;
    case 'A': case 'a':
      command.duty = Duty::ChangePassword;
      break;
    default:
      command.duty = Duty::Run;
      break;
  }
  return command;
}
