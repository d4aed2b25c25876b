/*
 * Steps animators first, then tweens, then particle effects, so effects run after this frame's
 * animator and tween changes.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_effect.h"

namespace engine {

void AnimationSystem::Step(Runtime& runtime) {
  const Time& time = runtime.time();
  animators_.ForEach([](Animator& a) { a.Step(); });
  tweens_.Step(time.deltaTime, time.frameCount);
  effects_.ForEach([&](ParticleEffect& e) { e.Step(time); });
}

}  // namespace engine
