// The outputs a compositor announces during a full-screen run, and which of
// them plays the fountain: the one named by --output whenever it is there,
// else the one that already plays it, else the first announced that remains
// (Wayland has no primary output). Every other output gets a black cover.
// Outputs come and go at any moment; none of that is an error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputRoster {
 public:
  // wanted: the output named by --output; empty for the first announced.
  explicit OutputRoster(std::string wanted = std::string());

  // An output was announced; it counts once it is described.
  void Add(std::uint32_t id);

  // Everything about an output is known (a name may be empty when the
  // compositor gives none). Describing it again renames it.
  void Describe(std::uint32_t id, const std::string& name);

  // The output is gone.
  void Remove(std::uint32_t id);

  // The output that plays the fountain, or 0 while no output is described.
  std::uint32_t Fountain() const { return fountain_; }

  // Every described output but the fountain's, in announcement order.
  std::vector<std::uint32_t> Covers() const;

  // Whether the output is announced and described.
  bool Described(std::uint32_t id) const;

 private:
  struct Output {
    std::uint32_t id;
    std::string name;
    bool described;
  };

  void ChooseFountain();

  std::string wanted_;
  std::vector<Output> outputs_;  // in announcement order
  std::uint32_t fountain_ = 0;
};
