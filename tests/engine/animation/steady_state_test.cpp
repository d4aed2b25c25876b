// A steady frame with animators, tweens and particles allocates nothing. This executable
// replaces operator new to count heap allocations.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include "animation_test_support.h"
#include "engine/animation/particle_effect.h"
#include "engine/animation/tween.h"

using engine::AnimationClip;
using engine::AnimatorController;
using engine::ProceduralTrack;
using engine::Vec3;

/// Takes the bridge's ways without allocating, as a game receiver must.
struct WayCounter : engine::Component, engine::AnimationEventReceiver {
  int ways = 0;
  void OnAnimationEvent(std::string_view, int way) override { ways += way + 1; }
};

TEST(AnimationSteadyState, FramesAllocateNothing) {
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  auto controller =
      AnimatorController{}
          .AddState("Idle", AnimationClip::Looping(1))
          .AddState("Swing", AnimationClip::Looping(0.5f)
                                 .AddEvent(0.125f, "FinishAnimation", 1)
                                 .AddEvent(0.375f, "FinishAnimation", 0)
                                 .AddTrack(ProceduralTrack::Swing("Plank", Vec3::Forward(), 30, 0.5f))
                                 .AddTrack(ProceduralTrack::Fade("Plank", {1, 1, 1, 1}, {1, 1, 1, 0})))
          .AddTransition("Idle", "Use", "Swing")
          .AddTransition("Swing", "Stop", "Idle")
          .Share();
  engine::SceneObject& bridge = rt.CreateObject("Bridge");
  rt.CreateObject("Plank", &bridge);
  auto& counter = bridge.AddComponent<WayCounter>();
  auto& animator = bridge.AddComponent<engine::Animator>(controller);
  engine::SceneObject& robot = rt.CreateObject("Robot");
  auto& sparks = rt.CreateObject("Sparks").AddComponent<engine::ParticleEffect>();
  sparks.minLifetime = sparks.maxLifetime = 100;

  // Set-up and the first use of every path may allocate.
  animator.SetTrigger("Use");
  run.Step(2);
  animator.SetTrigger("Stop");
  run.Step(2);
  animator.SetTrigger("Use");
  engine::Tween::Move(robot, {1000, 0, 0}, 100);
  sparks.Play();
  run.Step(2);

  const std::uint64_t before = test::AllocationCount();
  run.Step(120);
  animator.SetTrigger("Stop");  // state changes allocate nothing either
  run.Step(2);
  animator.SetTrigger("Use");
  run.Step(2);
  EXPECT_EQ(test::AllocationCount() - before, 0u);
  EXPECT_GT(counter.ways, 0);
  EXPECT_TRUE(sparks.isPlaying());
}
