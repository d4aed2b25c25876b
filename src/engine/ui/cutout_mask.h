#pragma once
// CutoutMask: a hole in the graphics of its mask. It sits on a hole object under a Mask; while it
// is active, the graphics under the same mask are not drawn inside the hole's rectangle, and the
// hole object's own graphic is not drawn either.
//
// The hole is fitted to a target rectangle: it takes the target's pivot, the target's pivot point
// on screen and the target's size on screen, with local scale 1, no rotation and local depth 0.
// It is fitted when the target is assigned and, with followEveryFrame, again at the end of every
// frame, after all frame work, so it follows a target that moves or changes size.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class CutoutMask : public Component {
 public:
  bool followEveryFrame = false;

  Ref<RectTransform> target() const { return target_; }
  /// Assigns the fit target and fits the hole to it at once.
  void SetTarget(Ref<RectTransform> target);
  /// Fits the hole to the target now (nothing without a target).
  void Fit();
  /// The hole in screen pixels.
  Rect HoleRect() const { return PlacementOf(object()).WorldRect(); }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Routine FollowTarget();
  Ref<RectTransform> target_;
  RoutineId follow_ = 0;
};

}  // namespace engine
