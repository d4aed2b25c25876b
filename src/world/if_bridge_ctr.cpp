/*
 * Holds the robot, lets the bridge swing, and turns a reported way into the IF panel's active
 * half. Contact or the manual switch leads to StartSwing, whose routine sets finishCondition once
 * the delay is over. Animation events reach FinishAnimation throughout the swing, but it ignores
 * them until that flag is set.
 */
#include "world/if_bridge_ctr.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "world/level_robot.h"

namespace game {

void IFBridgeCtr::OnStart() { animator = object().GetComponent<engine::Animator>(); }

void IFBridgeCtr::OnContact(engine::SceneObject& other) {
  if (ifInProgress || other.tag != "Player") return;
  ifInProgress = true;
  randomTimeDelay = runtime().random().Range(randomTimeDelayMin, randomTimeDelayMax);
  StartSwing();
}

void IFBridgeCtr::OnFrame() {
  if (!fakeAnimationTrigger) return;
  // Cleared before the start, so setting the switch once gives one swing rather than one per
  // frame.
  fakeAnimationTrigger = false;
  StartSwing();  // neither marks the bridge as reached nor draws a new swing time
}

void IFBridgeCtr::StartSwing() {
  HoldRobot(true);
  // FinishAnimation leaves the animator disabled, so a repeated swing has to enable it first.
  if (engine::Animator* a = animator.get()) a->SetEnabled(true);
  StartRoutine(StartIfCondition(randomTimeDelay));
}

engine::Routine IFBridgeCtr::StartIfCondition(float delay) {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Start");
  finishCondition = false;
  co_await engine::WaitSeconds{delay};
  finishCondition = true;
}

void IFBridgeCtr::FinishAnimation(int way) {
  if (!finishCondition) return;
  if (engine::Animator* a = animator.get()) a->SetEnabled(false);
  LogicManager* logic = LogicManager::instance.get();
  if (Panel* ifPanel = logic ? logic->ifPanel.get() : nullptr)
    ifPanel->activePanelSubType = way == 1 ? PanelSubType::True : PanelSubType::False;
  HoldRobot(false);
}

void IFBridgeCtr::OnAnimationEvent(std::string_view name, int argument) {
  if (name == "FinishAnimation") FinishAnimation(argument);
}

}  // namespace game
