#pragma once
#include <cstdint>

namespace engine {

/// The runtime's clock. Game time is scaled by timeScale; unscaled time is not.
struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  double time = 0;
  double unscaledTime = 0;
  std::uint64_t frameCount = 0;
};

}  // namespace engine
