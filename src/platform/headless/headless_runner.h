#pragma once
// Steps a Runtime at a fixed 1/60 s without a window: tests, benchmarks and the command-line tool.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/runtime.h"

namespace platform {

class HeadlessRunner {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  explicit HeadlessRunner(engine::Runtime& runtime) : runtime_(runtime) {}
  /// Loads the registered scene now, ready for the first frame.
  HeadlessRunner(engine::Runtime& runtime, const std::string& scene) : runtime_(runtime) {
    runtime_.LoadSceneNow(scene);
  }

  engine::Runtime& runtime() { return runtime_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_.Frame(kStep);
  }
  /// Steps until `done` holds after a frame, at most `maxFrames`; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      runtime_.Frame(kStep);
      if (done()) return true;
    }
    return false;
  }
  /// Steps for this much unscaled time, rounded to whole frames.
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

 private:
  engine::Runtime& runtime_;
};

}  // namespace platform
