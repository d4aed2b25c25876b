/*
 * Drives a particle effect through a headless runtime one fixed step at a time and checks
 * emission, flight, ageing, seeding, deactivation and the errors for bad settings. Most tests
 * share a small rig that builds a runtime, a camera object and an effect whose particles live
 * exactly half a second. The tests then call Play, step frames and read the particle list. Thirty
 * steps make half a second, and the frame counts below rest on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/particle_effect.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "platform/headless/headless_runner.h"

using engine::ParticleEffect;
using engine::Vec3;

namespace {

struct Burst {
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  engine::SceneObject& camera = rt.CreateObject("Camera");
  ParticleEffect* effect = nullptr;

  explicit Burst(std::uint32_t runtimeSeed, std::uint32_t ownSeed = 0) {
    rt.random().Seed(runtimeSeed);
    camera.SetPosition({0, 1, -10});
    // The batch stays open until the constructor returns, so the settings below are all made
    // inside it.
    engine::Runtime::HookBatch batch(rt);
    effect = &camera.AddComponent<ParticleEffect>();
    effect->count = 12;
    effect->capacity = 16;
    // Equal bounds take the chance out of the lifetime, so a whole burst dies in the same frame.
    effect->minLifetime = effect->maxLifetime = 0.5f;
    effect->seed = ownSeed;
  }
  std::vector<Vec3> Positions() const {
    std::vector<Vec3> out;
    for (const auto& p : effect->particles()) out.push_back(p.position);
    return out;
  }
};

}  // namespace

TEST(ParticleEffects, PlayEmitsTheConfiguredCountUpToTheCapacity) {
  Burst b(1);
  EXPECT_FALSE(b.effect->isPlaying());
  b.effect->Play();
  EXPECT_TRUE(b.effect->isPlaying());
  ASSERT_EQ(b.effect->particles().size(), 12u);
  for (const auto& p : b.effect->particles()) {
    EXPECT_EQ(p.position, (Vec3{0, 1, -10}));
    const float speed = p.velocity.Length();
    EXPECT_GE(speed, b.effect->minSpeed - 1e-4f);
    EXPECT_LE(speed, b.effect->maxSpeed + 1e-4f);
    // Inside the 45° cone around up.
    EXPECT_GE(p.velocity.y / speed, std::cos(45 * engine::kDegToRad) - 1e-4f);
  }
  // 12 living particles plus 12 new ones would be 24, so only 4 of the second burst fit under the
  // capacity of 16.
  b.effect->Play();  // a second burst while the first lives: cut at the capacity
  EXPECT_EQ(b.effect->particles().size(), 16u);
  b.effect->Stop();
  EXPECT_FALSE(b.effect->isPlaying());
  EXPECT_TRUE(b.effect->particles().empty());
}

TEST(ParticleEffects, ParticlesFlyUnderGravityAgeAndDie) {
  Burst b(1);
  b.effect->gravity = {0, -10, 0};
  b.effect->startSize = 0.2f;
  b.effect->endSize = 0;
  b.effect->Play();
  // Copied by value, because the step below changes the particle in place.
  const Vec3 v0 = b.effect->particles()[0].velocity;
  b.run.Step();
  const auto& p = b.effect->particles()[0];
  const float dt = platform::HeadlessRunner::kStep;
  EXPECT_TRUE(engine::ApproxEqual(p.velocity, v0 + Vec3{0, -10 * dt, 0}));
  // The position advances with the velocity already changed by gravity in this step, not with the
  // starting velocity.
  EXPECT_TRUE(engine::ApproxEqual(p.position, Vec3{0, 1, -10} + p.velocity * dt));
  EXPECT_NEAR(p.age, dt, 1e-6f);
  // Size and alpha fall linearly with age over lifetime. One step is 1/60 s, or 1/30 of the life,
  // so the size is about 0.193 and the alpha about 0.967.
  EXPECT_NEAR(p.size, 0.2f * (1 - dt / 0.5f), 1e-5f);
  EXPECT_NEAR(p.color.a, 1 - dt / 0.5f, 1e-5f);

  // 29 steps in all give an age of about 0.483 s, just short of the lifetime.
  b.run.Step(28);
  EXPECT_EQ(b.effect->particles().size(), 12u);
  b.run.Step();  // 30 frames: half a second
  EXPECT_FALSE(b.effect->isPlaying());

  // Under time scale 2 the same burst lives half as many frames.
  b.rt.SetTimeScale(2);
  b.effect->Play();
  // 14 steps at double speed age the particles by 28/60 s; the 15th reaches 30/60 s and ends them.
  b.run.Step(14);
  EXPECT_TRUE(b.effect->isPlaying());
  b.run.Step();
  EXPECT_FALSE(b.effect->isPlaying());
}

TEST(ParticleEffects, SameSeedSameBurst) {
  auto burst = [](std::uint32_t runtimeSeed, std::uint32_t ownSeed) {
    Burst b(runtimeSeed, ownSeed);
    b.effect->Play();
    b.run.Step(10);
    // The positions are returned as a copy, since the runtime and its effect end with this call.
    return b.Positions();
  };
  EXPECT_EQ(burst(7, 0), burst(7, 0));
  // An own seed of 0 leaves the choice to the runtime's seed, so a different runtime seed gives a
  // different burst.
  EXPECT_NE(burst(7, 0), burst(8, 0));
  EXPECT_EQ(burst(7, 99), burst(8, 99));  // its own seed wins over the runtime's
}

TEST(ParticleEffects, InactiveEffectHoldsItsParticlesAndIsNotDrawn) {
  Burst b(3);
  auto drawn = [&] {
    int n = 0;
    // Sums the particles of the effects visited, so an effect that is skipped adds 0.
    b.rt.System<engine::AnimationSystem>().VisitParticleEffects(
        [&](const ParticleEffect& e) { n += static_cast<int>(e.particles().size()); });
    return n;
  };
  b.effect->Play();
  b.run.Step(5);
  EXPECT_EQ(drawn(), 12);
  const auto before = b.Positions();
  b.camera.SetActive(false);
  // 60 steps are twice the lifetime, so particles that still aged while inactive would be gone by
  // now.
  b.run.Step(60);
  EXPECT_EQ(b.Positions(), before);
  EXPECT_EQ(drawn(), 0);
}

TEST(ParticleEffects, FaultsOfDesignDataThrowWhenCreated) {
  engine::Runtime rt;
  // Configured on an inactive object; the check runs when it first becomes active.
  auto add = [&](auto configure) {
    engine::SceneObject& o = rt.CreateObject("Sparks");
    o.SetActive(false);
    configure(o.AddComponent<ParticleEffect>());
    o.SetActive(true);
  };
  EXPECT_THROW(add([](ParticleEffect& e) { e.capacity = 0; }), std::invalid_argument);
  EXPECT_THROW(add([](ParticleEffect& e) { e.minLifetime = 0; }), std::invalid_argument);
  try {
    add([](ParticleEffect& e) {
      e.minLifetime = 1;
      e.maxLifetime = 0.5f;
    });
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    // The whole text is compared: it names the object and the field and gives the rejected
    // maxLifetime with six decimals.
    EXPECT_EQ(std::string(e.what()),
              "ParticleEffect on 'Sparks': maxLifetime must not be below minLifetime, got 0.500000");
  }
}
