/*
 * Counts treasure pickups into LevelManager and shows them as collected/total. While active, it
 * listens to DoTresure's pickup notification, and each one raises the stored count and rewrites
 * the label. The count lives only in LevelManager, so starting this counter resets it there.
 */
#include "world/treasure_ui.h"

#include <string>

#include "engine/core/number_text.h"
#include "interpreter/errors.h"
#include "interpreter/execution_states.h"
#include "world/level_manager.h"

namespace game {

void TreasureUI::OnActivate() {
  // The callback goes through a Ref, so a notification that finds no counter does nothing.
  engine::Ref<TreasureUI> self(this);
  pickUpListener = DoTresure::OnTreasurePickUp.Add([self] {
    if (TreasureUI* counter = self.get()) counter->UpdateTreasureUI();
  });
}

void TreasureUI::OnDeactivate() {
  DoTresure::OnTreasurePickUp.Remove(pickUpListener);
  pickUpListener = 0;
}

void TreasureUI::OnStart() {
  const LevelManager* level = LevelManager::instance.get();
  if (!level) throw NullReferenceError("LevelManager.instance must be assigned");
  if (level->totalNoOfTreasures == 0) throw GeneralError("totalNoOfTreasures cannot be 0");
  if (!treasureText) throw NullReferenceError("treasureText must be assigned");
  UpdateTreasureUIValues(0);
}

void TreasureUI::UpdateTreasureUI() {
  if (const LevelManager* level = LevelManager::instance.get())
    UpdateTreasureUIValues(level->noOfTreasuresCollected + 1);
}

void TreasureUI::UpdateTreasureUIValues(int newValue) {
  LevelManager* level = LevelManager::instance.get();
  if (!level) return;
  // The count is stored even when there is no label to show it.
  level->noOfTreasuresCollected = newValue;
  if (engine::Text* label = treasureText.get())
    label->text = engine::IntegerText(newValue) + "/" + engine::IntegerText(level->totalNoOfTreasures);
}

}  // namespace game
