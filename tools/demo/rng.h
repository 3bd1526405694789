// The demo league's random numbers: a small fixed generator, so that every
// build and every run makes the same league.
#pragma once

#include <cstdint>

namespace dw::demo {

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int range(int low, int high) {  // inclusive
    return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
  bool chance(double p) { return unit() < p; }

 private:
  std::uint32_t state_;
};

}  // namespace dw::demo
