#include "content/art_sounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/art_names.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/frame_end_hooks.h"

namespace content::art {

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Note;
using engine::ToneOptions;
using engine::Waveform;

constexpr int kRate = 44100;
constexpr int kMusicRate = 22050;  // soft tunes need no more, and a loop stays small

/// Frequency of a note given in semitones from A4 (440 Hz); rests are written as kRest.
constexpr int kRest = -1000;
float Pitch(int semitonesFromA4) {
  if (semitonesFromA4 == kRest) return 0;
  return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f);
}

// Semitone offsets from A4 of the notes the tunes use.
enum : int {
  C3 = -21, D3 = -19, E3 = -17, F3 = -16, G3 = -14, A3 = -12, Bb3 = -11, B3 = -10,
  C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, Bb4 = 1, B4 = 2,
  C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, C6 = 15,
  R = kRest,
};

/// A melody written as (note, beats) pairs.
struct Beat {
  int note;
  float beats;
};

std::vector<Note> Notes(const std::vector<Beat>& beats, float secondsPerBeat) {
  std::vector<Note> notes;
  notes.reserve(beats.size());
  for (const Beat& b : beats) notes.push_back({Pitch(b.note), b.beats * secondsPerBeat});
  return notes;
}

/// Adds `voice` into `mix`, growing it as needed.
void AddInto(std::vector<float>& mix, const AudioClip& voice, float gain) {
  const auto& s = voice.samples();
  if (mix.size() < s.size()) mix.resize(s.size(), 0.0f);
  for (std::size_t i = 0; i < s.size(); ++i) mix[i] += gain * s[i];
}

/// Sums several voices of one sample rate into a single mono clip.
AudioClipPtr Mixdown(std::string name, const std::vector<std::pair<AudioClipPtr, float>>& voices,
                     int rate) {
  std::vector<float> mix;
  for (const auto& [clip, gain] : voices) AddInto(mix, *clip, gain);
  for (float& v : mix) v = std::clamp(v, -1.0f, 1.0f);
  return AudioClip::Make(std::move(name), 1, rate, std::move(mix));
}

ToneOptions Soft(Waveform w, float amplitude, float attack, float release, int rate = kRate) {
  ToneOptions o;
  o.waveform = w;
  o.amplitude = amplitude;
  o.attackSeconds = attack;
  o.releaseSeconds = release;
  o.sampleRate = rate;
  return o;
}

// ---- effects --------------------------------------------------------------------------------

AudioClipPtr MakeClick() {
  // A short wooden tick: a high sine blip over a breath of noise.
  auto tone = engine::MakeSweep("click.tone", 1400, 900, 0.04f, Soft(Waveform::Sine, 0.5f, 0.001f, 0.03f));
  auto noise = engine::MakeNoiseBurst("click.noise", 0.02f, 7, 0.25f, kRate);
  return Mixdown(kSoundClick, {{tone, 1.0f}, {noise, 1.0f}}, kRate);
}

AudioClipPtr MakeTileSound() {
  // Two quick rising notes: a tile snapping into its place.
  return engine::MakeMelody(kSoundTile, {{Pitch(E5), 0.05f}, {Pitch(A5), 0.08f}},
                            Soft(Waveform::Triangle, 0.45f, 0.003f, 0.03f));
}

AudioClipPtr MakeStep() {
  // A soft thud: a low falling tone and a little noise, like a small foot on a wooden floor.
  auto thud = engine::MakeSweep("step.thud", 180, 90, 0.09f, Soft(Waveform::Sine, 0.6f, 0.002f, 0.06f));
  auto scuff = engine::MakeNoiseBurst("step.scuff", 0.05f, 3, 0.12f, kRate);
  return Mixdown(kSoundStep, {{thud, 1.0f}, {scuff, 1.0f}}, kRate);
}

