#pragma once
// IfTwoBridge decides the IF branch on the board. When the robot walks onto it, it holds the
// robot, waits a moment, swings between its two ways for a random time, stops on the next way
// its swing animation reports, records it as the IF panel's half (the first decision of a
// nesting level wins) and lets the robot go after another moment. The swing animation reports
// its ways through an animation event named "FinishAnimation" whose argument is the way.
#include "engine/core/routine.h"
#include "world/special_item.h"

namespace game {

class IfTwoBridge : public SpecialItem {
 public:
  // Configured.
  float randomTimeDelayMin = 0.5f;
  float randomTimeDelayMax = 3.5f;
  /// Pause before the swing starts and again after the way is chosen.
  float animStartEndDelay = 1;

  /// The swing animation reports the way it lies on: 1 the True way, anything else False.
  void FinishAnimation(int way);
  /// The bridge ends its use itself, from FinalyseAnimation.
  void SetAnimationFinishedState() override {}

  /// Used from the tile ahead (a Do or WaitUntil) before the robot walked onto it: the bridge
  /// swings and decides as if reached, so the instruction waiting for it does not wait forever.
  void TriggerUseAnimation() override;
  void OnContact(engine::SceneObject& other) override;
  void OnAnimationEvent(std::string_view name, int argument) override;

  float RandomTimeDelay() const { return randomTimeDelay; }

 private:
  void BeginSwing();
  engine::Routine StartIfCondition(float delay);
  engine::Routine FinalyseAnimation(float delay);

  float randomTimeDelay = 0;
  bool stopColisionCheck = false;
  bool finishCondition = false;
};

}  // namespace game
