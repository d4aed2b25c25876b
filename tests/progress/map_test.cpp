// The level map: which buttons are open, how many stars they show, where the current-level
// marker sits, and what a tap on a button does.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"
#include "shell/scene_fader.h"

namespace {

// A running map screen over the caller's services. The member order matters: `runner` takes
// `runtime` by reference, so `runtime` has to be built first, and `buttons` points at components
// living in that runtime, so the pointers are good only as long as this object.
struct MapScreen {
  MapScreen(engine::InMemoryServices& services, const std::vector<int>& stars, std::vector<int> levelsPerMap) {
    // Written before the scene loads, so the managers find the stars when they start. An empty
    // list stores nothing and stands for a first start without a saved array.
    if (!stars.empty()) services.saveStore.SaveIntArray(game::SettingsMtg::NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, stars);
    runtime.RegisterScene("Menu01", [levelsPerMap](engine::Scene& s) {
      test::AddAppManagers(s);
      test::AddMapScreen(s, levelsPerMap);
    });
    // The only level scene registered here: button 4 has somewhere to go, while a tap on button 0
    // names a scene that does not exist.
    runtime.RegisterScene("Level04", [](engine::Scene&) {});
    runtime.LoadSceneNow("Menu01");
    runner.Step(1);
    buttons = test::LevelButtons(runtime);
  }
  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
  std::vector<game::MapLevel*> buttons;
};

TEST(LevelMap, OpensTheLevelsUpToTheOneAfterTheLastStarredAndMarksTheFirstWithoutStars) {
  // In the second row button 2 is the last starred, so 0 to 3 are open, button 1 among them though
  // it has no stars, and the marker goes to 1 as the first zero. In the third row only the extra
  // entry is zero, which belongs to no button. The fourth has no zero left and the marker falls
  // back to button 0.
  const struct {
    std::vector<int> stars;  // stored, one entry per button plus the extra one
    std::vector<bool> open;
    int indicatorOn;  // -1: no button
  } cases[] = {
      {{}, {true, false, false, false, false, false}, 0},
      {{3, 0, 2, 0, 0, 0, 0}, {true, true, true, true, false, false}, 1},
      {{3, 3, 2, 1, 1, 2, 0}, {true, true, true, true, true, true}, -1},
      {{3, 3, 2, 1, 1, 2, 1}, {true, true, true, true, true, true}, 0},
  };
  for (const auto& c : cases) {
    engine::InMemoryServices services;
    MapScreen map(services, c.stars, {6});
    ASSERT_EQ(map.buttons.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      const game::MapLevel& b = *map.buttons[i];
      EXPECT_EQ(!b.locked, c.open[i]) << "button " << i;
      EXPECT_EQ(b.buttonImg->sprite, c.open[i] ? "open" : "locked") << "button " << i;
      EXPECT_EQ(test::StarsShown(b), c.stars.empty() ? 0 : c.stars[i]) << "button " << i;
      EXPECT_EQ(test::HasIndicator(b), static_cast<int>(i) == c.indicatorOn) << "button " << i;
    }
    // Labels have two digits and count from zero, so the fifth button reads 04 and not 05.
    EXPECT_EQ(map.buttons[4]->levelNoText->text, "04");
  }
}

TEST(LevelMap, ATappedButtonFadesIntoItsLevelAndALockedOneIsSilent) {
  engine::InMemoryServices services;
  // Button 3 is the last starred, which leaves button 4 open and button 5 locked.
  MapScreen map(services, {1, 1, 1, 1, 0, 0, 0}, {6});
  engine::SceneObject& fader = map.runtime.CreateObject("Fader");
  auto& overlay = fader.AddComponent<engine::Image>();
  fader.AddComponent<game::SceneFader>().fadeOutUIImage = &overlay;
  map.runner.Step(60);
  engine::AudioSource& click = *game::SoundMtg::instance->menuClickSource;

  // The locked button comes first because the open one starts the same click source, after which
  // isPlaying could not tell the two taps apart.
  map.buttons[5]->StartLevel();  // locked
  map.runner.Step(2);
  EXPECT_FALSE(click.isPlaying());
  map.buttons[4]->StartLevel();  // open: the one after the last starred
  EXPECT_TRUE(click.isPlaying());
  ASSERT_TRUE(map.runner.RunUntil([&] { return map.runtime.activeSceneName() == "Level04"; }, 120));
  // Only the newest event is compared, so loading the level may not record another one after the
  // tap's.
  EXPECT_EQ(services.analytics.events().back().name, "UsertStartLevel_V1_sceneToLoad");

  // With every level unlocked, a button beyond the last won level starts too.
  engine::InMemoryServices again;
  MapScreen unlocked(again, {}, {6});
  // With nothing stored only button 0 is open, so an open button 4 can come only from this flag.
  // The buttons were set up before it changed, hence the refresh.
  game::SettingsMtg::instance->unlockAllLvls = true;
  unlocked.runtime.FindObjectOfType<game::MapMtg>()->RefreshMapView();
  EXPECT_FALSE(unlocked.buttons[4]->locked);
  unlocked.buttons[4]->StartLevel();
  unlocked.runner.Step(2);
  EXPECT_EQ(unlocked.runtime.activeSceneName(), "Level04") << "without a fader the level loads at once";
}

TEST(LevelMap, ALevelNotMadeYetAnnouncesMoreLevelsInsteadOfFadingIntoNothing) {
  engine::InMemoryServices services;
  MapScreen map(services, {}, {6});
  game::SettingsMtg& settings = *game::SettingsMtg::instance;
  settings.availSoonMenuPrefab = &map.runtime.templates().Create("AvailSoon");
  map.buttons[0]->StartLevel();  // open, but there is no scene Level00
  // Without a fader an existing level is loaded within two steps, so still being in Menu01 after
  // 60 shows that no load is under way.
  map.runner.Step(60);
  EXPECT_EQ(map.runtime.activeSceneName(), "Menu01");
  ASSERT_TRUE(settings.availSoonMenu);
  EXPECT_TRUE(settings.availSoonMenu->activeInHierarchy());
  EXPECT_EQ(services.analytics.events().back().name, "UserClickedOn_v1_WIP");
}

TEST(LevelMap, PagesBetweenMapsOnlyWithinTheMaps) {
  engine::InMemoryServices services;
  // Two maps of three buttons: currentMap runs from 0 to 1, while maxNoOfMaps is the count, 2.
  MapScreen screen(services, {}, {3, 3});
  game::MapMtg& map = *screen.runtime.FindObjectOfType<game::MapMtg>();
  engine::AudioSource& click = *game::SoundMtg::instance->menuClickSource;
  EXPECT_EQ(map.maxNoOfMaps, 2);
  map.ShowPrevMap();
  EXPECT_EQ(map.currentMap, 0);
  EXPECT_FALSE(click.isPlaying()) << "nothing before the first map";
  map.ShowNextMap();
  EXPECT_EQ(map.currentMap, 1);
  EXPECT_TRUE(click.isPlaying());
  // Silences the click of the successful paging, so that the check below speaks for the refused
  // one alone.
  click.Stop();
  map.ShowNextMap();
  EXPECT_EQ(map.currentMap, 1);
  EXPECT_FALSE(click.isPlaying()) << "nothing after the last map";
}

TEST(LevelMap, AButtonWithoutALevelNumberReportsIt) {
  engine::InMemoryServices services;
  engine::ScopedLogCapture log;
  engine::Runtime runtime;
  runtime.RegisterScene("Menu01", [](engine::Scene& s) {
    test::AddAppManagers(s);
    test::AddMapScreen(s, {2});
    // The number is taken away while the scene is still being built, before its first frame. Two
    // buttons give two equal errors, and since the whole list is compared, a further error would
    // fail the test too.
    for (game::MapLevel* b : s.runtime().FindObjectsOfType<game::MapLevel>(true)) b->level = -1;
  });
  platform::HeadlessRunner runner(runtime, "Menu01");
  runner.Step(1);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"The level variable cannot be -1", "The level variable cannot be -1"}));
}

}  // namespace
