#include "progress/settings_mtg.h"

#include <cstdio>

#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "shell/sound_mtg.h"

namespace game {

void SettingsMtg::OnCreate() {
  if (engine::ClaimSingleton(instance, *this)) runtime().DontDestroyOnLoad(object());
}

void SettingsMtg::OnStart() {
  engine::SaveStore& store = engine::Services::saveStore();
  UpdateMusicSound(store.LoadBool(MUSIC_SOUND_IS_OFF, false));
  UpdateEfxSound(store.LoadBool(FX_SOUND_IS_OFF, false));
  LoadAppData();
}

void SettingsMtg::UpdateMusicSound(bool off) {
  musicSoundIsOff = off;
  engine::Services::saveStore().SaveBool(MUSIC_SOUND_IS_OFF, off);
  if (SoundMtg* sound = SoundMtg::instance.get()) sound->ApplyMusicSwitch(off);
}

void SettingsMtg::UpdateEfxSound(bool off) {
  fxSoundIsOff = off;
  engine::Services::saveStore().SaveBool(FX_SOUND_IS_OFF, off);
  if (SoundMtg* sound = SoundMtg::instance.get()) sound->ApplyEfxSwitch(off);
}

void SettingsMtg::LoadAppData() {
  engine::SaveStore& store = engine::Services::saveStore();
  noOfSessions = store.LoadInt(NO_OF_SESSIONS, 0) + 1;
  store.SaveInt(NO_OF_SESSIONS, noOfSessions);
  rateStatus = store.LoadInt(RATE_STATUS, 0);
  ignoreNo = store.LoadInt(NO_OF_IGNORES, 1);
}

void SettingsMtg::SaveCurrentLevelData(int noOfStars, int noOfCups, int noOfTreasures,
                                       int userScore) {
  const int level = GetCurrentLevel();
  engine::SaveStore& store = engine::Services::saveStore();
  struct Measure {
    const std::string& key;
    std::vector<int>& best;
    int value;
  };
  const Measure measures[] = {{NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, noOfStarsCollectedPerLevelArray, noOfStars},
                              {NO_OF_CUPS_COLLECTED_PER_LEVEL_ARRAY, noOfCupsCollectedPerLevelArray, noOfCups},
                              {NO_OF_TREASURES_COLLECTED_PER_LEVEL_ARRAY, noOfTreasuresCollectedPerLevelArray, noOfTreasures},
                              {NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY, noOfPointsCollectedPerLevelArray, userScore}};
  for (const Measure& m : measures) {
    m.best = store.LoadIntArray(m.key, m.best);
    // An array shorter than the level number grows rather than losing the result.
    if (level >= static_cast<int>(m.best.size())) m.best.resize(static_cast<std::size_t>(level) + 1, 0);
    int& entry = m.best[static_cast<std::size_t>(level)];
    if (entry < m.value) entry = m.value;
    store.SaveIntArray(m.key, m.best);
  }
}

void SettingsMtg::LoadMapData() {
  noOfStarsCollectedPerLevelArray = engine::Services::saveStore().LoadIntArray(
      NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, noOfStarsCollectedPerLevelArray);
}

int SettingsMtg::LevelNumberFromSceneName(const std::string& sceneName) {
  if (sceneName.size() < 7) return 0;
  const char a = sceneName[5], b = sceneName[6];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

std::string SettingsMtg::SceneNameForLevel(int level) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", level);
  return LEVEL_SCENE_PREFIX + digits;
}

int SettingsMtg::GetCurrentLevel() const {
  return LevelNumberFromSceneName(runtime().activeSceneName());
}

bool SettingsMtg::IsLastLevelOnTheMap() const {
  const int level = GetCurrentLevel();
  int total = 0;
  for (int map = 0; map < noOfMaps && map < static_cast<int>(noOfLevelsPerMap.size()); ++map) {
    total += noOfLevelsPerMap[static_cast<std::size_t>(map)];
    if (level + 1 == total) return true;
  }
  return false;
}

bool SettingsMtg::IsLastLevelInGame() const {
  int total = 0;
  for (int map = 0; map < noOfMaps && map < static_cast<int>(noOfLevelsPerMap.size()); ++map)
    total += noOfLevelsPerMap[static_cast<std::size_t>(map)];
  return GetCurrentLevel() + 1 == total;
}

}  // namespace game
