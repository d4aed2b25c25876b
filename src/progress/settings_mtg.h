#pragma once
// SettingsMtg remembers the child's progress and the app's settings between runs of the app.
// It lives for the whole run (it survives scene loads) and is reached through `instance`.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/core/ref.h"

namespace game {

class SettingsMtg : public engine::Component {
 public:
  static inline engine::Singleton<SettingsMtg> instance;

  static inline const std::string LEVEL_SCENE_PREFIX = "Level";
  static inline const std::string FIRST_SCENE_TO_LOAD = "Menu00";
  static inline const std::string MAIN_MENU = "Menu01";
  static constexpr int RATE_MENU_MIN_SHOWUP = 7;

  static inline const std::string NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY = "NoOfStarsPerLevelArray";
  static inline const std::string NO_OF_CUPS_COLLECTED_PER_LEVEL_ARRAY = "NoOfCupsPerLevelArray";
  static inline const std::string NO_OF_TREASURES_COLLECTED_PER_LEVEL_ARRAY =
      "NoOfTreasuresPerLevelArray";
  static inline const std::string NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY = "NoOfPointsPerLevelArray";
  static inline const std::string MUSIC_SOUND_IS_OFF = "MusicSoundIsOff";
  static inline const std::string FX_SOUND_IS_OFF = "FXSoundIsOff";
  static inline const std::string NO_OF_SESSIONS = "SessionNo";
  static inline const std::string RATE_STATUS = "RateStatus";
  static inline const std::string NO_OF_IGNORES = "IgnoreNo";

  // Configured.
  bool unlockAllLvls = false;
  std::vector<int> noOfStarsCollectedPerLevelArray;
  std::vector<int> noOfCupsCollectedPerLevelArray;
  std::vector<int> noOfTreasuresCollectedPerLevelArray;
  std::vector<int> noOfPointsCollectedPerLevelArray;

  // Map layout, read from the map screen.
  int noOfMaps = 0;
  std::vector<std::string> mapNames;
  std::vector<int> noOfLevelsPerMap;

  // App state.
  int noOfSessions = 0;
  int rateStatus = 0;
  int ignoreNo = 1;

  bool MusicSoundIsOff() const { return musicSoundIsOff; }
  bool FxSoundIsOff() const { return fxSoundIsOff; }
  void UpdateMusicSound(bool off);
  void UpdateEfxSound(bool off);

  /// Keeps the best of each measure for the running level.
  void SaveCurrentLevelData(int noOfStars, int noOfCups, int noOfTreasures, int userScore);
  void LoadMapData();
  /// The number of the running level, read from the active scene's name ("Level07" is 7).
  int GetCurrentLevel() const;
  static int LevelNumberFromSceneName(const std::string& sceneName);
  static std::string SceneNameForLevel(int level);
  bool IsLastLevelOnTheMap() const;
  bool IsLastLevelInGame() const;

  void OnCreate() override;
  void OnStart() override;

 private:
  void LoadAppData();
  bool musicSoundIsOff = false;
  bool fxSoundIsOff = false;
};

}  // namespace game
