// The level's buttons and windows: play, restart, next level and quit, the windows' delays and
// sounds, and the win window's item-by-item reveal.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_view.h"
#include "shell/scene_fader.h"
#include "world/win_ui.h"
#include "world_level.h"

using T = game::InstructionType;

namespace {

// The component sits on the root of the level's UI. Call this again after a scene load, since the
// reference belongs to the scene it was found in.
game::LevelButtonMgt& Buttons(test::LevelFixture& level) { return *level.ui().GetComponent<game::LevelButtonMgt>(); }

int Count(const engine::ScopedLogCapture& log, const std::string& line) {
  int n = 0;
  // Compares whole lines, so a line that merely contains the text is not counted. The comparison
  // adds 0 or 1.
  for (const auto& text : log.Texts()) n += text == line;
  return n;
}

/// Win and lose windows shown by the navigation events, each with a sound.
void AddResultWindows(test::LevelSetup& setup) {
  setup.extras.push_back([](test::LevelFixture& level, engine::Scene& scene) {
    auto& buttons = *level.ui().GetComponent<game::LevelButtonMgt>();
    for (const char* name : {"WinWindow", "LostWindow"}) {
      engine::SceneObject& w = level.MakeUi(scene, name, &level.ui());
      w.AddComponent<engine::UiView>().showOn = {name == std::string("WinWindow") ? "Win" : "Lost"};
      w.AddComponent<engine::AudioSource>().SetClip(engine::MakeTone(name, 500, 0.5f));
      // The windows start hidden, so finding one active later means that an event or a button
      // opened it.
      w.SetActive(false);
      (name == std::string("WinWindow") ? buttons.winWindow : buttons.lostWindow) = &w;
    }
  });
}

TEST(LevelFlow, PlayAfterTheRunHasEndedDoesNotRunItAgain) {
  for (bool win : {true, false}) {
    test::LevelSetup setup;
    AddResultWindows(setup);
    test::AddHud(setup);  // the treasure counter counts the pickup
    test::LevelFixture level(setup);
    engine::ScopedLogCapture log;
    // Do takes the single treasure on the tile ahead and wins, while GoLeft ends the program
    // without it and loses.
    level.Program({win ? T::Do : T::GoLeft});
    Buttons(level).StartLevel();
    Buttons(level).StartLevel();  // twice during the run: play mode simply stays set
    ASSERT_TRUE(level.RunToEnd());
    level.run().RunSeconds(2);
    // Taken once the run has settled, to be compared after the extra press: a second evaluation
    // must not change the stored points.
    const auto saved = engine::Services::saveStore().LoadIntArray(
        game::SettingsMtg::NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY, {});

    Buttons(level).StartLevel();
    // Four seconds would be enough for a second run of this one-instruction program to start,
    // finish and log its end again.
    level.run().RunSeconds(4);
    EXPECT_EQ(Count(log, "WinLost - OnEnter()"), 1) << "win " << win;
    EXPECT_EQ(Count(log, win ? "YOU WON!" : "YOU LOST!"), 1) << "win " << win;
    EXPECT_FALSE(level.logic().isPlayMode);
    EXPECT_EQ(engine::Services::saveStore().LoadIntArray(game::SettingsMtg::NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY, {}),
              saved);
  }
}

TEST(LevelFlow, PlayAfterAHazardEndedTheRunDoesNothing) {
  test::LevelSetup setup;
  test::LevelFixture level(setup);
  engine::ScopedLogCapture log;
  level.Program({T::GoUp, T::GoUp});
  Buttons(level).StartLevel();
  // Called before any frame has run, so the level is over although neither step has been carried
  // out.
  level.logic().SetLevelIsOver();  // what a hazard does
  ASSERT_TRUE(level.RunToEnd());
  Buttons(level).StartLevel();
  level.run().RunSeconds(3);
  EXPECT_EQ(Count(log, "WinLost - OnEnter()"), 1);
}

TEST(LevelFlow, WindowsAppearAfterTheirDelayAndPlayTheirSoundMutedWhenEffectsAreOff) {
  test::LevelSetup setup;
  AddResultWindows(setup);
  test::LevelFixture level(setup);
  // The argument is the mute flag: true switches the effects off, as the mute check at the end
  // shows.
  game::SettingsMtg::instance->UpdateEfxSound(true);
  game::LevelButtonMgt& buttons = Buttons(level);
  buttons.ShowExitWindow();
  EXPECT_FALSE(buttons.exitWindow->activeSelf());
  level.run().Step(1);
  EXPECT_TRUE(buttons.exitWindow->activeSelf()) << "the next frame";

  buttons.ShowLostWindow();
  // The lost window has a delay of one second, checked at 0.9 s and 1.1 s, while the exit window
  // needs just the next frame.
  level.run().RunSeconds(0.9f);
  EXPECT_FALSE(buttons.lostWindow->activeSelf());
  level.run().RunSeconds(0.2f);
  ASSERT_TRUE(buttons.lostWindow->activeSelf());
  auto& sound = *buttons.lostWindow->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(sound.mute());
  EXPECT_TRUE(sound.isPlaying()) << "muted and still started";
}

TEST(LevelFlow, TheWinWindowRevealsStarsPointsAndTreasuresOneByOne) {
  test::LevelSetup setup;
  setup.extras.push_back([](test::LevelFixture& level, engine::Scene& scene) {
    engine::SceneObject& w = level.MakeUi(scene, "WinWindow", &level.ui());
    // Hidden before the component is added, so the reveal does not begin with the level but when
    // the test activates the window.
    w.SetActive(false);
    auto& ui = w.AddComponent<game::WinUI>();
    // Builds one hidden item with a text child. WinUI reveals the item by activating it and writes
    // any value into the text.
    auto display = [&](const char* name) {
      engine::SceneObject& d = level.MakeUi(scene, name, &w);
      level.MakeUi(scene, "Label", &d).AddComponent<engine::Text>();
      d.SetActive(false);
      return engine::Ref<engine::SceneObject>(d);
    };
    ui.scoreUI = display("Score");
    ui.treasureUI = display("Treasures");
    ui.cupUI = display("Cups");
    for (int i = 0; i < 3; ++i) ui.stars.push_back(display("Star"));
    level.ui().GetComponent<game::LevelButtonMgt>()->winWindow = &w;
  });
  // Two treasures give the total in "2/2". No program is run, so the score fields set below are
  // the window's only source for the rest.
  setup.treasures = {{2, 3}, {0, 0}};
  test::LevelFixture level(setup);
  game::LevelManager& score = level.level();
  score.noOfScoreStars = 1;
  score.userScore = 2330;
  score.noOfTreasuresCollected = 2;
  score.noOfCupCollected = 0;
  // The true includes inactive objects; without it the hidden window would not be found.
  game::WinUI& ui = *level.runtime().FindObjectOfType<game::WinUI>(true);
  ui.object().SetActive(true);

  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o->activeSelf(); };
  auto label = [](const engine::Ref<engine::SceneObject>& o) { return o->GetComponentInChildren<engine::Text>(true)->text; };
  const struct {
    float at;
    // The checks lie 0.05 s on either side of each reveal: the star at 0.6 s, the points at 1.6 s
    // and the treasures at 2.6 s.
    bool star, score, treasures;
  } timeline[] = {{0.55f, false, false, false}, {0.65f, true, false, false}, {1.55f, true, false, false},
                  {1.65f, true, true, false},   {2.55f, true, true, false},  {2.65f, true, true, true}};
  float now = 0;
  for (const auto& t : timeline) {
    // The times count from the opening of the window, so only the difference is run: from 0.55 to
    // 0.65 that is 0.1 s.
    level.run().RunSeconds(t.at - now);
    now = t.at;
    EXPECT_EQ(shown(ui.stars[0]), t.star) << t.at;
    EXPECT_EQ(shown(ui.scoreUI), t.score) << t.at;
    EXPECT_EQ(shown(ui.treasureUI), t.treasures) << t.at;
  }
  EXPECT_EQ(label(ui.scoreUI), "2330");
  EXPECT_EQ(label(ui.treasureUI), "2/2");
  // This brings the clock to 5.65 s, well past the moment a fourth item would follow at the same
  // pace, so the cups are skipped and not merely late.
  level.run().RunSeconds(3);
  EXPECT_FALSE(shown(ui.cupUI)) << "no cups collected";
  EXPECT_FALSE(shown(ui.stars[1]));
}

