/*
 * Waits for a lift and fails the tap if a touch strays, is cancelled or stays down too long.
 */
#include "engine/input/tap_gesture.h"

namespace engine {

void TapGesture::OnTouchesMoved() {
  for (const auto& t : currentTrackedTouches()) {
    if (PixelsToUnits((t.position - t.startPosition).Length()) > thresholdUnits) {
      SetFocus(t.position, {});
      Finish(GestureState::Failed);
      return;
    }
  }
}

// The lifted touch is still counted, so a one-finger tap sees a trackedCount() of 1 here.
void TapGesture::OnTouchEnding(const GestureTouch& touch, bool cancelled) {
  SetFocus(touch.position, {});
  if (cancelled) {
    Finish(GestureState::Failed);
  } else if (trackedCount() >= minimumNumberOfTouches) {
    Recognize();
  } else {
    Finish(GestureState::Failed);
  }
}

void TapGesture::OnTick(double now) {
  const auto& touches = currentTrackedTouches();
  // Only the first tracked touch is timed.
  if (!touches.empty() && now - touches.front().startTime > maximumDurationSeconds + 1e-6)
    Finish(GestureState::Failed);
}

}  // namespace engine
