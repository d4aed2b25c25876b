/*
 * Starts a board item's use and waits for its animation to report the end. TriggerUseAnimation
 * fires the animator and clears the finished flag; the animation event later reaches the
 * subclass's SetAnimationFinishedState, which decides what follows.
 */
#include "world/special_item.h"

#include "engine/animation/tween.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "interpreter/logic_manager.h"
#include "interpreter/player.h"

namespace game {

void SpecialItem::OnStart() { animator = object().GetComponent<engine::Animator>(); }

void SpecialItem::TriggerUseAnimation() {
  // A refused use leaves the finished flag and the collider as they were.
  if (doNotAllowTriggerUseAnimation) return;
  if (!animator) animator = object().GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.get()) {
    if (!a->enabled()) a->SetEnabled(true);
    a->SetTrigger("Use");
  }
  animationFinished = false;
  if (auto* box = object().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void SpecialItem::OnAnimationEvent(std::string_view name, int) {
  if (name == "SetAnimationFinishedState") SetAnimationFinishedState();
}

void SpecialItem::JumpRobotOntoThisTile() {
  LogicManager* logic = LogicManager::instance.get();
  Player* robot = logic ? logic->player.get() : nullptr;
  if (!robot) return;
  if (engine::Animator* a = robot->GetAnimator()) a->SetTrigger("Jump");
  const engine::Vec3 here = object().position();
  // Keeping the robot's own y makes the glide purely horizontal.
  const engine::Vec3 target{here.x, robot->object().position().y, here.z};
  engine::Tween::Move(robot->object(), target, 0.5f, engine::Ease::Linear);
}

}  // namespace game
