#pragma once
// IFBridgeCtr is the stand-alone condition bridge: it holds the robot that walks onto it, swings
// for a random time, and writes the next way its swing animation reports straight into the IF
// panel's active half (overwriting any earlier decision), releasing the robot at once. It has
// no pauses around the swing, and a manual start switch. Its swing ("Start") reports its ways
// through an animation event named "FinishAnimation" whose argument is the way.
#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class IFBridgeCtr : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Configured.
  float randomTimeDelayMin = 0.5f;
  float randomTimeDelayMax = 3.5f;
  /// Set it to start the bridge as if the robot had arrived (with the last drawn swing time).
  bool fakeAnimationTrigger = false;

  /// The swing animation reports the way it lies on: 1 the True way, anything else False.
  void FinishAnimation(int way);

  void OnStart() override;
  void OnFrame() override;
  void OnContact(engine::SceneObject& other) override;
  void OnAnimationEvent(std::string_view name, int argument) override;

  float RandomTimeDelay() const { return randomTimeDelay; }

 private:
  void StartSwing();
  engine::Routine StartIfCondition(float delay);

  engine::Ref<engine::Animator> animator;
  float randomTimeDelay = 0;
  bool ifInProgress = false;
  bool finishCondition = false;
};

}  // namespace game
