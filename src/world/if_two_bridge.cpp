/*
 * Decides an IF branch by a timed swing that runs once. Contact or a use from the tile ahead
 * enters BeginSwing, StartIfCondition times the swing, and the first way reported after it goes to
 * the logic manager. FinalyseAnimation then releases the robot and marks the use as finished.
 */
#include "world/if_two_bridge.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "interpreter/logic_manager.h"
#include "world/level_robot.h"

namespace game {

void IfTwoBridge::OnContact(engine::SceneObject& other) {
  if (stopColisionCheck || other.tag != "Player") return;
  BeginSwing();
}

void IfTwoBridge::TriggerUseAnimation() {
  SpecialItem::TriggerUseAnimation();
  if (!doNotAllowTriggerUseAnimation && !stopColisionCheck) BeginSwing();
}

void IfTwoBridge::BeginSwing() {
  // Not cleared again here, so contact and use together start a single swing.
  stopColisionCheck = true;
  HoldRobot(true);
  if (engine::Animator* a = animator.get()) a->SetEnabled(true);
  randomTimeDelay = runtime().random().Range(randomTimeDelayMin, randomTimeDelayMax);
  StartRoutine(StartIfCondition(randomTimeDelay));
}

// With a pause of 1 s and a drawn time of 2 s, the swing is triggered at 1 s and reported ways
// count from 3 s on.
engine::Routine IfTwoBridge::StartIfCondition(float delay) {
  co_await engine::WaitSeconds{animStartEndDelay};
  if (engine::Animator* a = animator.get()) a->SetTrigger("Use");
  finishCondition = false;
  co_await engine::WaitSeconds{delay};
  finishCondition = true;
}

void IfTwoBridge::FinishAnimation(int way) {
  if (!finishCondition) return;  // still in the lead-in or the swing time
  if (engine::Animator* a = animator.get()) a->SetEnabled(false);
  if (LogicManager* logic = LogicManager::instance.get()) logic->UpdateIFActivePanel(way == 1);
  StartRoutine(FinalyseAnimation(animStartEndDelay));
}

engine::Routine IfTwoBridge::FinalyseAnimation(float delay) {
  co_await engine::WaitSeconds{delay};
  HoldRobot(false);
  SetAnimationFinished(true);
}

void IfTwoBridge::OnAnimationEvent(std::string_view name, int argument) {
  if (name == "FinishAnimation") {
    FinishAnimation(argument);
    return;
  }
  SpecialItem::OnAnimationEvent(name, argument);
}

}  // namespace game
