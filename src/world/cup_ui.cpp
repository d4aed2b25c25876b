#include "world/cup_ui.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "interpreter/errors.h"
#include "world/cup.h"
#include "world/level_manager.h"

namespace game {

void CupUI::OnActivate() {
  engine::Ref<CupUI> self(this);
  pickUpListener = Cup::OnCupPickUp.Add([self] {
    if (CupUI* counter = self.get()) counter->UpdateCupUI();
  });
}

void CupUI::OnDeactivate() {
  Cup::OnCupPickUp.Remove(pickUpListener);
  pickUpListener = 0;
}

void CupUI::OnStart() {
  const LevelManager* level = LevelManager::instance.get();
  if (!level) throw NullReferenceError("LevelManager.instance must be assigned");
  if (level->totalNoOfCups == 0) {
    // A level without cups shows no cup counter. Removed at the end of this frame rather than
    // at once: this hook runs on the object itself.
    object().SetActive(false);
    runtime().Destroy(object());
    return;
  }
  if (!cupText) throw NullReferenceError("cupText must be assigned");
  UpdateCupUIValues(0);
}

void CupUI::UpdateCupUI() {
  if (const LevelManager* level = LevelManager::instance.get()) UpdateCupUIValues(level->noOfCupCollected + 1);
}

void CupUI::UpdateCupUIValues(int newValue) {
  LevelManager* level = LevelManager::instance.get();
  if (!level) return;
  level->noOfCupCollected = newValue;
  if (engine::Text* label = cupText.get())
    label->text = engine::IntegerText(newValue) + "/" + engine::IntegerText(level->totalNoOfCups);
}

}  // namespace game
