/*
 * Compares the distance between two touches with an earlier one: the starting distance until the
 * pinch begins, then that of the previous report.
 */
#include "engine/input/scale_gesture.h"

#include <cmath>

namespace engine {

float ScaleGesture::scaleAmount() const {
  if (multiplier_ > 1) return multiplier_ * zoomSpeed;
  // With a zoomSpeed of 3, a multiplier of 0.5 gives -6 and 2 gives 6, so opposite pinches cancel
  // out.
  if (multiplier_ < 1 && multiplier_ > 0) return -zoomSpeed / multiplier_;
  return 0;
}

float ScaleGesture::Spread() const {
  const auto& t = currentTrackedTouches();
  return t.size() < 2 ? 0 : (t[1].position - t[0].position).Length();
}

void ScaleGesture::OnTouchesChanged() {
  if (trackedCount() < 2 || executing()) return;
  startDistance_ = reportedDistance_ = Spread();
  reportedFocus_ = Centroid();
}

void ScaleGesture::OnTouchesMoved() {
  if (trackedCount() < 2) return;
  const float d = Spread();
  const Vec2 c = Centroid();
  if (!executing()) {
    if (PixelsToUnits(std::fabs(d - startDistance_)) < thresholdUnits) return;
    // The first report covers the whole change since the start; touches that began at almost the
    // same point give 1 instead of a huge ratio.
    multiplier_ = startDistance_ > 1e-6f ? d / startDistance_ : 1;
    SetFocus(c, c - reportedFocus_);
    reportedDistance_ = d;
    reportedFocus_ = c;
    Begin();
    return;
  }
  multiplier_ = reportedDistance_ > 1e-6f ? d / reportedDistance_ : 1;
  SetFocus(c, c - reportedFocus_);
  reportedDistance_ = d;
  reportedFocus_ = c;
  Report(GestureState::Executing);
}

void ScaleGesture::OnTouchEnding(const GestureTouch&, bool cancelled) {
  if (!executing()) return;
  multiplier_ = 1;
  Finish(cancelled ? GestureState::Cancelled : GestureState::Ended);
}

}  // namespace engine
