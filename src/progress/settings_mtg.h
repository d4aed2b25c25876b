#pragma once
// SettingsMtg remembers the child's progress and the app's settings between runs of the app.
// It lives for the whole run (it survives scene loads) and is reached through `instance`.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/singleton.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "shell/parent_control_call_type.h"

namespace game {

class SettingsMtg : public engine::Component {
 public:
  static inline engine::Singleton<SettingsMtg> instance;

  static constexpr const char* LEVEL_SCENE_PREFIX = "Level";
  static constexpr const char* FIRST_SCENE_TO_LOAD = "Menu00";
  static constexpr const char* MAIN_MENU = "Menu01";
  static constexpr int RATE_MENU_MIN_SHOWUP = 7;

  static constexpr const char* NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY = "NoOfStarsPerLevelArray";
  static constexpr const char* NO_OF_CUPS_COLLECTED_PER_LEVEL_ARRAY = "NoOfCupsPerLevelArray";
  static constexpr const char* NO_OF_TREASURES_COLLECTED_PER_LEVEL_ARRAY =
      "NoOfTreasuresPerLevelArray";
  static constexpr const char* NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY = "NoOfPointsPerLevelArray";
  static constexpr const char* MUSIC_SOUND_IS_OFF = "MusicSoundIsOff";
  static constexpr const char* FX_SOUND_IS_OFF = "FXSoundIsOff";
  static constexpr const char* NO_OF_SESSIONS = "SessionNo";
  static constexpr const char* RATE_STATUS = "RateStatus";
  static constexpr const char* NO_OF_IGNORES = "IgnoreNo";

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

  // The small dialog windows: a template each and the live window made from it.
  engine::Ref<engine::SceneObject> parentGatewayMenuPrefab, parentGatewayMenu;
  engine::Ref<engine::SceneObject> availSoonMenuPrefab, availSoonMenu;
  engine::Ref<engine::SceneObject> rateMenuPrefab, rateMenu;
  engine::Ref<engine::SceneObject> buyCoffeeMenuPrefab, buyCoffeeMenu;

  // App state.
  int noOfSessions = 0;
  int rateStatus = 0;
  int ignoreNo = 1;

  /// Template of a FloatingText, used by CreateFloatingText.
  engine::Ref<engine::SceneObject> floatingTextPrefab;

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
  /// The highest level with stars; -1 when none has any.
  int GetLastLvlWithStars() const;
  /// The lowest level without stars; 0 when every entry has some.
  int GetFirstLvlWithoutStars() const;
  /// Reads the maps' titles and level counts from the "Map" views of the active map screen.
  void FindMapDetails();

  // Dialog windows: each opener creates its window on first use and toggles it afterwards.
  void OpenParentGatewayMenuFor(engine::SceneObject* newParent, ParentControlCallType callingObjectType);
  void OpenBuyCoffeeWithParentControlCheck();
  void OpenBuyCoffeeWindow();
  void OpenRateWindow();
  void OpenAvailSoonWindow();
  /// The parent of windows opened without one: the map screen, else the level's button manager.
  engine::SceneObject* WindowParent() const;

  /// A short message that floats up on `pCanvas` (or "MasterCanvas") and removes itself. Sizes
  /// and speeds of 0 keep the template's.
  void CreateFloatingText(engine::SceneObject* pCanvas, const std::string& text, engine::Vec3 location,
                          int textSize, engine::Color color, float pAnimSpeed);

  /// Opens the app's store page (not for installs from the Amazon store) and records the rating.
  void RunRateApp();
  /// Opens the maker's other product's page; the rating prompt is not shown again.
  void OpenNookeryLink();
  /// The rating prompt was closed without rating: it comes back after more app starts.
  void UpdateIgnorRating();
  bool isAppInstalledByAmazonStore() const;
  bool isAppInstalledBySamsungStore() const;

  void OnCreate() override;
  void OnStart() override;

 private:
  void LoadAppData();
  /// Creates the window from its template, or toggles the live one, under `parent`.
  engine::SceneObject* OpenWindow(engine::Ref<engine::SceneObject>& window,
                                  const engine::Ref<engine::SceneObject>& prefab, engine::SceneObject* parent);
  bool musicSoundIsOff = false;
  bool fxSoundIsOff = false;
};

}  // namespace game
