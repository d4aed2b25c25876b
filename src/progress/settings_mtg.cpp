/*
 * Holds progress, sound switches and rating state in memory, mirrors them in the save store and
 * opens the dialog windows. One instance survives scene loads, so other classes reach it through
 * the singleton and must allow for null. Level results are arrays indexed by level number, which
 * is read from the active scene's name. The map controller sizes and loads the star array, and a
 * finished level merges its results into all four arrays. Window openers share OpenWindow, which
 * builds each window on demand under whichever parent the current scene offers.
 */
#include "progress/settings_mtg.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "engine/services/analytics.h"
#include "engine/services/os.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_view.h"
#include "presentation/floating_text.h"
#include "progress/app_links.h"
#include "progress/map_level.h"
#include "progress/map_mtg.h"
#include "shell/parent_gateway_control.h"
#include "shell/sound_mtg.h"
#include "world/level_button_mgt.h"

namespace game {

void SettingsMtg::OnCreate() {
  // Only the component for which the claim succeeds is kept across scene loads.
  if (engine::ClaimSingleton(instance, *this)) runtime().DontDestroyOnLoad(object());
}

void SettingsMtg::OnStart() {
  engine::SaveStore& store = engine::Services::saveStore();
  // Going through the update method writes the same value back, but also passes the saved switch
  // to the sound manager; with nothing saved, the sound is on.
  UpdateMusicSound(store.LoadBool(MUSIC_SOUND_IS_OFF, false));
  UpdateEfxSound(store.LoadBool(FX_SOUND_IS_OFF, false));
  FindMapDetails();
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
  // Counts this start: a first run loads 0 and saves 1, a run after 4 saved sessions saves 5.
  noOfSessions = store.LoadInt(NO_OF_SESSIONS, 0) + 1;
  store.SaveInt(NO_OF_SESSIONS, noOfSessions);
  rateStatus = store.LoadInt(RATE_STATUS, 0);
  // Starts at 1, so the first time the prompt is dismissed the saved count becomes 2.
  ignoreNo = store.LoadInt(NO_OF_IGNORES, 1);
}

// Merges one level's results into the saved arrays, keeping the higher value per measure. Call it
// while the level's scene is still active, because the index comes from that scene's name.
void SettingsMtg::SaveCurrentLevelData(int noOfStars, int noOfCups, int noOfTreasures,
                                       int userScore) {
  const int level = GetCurrentLevel();
  engine::SaveStore& store = engine::Services::saveStore();
  // Ties a save key to the array it belongs to and the new value, so one loop handles all four
  // measures; best is a reference, so the loop changes the member arrays themselves.
  struct Measure {
    const char* key;
    std::vector<int>& best;
    int value;
  };
  const Measure measures[] = {{NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, noOfStarsCollectedPerLevelArray, noOfStars},
                              {NO_OF_CUPS_COLLECTED_PER_LEVEL_ARRAY, noOfCupsCollectedPerLevelArray, noOfCups},
                              {NO_OF_TREASURES_COLLECTED_PER_LEVEL_ARRAY, noOfTreasuresCollectedPerLevelArray, noOfTreasures},
                              {NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY, noOfPointsCollectedPerLevelArray, userScore}};
  for (const Measure& m : measures) {
    // The saved array replaces the one in memory, which serves only as the default. Level 12 with
    // 10 saved entries then grows the array to 13.
    m.best = store.LoadIntArray(m.key, m.best);
    // An array shorter than the level number grows rather than losing the result.
    if (level >= static_cast<int>(m.best.size())) m.best.resize(static_cast<std::size_t>(level) + 1, 0);
    int& entry = m.best[static_cast<std::size_t>(level)];
    // Each measure is compared on its own: with 2 stars saved, a result of 3 replaces them and a
    // result of 1 leaves them, even if the points of that same run are a new best.
    if (entry < m.value) entry = m.value;
    store.SaveIntArray(m.key, m.best);
  }
}

// Loads the stars only; the cups, treasures and points are read from the store when a level saves
// its results.
void SettingsMtg::LoadMapData() {
  noOfStarsCollectedPerLevelArray = engine::Services::saveStore().LoadIntArray(
      NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, noOfStarsCollectedPerLevelArray);
}

// Reads the two characters after a five-letter prefix: "Level12" gives 1 * 10 + 2 = 12. A shorter
// name such as "Menu01", or one without digits there, gives 0, which is the same value as level 0.
int SettingsMtg::LevelNumberFromSceneName(const std::string& sceneName) {
  if (sceneName.size() < 7) return 0;
  const char a = sceneName[5], b = sceneName[6];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

std::string SettingsMtg::SceneNameForLevel(int level) {
  return LEVEL_SCENE_PREFIX + engine::PaddedInteger(level, 2);
}

int SettingsMtg::GetCurrentLevel() const {
  return LevelNumberFromSceneName(runtime().activeSceneName());
}

// Levels count from 0 through all maps, so a map ends where level + 1 equals the running total.
// With maps of 10 and 12 levels, levels 9 and 21 are last on their maps.
bool SettingsMtg::IsLastLevelOnTheMap() const {
  const int level = GetCurrentLevel();
  int total = 0;
  for (int map = 0; map < noOfMaps && map < static_cast<int>(noOfLevelsPerMap.size()); ++map) {
    total += noOfLevelsPerMap[static_cast<std::size_t>(map)];
    if (level + 1 == total) return true;
  }
  return false;
}

// Compares with the full total only: for maps of 10 and 12 levels just level 21 qualifies.
bool SettingsMtg::IsLastLevelInGame() const {
  int total = 0;
  for (int map = 0; map < noOfMaps && map < static_cast<int>(noOfLevelsPerMap.size()); ++map)
    total += noOfLevelsPerMap[static_cast<std::size_t>(map)];
  return GetCurrentLevel() + 1 == total;
}

// Searches from the end, so gaps do not matter: stars {3, 0, 2, 0} give 2.
int SettingsMtg::GetLastLvlWithStars() const {
  for (int i = static_cast<int>(noOfStarsCollectedPerLevelArray.size()) - 1; i >= 0; --i)
    if (noOfStarsCollectedPerLevelArray[static_cast<std::size_t>(i)] != 0) return i;
  return -1;
}

// Searches from the start, so a skipped level comes first: stars {3, 0, 2, 0} give 1. An empty
// array gives 0 too.
int SettingsMtg::GetFirstLvlWithoutStars() const {
  for (std::size_t i = 0; i < noOfStarsCollectedPerLevelArray.size(); ++i)
    if (noOfStarsCollectedPerLevelArray[i] == 0) return static_cast<int>(i);
  return 0;
}

void SettingsMtg::FindMapDetails() {
  const MapMtg* map = runtime().FindObjectOfType<MapMtg>();
  if (!map) return;  // no map screen here: the layout stays as configured (empty by default)
  noOfMaps = 0;
  mapNames.clear();
  noOfLevelsPerMap.clear();
  const std::vector<engine::UiView*> views = map->object().GetComponentsInChildren<engine::UiView>(true);
  // The number of views is an upper limit, as views of other categories are skipped below. With 4
  // views of which 3 are maps, the last entry stays empty and 0, so readers must stop at noOfMaps
  // and not at the vector's size.
  mapNames.resize(views.size());
  noOfLevelsPerMap.resize(views.size());
  for (const engine::UiView* view : views) {
    if (view->category != "Map") continue;
    // The index counts accepted maps and not views, which keeps the entries without gaps.
    const auto index = static_cast<std::size_t>(noOfMaps);
    if (const engine::Text* title = view->object().GetComponentInChildren<engine::Text>()) mapNames[index] = title->text;
    noOfLevelsPerMap[index] = static_cast<int>(view->object().GetComponentsInChildren<MapLevel>().size());
    ++noOfMaps;
  }
}

// ---------------------------------------------------------------- dialog windows

engine::SceneObject* SettingsMtg::WindowParent() const {
  // The map screen wins over a level's button manager, and the canvas is the last resort. The
  // result can still be null, which OpenWindow logs and turns into a null return.
  if (MapMtg* map = runtime().FindObjectOfType<MapMtg>()) return &map->object();
  if (LevelButtonMgt* buttons = runtime().FindObjectOfType<LevelButtonMgt>()) return &buttons->object();
  return runtime().FindObject("MasterCanvas");
}

// The window argument is a reference to the caller's member, so the object made on first use is
// remembered for the next call. Null comes back only when the parent or the template is missing; a
// window that was just toggled off is still returned.
engine::SceneObject* SettingsMtg::OpenWindow(engine::Ref<engine::SceneObject>& window,
                                             const engine::Ref<engine::SceneObject>& prefab,
                                             engine::SceneObject* parent) {
  if (!parent) {
    engine::Log::Error("SettingsMtg: no map screen or level window manager to open a window on");
    return nullptr;
  }
  if (!window) {
    if (!prefab) {
      engine::Log::Error("SettingsMtg: a window template is not assigned");
      return nullptr;
    }
    engine::SceneObject& made = runtime().Instantiate(*prefab, parent);
    made.name = prefab->name;
    made.SetActive(true);
    window = &made;
    return &made;
  }
  window->SetActive(!window->activeSelf());
  // The window moves to the parent of this call, which may differ from the one it was made under,
  // and becomes the last child there.
  window->SetParent(parent, false);
  window->SetAsLastSibling();
  return window.get();
}

// The gate is shared by several callers, so the call type is set on each opening to say which one
// it now serves.
void SettingsMtg::OpenParentGatewayMenuFor(engine::SceneObject* newParent,
                                           ParentControlCallType callingObjectType) {
  SoundMtg::PlayClick();
  engine::SceneObject* gate = OpenWindow(parentGatewayMenu, parentGatewayMenuPrefab, newParent);
  if (!gate) return;
  if (auto* control = gate->GetComponentInChildren<ParentGatewayControl>(true))
    control->SetParentControlCallType(callingObjectType);  // also when the opening closed it
}

void SettingsMtg::OpenBuyCoffeeWithParentControlCheck() {
  SoundMtg::PlayClick();
  // Opens only the gate; the coffee window is not created here.
  OpenParentGatewayMenuFor(WindowParent(), ParentControlCallType::Lvl_AvailSoon);
}

void SettingsMtg::OpenBuyCoffeeWindow() {
  SoundMtg::PlayClick();
  OpenWindow(buyCoffeeMenu, buyCoffeeMenuPrefab, WindowParent());
}

void SettingsMtg::OpenRateWindow() {
  SoundMtg::PlayClick();
  OpenWindow(rateMenu, rateMenuPrefab, WindowParent());
}

void SettingsMtg::OpenAvailSoonWindow() {
  engine::Services::analytics().CustomEvent("UserClickedOn_v1_WIP");
  OpenWindow(availSoonMenu, availSoonMenuPrefab, WindowParent());
}

void SettingsMtg::CreateFloatingText(engine::SceneObject* pCanvas, const std::string& text,
                                     engine::Vec3 location, int textSize, engine::Color color,
                                     float pAnimSpeed) {
  (void)location;  // the text is always shown at the canvas's origin
  // The fallback lets callers without a canvas, such as the store messages, pass null.
  if (!pCanvas) pCanvas = runtime().FindObject("MasterCanvas");
  if (!floatingTextPrefab || !pCanvas) {
    engine::Log::Error("SettingsMtg: no floating text template or canvas for \"" + text + "\"");
    return;
  }
  engine::SceneObject& made = runtime().Instantiate(*floatingTextPrefab, pCanvas, false);
  // Set after parenting, so the zero position is relative to the canvas.
  made.SetLocalPosition({0, 0, 0});
  made.SetActive(true);
  FloatingText* floating = made.GetComponent<FloatingText>();
  if (!floating) return;
  if (pAnimSpeed != 0) floating->setAnimationSpeed(pAnimSpeed);
  if (textSize != 0) floating->setTextSize(textSize);
  floating->setText(text);
  floating->setColor(color);
}

// ---------------------------------------------------------------- store and links

bool SettingsMtg::isAppInstalledByAmazonStore() const {
  // A case-sensitive search: lower-case "amazon" anywhere in the installer's name is enough.
  return engine::Services::os().InstallerName().find("amazon") != std::string::npos;
}

bool SettingsMtg::isAppInstalledBySamsungStore() const {
  return engine::Services::os().InstallerName().find("samsung") != std::string::npos;
}

void SettingsMtg::RunRateApp() {
  // Only the page is skipped for Amazon installs; the status below is saved either way.
  if (!isAppInstalledByAmazonStore()) engine::Services::os().OpenUrl(app_links::kAppStorePage);
  rateStatus = 1;
  engine::Services::saveStore().SaveInt(RATE_STATUS, rateStatus);
}

// Saves both the status and the raised count at once, so the next start of the app loads them in
// LoadAppData.
void SettingsMtg::UpdateIgnorRating() {
  engine::SaveStore& store = engine::Services::saveStore();
  rateStatus = 2;
  store.SaveInt(RATE_STATUS, rateStatus);
  ++ignoreNo;
  store.SaveInt(NO_OF_IGNORES, ignoreNo);
}

void SettingsMtg::OpenNookeryLink() {
  engine::Services::os().OpenUrl(app_links::kOtherProductPage);
  // The same status that RunRateApp saves, so following this link is recorded just like rating.
  rateStatus = 1;
  engine::Services::saveStore().SaveInt(RATE_STATUS, rateStatus);
}

}  // namespace game
