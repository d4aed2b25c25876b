#pragma once
// ScaleGesture: two touches moving apart or together (a pinch). Began once their distance has
// changed by the threshold; every report gives the scale factor of that update and the signed
// scale amount derived from it.
#include "engine/input/gesture_recognizer.h"

namespace engine {

class ScaleGesture : public GestureRecognizer {
 public:
  ScaleGesture() { minimumNumberOfTouches = maximumNumberOfTouches = 2; }

  /// How much the distance must change before the pinch begins, in units (inches).
  float thresholdUnits = 0.15f;
  /// The size of the scale amount.
  float zoomSpeed = 3;

  /// Distance now / distance at the previous report (above 1 when the touches move apart).
  float scaleMultiplier() const { return multiplier_; }
  /// With m the scale multiplier and z the zoom speed: m * z when m > 1, -z / m when m < 1,
  /// 0 when m = 1.
  float scaleAmount() const;

 protected:
  void OnTouchesChanged() override;
  void OnTouchesMoved() override;
  void OnTouchEnding(const GestureTouch& touch, bool cancelled) override;
  void OnReset() override { multiplier_ = 1; }

 private:
  float Spread() const;
  float startDistance_ = 0;
  float reportedDistance_ = 0;
  Vec2 reportedFocus_;
  float multiplier_ = 1;
};

}  // namespace engine
