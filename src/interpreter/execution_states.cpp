#include "interpreter/execution_states.h"

#include "editor/instruction.h"
#include "engine/animation/animator.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_navigation.h"
#include "interpreter/logic_manager.h"
#include "interpreter/player.h"
#include "progress/settings_mtg.h"
#include "world/level_manager.h"
#include "world/special_item.h"
#include "world/treasure.h"

namespace game {

float ExecutionState::FrameTime() const { return logicManager.time().deltaTime; }

void ExecutionState::SetTrigger(const char* trigger) const {
  if (!player) return;
  if (engine::Animator* animator = player->GetAnimator()) animator->SetTrigger(trigger);
}

void ExecutionState::CountIfTreasure(SpecialItem& item) const {
  if (!item.object().GetComponent<Treasure>()) return;
  if (auto* box = item.object().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  DoTresure::OnTreasurePickUp.Raise();
}

void ExecutionState::FinishItemInstruction() const {
  logicManager.currentInstruction.reset();
  if (player) player->StopProcessingSpecialItem();
}

// ---------------------------------------------------------------- Preparation

void Preparation::OnEnter() { engine::Log::Info("Preparation - OnEnter()"); }
void Preparation::OnExit() { engine::Log::Info("Preparation - OnExit()"); }

// ---------------------------------------------------------------- Search

namespace {

/// Puts a tile at the top of its UI hierarchy, so that it flies in front of every panel, keeping
/// its place and size on the screen (a tile fitted into its slot stretches over its parent).
void LiftOnTop(engine::SceneObject& tile) {
  if (auto* rect = tile.GetComponent<engine::RectTransform>()) rect->SetParentKeepingScreenRect(&tile.root());
  else tile.SetParent(&tile.root(), true);
  tile.SetAsLastSibling();
}

}  // namespace

void Search::OnEnter() {
  engine::Log::Info("Search - OnEnter()");
  logicManager.searchInstructionInProgress = true;
  FetchAndPresent();
}

void Search::FetchAndPresent() {
  Instruction* fetched = logicManager.GetNextInstruction();
  newInst = fetched;
  timeStuck = 0;
  lastFetchFoundTile = fetched != nullptr;
  if (!fetched) {
    logicManager.noMoreInstructions = true;
    return;
  }
  Instruction& copy = fetched->CreateNewInstructionDuplicate();
  newInstDuplicate = &copy;
  LiftOnTop(copy.object());
  engine::Vec3 target = copy.object().position();
  if (player) {
    if (engine::Camera* camera = engine::Camera::Main(logicManager.runtime())) {
      const engine::Vec3 screen = camera->WorldToScreenPoint(player->object().position());
      target = {screen.x, screen.y, 0};
    }
  }
  copy.StartAnimation(target);
  fetched->SetInstructionEnabled(false, 0.3f);
}

void Search::UpdateTick() {
  if (player && player->waitForAnimationToFinish) return;  // an item is still playing
  timeStuck += FrameTime();
  if (!lastFetchFoundTile || !newInstDuplicate) {
    logicManager.currentInstruction.reset();
    logicManager.searchInstructionInProgress = false;
    if (player) player->waitForAnimationToFinish = false;
    return;
  }
  Instruction& copy = *newInstDuplicate;
  if (!copy.TargetPositionAchived()) {
    if (timeStuck > maxStepTime) copy.SetTargetPositionAchived();
    return;
  }
  copy.SetInstructionEnabled(false, 0.6f);
  logicManager.runtime().Destroy(copy.object(), 2.0f);
  newInstDuplicate.reset();  // handled: a later tick must not destroy or wait for it again

  Instruction* fetched = newInst.get();
  if (fetched && IsSpecialInstructionWithOwnPanel(fetched->instructionType)) {
    FetchAndPresent();  // the first tile of the panel just opened
    return;
  }
  if (!fetched) {
    // The child took the tile out of its panel during the flight. Handing on none would leave
    // the run waiting here for good; it goes on with the tile that now follows instead.
    FetchAndPresent();
    return;
  }
  logicManager.currentInstruction = fetched;
  logicManager.searchInstructionInProgress = false;
  if (player) player->waitForAnimationToFinish = false;
}

void Search::OnExit() { engine::Log::Info("Search - OnExit()"); }

// ---------------------------------------------------------------- Move

void Move::OnEnter() {
  engine::Log::Info("Move - OnEnter()");
  timeStuck = 0;
  if (!player) return;
  player->SetNextPosition(logicManager.currentInstruction.get());
  const LevelManager* level = LevelManager::instance.get();
  SetTrigger(level && level->gameTempoMultiplier != 1.0f ? "Run" : "Walk");
  player->PlaySound(player->walkSound, true);
}

void Move::UpdateTick() {
  timeStuck += FrameTime();
  if (player && player->TargetPositionAchieved()) {
    engine::Log::Info("Move - player.TargetPositionAchived()");
    logicManager.currentInstruction.reset();
  } else if (timeStuck > maxStepTime) {
    if (player) player->SetTargetPositionAchieved();  // the robot stops where it is
    logicManager.currentInstruction.reset();
  }
}

void Move::OnExit() {
  engine::Log::Info("Move - OnExit()");
  SetTrigger("Idle");
  if (player) player->StopPlaySound();
}

// ---------------------------------------------------------------- DoTresure

void DoTresure::OnEnter() {
  engine::Log::Info("DoTresure - OnEnter()");
  specialItem = player ? player->TryTriggerSpecialItem() : nullptr;
  isProcessed = false;
  SetTrigger("Hit");
  if (player) player->PlaySound(player->happySound, false);
}

void DoTresure::UpdateTick() {
  timeStuck += FrameTime();
  SpecialItem* item = specialItem.get();
  if (item && !item->AnimationFinished()) return;
  if (item) {
    if (!isProcessed) {
      CountIfTreasure(*item);
      isProcessed = true;
    }
    FinishItemInstruction();
    return;
  }
  if (timeStuck > maxStepTime) {
    engine::Log::Info("DoTresure - NOT foundSpecialItem() after time Stuck");
    FinishItemInstruction();
  }
}

void DoTresure::OnExit() {
  engine::Log::Info("DoTresure - OnExit()");
  SetTrigger("Idle");
}

// ---------------------------------------------------------------- WaitUntil

void WaitUntil::OnEnter() {
  engine::Log::Info("WaitUntil - OnEnter()");
  specialItem = player ? player->TryTriggerSpecialItem() : nullptr;
  isProcessed = false;
  SetTrigger("Idle");
  if (player) player->PlaySound(player->happySound, false);
}

void WaitUntil::UpdateTick() {
  // The wait ends when the item it triggered has finished its use, or at once when there is
  // none (or it is gone): a program must never hang where a child cannot get it out.
  SpecialItem* item = specialItem.get();
  if (item && !item->AnimationFinished()) return;
  // A treasure used up by the wait is collected as by a Do: uncounted, the level could no
  // longer be won.
  if (item && !isProcessed) CountIfTreasure(*item);
  isProcessed = true;
  FinishItemInstruction();
}

void WaitUntil::OnExit() {
  engine::Log::Info("WaitUntil - OnExit()");
  SetTrigger("Idle");
}

// ---------------------------------------------------------------- WinLost

void WinLost::OnEnter() {
  engine::Log::Info("WinLost - OnEnter()");
  LevelManager* level = LevelManager::instance.get();
  if (level) level->UpdateScores();
  logicManager.isPlayMode = false;
  engine::Runtime& runtime = logicManager.runtime();
  if (level && level->AllTreasuresCollected()) {
    SetTrigger("Jump");
    if (player) player->PlaySound(player->jumpSound);
    engine::Log::Info("YOU WON!");
    SettingsMtg* settings = SettingsMtg::instance.get();
    if (settings)
      settings->SaveCurrentLevelData(level->noOfScoreStars, level->noOfCupCollected,
                                     level->noOfTreasuresCollected, level->userScore);
    const bool lastOnMap = settings && settings->IsLastLevelOnTheMap();
    engine::UiNavigation::Send(runtime, lastOnMap ? "WinMap" : "Win");
  } else {
    SetTrigger("Die");
    if (player) player->PlaySound(player->sadSound);
    engine::Log::Info("YOU LOST!");
    engine::UiNavigation::Send(runtime, "Lost");
  }
}

void WinLost::UpdateTick() { logicManager.currentInstruction.reset(); }

void WinLost::OnExit() { engine::Log::Info("WinLost - OnExit()"); }

}  // namespace game
