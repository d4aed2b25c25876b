#include "interpreter/panel.h"

#include <string>

#include "editor/instruction.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "interpreter/logic_manager.h"
#include "interpreter/slot.h"
#include "world/level_button_mgt.h"

namespace game {

static void CollectInto(const engine::Ref<engine::SceneObject>& root, std::vector<engine::Ref<Slot>>& out) {
  out.clear();
  if (!root) return;
  // Visited, not collected into a new list: panels are shown and hidden during a run.
  root->VisitComponentsInChildren<Slot>(false, [&out](Slot* s) {
    out.emplace_back(s);
    return true;
  });
}

void Panel::CollectSlots() {
  CollectInto(content, slots);
  if (contentIfTrue) CollectInto(contentIfTrue, slotsIfTrue);
}

void Panel::OnActivate() { CollectSlots(); }

void Panel::OnStart() { FindLevelButtonMgt(); }

void Panel::FindLevelButtonMgt() { levelButtonMgt = object().root().GetComponent<LevelButtonMgt>(); }

Instruction* Panel::GetInstruction(int pos) const {
  const auto& half = SelectedHalf();
  if (pos < 0 || pos >= static_cast<int>(half.size())) return nullptr;
  const Slot* slot = half[static_cast<std::size_t>(pos)].get();
  return slot ? slot->GetInstruction() : nullptr;
}

Slot* Panel::GetNextEmptySlot() const {
  for (const auto& ref : SelectedHalf())
    if (Slot* s = ref.get(); s && s->IsEmpty()) return s;
  return nullptr;
}

int Panel::GetSlotIndex(const Slot* slot) const {
  if (!slot) return -1;
  const auto& half = SelectedHalf();
  for (std::size_t i = 0; i < half.size(); ++i)
    if (half[i].get() == slot) return static_cast<int>(i);
  return -1;
}

int Panel::GetNextBusySlot(int j, PanelSubType halfType) const {
  const auto& half = Half(halfType);
  for (int k = std::max(j, 0); k < static_cast<int>(half.size()); ++k)
    if (const Slot* s = half[static_cast<std::size_t>(k)].get(); s && !s->IsEmpty()) return k;
  return -1;
}

void Panel::ReorganizePanelToMakeGap(Slot* slot) {
  const int i0 = GetSlotIndex(slot);
  if (i0 < 0) return;
  // The live list, read with a bounds check each time: no copy in a drag frame.
  const auto& half = SelectedHalf();
  const int last = static_cast<int>(half.size()) - 1;
  for (int i = last; i >= i0; --i) {
    if (i >= static_cast<int>(half.size())) continue;
    Slot* s = half[static_cast<std::size_t>(i)].get();
    Instruction* tile = s ? s->GetInstruction() : nullptr;
    if (!tile) continue;
    if (i == last) {
      // A full half loses its last tile. Take it out of the slot at once as well, so that the
      // slot reads empty in this frame and the tile before it can move in.
      tile->object().SetActive(false);
      runtime().Destroy(tile->object());
    } else if (Slot* next = i + 1 < static_cast<int>(half.size()) ? half[static_cast<std::size_t>(i) + 1].get() : nullptr) {
      tile->UpdateInstructionTransform(*next);
    }
  }
}

void Panel::MoveInstructionsAfterDelete(Slot* slot) {
  const int i0 = GetSlotIndex(slot);
  if (i0 < 0) return;
  const PanelSubType halfType =
      activePanelSubType == PanelSubType::True ? PanelSubType::True : PanelSubType::False;
  const auto& half = SelectedHalf();
  for (int k = i0; k < static_cast<int>(half.size()); ++k) {
    const int a = GetNextBusySlot(k + 1, halfType);
    if (a < 0) continue;
    Instruction* tile = half[static_cast<std::size_t>(a)]->GetInstruction();
    if (tile && half[static_cast<std::size_t>(k)]) tile->UpdateInstructionTransform(*half[static_cast<std::size_t>(k)]);
  }
}

/// The tile a slot holds, whether or not its panel is shown; a tile that is being removed (taken
/// out of the slot at once, destroyed at the end of the frame) is not held.
static Instruction* HeldTile(const Slot& slot) {
  const engine::SceneObject& o = slot.object();
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::SceneObject* child = o.GetChild(i); child->activeSelf())
      if (auto* tile = child->GetComponent<Instruction>()) return tile;
  return nullptr;
}

void Panel::ReorganizeFullPanel() {
  // Reads the tiles the slots hold rather than those shown: a run may hide the panel while a
  // drag has a gap open in it, and that gap must close all the same.
  auto pack = [this](PanelSubType halfType) {
    const auto& half = Half(halfType);
    std::size_t next = 0;
    for (std::size_t i = 0; i < half.size(); ++i) {
      Instruction* tile = half[i] ? HeldTile(*half[i]) : nullptr;
      if (!tile) continue;
      if (i != next && half[next]) tile->UpdateInstructionTransform(*half[next]);
      ++next;
    }
  };
  if (panelType == PanelType::If) pack(PanelSubType::True);
  pack(PanelSubType::False);
}

void Panel::AssignInstruction(const engine::SceneObject* tileTemplate, int pos) {
  if (!tileTemplate || pos < 0 || pos >= static_cast<int>(slots.size())) return;
  Slot* slot = slots[static_cast<std::size_t>(pos)].get();
  if (!slot) return;
  engine::SceneObject& copy = runtime().Instantiate(*tileTemplate, &slot->object());
  Instruction* tile = copy.GetComponent<Instruction>();
  if (!tile) {
    runtime().DestroyNow(copy);
    return;
  }
  copy.name = "Instruction" + engine::IntegerText(object().id().index);
  tile->UpdateInstructionTransform(*slot);
  tile->curentPanelType = panelType;
  if (tile->IsSpecialInstructionWithOwnPanel()) {
    if (noOfSpecialInstructions == 0) firstFoundSpecialItemType = tile->instructionType;
    ++noOfSpecialInstructions;
  }
}

bool Panel::HoldsNoTile() const {
  for (const auto* half : {&slots, &slotsIfTrue})
    for (const auto& ref : *half)
      if (const Slot* s = ref.get(); s && !s->IsEmpty()) return false;
  return true;
}

void Panel::ActivatePanel(PanelSubType subType) {
  if (!levelButtonMgt) FindLevelButtonMgt();
  if (LevelButtonMgt* buttons = levelButtonMgt.get()) buttons->DeActivateAllSpecialPanels();
  if (engine::Image* title = titleImage.get()) {
    title->color = activeColor;
    title->sprite = activeTitleSprite;
  }
  if (LogicManager* logic = LogicManager::instance.get()) logic->activePanelType = panelType;
  activePanelSubType = subType;
  if (subType == PanelSubType::False && falsePanelImage) falsePanelImage->SetEnabled(true);
  if (subType == PanelSubType::True && truePanelImage) truePanelImage->SetEnabled(true);
}

void Panel::DeActivatePanel() {
  if (engine::Image* title = titleImage.get()) title->sprite = defaultTitleImageSprite;
  if (panelType == PanelType::If) {
    activePanelSubType = PanelSubType::False;
    if (truePanelImage) truePanelImage->SetEnabled(false);
    if (falsePanelImage) falsePanelImage->SetEnabled(false);
  }
}

void Panel::UpdatePanelButtonIndicatorVisuals() {
  for (const auto& ref : slots)
    if (Slot* s = ref.get()) s->UpdateSwapPanelButtonIndicator();
}

}  // namespace game
