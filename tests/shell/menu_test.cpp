// The main menu: the camera's glide between screens, the back key, and when the rating prompt
// follows a glide.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "engine/services/in_memory_services.h"
#include "platform/headless/headless_runner.h"
#include "shell/menu.h"
#include "shell/menu_mtg.h"

namespace {

using engine::Vec3;

// Builds a small main menu with a camera, a start screen and a map screen ten units apart, and
// checks the glide between them, the back key and the rating prompt. Opening the map adds it to
// the open menus and starts a glide, and moveInProgress stays true until the camera has arrived.
// The tests step frames until then and compare position and open menus. The camera speed is a
// parameter, so a test can make the glide as short as it needs.
struct MainMenu {
  explicit MainMenu(float speed = 5) {
    runtime.RegisterScene("Menu01", [this, speed](engine::Scene& s) {
      test::AddAppManagers(s);
      engine::SceneObject& camera = s.CreateObject("Camera");
      camera.AddComponent<engine::Camera>();
      auto screen = [&](const char* name, Vec3 at) {
        engine::SceneObject& o = s.CreateObject(name);
        o.AddComponent<game::Menu>().menuCameraPosition = at;
        return engine::Ref<engine::SceneObject>(o);
      };
      engine::SceneObject& menuObject = s.CreateObject("Menu");
      auto& glide = menuObject.AddComponent<engine::AudioSource>();
      // The source needs a clip, or the check that the glide sound is playing could not succeed.
      glide.SetClip(engine::AudioClip::Make("glide", 1, 100, std::vector<float>(100, 0.1f)));
      menu = &menuObject.AddComponent<game::MenuMtg>();
      menu->myCamera = &camera;
      menu->myCameraMoveSpeed = speed;
      menu->startMenu = screen("Start", {0, 0, 0});
      menu->mapMenu = screen("Map", {10, 0, 0});
    });
    // The glide moves by speed times this step in each frame: 5 * 0.02 is 0.1 units, so the ten
    // units to the map take about 100 frames.
    runtime.SetFixedDeltaTime(0.02f);
    runtime.LoadSceneNow("Menu01");
    runner.Step(1);
  }
  engine::SceneObject& camera() { return *menu->myCamera; }
  /// Frames until no glide runs, at most `max`.
  int FramesUntilSettled(int max = 400) {
    int frames = 0;
    // The limit ends the count if a glide never arrives. If no glide is running yet, the result is
    // 0.
    while (menu->moveInProgress && frames < max) {
      runner.Step(1);
      ++frames;
    }
    return frames;
  }

  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
  engine::Ref<game::MenuMtg> menu;
};

TEST(MainMenu, GlidesTenUnitsAtSpeedFiveInAHundredStepsAndEndsExactlyThere) {
  engine::InMemoryServices services;
  MainMenu m;
  ASSERT_EQ(m.menu->OpenMenus.size(), 1u);
  m.menu->OpenMapMenu();
  EXPECT_TRUE(m.menu->cameraMoveAudioSource->isPlaying()) << "the glide sound";
  const int frames = m.FramesUntilSettled();
  EXPECT_NEAR(frames, 100, 2);
  EXPECT_EQ(m.camera().position().x, 10.0f);
  EXPECT_EQ(m.menu->OpenMenus.size(), 2u);
}

TEST(MainMenu, TheBackKeyGlidesBackIsIgnoredDuringAGlideAndQuitsOnTheStartScreen) {
  engine::InMemoryServices services;
  MainMenu m(20);
  auto& input = engine::Input::Of(m.runtime);
  m.menu->OpenMapMenu();
  // At speed 20 a frame covers 0.4 units, so three frames are well inside a glide of 25.
  m.runner.Step(3);
  input.FeedBackKey();  // during the glide: dropped
  m.FramesUntilSettled();
  EXPECT_EQ(m.menu->OpenMenus.size(), 2u);
  EXPECT_EQ(m.camera().position().x, 10.0f);

  input.FeedBackKey();
  // The key is read in this frame and starts the glide; without it the wait below would find
  // nothing moving and end at once.
  m.runner.Step(1);
  m.FramesUntilSettled();
  EXPECT_EQ(m.menu->OpenMenus.size(), 1u);
  EXPECT_EQ(m.camera().position().x, 0.0f);
  EXPECT_FALSE(services.os.QuitRequested());

  input.FeedBackKey();
  m.runner.Step(1);
  EXPECT_TRUE(services.os.QuitRequested()) << "back on the first screen leaves the app";
}

// The cases fit a limit of seven starts for each count of ignoreNo: with 1 the prompt is due at 7
// and not at 6, with 2 at 14 and not at 13. Status 1, which the gate saves after a rating, is
// never due here, not even after 99 starts.
TEST(MainMenu, TheRatingPromptIsDueAfterEnoughStarts) {
  const struct {
    int rateStatus, sessions, ignoreNo;
    bool due;
  } cases[] = {{0, 1, 1, false}, {0, 6, 1, false}, {0, 7, 1, true},  {2, 13, 2, false},
               {2, 14, 2, true}, {1, 99, 1, false}, {2, 7, 1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(game::MenuMtg::RatePromptDue(c.rateStatus, c.sessions, c.ignoreNo), c.due)
        << c.rateStatus << " " << c.sessions << " " << c.ignoreNo;
}

TEST(MainMenu, OpensTheRatingPromptAFewTenthsAfterTheGlideToTheMap) {
  engine::InMemoryServices services;
  // Has to be saved before the fixture is built, because the settings manager counts the new start
  // while the scene loads.
  services.saveStore.SaveInt(game::SettingsMtg::NO_OF_SESSIONS, 6);  // this start is the 7th
  MainMenu m(100);
  game::SettingsMtg& settings = *game::SettingsMtg::instance;
  settings.rateMenuPrefab = &m.runtime.templates().Create("RateMenu");
  m.runtime.CreateObject("Parent").AddComponent<game::MapMtg>();
  m.menu->OpenMapMenu();
  // At speed 100 a frame covers 2 units, so the glide is over after about five frames. The rest of
  // the ten frames is under 0.1 s, and the 0.4 s that follow go past the delay.
  m.runner.Step(10);
  EXPECT_FALSE(settings.rateMenu) << "not before 0.3 s";
  m.runner.RunSeconds(0.4f);
  ASSERT_TRUE(settings.rateMenu);
  EXPECT_TRUE(settings.rateMenu->activeInHierarchy());
}

}  // namespace
