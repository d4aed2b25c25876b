#pragma once
// TapGesture: a touch that comes down and is lifted without moving far, quickly enough.
// Reports only Ended (the tap) or Failed.
#include "engine/input/gesture_recognizer.h"

namespace engine {

class TapGesture : public GestureRecognizer {
 public:
  /// How far the touch may move, in units (inches).
  float thresholdUnits = 0.35f;
  /// How long the touch may stay down, in unscaled seconds.
  float maximumDurationSeconds = 0.6f;

 protected:
  void OnTouchesMoved() override;
  void OnTouchEnding(const GestureTouch& touch, bool cancelled) override;
  void OnTick(double now) override;
};

}  // namespace engine
