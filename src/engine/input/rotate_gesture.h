#pragma once
// RotateGesture: two touches turning about each other (a twist). Began once the line between them
// has turned by the threshold; every report gives the turn of that update in degrees,
// counter-clockwise positive (screen y up).
#include "engine/input/gesture_recognizer.h"

namespace engine {

class RotateGesture : public GestureRecognizer {
 public:
  RotateGesture() { minimumNumberOfTouches = maximumNumberOfTouches = 2; }

  /// How far the touches must turn before the twist begins, in degrees.
  float thresholdDegrees = 5;

  /// The turn since the previous report, in degrees.
  float rotationDegrees() const { return rotation_; }

 protected:
  void OnTouchesChanged() override;
  void OnTouchesMoved() override;
  void OnTouchEnding(const GestureTouch& touch, bool cancelled) override;
  void OnReset() override { rotation_ = 0; }

 private:
  float Angle() const;
  float startAngle_ = 0;
  float reportedAngle_ = 0;
  Vec2 reportedFocus_;
  float rotation_ = 0;
};

}  // namespace engine
