/*
 * Builds procedural tracks and computes what they give at a moment of the clip. The sampling
 * functions keep no state: they work from the track, the time and, except for colour, the captured
 * rest pose, so nothing accumulates between frames. Swing and Bob follow clip seconds through
 * Wave, while Scale and Fade ease over normalized time.
 */
#include "engine/animation/procedural_track.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// With amplitude 30, period 2 and phase 0, this gives 30 at 0.5 s, 0 at 1 s and -30 at 1.5 s.
float Wave(const ProceduralTrack& t, float clipTime) {
  return t.amplitude * std::sin(2 * kPi * (clipTime / t.period + t.phase));
}
}  // namespace

ProceduralTrack ProceduralTrack::Swing(std::string target, Vec3 axis, float degrees,
                                       float period, float phase) {
  ProceduralTrack t;
  t.kind = TrackKind::Swing;
  t.target = std::move(target);
  t.axis = axis;
  t.amplitude = degrees;
  t.period = period;
  t.phase = phase;
  return t;
}

ProceduralTrack ProceduralTrack::Bob(std::string target, float amplitude, float period,
                                     Vec3 axis, float phase) {
  ProceduralTrack t = Swing(std::move(target), axis, amplitude, period, phase);
  t.kind = TrackKind::Bob;
  return t;
}

ProceduralTrack ProceduralTrack::Scaling(std::string target, Vec3 from, Vec3 to, Ease ease) {
  ProceduralTrack t;
  t.kind = TrackKind::Scale;
  t.target = std::move(target);
  t.scaleFrom = from;
  t.scaleTo = to;
  t.ease = ease;
  return t;
}

ProceduralTrack ProceduralTrack::Fade(std::string target, Color from, Color to, Ease ease) {
  ProceduralTrack t;
  t.kind = TrackKind::Fade;
  t.target = std::move(target);
  t.colorFrom = from;
  t.colorTo = to;
  t.ease = ease;
  return t;
}

Vec3 SampleTrackPosition(const ProceduralTrack& t, const TrackRest& rest, float clipTime) {
  // The axis is normalized so that its length does not change the amplitude.
  return rest.position + t.axis.Normalized() * Wave(t, clipTime);
}

Quat SampleTrackRotation(const ProceduralTrack& t, const TrackRest& rest, float clipTime) {
  return Quat::AngleAxis(Wave(t, clipTime), t.axis) * rest.rotation;
}

Vec3 SampleTrackScale(const ProceduralTrack& t, const TrackRest& rest, float normalized) {
  // Halfway through a linear track from 1 to 0.5, the factor is 0.75, so a rest scale of 2 becomes
  // 1.5.
  return Scale(rest.scale, Lerp(t.scaleFrom, t.scaleTo, Evaluate(t.ease, normalized)));
}

Color SampleTrackColor(const ProceduralTrack& t, float normalized) {
  return Lerp(t.colorFrom, t.colorTo, Evaluate(t.ease, normalized));
}

}  // namespace engine
