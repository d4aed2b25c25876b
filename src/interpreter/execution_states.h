#pragma once
// The six states that carry out a run of the child's program. They hand over to each other only
// through the interpreter's fields, which the transition predicates read.
#include "engine/core/singleton.h"
#include "engine/core/ref.h"
#include "interpreter/state_machine.h"

namespace engine {
class Animator;
}

namespace game {

class Instruction;
class LogicManager;
class Player;
class SpecialItem;

class ExecutionState : public IState {
 public:
  ExecutionState(LogicManager& interpreter, engine::Ref<Player> robot)
      : logicManager(interpreter), player(robot) {}

 protected:
  float FrameTime() const;
  void SetTrigger(const char* trigger) const;
  /// Ends an instruction that used an item: the next one may be fetched, the item is released.
  void FinishItemInstruction() const;
  /// A treasure whose use has finished is collected: its box goes off and OnTreasurePickUp is
  /// raised. Callers see to it that one use counts once.
  void CountIfTreasure(SpecialItem& item) const;
  LogicManager& logicManager;
  engine::Ref<Player> player;
};

/// Waits for play.
class Preparation final : public ExecutionState {
 public:
  using ExecutionState::ExecutionState;
  void OnEnter() override;
  void UpdateTick() override {}
  void OnExit() override;
};

/// Fetches the next instruction and flies a copy of its tile to the robot.
class Search final : public ExecutionState {
 public:
  using ExecutionState::ExecutionState;
  void OnEnter() override;
  void UpdateTick() override;
  void OnExit() override;

  engine::Ref<Instruction> newInst;
  engine::Ref<Instruction> newInstDuplicate;
  float maxStepTime = 1;
  float timeStuck = 0;

 private:
  void FetchAndPresent();
  bool lastFetchFoundTile = false;
};

/// Walks the robot one tile.
class Move final : public ExecutionState {
 public:
  using ExecutionState::ExecutionState;
  void OnEnter() override;
  void UpdateTick() override;
  void OnExit() override;

  float maxStepTime = 1;
  float timeStuck = 0;
};

/// Uses the item ahead and waits for its use to end; a treasure counts.
class DoTresure final : public ExecutionState {
 public:
  static inline engine::RuntimeNotification OnTreasurePickUp;

  using ExecutionState::ExecutionState;
  void OnEnter() override;
  void UpdateTick() override;
  void OnExit() override;

  engine::Ref<SpecialItem> specialItem;
  float maxStepTime = 3;
  float timeStuck = 0;  // shared by every Do of the run: never reset
  bool isProcessed = false;
};

/// Triggers the item ahead and waits until its use has finished (at once when there is none);
/// a treasure it used up counts, as with a Do.
class WaitUntil final : public ExecutionState {
 public:
  using ExecutionState::ExecutionState;
  void OnEnter() override;
  void UpdateTick() override;
  void OnExit() override;

  engine::Ref<SpecialItem> specialItem;
  bool isProcessed = false;
};

/// Ends the run: scores, decides won or lost, saves a won result and tells the UI.
class WinLost final : public ExecutionState {
 public:
  // Declared for the level windows. The windows are shown by the UI navigation events, so these
  // are not raised: raising them as well would open a window twice.
  static inline engine::RuntimeNotification OnLevelWin;
  static inline engine::RuntimeNotification OnLevelLost;

  using ExecutionState::ExecutionState;
  void OnEnter() override;
  void UpdateTick() override;
  void OnExit() override;
};

}  // namespace game
