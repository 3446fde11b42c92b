// The one seedable source of random numbers (splitmix64).
#pragma once

#include <cstdint>

namespace rt {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : state_(seed) {}
  void seed(uint64_t s) { state_ = s; }
  uint64_t nextBits() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }
  // Uniform whole number in [0, n); 0 when n <= 0.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() * n); }

 private:
  uint64_t state_;
};

}  // namespace rt
