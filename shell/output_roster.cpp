/*
 * Keeps the announced outputs in announcement order and works out the fountain again after each
 * Describe and Remove. Add never moves the fountain, since an output that is not yet described
 * cannot be chosen.
 */
#include "shell/output_roster.h"

#include <algorithm>
#include <utility>

OutputRoster::OutputRoster(std::string wanted) : wanted_(std::move(wanted)) {}

void OutputRoster::Add(std::uint32_t id) {
  // Id 0 is skipped because a fountain of 0 means none; an id already listed is skipped too.
  if (id == 0) return;
  for (const Output& output : outputs_)
    if (output.id == id) return;
  outputs_.push_back(Output{id, std::string(), false});
}

void OutputRoster::Describe(std::uint32_t id, const std::string& name) {
  for (Output& output : outputs_) {
    // Describing an id that was never added, or was removed, changes nothing and leaves the
    // fountain where it is.
    if (output.id != id) continue;
    output.name = name;
    output.described = true;
    ChooseFountain();
    return;
  }
}

void OutputRoster::Remove(std::uint32_t id) {
  outputs_.erase(std::remove_if(outputs_.begin(), outputs_.end(),
                                [id](const Output& output) { return output.id == id; }),
                 outputs_.end());
  ChooseFountain();
}

bool OutputRoster::Described(std::uint32_t id) const {
  for (const Output& output : outputs_)
    if (output.id == id) return output.described;
  return false;
}

std::vector<std::uint32_t> OutputRoster::Covers() const {
  std::vector<std::uint32_t> covers;
  for (const Output& output : outputs_)
    if (output.described && output.id != fountain_) covers.push_back(output.id);
  return covers;
}

void OutputRoster::ChooseFountain() {
  // The wanted name wins whenever a described output carries it, even if that takes the fountain
  // from another output.
  if (!wanted_.empty()) {
    for (const Output& output : outputs_) {
      if (output.described && output.name == wanted_) {
        fountain_ = output.id;
        return;
      }
    }
  }
  // The fountain stays where it plays, so that an output plugged in never
  // makes it jump.
  if (Described(fountain_)) return;
  // With outputs 7 and 9 both described and fountain 7 removed, this picks 9.
  fountain_ = 0;
  for (const Output& output : outputs_) {
    if (output.described) {
      fountain_ = output.id;
      return;
    }
  }
}