AudioClipPtr MakeHappy() {
  // A rising major arpeggio ending on a held high note.
  return engine::MakeMelody(
      kSoundHappy,
      {{Pitch(C5), 0.1f}, {Pitch(E5), 0.1f}, {Pitch(G5), 0.1f}, {Pitch(C6), 0.35f}},
      Soft(Waveform::Triangle, 0.5f, 0.005f, 0.08f));
}

AudioClipPtr MakeSad() {
  // A gentle "oh-oh": two falling notes, then a slow slide down. Disappointed, never scary.
  auto notes = engine::MakeMelody("sad.notes", {{Pitch(G4), 0.18f}, {Pitch(E4), 0.18f}},
                                  Soft(Waveform::Triangle, 0.45f, 0.01f, 0.06f));
  auto slide = engine::MakeSweep("sad.slide", Pitch(D4), Pitch(A3), 0.45f,
                                 Soft(Waveform::Triangle, 0.45f, 0.01f, 0.2f));
  std::vector<float> samples = notes->samples();
  samples.insert(samples.end(), slide->samples().begin(), slide->samples().end());
  return AudioClip::Make(kSoundSad, 1, kRate, std::move(samples));
}

AudioClipPtr MakeJump() {
  // A springy upward "boing".
  return engine::MakeSweep(kSoundJump, 260, 780, 0.22f, Soft(Waveform::Sine, 0.5f, 0.004f, 0.08f));
}

AudioClipPtr MakeCreak() {
  // A wooden creak: a slow low saw whose pitch wobbles, quiet and short.
  const float seconds = 0.45f;
  const std::size_t count = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> samples(count);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 95 + 25 * std::sin(static_cast<float>(6.2831853 * 7 * t)) + 40 * t;
    phase += hz / kRate;
    phase -= std::floor(phase);
    const double saw = 2 * phase - 1;
    const double envelope = std::min(1.0, t / 0.03) * std::min(1.0, (seconds - t) / 0.15);
    samples[i] = static_cast<float>(0.3 * envelope * saw);
  }
  return AudioClip::Make(kSoundCreak, 1, kRate, std::move(samples));
}

AudioClipPtr MakePickUp() {
  // A bright two-note sparkle.
  return engine::MakeMelody(kSoundPickUp, {{Pitch(A5), 0.06f}, {Pitch(C6) * 1.5f, 0.14f}},
                            Soft(Waveform::Sine, 0.45f, 0.002f, 0.08f));
}

// ---- music: short loops, quiet, in major keys, with a plain bass line under the tune ----------

/// A tune being written into its clip a few notes per frame: a loop lasts half a minute, and
/// making it at once would hold up the scene that first plays it (in a browser, the game's first
/// frame) by tens of milliseconds. The numbers are those of the melody and the bass made whole and
/// mixed: every note starts afresh, so a note made alone is the same note.
class TuneWriter {
 public:
  TuneWriter(std::string name, std::vector<Note> melody, ToneOptions lead, std::vector<Note> bass, ToneOptions low)
      : voices_{Voice{std::move(melody), lead}, Voice{std::move(bass), low}} {
    std::size_t frames = 0;
    for (const Voice& v : voices_) {
      std::size_t length = 0;
      for (const Note& n : v.notes) length += FramesOf(n.seconds);
      frames = std::max(frames, length);
    }
    clip_ = AudioClip::MakeUnfinished(std::move(name), 1, kMusicRate, frames);
  }

  AudioClipPtr clip() const { return clip_; }

  /// Whether the writing still waits, counting this frame end as one of the waited.
  bool Waits() {
    if (framesToWait_ == 0) return false;
    --framesToWait_;
    return true;
  }

