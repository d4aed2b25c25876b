/*
 * Simulates bursts of particles in a fixed pool whose first alive_ entries are the living ones.
 * OnCreate checks the settings and sizes the pool, Play fills entries behind the living ones, and
 * Step ages and moves them, filling the gap of a dead particle with the last living one, so their
 * order is not kept. Activation and deactivation register and unregister the effect with
 * AnimationSystem through slot_.
 */
#include "engine/animation/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/core/fault.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
void Require(bool ok, const SceneObject& o, const char* what, float value) {
  if (!ok)
    ThrowInvalidArgument({"ParticleEffect on '", o.name, "': ", what, ", got ", FixedDecimals(value, 6)});
}
}  // namespace

void ParticleEffect::OnCreate() {
  const SceneObject& o = object();
  Require(capacity > 0, o, "capacity must be positive", static_cast<float>(capacity));
  Require(count >= 0, o, "count must be 0 or more", static_cast<float>(count));
  Require(minLifetime > 0, o, "minLifetime must be positive", minLifetime);
  Require(maxLifetime >= minLifetime, o, "maxLifetime must not be below minLifetime", maxLifetime);
  Require(maxSpeed >= minSpeed, o, "maxSpeed must not be below minSpeed", maxSpeed);
  pool_.assign(static_cast<std::size_t>(capacity), Particle{});
  alive_ = 0;
  // The runtime's generator is drawn from only when seed is 0, so an effect with its own seed
  // leaves that shared sequence untouched.
  random_.Seed(seed != 0 ? seed : runtime().random().NextBits());
}

void ParticleEffect::OnActivate() {
  runtime().System<AnimationSystem>().Register(*this, slot_);
  if (playOnActivate) Play();
}

// alive_ is kept, so particles still in flight are there again at the next activation.
void ParticleEffect::OnDeactivate() { runtime().System<AnimationSystem>().UnregisterEffect(slot_); }

void ParticleEffect::Play() {
  if (pool_.empty()) return;  // not created yet: the object has never been active
  const SceneObject& o = object();
  const Vec3 origin = o.position();
  const Vec3 axis = o.TransformDirection(direction).Normalized();
  // With 64 places, 50 alive and a count of 20, this gives 64, so only 14 are emitted.
  const std::size_t wanted = std::min(pool_.size(), alive_ + static_cast<std::size_t>(count));
  for (; alive_ < wanted; ++alive_) {
    Particle& p = pool_[alive_];
    p.position = origin;
    p.velocity = RandomDirection(axis) * random_.Range(minSpeed, maxSpeed);
    p.age = 0;
    p.lifetime = random_.Range(minLifetime, maxLifetime);
    p.size = startSize;
    p.color = startColor;
  }
}

void ParticleEffect::Stop() { alive_ = 0; }

Vec3 ParticleEffect::RandomDirection(Vec3 axis) {
  // Uniform over the spherical cap of half-angle spreadAngle around axis.
  const float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad;
  // The cosine is drawn evenly, not the angle, because the area of a band on a sphere grows with
  // the change in cosine; even angles would crowd around the axis.
  const float cosTheta = random_.Range(std::cos(spread), 1.0f);
  // Rounding could push the difference just below zero, and the root would then be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = random_.Range(0.0f, 2 * kPi);
  if (axis.SqrLength() < 1e-12f) axis = Vec3::Up();
  // The helper must not be nearly parallel to the axis, or the cross product below would shrink
  // towards zero and give no usable direction.
  const Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
  const Vec3 u = Cross(helper, axis).Normalized();
  const Vec3 v = Cross(axis, u);
  return axis * cosTheta + u * (sinTheta * std::cos(phi)) + v * (sinTheta * std::sin(phi));
}

void ParticleEffect::Step(const Time& time) {
  const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  for (std::size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--alive_];  // the last one takes its place and is stepped next
      continue;
    }
    // Velocity changes first and the move uses the new value: from rest, a dt of 0.1 under -9.81
    // gives -0.981 and a move of -0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    p.size = startSize + (endSize - startSize) * t;
    p.color = Lerp(startColor, endColor, t);
    ++i;
  }
}

}  // namespace engine
