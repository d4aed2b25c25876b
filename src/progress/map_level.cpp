/*
 * Draws one level button from its number, lock state and star count, and loads the level's scene
 * on a tap. At start it finds the map controller from the root of its hierarchy and makes it
 * prepare, because the controller fills in the lock state and the stars that are drawn next. The
 * controller calls RefreshLevelView again whenever the map in view changes.
 */
#include "progress/map_level.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/map_mtg.h"
#include "progress/settings_mtg.h"
#include "shell/scene_fader.h"
#include "shell/sound_mtg.h"

namespace game {

void MapLevel::FindMapMtg() { mapMtg = object().root().GetComponentInChildren<MapMtg>(); }

void MapLevel::OnStart() {
  FindMapMtg();
  if (level == -1) {
    engine::Log::Error("The level variable cannot be -1");
    return;
  }
  // The stars are read below: the controller sizes and loads them first, whichever starts first.
  if (MapMtg* map = mapMtg.get()) map->Prepare();
  RefreshLevelView();
  const SettingsMtg* settings = SettingsMtg::instance.get();
  MapMtg* map = mapMtg.get();
  // The marker goes to the lowest level with no stars: with stars {3, 2, 0, 0} that is the button
  // whose level is 2.
  if (settings && map && map->currLevelIndicatorPrefab && indicator &&
      settings->GetFirstLvlWithoutStars() == level) {
    engine::SceneObject& marker = runtime().Instantiate(*map->currLevelIndicatorPrefab, indicator.get());
    marker.SetActive(true);
  }
}

void MapLevel::RefreshLevelView() {
  // The controller may refresh this button before its own OnStart has run, so the reference is
  // looked up here if it is still empty.
  if (!mapMtg) FindMapMtg();
  if (levelNoText) levelNoText->text = engine::PaddedInteger(level, 2);
  if (buttonImg && mapMtg) buttonImg->sprite = locked ? mapMtg->levelLockedImg : mapMtg->levelOpenImg;
  // Stars are only switched on, never off, and a count above the number of pictures is cut to that
  // number.
  for (int i = 0; i < noOfStarsCollected && static_cast<std::size_t>(i) < Stars.size(); ++i)
    if (Stars[static_cast<std::size_t>(i)]) Stars[static_cast<std::size_t>(i)]->SetActive(true);
}

void MapLevel::StartLevel() {
  if (locked) return;
  SoundMtg* sound = SoundMtg::instance.get();
  if (sound) sound->PlayButtonClickSound();
  // Level 7 gives "Level07", the same form that SettingsMtg reads back as the running level.
  const std::string scene = SettingsMtg::SceneNameForLevel(level);
  if (!runtime().HasScene(scene)) {
    // A map place whose level is not made yet: rather the notice than a fade into nothing.
    if (SettingsMtg* settings = SettingsMtg::instance.get()) settings->OpenAvailSoonWindow();
    return;
  }
  if (SceneFader* fader = SceneFader::instance.get()) {
    StartRoutine(fader->FadeAndLoadScene(SceneFader::FadeDirection::In, scene, sound ? sound->MenuMusic() : nullptr));
  } else {
    runtime().LoadScene(scene);
  }
}

}  // namespace game
