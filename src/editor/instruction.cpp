#include "editor/instruction.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "interpreter/errors.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/player.h"
#include "interpreter/slot.h"
#include "shell/sound_mtg.h"
#include "world/level_button_mgt.h"

namespace game {

namespace {

/// Fills the parent's rectangle: anchors at the corners, every edge offset 0, no scale or turn.
void FitToParent(engine::SceneObject& tile) {
  tile.SetLocalScale(engine::Vec3::One());
  tile.SetLocalRotation(engine::Quat::Identity());
  if (auto* rect = tile.GetComponent<engine::RectTransform>()) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetEdgeOffsets(0, 0, 0, 0);
  }
  engine::Vec3 local = tile.localPosition();
  local.z = 0;
  tile.SetLocalPosition(local);
}

/// The panel a tapped palette tile goes to. Normally the editing target; but a run or a
/// swap-panel button can show the other special panel in the target's place, and a hidden panel
/// reads as empty, so a tile put there would sit on top of another one, unseen. Then the panel
/// shown in its place becomes the target (keeping the half it has selected, which may be the
/// branch a run is reading), or the execution panel when no special panel is shown.
Panel& VisibleTarget(LogicManager& logic) {
  Panel& target = logic.GetActivePanel();
  if (target.object().activeInHierarchy()) return target;
  Panel* shown = nullptr;
  for (Panel* special : {logic.functionPanel.get(), logic.ifPanel.get()})
    if (special && special != &target && special->object().activeInHierarchy()) shown = special;
  if (!shown) shown = logic.exectutionPanel.get();
  if (!shown || !shown->object().activeInHierarchy()) return target;
  PanelSubType half = shown->activePanelSubType;
  if (shown->panelType == PanelType::If && half == PanelSubType::None) half = PanelSubType::False;
  shown->ActivatePanel(half);
  return *shown;
}

}  // namespace

Instruction::Instruction(const Instruction& other)
    : engine::Component(other),
      curentPanelType(other.curentPanelType),
      instructionType(other.instructionType),
      instructionImage(other.instructionImage),
      imageComponet(other.imageComponet),
      instructionEnabled(other.instructionEnabled),
      distanceTolerance(other.distanceTolerance),
      _moveEase(other._moveEase),
      destinationPosition(other.destinationPosition),
      lvlBtnMtg(other.lvlBtnMtg) {}


void Instruction::OnActivate() {
  tapGesture.Activate(*this, [this](engine::GestureRecognizer& g) { TapGesture_StateUpdated(g); });
}

void Instruction::OnDeactivate() { tapGesture.Deactivate(*this); }

void Instruction::OnStart() {
  if (instructionType == InstructionType::None)
    throw GeneralError("Instruction Type is none. Please correct it");
  if (engine::Image* image = imageComponet.get()) image->sprite = instructionImage;
  engine::SceneObject& self = object();
  self.SetLocalRotation(engine::Quat::Identity());
  engine::Vec3 local = self.localPosition();
  local.z = 0;
  self.SetLocalPosition(local);
  lvlBtnMtg = self.GetComponentInParent<LevelButtonMgt>();
}

void Instruction::TapGesture_StateUpdated(engine::GestureRecognizer& gesture) {
  if (lvlBtnMtg && lvlBtnMtg->ExitWindowShown()) return;
  if (gesture.state() != engine::GestureState::Ended) return;
  Slot* slot = GetSlot();
  if (!slot) return;  // flying or being dragged
  LogicManager* logic = LogicManager::instance.get();
  if (!logic) return;

  switch (curentPanelType) {
    case PanelType::Instruction: {
      Panel& target = VisibleTarget(*logic);
      if (target.panelType == PanelType::Execution) slot->OpenSpecialPanelAndActivateItIfRequired();
      Slot* free = target.GetNextEmptySlot();
      if (!free) return;
      CreateNewInstructionDuplicate();
      UpdateInstructionTransform(*free);
      curentPanelType = target.panelType;
      if (curentPanelType == PanelType::Execution) logic->SetNoOfSteps(logic->NoOfSteps() + 1);
      return;
    }
    case PanelType::Execution:
    case PanelType::Function:
    case PanelType::If: {
      Panel* panel = slot->GetPanel() ? slot->GetPanel() : &LogicManager::GetPanel(slot->panelType);
      panel->MoveInstructionsAfterDelete(slot);
      if (curentPanelType == PanelType::Execution) logic->SetNoOfSteps(logic->NoOfSteps() - 1);
      // Out of the slot at once (the successor has moved in), gone at the end of the frame.
      object().SetActive(false);
      runtime().Destroy(object());
      // A tile of the half that is not selected leaves a gap behind, and a gap would end that
      // branch; pack the panel as a drop does.
      panel->ReorganizeFullPanel();
      return;
    }
  }
  throw GeneralError("State not supported. Please correct it!");
}

Instruction& Instruction::CreateNewInstructionDuplicate() {
  engine::SceneObject& self = object();
  engine::SceneObject& copyObject = runtime().Instantiate(self, self.parent());
  copyObject.name = "Instruction" + engine::IntegerText(id().index);
  Instruction& copy = *copyObject.GetComponent<Instruction>();
  if (Slot* slot = GetSlot()) copy.UpdateInstructionTransform(*slot);
  copy.curentPanelType = curentPanelType;
  return copy;
}

void Instruction::UpdateInstructionTransform(Slot& slot) {
  engine::SceneObject& self = object();
  self.SetParent(&slot.object(), false);
  FitToParent(self);
  curentPanelType = slot.GetPanelType();
  if (curentPanelType != PanelType::Instruction)
    if (SoundMtg* sound = SoundMtg::instance.get()) sound->PlayInstructionSound();
}

Slot* Instruction::GetSlot() const {
  const engine::SceneObject* parent = object().parent();
  return parent ? parent->GetComponent<Slot>() : nullptr;
}

void Instruction::SetInstructionEnabled(bool val, float alpha) {
  instructionEnabled = val;
  if (auto* image = object().GetComponent<engine::Image>()) image->SetAlpha(alpha);
}

void Instruction::StartAnimation(engine::Vec3 pos) {
  instructionEnabled = false;
  animateInstruction = true;
  destinationPosition = pos;
  engine::Tween::Move(object(), pos, 0.5f, _moveEase);
}

bool Instruction::TargetPositionAchived() const {
  return engine::Distance(destinationPosition, object().position()) < distanceTolerance;
}

void Instruction::SetTargetPositionAchived() {
  engine::Tween::Kill(object());
  object().SetPosition(destinationPosition);
}

void Instruction::OnFrame() {
  if (!animateInstruction || !TargetPositionAchived()) return;
  animateInstruction = false;
  MoveIntoRobotCanvas();
  destinationPosition = object().position();
}

void Instruction::MoveIntoRobotCanvas() {
  const LogicManager* logic = LogicManager::instance.get();
  const Player* robot = logic ? logic->player.get() : nullptr;
  engine::Canvas* canvas = robot ? robot->object().GetComponentInChildren<engine::Canvas>(true) : nullptr;
  if (!canvas) return;
  engine::SceneObject& self = object();
  self.SetParent(&canvas->object(), false);
  self.SetLocalPosition(engine::Vec3::Zero());
  FitToParent(self);
}

}  // namespace game