/// A level scene named `scene` in a game whose maps hold 10 and 12 levels; the next levels'
/// scenes exist (empty), and the level has a scene fader.
struct MapsOfTenAndTwelve {
  // The level is built first, because the settings changed in the body are reached through an
  // instance that must already exist.
  explicit MapsOfTenAndTwelve(const std::string& scene) : level(Setup(scene)) {
    game::SettingsMtg& settings = *game::SettingsMtg::instance;
    settings.noOfMaps = 2;
    // Numbering starts at Level00, so the first map holds Level00 to Level09 and the second
    // Level10 to Level21, 22 levels in all.
    settings.noOfLevelsPerMap = {10, 12};
    settings.availSoonMenuPrefab = &level.runtime().templates().Create("AvailSoon");
    // Level22 lies beyond the last level. It is registered all the same, so that loading it by
    // mistake would show up as a changed scene name.
    for (const char* next : {"Level04", "Level10", "Level22", "Menu00"})
      level.runtime().RegisterScene(next, [](engine::Scene&) {});
  }
  // Static because it runs in the constructor's initializer, before the level member exists.
  static test::LevelSetup Setup(const std::string& scene) {
    test::LevelSetup setup;
    setup.sceneName = scene;
    setup.extras.push_back([](test::LevelFixture& level, engine::Scene& s) {
      engine::SceneObject& o = level.MakeUi(s, "Fader", &level.ui());
      auto& overlay = o.AddComponent<engine::Image>();
      o.AddComponent<game::SceneFader>().fadeOutUIImage = &overlay;
    });
    return setup;
  }
  test::LevelFixture level;
};