  /// Writes notes until about `budget` samples are made; finishes the clip after the last one.
  /// Answers whether it is finished.
  bool Write(std::size_t budget) {
    if (clip_->finished()) return true;
    float* out = clip_->unfinishedSamples();
    std::size_t made = 0;
    for (; voice_ < voices_.size() && made < budget; ++voice_, note_ = 0, at_ = 0) {
      const Voice& v = voices_[voice_];
      for (; note_ < v.notes.size() && made < budget; ++note_) {
        const Note& n = v.notes[note_];
        const std::size_t count = FramesOf(n.seconds);
        if (n.frequencyHz > 0) {
          const AudioClipPtr tone = engine::MakeMelody(clip_->name(), {n}, v.options);
          const std::vector<float>& s = tone->samples();
          for (std::size_t i = 0; i < s.size(); ++i) out[at_ + i] += s[i];
          made += count;
        }
        at_ += count;
      }
      if (note_ < v.notes.size()) return false;
    }
    if (voice_ < voices_.size()) return false;
    const std::size_t frames = clip_->frameCount();
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    clip_->Finish();
    return true;
  }

 private:
  struct Voice {
    std::vector<Note> notes;
    ToneOptions options;
  };
  static std::size_t FramesOf(float seconds) {
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kMusicRate));
  }

  std::vector<Voice> voices_;
  std::shared_ptr<AudioClip> clip_;
  std::size_t voice_ = 0, note_ = 0, at_ = 0;  // the next note, and where it starts in the clip
  // Frame ends to let pass first: the one that closes the build of the scene that asked for the
  // tune and the one of that scene's first frame. That frame (in a browser, the game's first
  // picture) should not wait for music, which is silent until it is whole anyway.
  int framesToWait_ = 2;
};

/// Samples a frame writes of the tunes being made: a millisecond or two of the frame's time.
constexpr std::size_t kTuneSamplesPerFrame = 24000;

std::mutex& ClipsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::mutex& WritersMutex() {
  static std::mutex mutex;
  return mutex;
}

/// The tunes still being written; a frame-end hook writes the next piece of the first one.
std::vector<std::unique_ptr<TuneWriter>>& Writers() {
  static std::vector<std::unique_ptr<TuneWriter>> writers;
  return writers;
}

/// Writes about `budget` samples of the first tune being written.
void WriteTunes(std::size_t budget) {
  auto& writers = Writers();
  if (!writers.empty() && writers.front()->Write(budget)) writers.erase(writers.begin());
}

void WriteTunesOfTheFrame() {
  std::lock_guard lock(WritersMutex());
  bool waits = false;
  for (auto& writer : Writers()) waits = writer->Waits() || waits;
  if (!waits) WriteTunes(kTuneSamplesPerFrame);
}

/// A tune: melody and bass of the same number of beats, mixed into one looping clip, written over
/// the next frames.
AudioClipPtr MakeTune(const char* name, float bpm, const std::vector<Beat>& melody,
                      const std::vector<Beat>& bass, Waveform lead) {
  const float spb = 60.0f / bpm;
  auto writer = std::make_unique<TuneWriter>(name, Notes(melody, spb), Soft(lead, 0.28f, 0.01f, 0.06f, kMusicRate),
                                             Notes(bass, spb), Soft(Waveform::Sine, 0.32f, 0.01f, 0.08f, kMusicRate));
  AudioClipPtr clip = writer->clip();
  std::lock_guard lock(WritersMutex());
  Writers().push_back(std::move(writer));
  engine::AddFrameEndHook(&WriteTunesOfTheFrame);
  return clip;
}

AudioClipPtr MakeMenuTune() {
  // C major, an easy walking tune of eight bars.
  const std::vector<Beat> melody = {
      {C5, 1}, {E5, 1}, {G5, 1}, {E5, 1},   {F5, 1}, {D5, 1}, {G4, 2},
      {A4, 1}, {C5, 1}, {D5, 1}, {E5, 1},   {D5, 3}, {R, 1},
      {C5, 1}, {E5, 1}, {G5, 1}, {A5, 1},   {G5, 1}, {E5, 1}, {D5, 2},
      {E5, 1}, {D5, 1}, {B4, 1}, {D5, 1},   {C5, 3}, {R, 1},
  };
  const std::vector<Beat> bass = {
      {C3, 2}, {G3, 2}, {F3, 2}, {G3, 2}, {A3, 2}, {F3, 2}, {G3, 2}, {G3, 2},
      {C3, 2}, {G3, 2}, {F3, 2}, {G3, 2}, {E3, 2}, {G3, 2}, {C3, 4},
  };
  return MakeTune(kMusicMenu, 112, melody, bass, Waveform::Triangle);
}

