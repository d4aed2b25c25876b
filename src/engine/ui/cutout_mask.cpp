/*
 * Lays the hole's own RectTransform over a target's rectangle on screen. Fit reads the placements
 * of target and parent in pixels, converts to the parent's units and writes them through the
 * layout setters. SetTarget calls it directly, and a routine that lives from OnActivate to
 * OnDeactivate repeats it.
 */
#include "engine/ui/cutout_mask.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

void CutoutMask::SetTarget(Ref<RectTransform> target) {
  target_ = target;
  Fit();
}

void CutoutMask::Fit() {
  const RectTransform* t = target_.get();
  if (!t) return;
  SceneObject& o = object();
  RectTransform* hole = o.GetComponent<RectTransform>();
  if (!hole) hole = &o.AddComponent<RectTransform>();
  const UiPlacement target = t->Placement();
  const Rect targetRect = target.WorldRect();
  const UiPlacement parent = o.parent() ? PlacementOf(*o.parent()) : UiPlacement{};
  auto toUnits = [](float px, float scale) { return std::fabs(scale) > 1e-12f ? px / scale : px; };

  o.SetLocalScale({1, 1, 1});
  o.SetLocalRotation(Quat::Identity());
  const Vec3 local = o.localPosition();
  o.SetLocalPosition({local.x, local.y, 0});
  // Anchors at the parent's centre; size and place follow from the target on screen.
  hole->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  hole->SetPivot(t->pivot());
  // With both anchors on one point the size delta is the whole size: 200 pixels under a parent
  // scale of 2 become 100 units.
  hole->SetSizeDelta({toUnits(targetRect.width(), parent.scale.x), toUnits(targetRect.height(), parent.scale.y)});
  const Vec2 pivotInParent{toUnits(target.pivotWorld.x - parent.pivotWorld.x, parent.scale.x),
                           toUnits(target.pivotWorld.y - parent.pivotWorld.y, parent.scale.y)};
  // The difference counts from the parent's pivot, but an anchored position counts from the
  // anchors at the parent's centre, so that centre is taken off.
  hole->SetAnchoredPosition(pivotInParent - parent.local.center());
}

Routine CutoutMask::FollowTarget() {
  for (;;) {
    co_await WaitEndOfFrame{};
    // Tested on each pass, so followEveryFrame can be switched while the routine runs.
    if (followEveryFrame && isActiveAndEnabled()) Fit();
  }
}

void CutoutMask::OnActivate() { follow_ = StartRoutine(FollowTarget()); }

void CutoutMask::OnDeactivate() {
  if (follow_ != 0) StopRoutine(follow_);
  follow_ = 0;
}

}  // namespace engine
