/*
 * Collects the level buttons, gives the progress arrays their size, loads the stars and pushes
 * lock state and star count into each button. Prepare does this once, called by its own OnStart or
 * earlier by a button. Paging then changes currentMap, refreshes the buttons and shifts the strip.
 * A button's position in mapLevels is also its index in the star array, so the hierarchy order of
 * the buttons must follow the level numbers.
 */
#include "progress/map_mtg.h"

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "progress/map_level.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"

namespace game {

void MapMtg::OnStart() { Prepare(); }

void MapMtg::Prepare() {
  if (prepared) return;
  prepared = true;
  maxNoOfMaps = static_cast<int>(maps.size());
  mapLevels.clear();
  for (MapLevel* button : object().GetComponentsInChildren<MapLevel>(true)) mapLevels.emplace_back(button);
  if (SettingsMtg* settings = SettingsMtg::instance.get()) {
    // Sized once per run: arrays that already hold results (from earlier in the run) stay.
    const std::size_t length = mapLevels.size() + 1;
    // The zeros must be in place before LoadMapData, which passes the current star array to the
    // store as the default.
    for (std::vector<int>* results :
         {&settings->noOfStarsCollectedPerLevelArray, &settings->noOfCupsCollectedPerLevelArray,
          &settings->noOfTreasuresCollectedPerLevelArray, &settings->noOfPointsCollectedPerLevelArray})
      if (results->empty()) results->assign(length, 0);
    settings->LoadMapData();
  }
  RefreshMapView();
  ShowCurrentMap();
}

void MapMtg::RefreshMapView() {
  const SettingsMtg* settings = SettingsMtg::instance.get();
  const int lastWithStars = settings ? settings->GetLastLvlWithStars() : -1;
  for (std::size_t i = 0; i < mapLevels.size(); ++i) {
    MapLevel* button = mapLevels[i].get();
    if (!button) continue;
    // One level past the last one with stars is open: with stars {3, 2, 0, 0} the last is 1, so
    // buttons 0 to 2 open and 3 locks. With no stars the last is -1 and only button 0 opens.
    button->locked = !(settings && settings->unlockAllLvls) && static_cast<int>(i) > lastWithStars + 1;
    const auto& stars = settings ? settings->noOfStarsCollectedPerLevelArray : std::vector<int>{};
    button->SetNoOfStarsCollected(i < stars.size() ? stars[i] : 0);
    button->RefreshLevelView();
  }
}

void MapMtg::ShowNextMap() {
  // Leaving before the click sound keeps a tap on the last map silent.
  if (currentMap + 1 >= maxNoOfMaps) return;
  SoundMtg::PlayClick();
  ++currentMap;
  RefreshMapView();
  ShowCurrentMap();
}

void MapMtg::ShowPrevMap() {
  if (currentMap - 1 < 0) return;
  SoundMtg::PlayClick();
  --currentMap;
  RefreshMapView();
  ShowCurrentMap();
}

void MapMtg::ShowCurrentMap() {
  // Map 2 at the default width of 1920 puts the strip at x = -3840; its y is kept.
  if (engine::RectTransform* strip = mapStrip.get())
    strip->SetAnchoredPosition({-mapPageWidth * static_cast<float>(currentMap), strip->anchoredPosition().y});
}

void MapMtg::CallOpenAvailSoonWindow() {
  if (SettingsMtg* settings = SettingsMtg::instance.get()) settings->OpenAvailSoonWindow();
}

}  // namespace game