AudioClipPtr MakeMeadowTune() {
  // F major in a lilting three: a slow, sunny waltz.
  const std::vector<Beat> melody = {
      {C5, 2}, {A4, 1},  {F4, 2}, {A4, 1},  {G4, 2}, {Bb4, 1}, {A4, 3},
      {C5, 2}, {D5, 1},  {C5, 2}, {A4, 1},  {Bb4, 2}, {G4, 1}, {F4, 3},
  };
  const std::vector<Beat> bass = {
      {F3, 3}, {F3, 3}, {C3, 3}, {F3, 3}, {F3, 3}, {F3, 3}, {C3, 3}, {F3, 3},
  };
  return MakeTune(kMusicMeadow, 132, melody, bass, Waveform::Sine);
}

AudioClipPtr MakeWorkshopTune() {
  // G major, bouncy eighth notes: busy little machines.
  const std::vector<Beat> melody = {
      {G4, 0.5f}, {B4, 0.5f}, {D5, 0.5f}, {B4, 0.5f}, {C5, 1}, {A4, 1},
      {G4, 0.5f}, {A4, 0.5f}, {B4, 0.5f}, {G4, 0.5f}, {A4, 2},
      {G4, 0.5f}, {B4, 0.5f}, {D5, 0.5f}, {E5, 0.5f}, {D5, 1}, {B4, 1},
      {C5, 0.5f}, {B4, 0.5f}, {A4, 0.5f}, {B4, 0.5f}, {G4, 1.5f}, {R, 0.5f},
  };
  const std::vector<Beat> bass = {
      {G3, 1}, {D3, 1}, {C3, 1}, {D3, 1}, {G3, 1}, {D3, 1}, {D3, 1}, {A3, 1},
      {G3, 1}, {D3, 1}, {G3, 1}, {B3, 1}, {C3, 1}, {D3, 1}, {G3, 2},
  };
  return MakeTune(kMusicWorkshop, 120, melody, bass, Waveform::Triangle);
}

}  // namespace

AudioClipPtr MakeClip(std::string_view name) {
  struct Maker {
    const char* name;
    AudioClipPtr (*make)();
  };
  static constexpr Maker kMakers[] = {
      {kSoundClick, MakeClick},     {kSoundTile, MakeTileSound}, {kSoundStep, MakeStep},
      {kSoundHappy, MakeHappy},     {kSoundSad, MakeSad},        {kSoundJump, MakeJump},
      {kSoundCreak, MakeCreak},     {kSoundPickUp, MakePickUp},  {kMusicMenu, MakeMenuTune},
      {kMusicMeadow, MakeMeadowTune}, {kMusicWorkshop, MakeWorkshopTune},
  };
  for (const Maker& m : kMakers)
    if (name == m.name) return m.make();
  return nullptr;
}

std::shared_ptr<const engine::AudioClip> Clip(std::string_view name) {
  // Clips are immutable once finished, so every runtime of the process may share them.
  static std::map<std::string, AudioClipPtr, std::less<>> made;
  std::lock_guard lock(ClipsMutex());
  if (auto it = made.find(name); it != made.end()) return it->second;
  AudioClipPtr clip = MakeClip(name);
  if (clip) made.emplace(std::string(name), clip);
  return clip;
}

void FinishTunes() {
  std::lock_guard lock(WritersMutex());
  while (!Writers().empty()) WriteTunes(~std::size_t{0});
}

}  // namespace content::art
