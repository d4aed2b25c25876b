/*
 * Computes where a UI object lies on screen and keeps its scene object's local position in step
 * with the anchored layout. PlacementOf climbs to a root canvas, or to an object without layout,
 * and builds the placements on the way back down. The setters run through Change, which takes over
 * a position set from outside, alters the fields and writes the new position. written_ and
 * hasWritten_ remember the last position written or adopted, which is how an outside move is told
 * from the class's own.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/runtime.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 XY(Vec3 v) { return {v.x, v.y}; }

}  // namespace

UiPlacement PlacementOf(const SceneObject& object) {
  // Tested before the RectTransform, so a root canvas that also carries one still answers with the
  // screen and ends the climb.
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
    return canvas->ScreenPlacement();
  if (const auto* rt = object.GetComponent<RectTransform>()) {
    const UiPlacement parent = object.parent() ? PlacementOf(*object.parent()) : UiPlacement{};
    return rt->PlacementUnder(parent);
  }
  const Vec3 p = object.position();
  const Vec3 s = object.lossyScale();
  return {{p.x, p.y}, {s.x, s.y}, {}};
}

bool RectTransform::MovedFromOutside() const {
  // The comparison is exact, so the slightest outside change counts. Before the first write the
  // object counts as moved too, and its existing position is taken over rather than overwritten.
  return !hasWritten_ || !(XY(object().localPosition()) == written_);
}

Vec2 RectTransform::AnchorReference(const Rect& parentLocal) const {
  const Vec2 lo = parentLocal.PointAt(anchorMin_);
  const Vec2 hi = parentLocal.PointAt(anchorMax_);
  // With anchors 0 and 1 across a parent from -50 to 50, a pivot of 0.25 gives -50 + 100 * 0.25 =
  // -25.
  return lo + Mul(hi - lo, pivot_);
}

Vec2 RectTransform::SizeIn(const Rect& parentLocal) const {
  // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors leave
  // the size delta alone.
  return Mul(anchorMax_ - anchorMin_, parentLocal.size()) + sizeDelta_;
}

Rect RectTransform::ParentLocalRect() const {
  const SceneObject* parent = object().parent();
  return parent ? PlacementOf(*parent).local : Rect{};
}

Vec2 RectTransform::anchoredPosition() const {
  if (!MovedFromOutside()) return anchoredPosition_;
  return XY(object().localPosition()) - AnchorReference(ParentLocalRect());
}

Vec2 RectTransform::offsetMin() const {
  // At anchored position 10, size delta 40 and pivot 0.5 the offsets are -10 here and 30 in
  // offsetMax.
  return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::Adopt(const Rect& parentLocal) {
  if (!MovedFromOutside()) return;
  written_ = XY(object().localPosition());
  hasWritten_ = true;
  // The inverse of the sum in Write, so adopting a position and writing it back leaves the object
  // in place.
  anchoredPosition_ = written_ - AnchorReference(parentLocal);
}

void RectTransform::Write(const Rect& parentLocal) {
  SceneObject& o = object();
  // A root canvas gets its position from ApplyScreenPlacement, which a write here would overwrite.
  if (const auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
  const Vec2 p = AnchorReference(parentLocal) + anchoredPosition_;
  o.SetLocalPosition({p.x, p.y, o.localPosition().z});
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::NoteLayout() {
  object().SetLayoutNode();
  runtime().NoteLayoutChange(&object());
}

Rect RectTransform::BeginChange() {
  NoteLayout();
  const Rect parentLocal = ParentLocalRect();
  // Must come before the fields change: the outside position is turned into an anchored one with
  // the old anchors and pivot.
  Adopt(parentLocal);
  return parentLocal;
}

template <class F>
void RectTransform::Change(F&& change) {
  // The steps around the change live in two plain functions: this template is made for every
  // setter, and each copy stays a pair of calls.
  const Rect parentLocal = BeginChange();
  change();
  Write(parentLocal);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
  Change([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Change([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vec2 v) {
  Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
  Change([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  Change([&] { anchoredPosition_ = v; });
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Change([&] {
    // The raw fields are current here because BeginChange has adopted any outside move. From
    // position 10, size delta 40 and pivot 0.5, a new minimum of 0 gives an offset of 10, size
    // delta 30 and position 15, so the maximum stays at 30.
    const Vec2 offset = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vec2{1, 1} - pivot_);
  });
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Change([&] {
    // The mirror of SetOffsetMin: the size grows by the offset and the position by the pivot's
    // share, which holds the minimum still.
    const Vec2 offset = v - (anchoredPosition_ + Mul(sizeDelta_, Vec2{1, 1} - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
  });
}

void RectTransform::SetEdgeOffsets(float left, float bottom, float right, float top) {
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

UiPlacement RectTransform::Placement() const { return PlacementOf(object()); }

UiPlacement RectTransform::PlacementUnder(const UiPlacement& parent) const {
  // An outside move is honoured here without being adopted, since this method changes nothing.
  const Vec2 localPivot = MovedFromOutside() ? XY(object().localPosition())
                                             : AnchorReference(parent.local) + anchoredPosition_;
  const Vec2 size = SizeIn(parent.local);
  const Vec3 s = object().localScale();
  UiPlacement p;
  p.pivotWorld = parent.ToWorld(localPivot);
  p.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // The rectangle is relative to the pivot, so (0, 0) in local units is the pivot itself.
  p.local = {{-pivot_.x * size.x, -pivot_.y * size.y},
             {(1 - pivot_.x) * size.x, (1 - pivot_.y) * size.y}};
  return p;
}

void RectTransform::SyncUnder(const UiPlacement& parent) {
  object().SetLayoutNode();
  // Adopting first keeps an outside move; without one, Write moves the object to where its anchors
  // now lie in the parent's rectangle.
  Adopt(parent.local);
  Write(parent.local);
}

void RectTransform::SetParentKeepingScreenRect(SceneObject* parent) {
  // Taken before the parent changes, because stretched anchors make the size depend on the parent.
  // The anchors set below coincide, so the same number then serves as size delta.
  const Vec2 units = size();
  object().SetParent(parent, true);
  const Vec3 onScreen = object().position();
  SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  SetSizeDelta(units);
  // The two setters rewrite the local position, so the kept one is put back last; any difference
  // then counts as an outside move and is adopted at the next change.
  object().SetPosition(onScreen);
}

}  // namespace engine
