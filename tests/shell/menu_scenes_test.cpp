// The menu scenes as the app runs them: start-up behind the loading screen, the map layout the
// progress store learns there, one set of managers however often the menu is entered, and the
// menu's buttons reached by touch on the reference screen.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "content/menu_scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_runner.h"
#include "progress/map_mtg.h"
#include "progress/settings_mtg.h"
#include "shell/menu.h"
#include "shell/menu_mtg.h"
#include "shell/parent_gateway_control.h"
#include "shell/scene_fader.h"
#include "shell/sound_mtg.h"

namespace {

using game::SettingsMtg;

// Plays through the registered menu scenes the way a user would: start-up, the way to the main
// menu, touches on buttons and the windows they open. This content has two maps with 10 and 12
// levels, and the fixture registers an empty scene for each of those levels and loads the first
// scene. Tests run to the main menu, wait until the fader has uncovered it, then find objects by
// name and touch them. Further tests measure button sizes, count allocations and run two apps side
// by side.
content::GameContent TwoMaps() {
  content::GameContent c;
  c.maps = {{"Steps", 10}, {"Bridges", 12}};
  return c;
}

struct App {
  App() {
    content::RegisterMenuScenes(runtime, TwoMaps());
    // One scene for each of the 10 + 12 levels, so that a started level has something to load. The
    // count has to follow TwoMaps.
    for (int i = 0; i < 22; ++i) runtime.RegisterScene(SettingsMtg::SceneNameForLevel(i), [](engine::Scene&) {});
    runtime.LoadSceneNow(SettingsMtg::FIRST_SCENE_TO_LOAD);
  }
  bool RunToMainMenu() {
    return runner.RunUntil([this] { return runtime.activeSceneName() == game::MenuMtg::MAIN_MENU; }, 60);
  }
  engine::SceneObject& Find(const std::string& name) {
    engine::SceneObject* o = runtime.FindObject(name);
    // A missing name fails the test with that name in the message instead of dereferencing null.
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
  }
  /// A finger on the middle of a UI object: down, held for `seconds`, up.
  void Touch(engine::SceneObject& o, float seconds = 0) {
    // The position is read once and used for both press and release, so the object should be at
    // rest before it is touched.
    const engine::Vec2 at = o.GetComponent<engine::RectTransform>()->WorldRect().center();
    auto& input = engine::Input::Of(runtime);
    // Each touch gets a new finger number, and the release below reuses it so that both ends
    // belong to the same finger. The frame between them lets the UI see the press before the
    // release arrives.
    input.FeedTouch(++touches, engine::TouchPhase::Began, at);
    runner.Step(1);
    runner.RunSeconds(seconds);
    input.FeedTouch(touches, engine::TouchPhase::Ended, at);
    runner.Step(1);
  }
  game::MenuMtg& menu() { return *runtime.FindObjectOfType<game::MenuMtg>(); }
  // Waits out a camera glide. Call it after Touch, whose last frame lets the button act; before
  // that moveInProgress may still be false and the wait would end at once.
  void Settle() { runner.RunUntil([this] { return !menu().moveInProgress; }, 300); }

  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
  int touches = 0;
};

TEST(MenuScenes, StartUpLoadsTheMainMenuBehindTheLoadingScreenAndLearnsTheMaps) {
  engine::InMemoryServices services;
  App app;
  // A single frame, so that the loading screen is seen before the main menu takes its place.
  app.runner.Step(1);
  auto* bar = app.runtime.FindObjectOfType<game::MenuMtg>()->loadingProgressBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->object().activeInHierarchy()) << "the loading screen is shown";
  ASSERT_TRUE(app.RunToMainMenu());

  SettingsMtg& settings = *SettingsMtg::instance;
  EXPECT_EQ(settings.noOfMaps, 2);
  EXPECT_EQ(settings.mapNames[0], "Steps");
  EXPECT_EQ(settings.mapNames[1], "Bridges");
  EXPECT_EQ(settings.noOfLevelsPerMap[0], 10);
  EXPECT_EQ(settings.noOfLevelsPerMap[1], 12);
  // The two maps have 10 + 12 = 22 levels, and the array holds one entry more.
  EXPECT_EQ(settings.noOfStarsCollectedPerLevelArray.size(), 23u);
  EXPECT_EQ(settings.noOfSessions, 1);
  app.runner.Step(1);  // the main menu's first frame
  EXPECT_TRUE(game::SoundMtg::instance->musicSource->isPlaying()) << "the menu music";
}

