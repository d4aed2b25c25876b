/*
 * Checks how an audio source keeps its playback state and its place in the mixer while it is
 * played, paused, deactivated, copied and destroyed. Time moves either by run.Step, at 1/60 s a
 * frame, or by Mix, which pulls samples through the mixer. Clips of one constant value make the
 * mixed output a plain sum, so a single sample tells which sources are heard.
 */
#include <cmath>
#include <functional>

#include "audio_fixture.h"

using engine::AudioGroup;
using engine::AudioSource;
using test::AudioFixture;
using test::ConstantClip;

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
  auto& source = AddSource(nullptr);
  EXPECT_EQ(source.volume(), 1) << "full volume by default";
  struct Case {
    float given, kept;
  };
  // Infinities go to the nearer end and NaN becomes 0. A clamp built from plain less-than tests
  // would let NaN through, as each such comparison is false.
  for (Case c : {Case{0.3f, 0.3f}, Case{0, 0}, Case{1, 1}, Case{-0.5f, 0}, Case{1.7f, 1},
                 Case{INFINITY, 1}, Case{-INFINITY, 0}, Case{NAN, 0}}) {
    source.SetVolume(c.given);
    EXPECT_EQ(source.volume(), c.kept) << "given " << c.given;
  }
}

TEST_F(AudioSourceTest, PlaybackTimeFollowsUnscaledFrameTime) {
  auto& source = AddSource(ConstantClip(0.1f, 48000 * 2));  // 2 s
  rt.SetTimeScale(2);  // game speed does not change how sound plays
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
  // 30 frames are 0.5 s of sound; if the time scale of 2 counted, the position would be 1.0.
  run.Step(30);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);

  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  run.Step(30);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f) << "a pause holds the position";
  source.UnPause();
  run.Step(15);
  EXPECT_NEAR(source.time(), 0.75f, 1e-4f);

  source.SetTime(1.25f);
  EXPECT_NEAR(source.time(), 1.25f, 1e-6f);
  source.SetTime(-3);
  EXPECT_EQ(source.time(), 0);
  // Moves off 0 first, so that the 0 after Play can only come from a restart.
  source.SetTime(1.5f);
  source.Play();
  EXPECT_EQ(source.time(), 0) << "Play starts from the beginning";
  run.Step(6);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0) << "Stop rewinds";
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAndLoopingClipWraps) {
  auto& once = AddSource(ConstantClip(0.1f, 24000), AudioGroup::Effects, "once");  // 0.5 s
  auto& looped = AddSource(ConstantClip(0.1f, 24000), AudioGroup::Music, "looped");
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  // 29 frames are about 0.483 s, one frame short of the end. On ending, the position goes back to
  // 0 rather than staying at the clip's length.
  run.Step(29);
  EXPECT_TRUE(once.isPlaying());
  run.Step(1);  // 30 frames: exactly 0.5 s
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);
  run.Step(15);
  EXPECT_TRUE(looped.isPlaying());
  // 45 frames are 0.75 s; less one pass of 0.5 s leaves 0.25.
  EXPECT_NEAR(looped.time(), 0.25f, 1e-3f);

  // Turning the loop off lets the current pass finish.
  looped.SetLoop(false);
  // From 0.25 s the pass has 15 frames left, just within the 16 given.
  EXPECT_TRUE(run.RunUntil([&] { return !looped.isPlaying(); }, 16));
}

TEST_F(AudioSourceTest, AnAttachedOutputAloneMovesPlaybackOn) {
  auto& source = AddSource(ConstantClip(0.1f, 48000));
  source.Play();
  mixer.AttachOutput();
  run.Step(30);
  EXPECT_EQ(source.time(), 0) << "frames leave playback to the audio callback";
  // 4800 samples at 48000 a second are 0.1 s. After the detach, frames carry on from there: six of
  // them add another 0.1 s.
  Mix(4800);
  EXPECT_NEAR(source.time(), 0.1f, 1e-6f);
  mixer.DetachOutput();
  run.Step(6);
  EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayNeedsAClipAndAnActiveSource) {
  auto& empty = AddSource(nullptr);
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());
  EXPECT_EQ(empty.clipName(), "");
  empty.SetClip(engine::AudioClip::Make("nothing", 1, 48000, {}));
  empty.Play();
  EXPECT_FALSE(empty.isPlaying()) << "a clip without samples has nothing to play";

  auto& source = AddSource(ConstantClip(0.1f, 480, 48000, "beep"));
  EXPECT_EQ(source.clipName(), "beep");
  source.object().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.object().SetActive(true);
  source.Play();
  EXPECT_TRUE(source.isPlaying());

  // A new clip stops the old one.
  source.SetClip(ConstantClip(0.1f, 480, 48000, "boop"));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.clipName(), "boop");
}

