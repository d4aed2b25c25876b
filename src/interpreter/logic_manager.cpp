/*
 * Runs the child's program: it wires the execution states into a state machine, ticks it each
 * frame and hands out the instructions one by one from the main panel and the nested function and
 * if panels. States and transitions meet only in this object's fields: a state clears
 * currentInstruction when it is done, and the predicates read that to allow the next fetch or the
 * end of the run. The panels must be found before the first fetch, which uses them unchecked.
 */
#include "interpreter/logic_manager.h"

#include "engine/core/number_text.h"
#include "interpreter/errors.h"

#include "editor/instruction.h"
#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "interpreter/execution_states.h"
#include "interpreter/panel.h"
#include "interpreter/player.h"

namespace game {

LogicManager::LogicManager() = default;
LogicManager::~LogicManager() = default;

void LogicManager::OnCreate() {
  engine::ClaimSingleton(instance, *this);  // a second one removes itself; the rest still runs
  BuildStateMachine();
  FindPanels();
}

void LogicManager::BuildStateMachine() {
  // Each state keeps its own copy of the player reference, taken here. Assigning `player` later
  // would not reach the states, while the predicates read the field afresh.
  preparation = std::make_unique<Preparation>(*this, player);
  search = std::make_unique<Search>(*this, player);
  move = std::make_unique<Move>(*this, player);
  doTresure = std::make_unique<DoTresure>(*this, player);
  waitUntil = std::make_unique<WaitUntil>(*this, player);
  winLost = std::make_unique<WinLost>(*this, player);

  stateMachine.AddAnyTransition(*search, ReadyToGetNextInstruction());
  stateMachine.AddTransition(*search, *move, IsMovementInstruction());
  stateMachine.AddTransition(*search, *waitUntil, IsWaitUntilInstruction());
  stateMachine.AddTransition(*search, *doTresure, IsDoInstruction());
  stateMachine.AddAnyTransition(*winLost, NoMoreInstructionsOrLevelIsOver());
  stateMachine.SetState(*preparation);
}

void LogicManager::FindPanels() {
  // With several panels of one type, the last one found is kept.
  for (Panel* p : runtime().FindObjectsOfType<Panel>(true)) {
    switch (p->panelType) {
      case PanelType::Instruction: instructionPanel = p; break;
      case PanelType::Execution: exectutionPanel = p; break;
      case PanelType::Function: functionPanel = p; break;
      case PanelType::If: ifPanel = p; break;
    }
  }
}

void LogicManager::OnStart() {
  if (!instructionPanel) throw NullReferenceError("instructionPanel must be assigned");
  if (!exectutionPanel) throw NullReferenceError("exectutionPanel must be assigned");
  if (!functionPanel) throw NullReferenceError("functionPanel must be assigned");
  if (!ifPanel) throw NullReferenceError("ifPanel must be assigned");
}

void LogicManager::OnFrame() { stateMachine.UpdateTick(); }

// The two lists form one stack: the type of each open nested panel and the slot last read in it.
// With Function1 then Walk in the main panel and a single Do in the function panel, successive
// calls return the Function1 tile, the Do, and then Walk, after slot 1 of the function panel came
// back empty and its level was popped. Null means that the main panel has run out too.
Instruction* LogicManager::GetNextInstruction() {
  Instruction* candidate = nullptr;
  for (;;) {
    if (instructionTypeList.empty()) {
      ++currentExecutionPanelSlotNo;
      candidate = exectutionPanel->GetInstruction(currentExecutionPanelSlotNo);
      break;
    }
    const std::size_t inner = instructionTypeList.size() - 1;
    ++instructionTypePositionList[inner];
    // Counts every nested read, also one that only finds the panel's end, and is not lowered when
    // a level closes. This bounds a function that calls itself, which would otherwise push levels
    // without end.
    if (currDeepOfGetInstrLevel < maxDeepOfGetInstrLevel) {
      Panel& nested = instructionTypeList[inner] == InstructionType::If1 ? *ifPanel : *functionPanel;
      ++currDeepOfGetInstrLevel;
      candidate = nested.GetInstruction(instructionTypePositionList[inner]);
    } else {
      levelIsOver = true;  // the budget of nested reads is spent
      candidate = nullptr;
    }
    if (candidate) break;
    instructionTypeList.pop_back();
    instructionTypePositionList.pop_back();
    // Leaving a nested panel reopens the choice, so the next UpdateIFActivePanel can pick a branch
    // again.
    ifActivePanelSelected = false;
  }

  if (candidate && candidate->instructionType == InstructionType::Function1) {
    instructionTypeList.push_back(InstructionType::Function1);
    // The slot is advanced before it is read, so -1 makes the next call start at slot 0.
    instructionTypePositionList.push_back(-1);
    SetPanelShown(ifPanel, false);
    SetPanelShown(functionPanel, true);
  } else if (candidate && candidate->instructionType == InstructionType::If1) {
    instructionTypeList.push_back(InstructionType::If1);
    instructionTypePositionList.push_back(-1);
    SetPanelShown(functionPanel, false);
    SetPanelShown(ifPanel, true);
  }
  return candidate;
}

Panel* LogicManager::FindPanel(PanelType type) {
  LogicManager* self = instance.get();
  if (!self) throw NullReferenceError("LogicManager.instance must be assigned");
  switch (type) {
    case PanelType::Instruction: return self->instructionPanel.get();
    case PanelType::Execution: return self->exectutionPanel.get();
    case PanelType::Function: return self->functionPanel.get();
    case PanelType::If: return self->ifPanel.get();
  }
  throw GeneralError("State not supported. Please correct it!");
}

// For callers that cannot go on without the panel: FindPanel may return null, this throws instead.
Panel& LogicManager::GetPanel(PanelType type) {
  Panel* found = FindPanel(type);
  if (!found)
    throw NullReferenceError("The level has no panel of type " +
                             engine::IntegerText(static_cast<int>(type)));
  return *found;
}

void LogicManager::UpdateIFActivePanel(bool way) {
  // The first choice holds until a nested panel is left, so the branch cannot switch while its
  // tiles are being read.
  if (ifActivePanelSelected) return;
  ifPanel->activePanelSubType = way ? PanelSubType::True : PanelSubType::False;
  ifActivePanelSelected = true;
}

void LogicManager::SetPanelShown(const engine::Ref<Panel>& panel, bool shown) {
  if (panel) panel->object().SetActive(shown);
}

void LogicManager::ShowFunctionPanel(bool activateSpecialPanel) {
  SetPanelShown(functionPanel, true);
  SetPanelShown(ifPanel, false);
  // Only an empty panel is activated; one that already holds tiles is just shown.
  if (activateSpecialPanel && functionPanel && functionPanel->HoldsNoTile())
    functionPanel->ActivatePanel(PanelSubType::None);
}

void LogicManager::ShowIfPanel(bool activateSpecialPanel) {
  SetPanelShown(ifPanel, true);
  SetPanelShown(functionPanel, false);
  if (activateSpecialPanel && ifPanel && ifPanel->HoldsNoTile())
    ifPanel->ActivatePanel(PanelSubType::True);
}

void LogicManager::UpdateSpecialPanelVisuals() {
  // Both are hidden first, so any other special type, or none, leaves neither on screen.
  SetPanelShown(functionPanel, false);
  SetPanelShown(ifPanel, false);
  switch (instructionPanel->firstFoundSpecialItemType) {
    case InstructionType::If1: ShowIfPanel(false); break;
    case InstructionType::Function1: ShowFunctionPanel(false); break;
    default: break;
  }
}

StateMachine::Predicate LogicManager::ReadyToGetNextInstruction() {
  // The predicates capture `this` and read the fields at each call, so they must not outlive the
  // manager.
  return [this] {
    return isPlayMode && !currentInstruction && !noMoreInstructions && player &&
           !player->specialItemAnimationInProgress() && player->IsGrounded();
  };
}

StateMachine::Predicate LogicManager::IsMovementInstruction() {
  return [this] {
    // The qualifier is needed: the member of the same name hides the free function.
    return currentInstruction && game::IsMovementInstruction(currentInstruction->instructionType);
  };
}

StateMachine::Predicate LogicManager::IsDoInstruction() {
  return [this] {
    return currentInstruction && currentInstruction->instructionType == InstructionType::Do;
  };
}

StateMachine::Predicate LogicManager::IsWaitUntilInstruction() {
  return [this] {
    return currentInstruction && currentInstruction->instructionType == InstructionType::WaitUntil;
  };
}

StateMachine::Predicate LogicManager::NoMoreInstructionsOrLevelIsOver() {
  return [this] {
    // A spent budget ends the run even while an instruction is current. Otherwise the last one
    // must be done; Search sets noMoreInstructions while still fetching, so its progress flag
    // holds this back until a later tick finds no item animation playing.
    return levelIsOver ||
           (isPlayMode && !currentInstruction && noMoreInstructions && !searchInstructionInProgress);
  };
}

}  // namespace game
