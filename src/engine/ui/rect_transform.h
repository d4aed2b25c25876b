#pragma once
// RectTransform: the layout rectangle of a UI object inside its parent's rectangle.
//
// The rectangle is given by anchors (fractions of the parent's rectangle), a pivot (a fraction of
// the object's own rectangle), the anchored position (the pivot's offset from the anchor point)
// and the size offset (the size beyond the anchors' span). Edge offsets are the same thing seen
// from the corners. UI units are screen pixels divided by the canvas scale factor.
//
// The object's local position is the pivot's position relative to the parent's pivot, so
// SceneObject::position() of a UI object is its pivot point in screen pixels. Every setter writes
// the local position at once and the UI layout pass rewrites it in the frame after a change that
// may move it (a parent may have changed size; see UiLayout). Moving the object itself (SetPosition, a tween, SetParent keeping its world
// placement) is taken over as a new anchored position the next time the rectangle is read, and
// a RectTransform added to an object starts from the object's current position the same way.
//
// Rectangles are axis-aligned: a UI object's rotation is not part of layout or hit tests.
// The renderer reads WorldRect().
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_placement.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  /// Lower-left corner relative to the lower-left anchor.
  Vec2 offsetMin() const;
  /// Upper-right corner relative to the upper-right anchor.
  Vec2 offsetMax() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  /// Moves the lower-left corner, keeping the upper-right one.
  void SetOffsetMin(Vec2 v);
  /// Moves the upper-right corner, keeping the lower-left one.
  void SetOffsetMax(Vec2 v);
  /// All four edge offsets at once (0, 0, 0, 0 fills the anchors' span).
  void SetEdgeOffsets(float left, float bottom, float right, float top);

  /// The rectangle in own units relative to the pivot.
  Rect rect() const { return Placement().local; }
  Vec2 size() const { return rect().size(); }
  /// The rectangle in screen pixels.
  Rect WorldRect() const { return Placement().WorldRect(); }
  /// The pivot point in screen pixels.
  Vec2 WorldPivot() const { return Placement().pivotWorld; }
  UiPlacement Placement() const;

  /// Placement given the parent's placement (the layout pass walks the tree top-down).
  UiPlacement PlacementUnder(const UiPlacement& parent) const;
  /// Writes the pivot position into the object's local position.
  void SyncUnder(const UiPlacement& parent);
  /// Moves the object under `parent` keeping its place and size on the screen: anchors go to
  /// the parent's centre (a stretched rectangle would otherwise take the new parent's size).
  void SetParentKeepingScreenRect(SceneObject* parent);

  // The layout runs again when a rectangle comes, goes or changes.
  void OnActivate() override { NoteLayout(); }
  void OnDeactivate() override { NoteLayout(); }
  void OnDestroy() override { NoteLayout(); }

 private:
  template <class F>
  void Change(F&& change);
  Rect BeginChange();
  void NoteLayout();
  bool MovedFromOutside() const;
  Vec2 AnchorReference(const Rect& parentLocal) const;
  Vec2 SizeIn(const Rect& parentLocal) const;
  Rect ParentLocalRect() const;
  void Adopt(const Rect& parentLocal);
  void Write(const Rect& parentLocal);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 written_{};  // the local position this component last wrote
  bool hasWritten_ = false;
  friend class UiLayout;
  std::uint32_t layoutPass_ = 0;  // the layout pass that marked it changed
};

}  // namespace engine
