/*
 * Measures the angle of the line between two touches, begins when it has turned past the
 * threshold, then reports the turn since the last update.
 */
#include "engine/input/rotate_gesture.h"

#include <cmath>

namespace engine {
namespace {

/// An angle difference brought into -180..180 degrees.
float Wrap(float degrees) {
  // 190 becomes -170. fmod keeps the sign of its input, so a negative remainder needs another 360.
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

}  // namespace

float RotateGesture::Angle() const {
  const auto& t = currentTrackedTouches();
  if (t.size() < 2) return 0;
  const Vec2 d = t[1].position - t[0].position;
  return std::atan2(d.y, d.x) * kRadToDeg;
}

void RotateGesture::OnTouchesChanged() {
  if (trackedCount() < 2 || executing()) return;
  startAngle_ = reportedAngle_ = Angle();
  reportedFocus_ = Centroid();
}

void RotateGesture::OnTouchesMoved() {
  if (trackedCount() < 2) return;
  const float a = Angle();
  const Vec2 c = Centroid();
  if (!executing()) {
    const float turned = Wrap(a - startAngle_);
    if (std::fabs(turned) < thresholdDegrees) return;
    rotation_ = turned;
    SetFocus(c, c - reportedFocus_);
    reportedAngle_ = a;
    reportedFocus_ = c;
    Begin();
    return;
  }
  // Crossing from 179 to -179 gives a difference of -358, which wraps to a turn of 2.
  rotation_ = Wrap(a - reportedAngle_);
  SetFocus(c, c - reportedFocus_);
  reportedAngle_ = a;
  reportedFocus_ = c;
  Report(GestureState::Executing);
}

void RotateGesture::OnTouchEnding(const GestureTouch&, bool cancelled) {
  if (!executing()) return;
  // Cleared so that the closing report does not repeat the last turn.
  rotation_ = 0;
  Finish(cancelled ? GestureState::Cancelled : GestureState::Ended);
}

}  // namespace engine