TEST_F(AudioSourceTest, DeactivationStopsAndUnregisters) {
  auto& parent = rt.CreateObject("parent");
  auto& child = rt.CreateObject("child", &parent);
  auto& source = child.AddComponent<AudioSource>();
  source.SetClip(ConstantClip(0.5f, 48000));
  source.SetLoop(true);

  struct Switch {
    const char* what;
    std::function<void()> off, on;
  };
  const Switch switches[] = {
      {"object", [&] { child.SetActive(false); }, [&] { child.SetActive(true); }},
      {"parent", [&] { parent.SetActive(false); }, [&] { parent.SetActive(true); }},
      {"component", [&] { source.SetEnabled(false); }, [&] { source.SetEnabled(true); }},
  };
  // Each round needs its own Play, because the switch before it left the source stopped. The mixer
  // counts registered sources, playing or not, so the count returns to 1 while playback stays off.
  for (const Switch& s : switches) {
    source.Play();
    run.Step(3);
    ASSERT_EQ(mixer.sourceCount(), 1u) << s.what;
    s.off();
    EXPECT_FALSE(source.isPlaying()) << s.what;
    EXPECT_EQ(mixer.sourceCount(), 0u) << s.what;
    for (float v : Mix(8)) ASSERT_EQ(v, 0.0f) << s.what;
    s.on();
    EXPECT_FALSE(source.isPlaying()) << s.what << ": it does not resume by itself";
    EXPECT_EQ(source.time(), 0) << s.what;
    EXPECT_EQ(mixer.sourceCount(), 1u) << s.what;
  }

  source.playOnActivate = true;
  child.SetActive(false);
  child.SetActive(true);
  EXPECT_TRUE(source.isPlaying()) << "playOnActivate starts it again";
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheMixer) {
  auto& a = AddSource(ConstantClip(0.25f, 48000), AudioGroup::Master, "a");
  auto& b = AddSource(ConstantClip(0.5f, 48000), AudioGroup::Master, "b");
  auto& c = AddSource(ConstantClip(0.125f, 48000), AudioGroup::Master, "c");
  a.Play();
  b.Play();
  c.Play();
  // 0.25 + 0.5 + 0.125 = 0.875. Sums of such powers of two are exact in a float, so equality can
  // be tested; without a it is 0.625, then 0.5 without c.
  EXPECT_EQ(Mix(1)[0], 0.875f);

  engine::Destroy(a.object());
  EXPECT_EQ(Mix(1)[0], 0.875f) << "still there until the end of the frame";
  run.Step(1);
  EXPECT_EQ(mixer.sourceCount(), 2u);
  EXPECT_EQ(Mix(1)[0], 0.625f);

  rt.DestroyNow(c);  // only the component goes
  EXPECT_EQ(mixer.sourceCount(), 1u);
  EXPECT_EQ(Mix(1)[0], 0.5f);
  EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioSourceTest, InstantiatedCopyKeepsConfiguredValuesButIsNotPlaying) {
  auto& source = AddSource(ConstantClip(0.5f, 4800, 48000, "step"), AudioGroup::Effects);
  source.SetVolume(0.4f);
  source.SetLoop(true);
  source.SetMute(true);
  source.Play();
  // Leaves the original in mid-play, so a copy that took over the running state would show a
  // position other than 0.
  run.Step(2);

  auto& copy = *rt.Instantiate(source.object()).GetComponent<AudioSource>();
  EXPECT_EQ(copy.clip(), source.clip()) << "clips are shared";
  EXPECT_EQ(copy.volume(), 0.4f);
  EXPECT_TRUE(copy.loop());
  EXPECT_TRUE(copy.mute());
  EXPECT_EQ(copy.group(), AudioGroup::Effects);
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_EQ(copy.time(), 0);
  EXPECT_EQ(mixer.sourceCount(), 2u);

  // Set on the original only: the copy plays because it has the flag by the time it is activated.
  source.playOnActivate = true;
  auto& autoCopy = *rt.Instantiate(source.object()).GetComponent<AudioSource>();
  EXPECT_TRUE(autoCopy.isPlaying());
}
