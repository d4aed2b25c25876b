#pragma once
// Tween: moves an object to a position over a duration with an easing curve, in game time,
// from where the object is when the tween is started.
// It is stepped in the animation phase; one started in frame N first moves in frame N + 1 and
// lands exactly on its target when its duration has passed (0.5 s: frame N + 30 at 60 fps).
// A new tween on the same object and channel replaces the running one (without completing it).
// A tween whose object is destroyed ends silently. The handle is a small value; keep it across
// frames as you would a Ref.
#include <cstdint>
#include <functional>

#include "engine/animation/ease.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;
struct TweenDef;

class Tween {
 public:
  /// The channel of position tweens: a Move, a MoveLocal and a Value on it replace each other.
  static constexpr int kMoveChannel = 0;

  Tween() = default;

  /// Moves `object`'s world position to `target` in `seconds`; `onComplete` runs on arrival.
  static Tween Move(SceneObject& object, Vec3 target, float seconds, Ease ease = Ease::Linear,
                    std::function<void()> onComplete = {});
  /// The same in the object's local (parent) space.
  static Tween MoveLocal(SceneObject& object, Vec3 target, float seconds,
                         Ease ease = Ease::Linear, std::function<void()> onComplete = {});
  /// Eases a value from `from` to `to` and hands it to `setter` every frame (for example a UI
  /// anchored position). It lives as long as `owner` and replaces `owner`'s tween on `channel`.
  static Tween Value(SceneObject& owner, Vec3 from, Vec3 to, float seconds, Ease ease,
                     std::function<void(Vec3)> setter, std::function<void()> onComplete = {},
                     int channel = kMoveChannel);
  /// Cancels every tween on `object`.
  static void Kill(SceneObject& object);

  /// Still running: not arrived, not cancelled, not replaced and its object alive.
  bool isRunning() const;
  bool done() const { return !isRunning(); }
  /// Stops where it is, without calling onComplete.
  void Cancel();

 private:
  static Tween Start(SceneObject& object, TweenDef&& def);
  Tween(Ref<SceneObject> target, std::uint32_t slot, std::uint32_t generation)
      : target_(target), slot_(slot), generation_(generation) {}

  Ref<SceneObject> target_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