TEST(LevelFlow, TheNextLevelLoadsAtOnceFadesOntoTheNextMapOrAnnouncesMoreLevels) {
  const struct {
    const char* scene;
    const char* loads;  // nullptr: nothing is loaded
    // Level03 has its successor on the same map, Level09 is the last of the first map, and Level21
    // is the last of all.
    bool fades;
  } cases[] = {{"Level03", "Level04", false}, {"Level09", "Level10", true}, {"Level21", nullptr, false}};
  for (const auto& c : cases) {
    MapsOfTenAndTwelve game(c.scene);
    test::LevelFixture& level = game.level;
    level.run().RunSeconds(1);  // the fader has uncovered the level
    Buttons(level).OpenNextLevel();
    level.run().Step(2);
    if (!c.loads) {
      EXPECT_EQ(level.runtime().activeSceneName(), c.scene);
      EXPECT_TRUE(game::SettingsMtg::instance->availSoonMenu) << "the notice that more levels are coming";
      continue;
    }
    // After two frames a direct load is complete, whereas a fade still shows the old scene. A
    // second later both must have arrived.
    EXPECT_EQ(level.runtime().activeSceneName(), c.fades ? c.scene : c.loads) << c.scene;
    level.run().RunSeconds(1);
    EXPECT_EQ(level.runtime().activeSceneName(), c.loads) << c.scene;
  }
}

TEST(LevelFlow, RestartReloadsTheLevelAndQuitFadesBackToTheStartScene) {
  MapsOfTenAndTwelve game("Level05");
  test::LevelFixture& level = game.level;
  level.Program({T::GoLeft});
  Buttons(level).RestartLevel();
  level.run().Step(1);
  EXPECT_EQ(level.Contents(level.program())[0], T::None) << "a fresh level";
  // Gives the reloaded scene's fader time to uncover the level before the next fade is asked for.
  level.run().RunSeconds(1);
  // The buttons are looked up anew, as the restart replaced the UI they sit on.
  Buttons(level).QuitLevel();
  level.run().RunSeconds(1);
  EXPECT_EQ(level.runtime().activeSceneName(), "Menu00");
}

}  // namespace
