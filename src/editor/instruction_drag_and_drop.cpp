#include "editor/instruction_drag_and_drop.h"

#include "editor/instruction.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/slot.h"
#include "world/level_button_mgt.h"

namespace game {

namespace {

Panel& PanelOf(Slot& slot) {
  if (Panel* panel = slot.GetPanel()) return *panel;
  Panel& panel = LogicManager::GetPanel(slot.GetPanelType());
  slot.SetPanel(&panel);
  return panel;
}

unsigned BitOf(PanelType type) { return 1u << static_cast<unsigned>(type); }

/// Takes the tile out of every slot at once (so the palette reads right in this frame) and
/// destroys it at the end of the frame.
void Discard(Instruction& tile) {
  tile.object().SetActive(false);
  tile.runtime().Destroy(tile.object());
}

}  // namespace

InstructionDragAndDrop::InstructionDragAndDrop(const InstructionDragAndDrop& other)
    : engine::Component(other), instructinoScript(other.instructinoScript) {}

void InstructionDragAndDrop::OnActivate() {
  // A drop or discard deactivates the tile from inside the recognizer's own callback: the owned
  // recognizer outlives its removal from the gesture system.
  longPressGesture.Activate(
      *this, [this](engine::GestureRecognizer& g) { LongPressGestureUpdated(g); },
      [](engine::LongPressGesture& g) { g.minimumDurationSeconds = kMinimumPressSeconds; });
}

void InstructionDragAndDrop::OnDeactivate() { longPressGesture.Deactivate(*this); }

void InstructionDragAndDrop::OnStart() { instructinoScript = object().GetComponent<Instruction>(); }

Instruction* InstructionDragAndDrop::Tile() {
  if (!instructinoScript) instructinoScript = object().GetComponent<Instruction>();
  return instructinoScript.get();
}

void InstructionDragAndDrop::LongPressGestureUpdated(engine::GestureRecognizer& gesture) {
  Instruction* tile = Tile();
  if (!tile) return;
  switch (gesture.state()) {
    case engine::GestureState::Began:
      // Tiles do not react while the exit window is shown; neither does a drag.
      if (tile->lvlBtnMtg && tile->lvlBtnMtg->ExitWindowShown()) {
        gesture.Reset();
        return;
      }
      panelsWithGap = 0;
      if (tile->curentPanelType == PanelType::Instruction) tile->CreateNewInstructionDuplicate();
      return;
    case engine::GestureState::Executing:
      Follow(gesture, *tile);
      return;
    case engine::GestureState::Ended:
      Drop(*tile);
      return;
    case engine::GestureState::Cancelled:
      Abandon(*tile);
      return;
    default:
      return;
  }
}

void InstructionDragAndDrop::Follow(engine::GestureRecognizer& gesture, Instruction& tile) {
  if (tile.curentPanelType != PanelType::Instruction) {
    gesture.Reset();  // a placed tile stays where it is
    return;
  }
  engine::SceneObject& self = tile.object();
  engine::SceneObject& top = self.root();
  if (&top != &self && self.parent() != &top) {
    // Above the panels, keeping the size it had in its slot rather than stretching over the screen.
    if (auto* rect = self.GetComponent<engine::RectTransform>()) rect->SetParentKeepingScreenRect(&top);
    else self.SetParent(&top, true);
  }
  self.SetPosition({gesture.focusX(), gesture.focusY(), 0});

  Slot* newSlot = GetSlotUnderTouchPosition();
  engine::Log::Info({"newSlot = ", Describe(newSlot)});
  engine::Log::Info({"lastSlot = ", Describe(lastSlot.get())});
  if (newSlot) {
    if (newSlot != lastSlot.get() && newSlot->GetPanelType() != PanelType::Instruction) {
      OpenGapAt(*newSlot);
      lastSlot = newSlot;
    }
  } else if (lastSlot) {
    PanelOf(*lastSlot).ReorganizeFullPanel();
    CloseGaps();
    lastSlot = nullptr;
  }
}

void InstructionDragAndDrop::Drop(Instruction& tile) {
  Slot* slot = GetSlotUnderTouchPosition();
  const bool fromPalette = tile.curentPanelType == PanelType::Instruction;
  if (!fromPalette) {
    // A placed tile cannot be dragged: pressed and released without moving, it is fitted into
    // its own slot again. Anywhere else it stays where it is.
    if (slot && slot == tile.GetSlot()) {
      tile.UpdateInstructionTransform(*slot);
      PanelOf(*slot).ReorganizeFullPanel();
    }
    return;
  }
  if (slot && slot->GetPanelType() != PanelType::Instruction) {
    // Lifted over a slot at which no gap was opened (the finger jumped there): make room first,
    // so the tile never shares a slot with another.
    if (const Instruction* occupant = slot->GetInstruction(); occupant && occupant != &tile) OpenGapAt(*slot);
    tile.UpdateInstructionTransform(*slot);
    if (slot->GetPanelType() == PanelType::Execution)
      if (LogicManager* logic = LogicManager::instance.get()) logic->SetNoOfSteps(logic->NoOfSteps() + 1);
    PanelOf(*slot).ReorganizeFullPanel();
    CloseGaps();
    return;
  }
  // Released over no slot or over the palette: the copy made at the start stays in the palette.
  Discard(tile);
  CloseGaps();
}

void InstructionDragAndDrop::Abandon(Instruction& tile) {
  if (tile.curentPanelType == PanelType::Instruction) Discard(tile);
  CloseGaps();
  lastSlot = nullptr;
}

void InstructionDragAndDrop::OpenGapAt(Slot& slot) {
  Panel& panel = PanelOf(slot);
  panel.ActivatePanel(slot.GetPanelSubType());
  // A full half loses its last tile to the gap; the step count must lose it as well.
  const auto& half = panel.activePanelSubType == PanelSubType::True ? panel.slotsIfTrue : panel.slots;
  const bool losesLastTile = panel.GetSlotIndex(&slot) >= 0 && !half.empty() && half.back() && !half.back()->IsEmpty();
  panel.ReorganizePanelToMakeGap(&slot);
  panelsWithGap |= BitOf(slot.GetPanelType());
  if (losesLastTile && panel.panelType == PanelType::Execution)
    if (LogicManager* logic = LogicManager::instance.get()) logic->SetNoOfSteps(logic->NoOfSteps() - 1);
}

void InstructionDragAndDrop::CloseGaps() {
  // An open gap in a program reads as its end, so none may be left behind.
  for (PanelType type : {PanelType::Execution, PanelType::Function, PanelType::If})
    if (panelsWithGap & BitOf(type)) LogicManager::GetPanel(type).ReorganizeFullPanel();
  panelsWithGap = 0;
}

Slot* InstructionDragAndDrop::GetSlotUnderTouchPosition() {
  if (!engine::Input::Exists(runtime())) return nullptr;
  engine::UiRaycast(runtime(), engine::Input::Of(runtime()).pointerPosition(), hits);
  Slot* found = nullptr;
  for (const engine::UiHit& hit : hits)
    if ((found = hit.object->GetComponent<Slot>()) != nullptr) break;
  hits.clear();  // the hits' pointers are only good for this call
  return found;
}

std::string InstructionDragAndDrop::Describe(const Slot* slot) {
  return slot ? slot->object().name + " (Slot)" : std::string("NULL");
}

}  // namespace game
