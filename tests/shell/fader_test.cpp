// The scene fader: the overlay's alpha series each way, and a fade with music that ends in a load.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/image.h"
#include "platform/headless/headless_runner.h"
#include "shell/scene_fader.h"

namespace {

using Direction = game::SceneFader::FadeDirection;

// Drives the overlay's fade in a headless runtime and watches its alpha frame by frame, then lets
// a fade end in a scene change. Loading Level03 builds the managers, the fader with its overlay,
// and a separate caller whose component starts the routines. The refs to fader and caller are
// filled by the scene's builder, so they are usable only once the constructor has loaded that
// scene. Menu00 is an empty scene that serves as the target of the load.
struct FadedScene {
  FadedScene() {
    runtime.RegisterScene("Level03", [this](engine::Scene& s) {
      test::AddAppManagers(s);
      engine::SceneObject& o = s.CreateObject("Fader");
      auto& overlay = o.AddComponent<engine::Image>();
      overlay.color = engine::Color(0.1f, 0.2f, 0.3f, 1);
      fader = &o.AddComponent<game::SceneFader>();
      fader->fadeOutUIImage = &overlay;
      caller = &s.CreateObject("Caller").AddComponent<engine::Image>();
    });
    runtime.RegisterScene("Menu00", [](engine::Scene&) {});
    runtime.LoadSceneNow("Level03");
  }
  engine::Image& overlay() { return *fader->fadeOutUIImage; }
  /// The overlay's alpha after each frame until `done`.
  std::vector<float> AlphaSeries(const std::function<bool()>& done) {
    std::vector<float> out;
    // The condition is tested before the step, so a fade that is already over gives an empty
    // series. The limit of 200 frames lets a fade that never ends fail the test instead of hanging
    // it.
    for (int i = 0; i < 200 && !done(); ++i) {
      runner.Step(1);
      out.push_back(overlay().color.a);
    }
    return out;
  }

  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
  engine::Ref<game::SceneFader> fader;
  engine::Ref<engine::Image> caller;
};

TEST(SceneFader, UncoversTheSceneAndCoversItInAboutFortyEightFrames) {
  engine::InMemoryServices services;
  FadedScene scene;
  // The alpha change of one frame for a fade of 0.8 s: 0.01667 / 0.8 is about 0.0208, so going
  // from 1 to 0 takes 48 steps.
  const float d = (1.0f / 60.0f) / 0.8f;
  // Out starts at activation: alpha 1 in the first frame, then down by d until below 0.
  std::vector<float> out{scene.overlay().color.a};
  for (float a : scene.AlphaSeries([&] { return !scene.overlay().enabled(); })) out.push_back(a);
  ASSERT_GE(out.size(), 40u);
  EXPECT_FLOAT_EQ(out.front(), 1.0f);
  EXPECT_NEAR(static_cast<float>(out.size()), 48, 3);  // plus the first and the last frame
  EXPECT_GE(out.back(), 0.0f) << "no final correction below 0";
  // The last alpha shown is less than one step above 0, because the next step would have gone
  // below it.
  EXPECT_LT(out.back(), d + 1e-4f);
  EXPECT_FALSE(scene.overlay().enabled()) << "the uncovered screen takes touches again";
  EXPECT_EQ(scene.overlay().color.r, 0.1f) << "only the alpha changes";

  scene.caller->StartRoutine(scene.fader->Fade(Direction::In, false));
  // Checked without stepping a frame: the routine has to run up to its first wait inside
  // StartRoutine.
  EXPECT_TRUE(scene.overlay().enabled());
  EXPECT_EQ(scene.overlay().color.a, 0.0f) << "the first frame of In shows alpha 0";
  // Stops as soon as one more step would pass 1, which leaves the last alpha between 1 - d (about
  // 0.979) and 1.
  const auto in = scene.AlphaSeries([&] { return scene.overlay().color.a + d > 1.0f; });
  EXPECT_NEAR(static_cast<float>(in.size()), 47, 2);
  EXPECT_LE(in.back(), 1.0f);
  EXPECT_GT(in.back(), 1.0f - d - 1e-4f);
}

TEST(SceneFader, FadesTheMusicWithTheScreenAndThenLoadsTheScene) {
  engine::InMemoryServices services;
  FadedScene scene;
  // One second outlasts the 0.8 s fade that starts with the scene, so the two fades do not
  // overlap.
  scene.runner.Step(60);
  engine::AudioSource& music = *game::SoundMtg::instance->musicSource;
  music.SetVolume(1);
  scene.caller->StartRoutine(scene.fader->FadeAndLoadScene(Direction::In, "Menu00", music.clip()));
  // Above any volume the source is set to here, so the first comparison in the loop passes.
  float last = 2;
  int frames = 0;
  while (scene.runtime.activeSceneName() == "Level03" && frames < 200) {
    EXPECT_LE(music.volume(), last);
    last = music.volume();
    scene.runner.Step(1);
    ++frames;
  }
  EXPECT_EQ(scene.runtime.activeSceneName(), "Menu00");
  // The source is still read after Level03 has been replaced, so this relies on the sound manager
  // living on through the scene change.
  EXPECT_LT(music.volume(), 0.05f);
  EXPECT_EQ(services.analytics.events().back().name, "UsertStartLevel_V1_sceneToLoad");
}

TEST(SceneFader, NothingLoadsWhenTheCallerGoesAwayDuringTheFade) {
  engine::InMemoryServices services;
  FadedScene scene;
  scene.caller->StartRoutine(scene.fader->FadeAndLoadScene(Direction::In, "Menu00", nullptr));
  scene.runner.Step(10);
  // The routine was started on the caller, so switching off the caller's object ends it, although
  // the fader itself stays active. Ten frames are about 0.17 s into the 0.8 s fade, and the 100
  // frames that follow would be enough to finish it and load.
  scene.caller->object().SetActive(false);
  scene.runner.Step(100);
  EXPECT_EQ(scene.runtime.activeSceneName(), "Level03");
}

}  // namespace
