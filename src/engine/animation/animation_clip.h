#pragma once
// A clip: how long a state plays, whether it loops, the events it calls and its tracks.
//
//   AnimationClip(1.5f).AddEvent(1.5f, "SetAnimationFinishedState")
//   AnimationClip::Looping(2).AddTrack(ProceduralTrack::Swing("Plank", Vec3::Forward(), 30, 2))
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/procedural_track.h"

namespace engine {

/// Calls OnAnimationEvent(name, argument) on the animator's object when the clip passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds into the clip, 0..duration
  std::string name;
  int argument = 0;
};

struct AnimationClip {
  float duration = 1;  // seconds at speed 1; must be positive
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<ProceduralTrack> tracks;

  AnimationClip() = default;
  explicit AnimationClip(float duration_, bool loop_ = false) : duration(duration_), loop(loop_) {}
  static AnimationClip Looping(float duration) { return AnimationClip(duration, true); }

  AnimationClip& AddEvent(float time, std::string name, int argument = 0) {
    events.push_back({time, std::move(name), argument});
    return *this;
  }
  AnimationClip& AddTrack(ProceduralTrack track) {
    tracks.push_back(std::move(track));
    return *this;
  }
};

}  // namespace engine
