#pragma once
// ParticleEffect: a short burst of particles. Play() emits `count` particles at once from the
// object's world position into a cone around `direction`; they fly under gravity, shrink and
// fade from the start to the end values, and die at the end of their lifetime. The pool has a
// fixed capacity made when the effect is created, so playing allocates nothing.
//
// The renderer draws particles() (world positions, sizes and colours) of every effect that is
// active in the hierarchy; they are advanced in game time by the animation system.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/animation/system_slot.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

class AnimationSystem;
struct Time;

struct Particle {
  Vec3 position;  // world space
  Vec3 velocity;  // world units per second
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  Color color;
};

class ParticleEffect : public Component {
 public:
  // Configured values.
  int count = 20;      // particles per Play
  int capacity = 64;   // the most alive at once; a burst beyond it is cut
  float minSpeed = 1, maxSpeed = 3;
  float minLifetime = 0.5f, maxLifetime = 1;
  float startSize = 0.1f, endSize = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  Vec3 gravity{0, -9.81f, 0};
  Vec3 direction = Vec3::Up();  // in the object's own space
  float spreadAngle = 45;       // half-angle of the emission cone in degrees; 180: all around
  bool playOnActivate = false;
  bool useUnscaledTime = false;
  /// Seed of the effect's own random numbers; 0: drawn from the runtime's Random when created.
  std::uint32_t seed = 0;

  /// Emits a burst (in addition to particles still alive).
  void Play();
  /// Removes every particle at once.
  void Stop();
  bool isPlaying() const { return alive_ > 0; }
  std::span<const Particle> particles() const { return {pool_.data(), alive_}; }

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AnimationSystem;
  void Step(const Time& time);
  Vec3 RandomDirection(Vec3 axis);

  std::vector<Particle> pool_;
  std::size_t alive_ = 0;
  Random random_;
  SystemSlot slot_;
};

}  // namespace engine
