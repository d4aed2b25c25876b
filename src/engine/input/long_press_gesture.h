#pragma once
// LongPressGesture: a touch held still for a minimum time. Began when the time is up, Executing
// on every movement while held, Ended when lifted. Failed when the touch moves too far or is lifted
// before the time is up.
#include "engine/input/gesture_recognizer.h"

namespace engine {

class LongPressGesture : public GestureRecognizer {
 public:
  /// How long the touch must be held, in unscaled seconds.
  float minimumDurationSeconds = 0.6f;
  /// How far the touch may move before the press has begun, in units (inches).
  float thresholdUnits = 0.35f;

 protected:
  void OnTouchesChanged() override;
  void OnTouchesMoved() override;
  void OnTouchEnding(const GestureTouch& touch, bool cancelled) override;
  void OnTick(double now) override;
};

}  // namespace engine
