#pragma once
// The running tweens, in slots reused with a new generation, so that a handle can tell whether
// its tween still runs. Owned by the animation system.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

enum class TweenSpace { World, Local, Setter };

struct TweenDef {
  Ref<SceneObject> target;
  int channel = 0;
  TweenSpace space = TweenSpace::World;
  Vec3 from, to;
  float duration = 0;
  Ease ease = Ease::Linear;
  std::function<void(Vec3)> setter;
  std::function<void()> onComplete;
};

class TweenPool {
 public:
  struct Id {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
  };

  TweenPool();
  /// Starts a tween in `frame`; it first advances in a later frame. Replaces the running tween
  /// on the same target and channel.
  Id Start(TweenDef def, std::uint64_t frame);
  bool IsRunning(Id id, ObjectId target) const;
  void Cancel(Id id);
  void CancelAllOn(ObjectId target);
  /// Advances every tween started before `frame` by `dt` seconds.
  void Step(float dt, std::uint64_t frame);
  std::size_t runningCount() const { return running_; }

 private:
  struct Slot {
    TweenDef def;
    double elapsed = 0;
    std::uint64_t startFrame = 0;
    std::uint32_t generation = 1;
    bool alive = false;
  };
  void Free(std::uint32_t index);
  static void Apply(const TweenDef& def, SceneObject& target, Vec3 value);

  // Each slot on its own, so that a callback may add slots while one is being applied (a vector
  // of pointers: a deque's block bookkeeping is some 1 KB of wasm).
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t running_ = 0;
  std::uint32_t applying_ = ~0u;  // the slot whose setter runs; its callbacks are cleared after
};

}  // namespace engine
