#pragma once
// Seedable random numbers. The mapping from raw bits to ranges is our own so that a seed gives
// the same sequence with every standard library (desktop and web builds agree).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : bits_(seed) {}
  void Seed(std::uint32_t seed) { bits_.seed(seed); }

  /// Uniform integer in [min, max); returns min when the range is empty.
  int Range(int min, int max);
  /// Uniform float in the closed interval [min, max].
  float Range(float min, float max);
  /// Uniform float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  std::uint32_t NextBits() { return static_cast<std::uint32_t>(bits_()); }

 private:
  std::mt19937 bits_;
};

}  // namespace engine
