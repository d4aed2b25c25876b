// The progress store: best results per measure, level numbers from scene names, the map layout
// read from the map screen and the last-level questions, the window openers, and progress that
// survives a restart of the app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/services/file_save_store.h"
#include "engine/services/in_memory_services.h"
#include "engine/services/services.h"
#include "platform/headless/headless_runner.h"

namespace {

using game::SettingsMtg;

/// A runtime whose "Menu" scene holds the managers and a map screen, and one empty scene per
/// level of the maps, so that the active scene's name can say which level runs.
struct App {
  // The default of two maps with three levels each gives the scenes Level00 to Level05 and stored
  // arrays of seven entries, one per level plus the extra one.
  explicit App(std::vector<int> levelsPerMap = {3, 3}) {
    runtime.RegisterScene("Menu", [levelsPerMap](engine::Scene& s) {
      test::AddAppManagers(s);
      test::AddMapScreen(s, levelsPerMap);
    });
    // Level numbers run on across the maps: {10, 12} needs the scenes 0 to 21, not two sets
    // starting at 0.
    int levels = 0;
    for (int n : levelsPerMap) levels += n;
    for (int i = 0; i < levels; ++i) runtime.RegisterScene(SettingsMtg::SceneNameForLevel(i), [](engine::Scene&) {});
    runtime.LoadSceneNow("Menu");
    runner.Step(1);
  }
  SettingsMtg& settings() { return *SettingsMtg::instance; }
  // The level scenes are empty and bring no managers, yet the tests go on using the settings after
  // this call, so the settings object has to outlive the change of scene.
  void Enter(int level) {
    runtime.LoadSceneNow(SettingsMtg::SceneNameForLevel(level));
    runner.Step(1);
  }

  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
};

TEST(ProgressStore, AWonLevelKeepsTheBestOfEachMeasure) {
  engine::InMemoryServices services;
  App app;
  // A save is filed under the level whose scene is active, so this picks index 2 in all four
  // arrays.
  app.Enter(2);
  SettingsMtg& s = app.settings();
  // stars, cups, treasures, points: the best of each may come from different runs.
  s.SaveCurrentLevelData(2, 1, 3, 900);
  s.SaveCurrentLevelData(3, 0, 3, 700);
  s.SaveCurrentLevelData(1, 2, 2, 800);
  // Index 2 holds the largest value of each measure: stars from 2, 3, 1 give 3, cups from 1, 0, 2
  // give 2, treasures from 3, 3, 2 give 3, and points from 900, 700, 800 give 900. No single run
  // had them all.
  const std::vector<int> expected[] = {{0, 0, 3, 0, 0, 0, 0}, {0, 0, 2, 0, 0, 0, 0},
                                       {0, 0, 3, 0, 0, 0, 0}, {0, 0, 900, 0, 0, 0, 0}};
  const char* const keys[] = {SettingsMtg::NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY,
                              SettingsMtg::NO_OF_CUPS_COLLECTED_PER_LEVEL_ARRAY,
                              SettingsMtg::NO_OF_TREASURES_COLLECTED_PER_LEVEL_ARRAY,
                              SettingsMtg::NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(services.saveStore.LoadIntArray(keys[i], {}), expected[i]) << keys[i];
}

TEST(ProgressStore, ASavePastTheArraysEndKeepsTheOtherLevels) {
  engine::InMemoryServices services;
  App app({2});  // arrays of 3 entries: levels 0 and 1 and the extra one
  app.runtime.RegisterScene("Level07", [](engine::Scene&) {});
  app.Enter(0);
  app.settings().SaveCurrentLevelData(3, 1, 1, 500);
  app.runtime.LoadSceneNow("Level07");  // a level without a button on the map
  // Index 7 lies past the three entries, so the arrays grow to eight: 3 to 6 are filled with
  // zeros, and level 0 keeps its 3 stars and 500 points.
  app.settings().SaveCurrentLevelData(2, 0, 1, 300);
  EXPECT_EQ(services.saveStore.LoadIntArray(SettingsMtg::NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, {}),
            (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(services.saveStore.LoadIntArray(SettingsMtg::NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY, {}),
            (std::vector<int>{500, 0, 0, 0, 0, 0, 0, 300}));
}

TEST(ProgressStore, LevelNumbersComeFromSceneNames) {
  // Names without a two-digit level number give 0, the same answer as Level00, so a caller cannot
  // tell a menu from the first level by the number alone.
  const struct {
    const char* scene;
    int level;
  } cases[] = {{"Level07", 7}, {"Level00", 0}, {"Level23", 23}, {"LevelAB", 0}, {"Level7", 0}, {"Menu01", 0}};
  for (const auto& c : cases) EXPECT_EQ(SettingsMtg::LevelNumberFromSceneName(c.scene), c.level) << c.scene;
  // The padding is needed for the way back: a one-digit name such as Level7 is read as 0.
  EXPECT_EQ(SettingsMtg::SceneNameForLevel(4), "Level04");
  EXPECT_EQ(SettingsMtg::SceneNameForLevel(23), "Level23");
}

TEST(ProgressStore, LearnsTheMapsFromTheMapScreenAndAnswersTheLastLevelQuestions) {
  engine::InMemoryServices services;
  App app({10, 12});
  SettingsMtg& s = app.settings();
  // Asserted, not just expected, because the lines below index the entries of both maps.
  ASSERT_EQ(s.noOfMaps, 2);
  EXPECT_EQ(s.mapNames[0], "Map 1");
  EXPECT_EQ(s.mapNames[1], "Map 2");
  EXPECT_EQ(s.noOfLevelsPerMap[0], 10);
  EXPECT_EQ(s.noOfLevelsPerMap[1], 12);
  for (int level = 0; level < 22; ++level) {
    app.Enter(level);
    EXPECT_EQ(s.GetCurrentLevel(), level);
    // Map 1 holds the levels 0 to 9 and map 2 holds 10 to 21. So 10 - 1 = 9 and 10 + 12 - 1 = 21
    // each end a map, and only 21 ends the game.
    EXPECT_EQ(s.IsLastLevelOnTheMap(), level == 9 || level == 21) << level;
    EXPECT_EQ(s.IsLastLevelInGame(), level == 21) << level;
  }
}

TEST(ProgressStore, WithoutAMapScreenNoLevelIsTheLast) {
  engine::InMemoryServices services;
  engine::Runtime runtime;
  // The level scene brings the managers itself and no map screen is ever loaded, so the store
  // knows of no maps. Level 0 must then not pass for the last of zero levels.
  runtime.RegisterScene("Level00", [](engine::Scene& s) { test::AddAppManagers(s); });
  platform::HeadlessRunner runner(runtime, "Level00");
  runner.Step(1);
  EXPECT_EQ(SettingsMtg::instance->noOfMaps, 0);
  EXPECT_FALSE(SettingsMtg::instance->IsLastLevelOnTheMap());
  EXPECT_FALSE(SettingsMtg::instance->IsLastLevelInGame());
}

TEST(ProgressStore, AWindowOpenerCreatesTogglesAndCreatesAgainAfterTheWindowWentAway) {
  engine::InMemoryServices services;
  App app;
  SettingsMtg& s = app.settings();
  s.rateMenuPrefab = &app.runtime.templates().Create("RateMenu");

  s.OpenRateWindow();
  // Kept as a raw pointer to compare identity with the window of the second opening. After the
  // Destroy below it must not be read any more.
  engine::SceneObject* first = s.rateMenu.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "RateMenu");
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_TRUE(first->IsChildOf(app.runtime.FindObjectOfType<game::MapMtg>()->object()));
  s.OpenRateWindow();
  EXPECT_EQ(s.rateMenu.get(), first);
  EXPECT_FALSE(first->activeSelf()) << "a second opening closes it";

  // The window is removed without the opener being told. `rateMenu` has to notice that, or the
  // next opening would toggle an object that no longer exists.
  app.runtime.Destroy(*first);
  app.runner.Step(1);
  s.OpenRateWindow();
  ASSERT_TRUE(s.rateMenu);
  EXPECT_TRUE(s.rateMenu->activeInHierarchy()) << "a window that went away is made anew";
}

TEST(ProgressStore, ProgressSurvivesARestartOfTheApp) {
  engine::InMemoryServices services;
  // The process id keeps test processes running side by side apart. The folder is cleared first,
  // because an earlier run that broke off may have left one under the same id.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("robot-progress-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / engine::FileSaveStore::kFileName).string();
  {
    // This scope plays the first process. On leaving it the app is destroyed before the store, and
    // both are gone before a second store opens the same file.
    engine::FileSaveStore store(file);
    engine::Services::SetSaveStore(&store);
    App app;
    EXPECT_EQ(app.settings().noOfSessions, 1) << "the first start";
    // `true` turns the music off: the second run below finds it off and its source muted.
    app.settings().UpdateMusicSound(true);
    app.Enter(1);
    app.settings().SaveCurrentLevelData(2, 0, 1, 400);
    app.runtime.LoadSceneNow("Menu");  // back to the menu: the same run, no new start
    app.runner.Step(1);
    // The menu scene adds its managers on every load, so coming back must leave a single settings
    // object and must not count as another session.
    EXPECT_EQ(app.runtime.FindObjectsOfType<SettingsMtg>(true).size(), 1u);
    EXPECT_EQ(app.settings().noOfSessions, 1);
    // The global pointer has to leave `store` before the scope ends, or it would point at a
    // destroyed object.
    engine::Services::SetSaveStore(&services.saveStore);
  }
  engine::FileSaveStore store(file);  // a new process over the same data folder
  // Has to come before the app is built: its constructor already loads the menu, where the saved
  // state is read.
  engine::Services::SetSaveStore(&store);
  App app;
  EXPECT_EQ(app.settings().noOfSessions, 2);
  EXPECT_TRUE(app.settings().MusicSoundIsOff());
  EXPECT_TRUE(game::SoundMtg::instance->musicSource->mute());
  EXPECT_EQ(app.settings().noOfStarsCollectedPerLevelArray, (std::vector<int>{0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(test::StarsShown(*test::LevelButtons(app.runtime)[1]), 2);
  engine::Services::SetSaveStore(&services.saveStore);
  std::filesystem::remove_all(folder);
}

}  // namespace
