/*
 * Maps raw 32-bit draws onto integer and float ranges.
 */
#include "engine/core/random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits, since max - min can exceed INT_MAX. A span of 6 gives the limit
  // 4294967292, so the top 4 raw values are redrawn.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t x;
  do {
    x = NextBits();
  } while (x >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(NextBits()) / 4294967295.0;  // [0, 1] inclusive
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
