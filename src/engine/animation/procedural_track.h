#pragma once
// A procedural track: a small motion that a clip applies to one object while its state plays,
// computed from the clip's time instead of keyframes.
#include <string>

#include "engine/core/color.h"
#include "engine/animation/ease.h"
#include "engine/core/math.h"

namespace engine {

enum class TrackKind {
  Swing,  // rotates about `axis` by amplitude × sin(2π (time / period + phase)) degrees
  Bob,    // moves along `axis` by amplitude × sin(2π (time / period + phase)) units
  Scale,  // scales the rest scale by scaleFrom → scaleTo over the clip
  Fade,   // writes colorFrom → colorTo over the clip into the target's AnimatedColor
};

struct ProceduralTrack {
  TrackKind kind = TrackKind::Swing;
  /// Path of names ("Plank" or "Arm/Hand") below the animator's track root; empty: the root itself.
  std::string target;
  /// Swing: rotation axis in the target's parent space. Bob: direction of the motion.
  Vec3 axis = Vec3::Up();
  /// Swing: degrees either side of the rest pose. Bob: units either side.
  float amplitude = 0;
  /// Swing, Bob: seconds of clip time per full cycle; a period that divides a looping clip's
  /// duration loops without a jump.
  float period = 1;
  /// Swing, Bob: fraction of a cycle already done at clip time 0.
  float phase = 0;
  /// Scale: factors of the rest scale at the start and at the end of the clip.
  Vec3 scaleFrom = Vec3::One();
  Vec3 scaleTo = Vec3::One();
  /// Fade: tint at the start and at the end of the clip.
  Color colorFrom = Color::White();
  Color colorTo = Color::White();
  /// Scale, Fade: how the clip's normalized time maps to the blend.
  Ease ease = Ease::Linear;

  /// Swings `target` about `axis` by ±`degrees`, one full cycle every `period` seconds.
  static ProceduralTrack Swing(std::string target, Vec3 axis, float degrees, float period,
                               float phase = 0);
  /// Moves `target` up and down (along `axis`) by ±`amplitude`, one cycle every `period` s.
  static ProceduralTrack Bob(std::string target, float amplitude, float period,
                             Vec3 axis = Vec3::Up(), float phase = 0);
  /// Scales `target`'s rest scale by `from` → `to` over the clip.
  static ProceduralTrack Scaling(std::string target, Vec3 from, Vec3 to,
                                 Ease ease = Ease::Linear);
  /// Tints `target` from `from` to `to` over the clip.
  static ProceduralTrack Fade(std::string target, Color from, Color to, Ease ease = Ease::Linear);
};

/// The rest pose of a track's target, captured when the state is entered.
struct TrackRest {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  Color color = Color::White();
};

/// What a track writes at `clipTime` seconds (`normalized` = clipTime / duration).
Vec3 SampleTrackPosition(const ProceduralTrack& t, const TrackRest& rest, float clipTime);
Quat SampleTrackRotation(const ProceduralTrack& t, const TrackRest& rest, float clipTime);
Vec3 SampleTrackScale(const ProceduralTrack& t, const TrackRest& rest, float normalized);
Color SampleTrackColor(const ProceduralTrack& t, float normalized);

}  // namespace engine
