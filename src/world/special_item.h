#pragma once
// SpecialItem is the common part of every usable board item: its animation controller and
// whether its use animation has ended. The use animation reports its end through an animation
// event named "SetAnimationFinishedState".
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class SpecialItem : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Configured.
  bool doNotAllowTriggerUseAnimation = false;

  /// Starts the item's use: the "Use" trigger; the box collider goes off meanwhile.
  virtual void TriggerUseAnimation();
  /// Called when the use animation has played to its end.
  virtual void SetAnimationFinishedState() = 0;
  bool AnimationFinished() const { return animationFinished; }
  void SetAnimationFinished(bool finished) { animationFinished = finished; }

  void OnStart() override;
  void OnAnimationEvent(std::string_view name, int argument) override;

 protected:
  /// Glides the robot onto this item's tile in 0.5 s at unchanged height, with the "Jump" trigger.
  void JumpRobotOntoThisTile();
  engine::Ref<engine::Animator> animator;

 private:
  bool animationFinished = false;
};

}  // namespace game
