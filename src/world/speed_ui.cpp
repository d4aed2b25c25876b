/*
 * Steps the tempo kept in LevelManager, shows it and scales game time to match; without a level a
 * press only clicks.
 */
#include "world/speed_ui.h"

#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "interpreter/errors.h"
#include "shell/sound_mtg.h"
#include "world/level_manager.h"

namespace game {

void SpeedUI::OnStart() {
  if (!speedText) throw NullReferenceError("speedText must be assigned");
  UpdateSpeedUIValue(1);
}

void SpeedUI::ChangeGameTempo() {
  SoundMtg::PlayClick();
  LevelManager* level = LevelManager::instance.get();
  if (!level) return;
  float newSpeed = level->gameTempoMultiplier + 1;
  // With a maximum of 3, tempo 3 gives 4, which exceeds it and wraps to 1.
  if (newSpeed > level->maxGameTempoMultiplier) newSpeed = 1;
  level->gameTempoMultiplier = newSpeed;
  UpdateSpeedUIValue(newSpeed);
  runtime().SetTimeScale(newSpeed == 1 ? 1.0f : 0.5f + 0.5f * newSpeed);
}

void SpeedUI::UpdateSpeedUIValue(float newSpeed) {
  if (engine::Text* text = speedText.get()) text->text = "x" + engine::ShortestDecimal(newSpeed);  // x1, x2, x3
}

}  // namespace game
