/*
 * Links a slot to its panel and to the special panels its tile can open. The tile is looked up
 * afresh on each call, so nothing here needs updating when tiles move.
 */
#include "interpreter/slot.h"

#include "editor/instruction.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"

namespace game {

Instruction* Slot::GetInstruction() const { return object().GetComponentInChildren<Instruction>(false); }

void Slot::OnStart() {
  // A missing panel stays none here: the interpreter names it before its own first frame.
  if (LogicManager::instance) panel = LogicManager::FindPanel(panelType);
}

void Slot::UpdateSwapPanelButtonIndicator() {
  engine::SceneObject* indicator = swapPanelButtonIndicator.get();
  if (!indicator) return;
  // Covers a slot whose OnStart found no interpreter or no panel.
  if (!panel) panel = &LogicManager::GetPanel(panelType);
  const Instruction* tile = GetInstruction();
  // The panel must hold at least two special tiles: with one, the indicator stays hidden even on
  // that tile's slot.
  indicator->SetActive(panel->SpecialSwapPanleButtonRequired() && tile &&
                       tile->IsSpecialInstructionWithOwnPanel());
}

void Slot::HideSwapPanelButtonIndicator() {
  if (engine::SceneObject* indicator = swapPanelButtonIndicator.get()) indicator->SetActive(false);
}

void Slot::OpenSpecialPanel() {
  const Instruction* tile = GetInstruction();
  LogicManager* logic = LogicManager::instance.get();
  if (!tile || !logic) return;
  if (tile->instructionType == InstructionType::If1) logic->ShowIfPanel(true);
  else if (tile->instructionType == InstructionType::Function1) logic->ShowFunctionPanel(true);
}

void Slot::OpenSpecialPanelAndActivateItIfRequired() { OpenSpecialPanel(); }

}  // namespace game
