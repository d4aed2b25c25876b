// The audio manager's plain fades, the menu music, and the sound switches on mixer and sources.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/services/in_memory_services.h"
#include "platform/headless/headless_runner.h"

namespace {

// Runs the app's managers in a one-scene headless runtime and checks what the sound manager does
// to its music and click sources. The fixture registers and loads the scene, then steps one frame,
// so a test begins after the managers' first frame and reaches them through their static
// instances. Each test creates its in-memory services before the fixture, so the services outlive
// the runtime.
struct Audio {
  Audio() {
    runtime.RegisterScene("Menu01", [](engine::Scene& s) { test::AddAppManagers(s); });
    runtime.LoadSceneNow("Menu01");
    runner.Step(1);
  }
  game::SoundMtg& sound() { return *game::SoundMtg::instance; }
  engine::AudioSource& music() { return *sound().musicSource; }
  // Must stay declared before the runner, which is built from a reference to it: members are
  // constructed in this order and destroyed in reverse.
  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
};

TEST(AudioManager, ThePlainFadesTakeFadeSpeedSecondsWithoutAFinalCorrection) {
  engine::InMemoryServices services;
  Audio a;
  a.sound().RunFadeMusicIn();
  EXPECT_EQ(a.music().volume(), 0.0f) << "the first step sets 0";
  a.runner.RunSeconds(1.1f);
  EXPECT_LE(a.music().volume(), 1.0f);
  // Without a closing assignment to 1, the volume may stop up to one frame's step short: 1 - 1/60
  // - 0.0001 is about 0.9832, so a value above that and up to 1 passes.
  EXPECT_GT(a.music().volume(), 1.0f - 1.0f / 60 - 1e-4f);

  a.sound().RunFadeMusicOut();
  EXPECT_EQ(a.music().volume(), 1.0f);
  a.runner.RunSeconds(0.5f);
  EXPECT_NEAR(a.music().volume(), 0.5f, 0.03f);
  a.runner.RunSeconds(0.6f);
  EXPECT_GT(a.music().volume(), 0.0f) << "the last value above 0";
  EXPECT_LT(a.music().volume(), 1.0f / 60 + 1e-4f);
}

TEST(AudioManager, TheMusicSwitchActsOnMixerAndSourceAndKeepsTheMenuMusic) {
  engine::InMemoryServices services;
  Audio a;
  EXPECT_EQ(a.sound().MenuMusic(), a.music().clip()) << "the menu music is the source's first sound";
  game::SettingsMtg::instance->UpdateMusicSound(true);
  // Starts at 0 so that the check for -80 can pass only if the mixer really writes the value.
  float db = 0;
  a.runtime.System<engine::AudioMixer>().GetFloat("musicVol", db);
  EXPECT_EQ(db, -80.0f);
  EXPECT_TRUE(a.music().mute());
  const engine::AudioClipPtr lake = engine::MakeTone("Lake", 330, 1);
  a.sound().ChangeMainMusicNow(lake);
  EXPECT_EQ(a.music().clip(), lake);
  EXPECT_FALSE(a.music().isPlaying()) << "assigned, not played, while the music is off";
  game::SettingsMtg::instance->UpdateMusicSound(false);
  a.sound().ChangeMainMusicNow(a.sound().MenuMusic());
  EXPECT_TRUE(a.music().isPlaying());

  game::SettingsMtg::instance->UpdateEfxSound(true);
  a.sound().PlayButtonClickSound();
  EXPECT_FALSE(a.sound().menuClickSource->isPlaying());
  EXPECT_TRUE(a.sound().menuClickSource->mute());
}

}  // namespace
