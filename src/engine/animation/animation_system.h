#pragma once
// AnimationSystem: steps the active animators, the tweens and the particle effects once per
// frame, in the animation phase (after OnFrame and routines, before physics). Animators and
// particle effects register themselves while they are active and enabled.
//
//   runtime.System<AnimationSystem>()
#include "engine/animation/system_slot.h"
#include "engine/animation/tween_pool.h"
#include "engine/core/runtime.h"

namespace engine {

class Animator;
class ParticleEffect;

class AnimationSystem final : public EngineSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Animation;

  void Step(Runtime& runtime) override;

  void Register(Animator& animator, SystemSlot& slot) { animators_.Add(animator, slot); }
  void Unregister(SystemSlot& slot) { animators_.Remove(slot); }
  void Register(ParticleEffect& effect, SystemSlot& slot) { effects_.Add(effect, slot); }
  void UnregisterEffect(SystemSlot& slot) { effects_.Remove(slot); }

  /// Calls f(const ParticleEffect&) for every active effect: what the renderer draws.
  template <class F>
  void VisitParticleEffects(F&& f) const {
    effects_.Visit(f);
  }

  TweenPool& tweens() { return tweens_; }
  const TweenPool& tweens() const { return tweens_; }

 private:
  SlotList<Animator> animators_;
  SlotList<ParticleEffect> effects_;
  TweenPool tweens_;
};

}  // namespace engine
