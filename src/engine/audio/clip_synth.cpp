#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fault.h"
#include "engine/core/number_text.h"
#include "engine/core/random.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void Require(bool ok, const std::string& clip, const char* field, double value) {
  if (!ok)
    ThrowInvalidArgument({"clip '", clip, "': ", field, " ", FixedDecimals(value, 6), " is out of range"});
}

void CheckOptions(const std::string& name, const ToneOptions& o) {
  Require(o.sampleRate > 0, name, "sampleRate", o.sampleRate);
  Require(std::isfinite(o.amplitude), name, "amplitude", o.amplitude);
  Require(o.attackSeconds >= 0, name, "attackSeconds", o.attackSeconds);
  Require(o.releaseSeconds >= 0, name, "releaseSeconds", o.releaseSeconds);
}

std::size_t FramesFor(float seconds, int sampleRate) {
  return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

/// One period of the waveform at phase 0..1. The sine is a float one: the sample is a float, and
/// the double sine would bring a second set of range reductions into the browser build.
float Wave(Waveform w, double phase) {
  switch (w) {
    case Waveform::Sine: return std::sin(static_cast<float>(kTwoPi * phase));
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0;
}

/// Linear attack and release ramps; they shrink when the sound is shorter than both.
float Envelope(std::size_t i, std::size_t count, const ToneOptions& o) {
  const double t = static_cast<double>(i) / o.sampleRate;
  const double left = static_cast<double>(count - i) / o.sampleRate;
  double gain = 1;
  if (o.attackSeconds > 0) gain = std::min(gain, t / o.attackSeconds);
  if (o.releaseSeconds > 0) gain = std::min(gain, left / o.releaseSeconds);
  return static_cast<float>(gain);
}

/// Appends a tone gliding from `fromHz` to `toHz` (equal values: a steady tone). Tunes are long
/// and made while a scene loads, so the loop stays cheap: a steady sine comes from a rotating
/// oscillator instead of a sine per sample, and the envelope is worked out only on its ramps.
void AppendSweep(std::vector<float>& out, float fromHz, float toHz, std::size_t count,
                 const ToneOptions& o) {
  const std::size_t begin = out.size();
  out.resize(begin + count);
  float* s = out.data() + begin;
  if (fromHz == toHz && o.waveform == Waveform::Sine) {
    // sin(n w) = 2 cos(w) sin((n - 1) w) - sin((n - 2) w), from sin(-w) and sin(-2 w) =
    // -2 sin(w) cos(w). The start comes from a float sine and cosine (see Wave), the recurrence
    // runs in double.
    const float w = static_cast<float>(kTwoPi * fromHz / o.sampleRate);
    const double sinW = std::sin(w), cosW = std::cos(w), twoCos = 2 * cosW;
    double previous = -sinW, beforeThat = -2 * sinW * cosW;
    for (std::size_t i = 0; i < count; ++i) {
      const double now = twoCos * previous - beforeThat;
      beforeThat = previous;
      previous = now;
      s[i] = static_cast<float>(now);
    }
  } else if (fromHz == toHz && o.waveform == Waveform::Triangle) {
    // A tune's steady lead: the same step every sample, no waveform chosen per sample.
    const double step = fromHz / static_cast<double>(o.sampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      s[i] = static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
      phase += step;
      if (phase >= 1) phase -= std::floor(phase);
    }
  } else {
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
      const double hz = fromHz + (toHz - fromHz) * along;
      s[i] = Wave(o.waveform, phase);
      phase += hz / o.sampleRate;
      phase -= std::floor(phase);
    }
  }
  // Full gain between the ramps; the envelope where it is below one.
  const auto ramp = [&](float seconds) {
    return std::min(count, static_cast<std::size_t>(std::ceil(static_cast<double>(seconds) * o.sampleRate)) + 1);
  };
  const std::size_t attack = ramp(o.attackSeconds), release = ramp(o.releaseSeconds);
  for (std::size_t i = 0; i < count; ++i) {
    if (i == attack && count - i > release) i = count - release;  // skip the flat middle
    s[i] *= Envelope(i, count, o);
  }
  if (o.amplitude != 1.0f)
    for (std::size_t i = 0; i < count; ++i) s[i] *= o.amplitude;
}

}  // namespace

AudioClipPtr MakeSweep(std::string name, float fromHz, float toHz, float seconds,
                       const ToneOptions& options) {
  CheckOptions(name, options);
  Require(fromHz >= 0, name, "fromHz", fromHz);
  Require(toHz >= 0, name, "toHz", toHz);
  Require(seconds > 0 && std::isfinite(seconds), name, "seconds", seconds);
  std::vector<float> samples;
  const std::size_t count = FramesFor(seconds, options.sampleRate);
  samples.reserve(count);
  AppendSweep(samples, fromHz, toHz, count, options);
  return AudioClip::Make(std::move(name), 1, options.sampleRate, std::move(samples));
}

AudioClipPtr MakeTone(std::string name, float frequencyHz, float seconds,
                      const ToneOptions& options) {
  return MakeSweep(std::move(name), frequencyHz, frequencyHz, seconds, options);
}

AudioClipPtr MakeMelody(std::string name, const std::vector<Note>& notes,
                        const ToneOptions& options) {
  CheckOptions(name, options);
  Require(!notes.empty(), name, "notes (count)", 0);
  std::size_t total = 0;
  for (const Note& n : notes) {
    Require(n.frequencyHz >= 0, name, "note frequencyHz", n.frequencyHz);
    Require(n.seconds > 0 && std::isfinite(n.seconds), name, "note seconds", n.seconds);
    total += FramesFor(n.seconds, options.sampleRate);
  }
  std::vector<float> samples;
  samples.reserve(total);  // a tune is long: growing it note by note would copy it many times
  for (const Note& n : notes) {
    const std::size_t count = FramesFor(n.seconds, options.sampleRate);
    if (n.frequencyHz == 0)
      samples.insert(samples.end(), count, 0.0f);
    else
      AppendSweep(samples, n.frequencyHz, n.frequencyHz, count, options);
  }
  return AudioClip::Make(std::move(name), 1, options.sampleRate, std::move(samples));
}

AudioClipPtr MakeNoiseBurst(std::string name, float seconds, std::uint32_t seed, float amplitude,
                            int sampleRate) {
  Require(sampleRate > 0, name, "sampleRate", sampleRate);
  Require(seconds > 0 && std::isfinite(seconds), name, "seconds", seconds);
  Require(std::isfinite(amplitude), name, "amplitude", amplitude);
  Random random(seed);
  const std::size_t count = FramesFor(seconds, sampleRate);
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Falls to about -60 dB by the end.
    const double decay = std::exp(-6.9 * static_cast<double>(i) / static_cast<double>(count));
    samples[i] = amplitude * static_cast<float>(decay) * random.Range(-1.0f, 1.0f);
  }
  return AudioClip::Make(std::move(name), 1, sampleRate, std::move(samples));
}

}  // namespace engine
