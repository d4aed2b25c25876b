#pragma once
// PanGesture: touches that move together. Began once the focus (the centre of the touches) has
// moved past the threshold, Executing on every update after that with the movement since the
// previous report, Ended when fewer than the minimum of touches remain.
#include "engine/input/gesture_recognizer.h"

namespace engine {

class PanGesture : public GestureRecognizer {
 public:
  /// How far the focus must move before the pan begins, in units (inches).
  float thresholdUnits = 0.2f;

 protected:
  void OnTouchesChanged() override;
  void OnTouchesMoved() override;
  void OnTouchEnding(const GestureTouch& touch, bool cancelled) override;
  void OnReset() override { counted_ = 0; }

 private:
  Vec2 start_;      // focus when enough touches were down
  Vec2 reported_;   // focus at the last report
  Vec2 centroid_;   // focus after the last change of the tracked touches
  int counted_ = 0;
};

}  // namespace engine
