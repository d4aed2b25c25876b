/*
 * Recognizes a press by time: a tick begins it once the oldest tracked touch has been down long
 * enough, unless movement or a lift has failed it first. After that, movement is reported as a
 * change of focus instead of failing the gesture.
 */
#include "engine/input/long_press_gesture.h"

namespace engine {

void LongPressGesture::OnTouchesChanged() {
  if (trackedCount() > 0 && state() == GestureState::Possible) SetFocus(Centroid(), {});
}

void LongPressGesture::OnTouchesMoved() {
  const Vec2 focus = Centroid();
  if (executing()) {
    const Vec2 previous = this->focus();
    SetFocus(focus, focus - previous);
    Report(GestureState::Executing);
    return;
  }
  for (const auto& t : currentTrackedTouches()) {
    if (PixelsToUnits((t.position - t.startPosition).Length()) > thresholdUnits) {
      SetFocus(focus, {});
      Finish(GestureState::Failed);
      return;
    }
  }
  SetFocus(focus, {});
}

void LongPressGesture::OnTouchEnding(const GestureTouch& touch, bool cancelled) {
  if (executing()) {
    SetFocus(touch.position, {});
    Finish(cancelled ? GestureState::Cancelled : GestureState::Ended);
  } else {
    Finish(GestureState::Failed);
  }
}

void LongPressGesture::OnTick(double now) {
  if (state() != GestureState::Possible || trackedCount() < minimumNumberOfTouches) return;
  // The small slack keeps rounding from delaying a press that is due exactly now by another frame.
  if (now - currentTrackedTouches().front().startTime + 1e-6 < minimumDurationSeconds) return;
  SetFocus(Centroid(), {});
  Begin();
}

}  // namespace engine
