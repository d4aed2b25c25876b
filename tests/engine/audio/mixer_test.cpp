/*
 * Checks the mixer by playing short clips with known samples and comparing the mixed stereo buffer
 * with values worked out by hand. A source's samples pass through its volume, its group's gain and
 * the master gain, are added to the other sources and are clamped to the range from -1 to 1.
 * Output is interleaved, so index 2 * f is the left sample of frame f. The fixture fills each
 * buffer with 99 before mixing, so an expected zero has to be written by the mixer. Each mix also
 * moves the playing sources on, so the order of calls within a test matters.
 */
#include <cmath>

#include "audio_fixture.h"

using engine::AudioGroup;
using engine::AudioMixer;
using test::AudioFixture;
using test::ConstantClip;
using test::MonoClip;

TEST(DecibelsToGain, FollowsTheDecibelScaleDownToSilence) {
  struct Case {
    float decibels;
    float gain;
  };
  // The gain is 10 to the power of decibels / 20, so -20 gives 0.1. At -80 the formula would still
  // give 0.0001, but the gain is cut to 0 from there down, while -79.9 stays just above it. NaN
  // gives silence as well.
  const Case cases[] = {{0, 1},        {-6, 0.501187f}, {-20, 0.1f}, {6, 1.995262f},
                        {-79.9f, 1.0116e-4f}, {-80, 0},  {-144, 0},   {NAN, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(engine::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
}

TEST(AudioMixerParameters, TheThreeNamesSetTheirGroupsAndUnknownNamesAreRefused) {
  AudioMixer mixer;
  // A value no group holds, so reading 0 below proves that GetFloat wrote to it.
  float db = 123;
  for (const char* name : {"masterVol", "musicVol", "efxVol"}) {
    ASSERT_TRUE(mixer.GetFloat(name, db)) << name;
    EXPECT_EQ(db, 0) << name;
  }
  EXPECT_TRUE(mixer.SetFloat("musicVol", -80));
  EXPECT_TRUE(mixer.SetFloat("efxVol", -6));
  EXPECT_TRUE(mixer.SetFloat("masterVol", -20));
  EXPECT_TRUE(mixer.GetFloat("musicVol", db));
  EXPECT_EQ(db, -80);
  EXPECT_EQ(mixer.gain(AudioGroup::Music), 0);
  EXPECT_NEAR(mixer.gain(AudioGroup::Effects), 0.501187f, 1e-5f);
  EXPECT_NEAR(mixer.gain(AudioGroup::Master), 0.1f, 1e-6f);

  db = 7;
  EXPECT_FALSE(mixer.SetFloat("MusicVol", -10));  // names are exact
  EXPECT_FALSE(mixer.SetFloat("", -10));
  EXPECT_FALSE(mixer.GetFloat("volume", db));
  EXPECT_EQ(db, 7) << "an unknown name leaves the output alone";
  EXPECT_EQ(mixer.gain(AudioGroup::Music), 0) << "a refused value changes nothing";
}

TEST(AudioMixerParameters, AnExposedNameDrivesItsGroup) {
  AudioMixer mixer;
  // The new name is added beside the built-in one for the same group, so a value set through
  // either can be read through the other.
  mixer.ExposeParameter("voiceVol", AudioGroup::Effects);
  EXPECT_TRUE(mixer.SetFloat("voiceVol", -20));
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("efxVol", db));
  EXPECT_EQ(db, -20) << "both names read the same group";
  EXPECT_THROW(mixer.ExposeParameter("", AudioGroup::Music), std::invalid_argument);
}

TEST(AudioMixerSystem, IsReachedThroughTheRuntime) {
  engine::Runtime rt;
  // Asking twice must give the same object, or settings made through one reference would be lost
  // to the other.
  EXPECT_EQ(&rt.System<AudioMixer>(), &rt.System<AudioMixer>());
}

using AudioMix = AudioFixture;

TEST_F(AudioMix, HalfVolumeInTheMusicGroupAtMinusSixDecibels) {
  auto& source = AddSource(ConstantClip(0.8f, 64), AudioGroup::Music);
  source.SetVolume(0.5f);
  mixer.SetFloat("musicVol", -6);
  source.Play();
  const auto out = Mix(16);
  const float expected = 0.8f * 0.5f * std::pow(10.0f, -6.0f / 20.0f);  // 0.2005
  for (float s : out) ASSERT_NEAR(s, expected, 1e-6f);
}

TEST_F(AudioMix, StereoClipKeepsItsChannelsAndMonoFeedsBoth) {
  auto& stereo = AddSource(engine::AudioClip::Make("lr", 2, 48000, {0.25f, -0.5f, 0.25f, -0.5f}));
  auto& mono = AddSource(MonoClip({0.125f, 0.125f}));
  stereo.Play();
  mono.Play();
  const auto out = Mix(2);
  // The mono sample goes to both sides: left is 0.25 + 0.125 = 0.375 and right is -0.5 + 0.125 =
  // -0.375.
  EXPECT_EQ(out, (std::vector<float>{0.375f, -0.375f, 0.375f, -0.375f}));
}

TEST_F(AudioMix, GroupsRouteIntoMasterAndSilenceAtMinusEighty) {
  auto& music = AddSource(ConstantClip(0.5f, 64), AudioGroup::Music);
  auto& effects = AddSource(ConstantClip(0.25f, 64), AudioGroup::Effects);
  music.Play();
  effects.Play();

  mixer.SetFloat("musicVol", -80);
  EXPECT_NEAR(Mix(4)[0], 0.25f, 1e-6f) << "only the effects are heard";

  mixer.SetFloat("musicVol", 0);
  mixer.SetFloat("efxVol", -120);
  EXPECT_NEAR(Mix(4)[0], 0.5f, 1e-6f) << "only the music is heard";

  mixer.SetFloat("efxVol", 0);
  mixer.SetFloat("masterVol", -80);
  for (float s : Mix(4)) ASSERT_EQ(s, 0.0f) << "master silences both groups";
  EXPECT_TRUE(music.isPlaying()) << "silence does not stop a source";
}

TEST_F(AudioMix, SumIsClampedToFullScale) {
  const auto clip = engine::AudioClip::Make("wide", 2, 48000, {0.75f, -0.75f, 0.75f, -0.75f});
  AddSource(clip).Play();
  AddSource(clip).Play();
  // Each side adds up to 1.5 in size and is cut to 1. The mix also uses up both frames of the
  // clip, so these sources add nothing to the check that follows.
  EXPECT_EQ(Mix(2), (std::vector<float>{1, -1, 1, -1}));

  mixer.SetFloat("masterVol", 20);  // gain 10: a single quiet source overflows too
  auto& quiet = AddSource(ConstantClip(0.2f, 8));
  quiet.Play();
  // 0.2 times a gain of 10 is 2, which is cut to 1.
  EXPECT_EQ(Mix(1)[0], 1.0f);
}

TEST_F(AudioMix, ResamplesLinearlyAndEndsInSilence) {
  // A clip at half the output rate: every second output frame lies half-way between samples.
  auto& source = AddSource(MonoClip({0.0f, 0.5f, 1.0f}, 24000));
  source.Play();
  const auto out = Mix(8);
  // The read position moves by 24000 / 48000 = 0.5 samples a frame. Frame 1 blends 0 and 0.5 into
  // 0.25. Frame 5 stands at 2.5, where the last sample is blended with silence into 0.5, and frame
  // 6 is past the end.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.5f, 0.0f, 0.0f};
  for (int f = 0; f < 8; ++f) {
    EXPECT_NEAR(out[2 * f], expected[f], 1e-6f) << "frame " << f;
    EXPECT_EQ(out[2 * f], out[2 * f + 1]);
  }
  EXPECT_FALSE(source.isPlaying());

  // Twice the output rate: every other sample.
  auto& fast = AddSource(MonoClip({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 96000));
  fast.Play();
  // The step is 2 samples, so the frames read positions 0, 2 and 4; position 6 is past the last
  // sample and gives silence.
  const auto skipped = Mix(4);
  EXPECT_NEAR(skipped[0], 0.1f, 1e-6f);
  EXPECT_NEAR(skipped[2], 0.3f, 1e-6f);
  EXPECT_NEAR(skipped[4], 0.5f, 1e-6f);
  EXPECT_EQ(skipped[6], 0.0f);
}

TEST_F(AudioMix, NonLoopingClipEndsMidBuffer) {
  auto& source = AddSource(ConstantClip(0.5f, 100));
  source.Play();
  const auto out = Mix(150);
  for (int f = 0; f < 150; ++f) ASSERT_EQ(out[2 * f], f < 100 ? 0.5f : 0.0f) << "frame " << f;
  EXPECT_FALSE(source.isPlaying());
  // Reaching the end puts the position back to the start.
  EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioMix, LoopingClipWrapsAndInterpolatesAcrossTheSeam) {
  auto& source = AddSource(MonoClip({0.1f, 0.2f, 0.3f, 0.4f}));
  source.SetLoop(true);
  source.Play();
  auto out = Mix(10);
  const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
  for (int f = 0; f < 10; ++f) EXPECT_NEAR(out[2 * f], expected[f], 1e-6f) << "frame " << f;
  EXPECT_TRUE(source.isPlaying());
  // 10 frames over a clip of 4 leave the position at sample 2, since it wraps instead of growing.
  EXPECT_NEAR(source.time(), 2.0f / 48000, 1e-9f);

  // At half rate the step from the last sample back to the first is blended too.
  auto& slow = AddSource(MonoClip({0.2f, 1.0f}, 24000));
  slow.SetLoop(true);
  // The first source still loops and would be added to the blended values checked below.
  source.Stop();
  slow.Play();
  out = Mix(6);
  // Frame 3 stands at position 1.5, between the last sample 1.0 and the first sample 0.2, which
  // gives 0.6.
  const float blended[] = {0.2f, 0.6f, 1.0f, 0.6f, 0.2f, 0.6f};
  for (int f = 0; f < 6; ++f) EXPECT_NEAR(out[2 * f], blended[f], 1e-6f) << "frame " << f;
}

TEST_F(AudioMix, MutedSourceIsSilentButKeepsPlaying) {
  auto& source = AddSource(ConstantClip(0.5f, 480));
  source.SetMute(true);
  source.Play();
  for (float s : Mix(240)) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(source.isPlaying());
  // 240 frames at 48 kHz are 0.005 s, half of the clip.
  EXPECT_NEAR(source.time(), 0.005f, 1e-6f);
  source.SetMute(false);
  EXPECT_EQ(Mix(1)[0], 0.5f);
  // 240 muted frames, 1 heard and 300 more make 541, past the clip's 480. Without the muted part,
  // 301 would not reach the end.
  Mix(300);
  EXPECT_FALSE(source.isPlaying()) << "a muted stretch still counts towards the end";
}

TEST_F(AudioMix, StoppedPausedAndZeroVolumeSourcesAddNothing) {
  auto& stopped = AddSource(ConstantClip(0.5f, 64));
  auto& paused = AddSource(ConstantClip(0.5f, 64));
  auto& quiet = AddSource(ConstantClip(0.5f, 64));
  stopped.Play();
  stopped.Stop();
  paused.Play();
  paused.Pause();
  quiet.SetVolume(0);
  quiet.Play();
  for (float s : Mix(8)) ASSERT_EQ(s, 0.0f);
  // A paused source keeps its place, while one at zero volume is silent but moves on by the 8
  // mixed frames.
  EXPECT_EQ(paused.time(), 0);
  EXPECT_NEAR(quiet.time(), 8.0f / 48000, 1e-9f);
}

TEST_F(AudioMix, BadBufferArgumentsAreHarmless) {
  AddSource(ConstantClip(0.5f, 64)).Play();
  mixer.Mix(nullptr, 16, 48000);
  // The marker value 9 tells the two cases apart: zero frames leave the buffer untouched, while a
  // zero rate still fills it with silence.
  std::vector<float> out(4, 9.0f);
  mixer.Mix(out.data(), 0, 48000);
  EXPECT_EQ(out[0], 9.0f);
  mixer.Mix(out.data(), 2, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f)) << "no rate to resample to: silence";
}

TEST_F(AudioMix, AnUnfinishedClipIsSilentAndWaitsAtItsStartUntilFinished) {
  const auto clip = engine::AudioClip::MakeUnfinished("tune", 1, 48000, 480);
  auto& source = AddSource(clip);
  source.Play();
  for (float s : Mix(240)) ASSERT_EQ(s, 0.0f);
  run.Step(3);  // headless time does not move it either
  EXPECT_EQ(source.time(), 0);
  EXPECT_TRUE(source.isPlaying());

  // The samples can be written through this pointer until Finish is called; after that the clip
  // returns null instead.
  float* samples = clip->unfinishedSamples();
  ASSERT_NE(samples, nullptr);
  ASSERT_EQ(clip->samples().size(), 480u);
  for (int i = 0; i < 480; ++i) ASSERT_EQ(samples[i], 0.0f) << "starts silent";
  // The level changes at sample 240, as many frames as were mixed while the clip was unfinished.
  // Had the source moved on during that time, the first frame heard would be 0.5 instead of 0.25.
  for (int i = 0; i < 480; ++i) samples[i] = i < 240 ? 0.25f : 0.5f;
  clip->Finish();
  EXPECT_EQ(clip->unfinishedSamples(), nullptr) << "a finished clip is not written again";
  // 241 frames are just enough to include frame 240, the first one of the louder half.
  const auto out = Mix(241);
  EXPECT_EQ(out[0], 0.25f) << "plays from its start";
  EXPECT_EQ(out[2 * 240], 0.5f);
  EXPECT_TRUE(engine::AudioClip::Make("whole", 1, 48000, {0.0f})->finished());
}