TEST(MenuScenes, EnteringTheMenuAgainKeepsOneOfEachManagerAndOneAppStart) {
  engine::InMemoryServices services;
  App app;
  ASSERT_TRUE(app.RunToMainMenu());
  // Taken after the first entry, when the windows' templates have been made, as the number that
  // later entries must not raise.
  const std::size_t templates = app.runtime.templates().count();
  for (int i = 0; i < 3; ++i) {
    // Leaves for a level and then goes through the first scene again, the path on which a second
    // set of managers or another counted session could arise.
    app.runtime.LoadSceneNow("Level00");
    app.runner.Step(2);
    app.runtime.LoadSceneNow(SettingsMtg::FIRST_SCENE_TO_LOAD);
    ASSERT_TRUE(app.RunToMainMenu());
  }
  EXPECT_EQ(app.runtime.FindObjectsOfType<SettingsMtg>(true).size(), 1u);
  EXPECT_EQ(app.runtime.FindObjectsOfType<game::SoundMtg>(true).size(), 1u);
  EXPECT_EQ(app.runtime.FindObjectsOfType<game::SceneFader>(true).size(), 1u);
  EXPECT_EQ(SettingsMtg::instance->noOfSessions, 1);
  EXPECT_EQ(services.saveStore.LoadInt(SettingsMtg::NO_OF_SESSIONS, 0), 1);
  EXPECT_EQ(SettingsMtg::instance->noOfMaps, 2);
  EXPECT_EQ(app.runtime.templates().count(), templates) << "the windows' templates are made once";
}

TEST(MenuScenes, PlayGlidesToTheMapAndTheFirstLevelStartsByTouch) {
  engine::InMemoryServices services;
  App app;
  ASSERT_TRUE(app.RunToMainMenu());
  // The overlay keeps touches from the buttons until it is switched off, so the wait has to
  // outlast the fade.
  app.runner.RunSeconds(1);  // the fader has uncovered the menu
  app.Touch(app.Find("Play"));
  app.Settle();
  EXPECT_EQ(app.menu().OpenMenus.size(), 2u);
  // Compared exactly, because a glide must end on the map screen's own camera position and not
  // merely near it.
  EXPECT_EQ(engine::Camera::Main(app.runtime)->object().position().x, 24.0f);

  app.Touch(app.Find("Level1"));  // locked: nothing happens
  // Long enough for a fade and a load, so a level started by mistake would have changed the scene
  // by now.
  app.runner.RunSeconds(1.5f);
  EXPECT_EQ(app.runtime.activeSceneName(), game::MenuMtg::MAIN_MENU);
  app.Touch(app.Find("Level0"));
  ASSERT_TRUE(app.runner.RunUntil([&] { return app.runtime.activeSceneName() == "Level00"; }, 120));
}

TEST(MenuScenes, TheContactButtonOpensTheGateAndAHeldAnswerWritesTheMail) {
  engine::InMemoryServices services;
  App app;
  ASSERT_TRUE(app.RunToMainMenu());
  app.runner.RunSeconds(1);
  app.Touch(app.Find("Settings"));
  app.Settle();
  app.Touch(app.Find("Contact"));
  SettingsMtg& settings = *SettingsMtg::instance;
  // Stops the test here if no window was opened, since the next line dereferences it.
  ASSERT_TRUE(settings.parentGatewayMenu);
  auto& gate = *settings.parentGatewayMenu->GetComponent<game::ParentGatewayControl>();
  EXPECT_TRUE(gate.object().activeInHierarchy());
  // The number buttons are named after their digits, so a result of 4 is answered by touching
  // Box/Number4. The finger stays down for 2.1 s, and the gate has to pass during that hold.
  app.Touch(*gate.object().FindChild("Box/Number" + std::to_string(gate.resultNumber)), 2.1f);
  ASSERT_EQ(services.os.openedUrls().size(), 1u);
  EXPECT_EQ(services.os.openedUrls()[0].rfind("mailto:", 0), 0u);
}

}  // namespace

namespace {

/// Every button of the screen in view lies wholly on the screen and is big enough for a child's
/// finger, on the reference screen, a 4:3 tablet and a long phone.
TEST(MenuScenes, EveryButtonOfTheScreenInViewIsOnScreenAndLarge) {
  const struct {
    int width, height;
  } screens[] = {{1920, 1080}, {2048, 1536}, {2400, 1080}};
  for (const auto& size : screens) {
    engine::InMemoryServices services;
    App app;
    // Set before the first frame runs, so every frame of this round uses this size.
    app.runtime.screen() = {size.width, size.height, 264};
    ASSERT_TRUE(app.RunToMainMenu());
    app.runner.Step(2);
    // A tenth of the shorter side: 108 pixels on 1920 x 1080 and on 2400 x 1080, and 153.6 on 2048
    // x 1536.
    const float minSide = 0.1f * static_cast<float>(std::min(size.width, size.height));
    for (const char* name : {"StartScreen", "SettingsScreen", "MapView"}) {
      engine::SceneObject& screen = app.Find(name);
      const engine::Vec3 at = screen.GetComponent<game::Menu>()->menuCameraPosition;
      // Puts the camera straight on the screen's own position instead of gliding there; the frame
      // after it lets the rectangles follow before they are measured.
      engine::Camera::Main(app.runtime)->object().SetPosition(at);
      app.runner.Step(1);
      int buttons = 0;
      for (engine::Button* b : screen.GetComponentsInChildren<engine::Button>()) {
        const engine::SceneObject* page = b->object().parent();
        if (page && page->name == "Map2") continue;  // the next map, paged out of view
        const engine::Rect r = b->object().GetComponent<engine::RectTransform>()->WorldRect();
        const std::string where = std::string(name) + "/" + b->object().name + " on " + std::to_string(size.width) +
                                  "x" + std::to_string(size.height);
        EXPECT_GE(r.min.x, 0) << where;
        EXPECT_GE(r.min.y, 0) << where;
        EXPECT_LE(r.max.x, static_cast<float>(size.width)) << where;
        EXPECT_LE(r.max.y, static_cast<float>(size.height)) << where;
        EXPECT_GE(std::min(r.size().x, r.size().y), minSide) << where;
        ++buttons;
      }
      // Keeps the loop from passing without having measured anything, for example if the buttons
      // were no longer found below the screen.
      EXPECT_GT(buttons, 2) << name;
    }
  }
}

}  // namespace

namespace {

TEST(MenuScenes, ASteadyMenuFrameAllocatesNothing) {
  engine::InMemoryServices services;
  App app;
  ASSERT_TRUE(app.RunToMainMenu());
  app.runner.RunSeconds(2);  // the fader has uncovered the menu; the music plays
  const std::uint64_t before = test::AllocationCount();
  // Two seconds of frames. Nothing between the two readings of the counter may allocate, and that
  // includes code added to this test.
  app.runner.Step(120);
  EXPECT_EQ(test::AllocationCount() - before, 0u);
}

}  // namespace

namespace {

TEST(MenuScenes, TwoGamesInOneProcessEachHaveTheirOwnManagers) {
  engine::InMemoryServices services;
  App first;
  App second;
  ASSERT_TRUE(first.RunToMainMenu());
  ASSERT_TRUE(second.RunToMainMenu());
  for (App* app : {&first, &second}) {
    // The static instances answer for the current runtime, so each app has to be made current
    // before its managers are read. The scope ends with the loop body, and the next app then sets
    // its own.
    engine::CurrentRuntimeScope scope(app->runtime);
    ASSERT_TRUE(SettingsMtg::instance);
    EXPECT_EQ(&SettingsMtg::instance->runtime(), &app->runtime);
    EXPECT_EQ(&game::SoundMtg::instance->runtime(), &app->runtime);
    EXPECT_EQ(SettingsMtg::instance->noOfMaps, 2);
  }
}

}  // namespace
