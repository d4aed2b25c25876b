/*
 * Prepares the level's palette, music and highest possible score at start, and works out the
 * player's result on request. The first instance to be created keeps the singleton and later ones
 * destroy themselves. UpdateScores rates the current program length and the collected counts, so
 * it has to run after those are final.
 */
#include "world/level_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"

namespace game {

void LevelManager::OnCreate() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    runtime().Destroy(object());
  }
}

void LevelManager::OnStart() {
  // A second score keeper removes itself at the end of the frame; until then it must not fill
  // the palette again or touch the panels and the music.
  if (instance.get() != this) return;
  LogicManager* logic = LogicManager::instance.get();
  if (logic && logic->instructionPanel) {
    Panel& palette = *logic->instructionPanel;
    // An instruction's index in the configured list is also its position in the palette.
    for (std::size_t pos = 0; pos < levelAvailableInstructions.size(); ++pos)
      palette.AssignInstruction(levelAvailableInstructions[pos].get(), static_cast<int>(pos));
    palette.UpdatePanelButtonIndicatorVisuals();
    logic->UpdateSpecialPanelVisuals();
  }
  if (SoundMtg* sound = SoundMtg::instance.get(); sound && sound->musicSource) {
    engine::AudioSource& music = *sound->musicSource;
    const SettingsMtg* settings = SettingsMtg::instance.get();
    music.SetMute(settings && settings->MusicSoundIsOff());
    // A clip that is already playing under the same name is left alone, so reloading the level
    // does not restart its music.
    if (levelMusic && music.clipName() != levelMusic->name()) {
      sound->ChangeMusicWithFadeOutIn(levelMusic);
      music.Play();
      sound->RunFadeMusicIn();
    }
  }
  maxScorePossible = CalculateMaxScore();
}

int LevelManager::CalculateMaxScore() const {
  return minNoOfSteps * stepPoints + totalNoOfTreasures * treasurePoints + totalNoOfCups * cupPoints;
}

int LevelManager::ProgramLength() const {
  const LogicManager* logic = LogicManager::instance.get();
  return logic ? logic->NoOfSteps() : 0;
}

// With a minimum of 5 steps, up to 5 earn three stars, 6 or 7 earn two, and 8 or more earn one.
int LevelManager::CalculateNoOfScoreStars() const {
  const int steps = ProgramLength();
  if (steps <= minNoOfSteps) return 3;
  if (steps <= minNoOfSteps + 2) return 2;
  return 1;
}

int LevelManager::CalculateScore() const {
  // Steps beyond the minimum earn nothing: with a minimum of 5, a program of 8 counts as 5 and one
  // of 3 as 3. This keeps the step part within CalculateMaxScore.
  const int counted = std::min(ProgramLength(), minNoOfSteps);
  return counted * stepPoints + noOfTreasuresCollected * treasurePoints + noOfCupCollected * cupPoints;
}

void LevelManager::UpdateScores() {
  noOfScoreStars = CalculateNoOfScoreStars();
  userScore = CalculateScore();
}

}  // namespace game
