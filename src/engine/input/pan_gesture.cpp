/*
 * Follows the centroid of the tracked touches, begins once it has moved far enough from start_,
 * then reports the movement since reported_.
 */
#include "engine/input/pan_gesture.h"

namespace engine {

void PanGesture::OnTouchesChanged() {
  const int count = trackedCount();
  const Vec2 c = Centroid();
  if (count >= minimumNumberOfTouches && counted_ < minimumNumberOfTouches) {
    start_ = reported_ = c;
  } else {
    // A touch joined or left: the focus jumps, which is not movement.
    const Vec2 jump = c - centroid_;
    // If the centroid jumps from 12 to 20, a start_ of 10 becomes 18, keeping the 2 already
    // travelled.
    start_ += jump;
    reported_ += jump;
  }
  centroid_ = c;
  counted_ = count;
}

void PanGesture::OnTouchesMoved() {
  const Vec2 c = Centroid();
  centroid_ = c;
  if (trackedCount() < minimumNumberOfTouches) return;
  if (executing()) {
    SetFocus(c, c - reported_);
    reported_ = c;
    Report(GestureState::Executing);
    return;
  }
  if (PixelsToUnits((c - start_).Length()) < thresholdUnits) return;
  SetFocus(c, c - start_);
  reported_ = c;
  Begin();
}

// The touch being lifted is still in trackedCount(), hence the minus one below.
void PanGesture::OnTouchEnding(const GestureTouch&, bool cancelled) {
  if (!executing()) return;
  if (cancelled) {
    Finish(GestureState::Cancelled);
  } else if (trackedCount() - 1 < minimumNumberOfTouches) {
    SetFocus(Centroid(), {});
    Finish(GestureState::Ended);
  }
}

}  // namespace engine
