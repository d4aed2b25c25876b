// The audio callback runs on its own thread while the game creates, changes and destroys
// sources; under the sanitizers this catches a source the mixer still touches after it is gone.
#include <atomic>
#include <thread>

#include "audio_fixture.h"

using engine::AudioGroup;
using test::AudioFixture;
using test::ConstantClip;

using AudioThread = AudioFixture;

TEST_F(AudioThread, GameChangesSourcesWhileTheCallbackMixes) {
  mixer.AttachOutput();
  std::atomic<bool> stop{false};
  std::atomic<long> buffers{0};
  std::atomic<bool> outOfRange{false};
  std::thread callback([&] {
    std::vector<float> out(2 * 256);
    while (!stop) {
      mixer.Mix(out.data(), 256, 44100);
      for (float s : out)
        if (s < -1 || s > 1) outOfRange = true;
      ++buffers;
    }
  });

  const auto clip = ConstantClip(0.3f, 2000, 22050);
  for (int round = 0; round < 200; ++round) {
    auto& object = rt.CreateObject("voice");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetGroup(round % 2 ? AudioGroup::Music : AudioGroup::Effects);
    source.SetLoop(round % 3 == 0);
    source.Play();
    source.SetVolume(0.01f * static_cast<float>(round % 100));
    mixer.SetFloat("musicVol", -static_cast<float>(round % 90));
    if (round % 5 == 0) source.SetClip(ConstantClip(0.2f, 100));
    run.Step(1);
    (void)source.isPlaying();
    (void)source.time();
    if (round % 4 == 0)
      rt.DestroyNow(object);
    else
      engine::Destroy(object);
  }
  run.Step(1);
  // Let the callback run at least once more over the now empty mixer.
  const long seen = buffers;
  while (buffers < seen + 2) std::this_thread::yield();
  stop = true;
  callback.join();

  EXPECT_FALSE(outOfRange);
  EXPECT_EQ(mixer.sourceCount(), 0u);
  for (float s : Mix(64)) ASSERT_EQ(s, 0.0f);
}
