// The change of music that a level start asks of the audio manager: the old music fades out,
// the new one comes in from its start and fades back to the volume the old one had.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"
#include "world_level.h"

namespace {

engine::AudioSource& Music() { return *game::SoundMtg::instance->musicSource; }

TEST(MusicChange, FadesTheOldMusicOutAndTheNewInToTheOldVolume) {
  const struct {
    float startVolume;
    int fadeFrames;  // each way, at fadeSpeed 1 and 60 frames a second
  } cases[] = {{1.0f, 60}, {0.5f, 30}, {0.005f, 0}};  // below 0.01 there is nothing to fade out
  for (const auto& c : cases) {
    test::LevelFixture level;
    engine::AudioSource& music = Music();
    music.SetVolume(c.startVolume);
    music.Play();
    game::SoundMtg::instance->ChangeMusicWithFadeOutIn(engine::MakeTone("Forest", 330, 10));

    int fadingOut = 0;
    float last = c.startVolume;
    while (music.clipName() == "Music" && fadingOut < 300) {
      EXPECT_LT(music.volume(), last) << "start " << c.startVolume;
      last = music.volume();
      level.run().Step(1);
      ++fadingOut;
    }
    EXPECT_NEAR(fadingOut, c.fadeFrames, 2) << "start " << c.startVolume;
    ASSERT_EQ(music.clipName(), "Forest");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.time(), 0.05f) << "the new music plays from its start";

    int fadingIn = 0;
    while (music.volume() < c.startVolume && fadingIn < 300) {
      level.run().Step(1);
      ++fadingIn;
    }
    EXPECT_NEAR(fadingIn, c.fadeFrames, 2) << "start " << c.startVolume;
    level.run().Step(5);
    EXPECT_EQ(music.volume(), c.startVolume) << "back at exactly the old volume";
    EXPECT_FALSE(game::SoundMtg::instance->keepFadingOut);
  }
}

TEST(MusicChange, KeepsTheSameMusicAndHonoursTheMusicSwitch) {
  for (bool musicOff : {false, true}) {
    test::LevelSetup setup;
    setup.extras.push_back([musicOff](test::LevelFixture&, engine::Scene&) {
      engine::Services::saveStore().SaveBool(game::SettingsMtg::MUSIC_SOUND_IS_OFF, musicOff);
    });
    test::LevelFixture level(setup);
    engine::AudioSource& music = Music();
    ASSERT_EQ(music.mute(), musicOff);
    music.SetVolume(0.8f);
    const engine::AudioClipPtr before = music.clip();
    game::SoundMtg& sound = *game::SoundMtg::instance;
    sound.ChangeMusicWithFadeOutIn(nullptr);
    // Another sound of the same name is the same music; with the music off nothing changes.
    sound.ChangeMusicWithFadeOutIn(engine::MakeTone("Music", 330, 10));
    if (musicOff) sound.ChangeMusicWithFadeOutIn(engine::MakeTone("Forest", 330, 10));
    level.run().RunSeconds(3);
    EXPECT_EQ(music.clip(), before) << "music off " << musicOff;
    EXPECT_FLOAT_EQ(music.volume(), 0.8f) << "music off " << musicOff;
  }
}

TEST(MusicChange, ANewerChangeTakesOverAndEndsAtTheVolumeItFound) {
  test::LevelFixture level;
  engine::AudioSource& music = Music();
  music.Play();
  game::SoundMtg& sound = *game::SoundMtg::instance;
  sound.ChangeMusicWithFadeOutIn(engine::MakeTone("Forest", 330, 10));
  ASSERT_TRUE(level.run().RunUntil([&] { return music.clipName() == "Forest" && music.volume() >= 0.5f; }, 200));
  const float found = music.volume();

  // The older change stops fading in, so the newer one's fade-out is not held up.
  sound.ChangeMusicWithFadeOutIn(engine::MakeTone("Lake", 330, 10));
  ASSERT_TRUE(level.run().RunUntil([&] { return music.clipName() == "Lake"; }, 200));
  level.run().RunSeconds(2);
  EXPECT_FLOAT_EQ(music.volume(), found);
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace
