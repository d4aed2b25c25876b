/*
 * Checks audio clips and the functions that synthesise them by looking at the samples directly,
 * with no mixer or runtime. Expected frame counts are seconds times sample rate, and low sample
 * rates keep the clips small. Rejected arguments are checked through the text of the exception,
 * which a helper turns into a string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"

using engine::AudioClip;
using testing::HasSubstr;

namespace {
// Only std::invalid_argument is turned into text; another exception type passes through and fails
// the test. When nothing is thrown, the fixed text makes the substring match fail readably.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no error";
}

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}
}  // namespace

TEST(AudioClip, DescribesItsLayout) {
  // Samples count both channels: 44100 values are 22050 stereo frames, which last one second at
  // this rate.
  const AudioClip stereo("pair", 2, 22050, std::vector<float>(22050 * 2, 0.0f));
  EXPECT_EQ(stereo.name(), "pair");
  EXPECT_EQ(stereo.frameCount(), 22050u);
  EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
}

TEST(AudioClip, BadLayoutNamesTheFieldAndValue) {
  EXPECT_THAT(ErrorOf([] { AudioClip("a", 3, 44100, {}); }),
              HasSubstr("channels must be 1 or 2, not 3"));
  EXPECT_THAT(ErrorOf([] { AudioClip("b", 1, 0, {}); }),
              HasSubstr("sampleRate must be positive, not 0"));
  // Three values cannot be split into whole stereo frames.
  EXPECT_THAT(ErrorOf([] { AudioClip("c", 2, 44100, {0.1f, 0.2f, 0.3f}); }),
              HasSubstr("'c': samples holds 3 values"));
}

TEST(ClipSynth, TonesHaveTheirLengthLevelAndPitch) {
  engine::ToneOptions options;
  options.amplitude = 0.4f;
  options.sampleRate = 8000;
  const auto tone = engine::MakeTone("beep", 1000, 0.25f, options);
  EXPECT_EQ(tone->name(), "beep");
  EXPECT_EQ(tone->frameCount(), 2000u);
  EXPECT_NEAR(Peak(*tone), 0.4f, 1e-3f);
  EXPECT_EQ(tone->samples().front(), 0.0f) << "the attack starts from silence";
  // 1000 Hz for 0.25 s: 250 periods, so about 500 sign changes.
  int crossings = 0;
  const auto& s = tone->samples();
  // Zero counts as not negative, so a sample that lands exactly on zero does not add a crossing of
  // its own.
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 500, 4);

  // At 8000 Hz the notes take 4000, 2000 and 2000 frames. The frequency of 0 makes the middle one
  // a rest, in frames 4000 to 5999.
  const auto melody = engine::MakeMelody("tune", {{440, 0.5f}, {0, 0.25f}, {660, 0.25f}}, options);
  EXPECT_EQ(melody->frameCount(), 8000u);
  for (std::size_t i = 4000; i < 6000; ++i) ASSERT_EQ(melody->samples()[i], 0.0f) << "the rest";

  const auto sweep = engine::MakeSweep("fall", 800, 200, 0.5f, options);
  EXPECT_EQ(sweep->frameCount(), 4000u);

  EXPECT_THAT(ErrorOf([] { engine::MakeTone("bad", 440, -1); }), HasSubstr("'bad': seconds"));
  EXPECT_THAT(ErrorOf([] { engine::MakeMelody("none", {}); }), HasSubstr("notes"));
}

TEST(ClipSynth, NoiseBurstDecaysAndRepeatsForASeed) {
  const auto a = engine::MakeNoiseBurst("click", 0.1f, 7, 0.8f, 10000);
  const auto b = engine::MakeNoiseBurst("click", 0.1f, 7, 0.8f, 10000);
  const auto c = engine::MakeNoiseBurst("click", 0.1f, 8, 0.8f, 10000);
  EXPECT_EQ(a->frameCount(), 1000u);
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_NE(a->samples(), c->samples());
  // Sums the squared samples from `from` up to but not including `to`; the start value 0.0 keeps
  // the sum in double.
  auto energy = [&](std::size_t from, std::size_t to) {
    return std::accumulate(a->samples().begin() + static_cast<std::ptrdiff_t>(from),
                           a->samples().begin() + static_cast<std::ptrdiff_t>(to), 0.0,
                           [](double sum, float v) { return sum + v * v; });
  };
  // The clip has 1000 frames, so this compares its first tenth with its last.
  EXPECT_GT(energy(0, 100), 100 * energy(900, 1000)) << "loud at first, nearly silent at the end";
  EXPECT_LE(Peak(*a), 0.8f);
}
