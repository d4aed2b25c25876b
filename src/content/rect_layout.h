#pragma once
// The two ways design data lays out a UI object in its parent: centred on an anchor at a size,
// or filling the parent.
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace content {

/// Centres `o` on `anchor` of its parent, at `position` from it, of `size`.
inline engine::RectTransform& Place(engine::SceneObject& o, engine::Vec2 anchor, engine::Vec2 position,
                                    engine::Vec2 size) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

/// Makes `o` fill its parent.
inline engine::RectTransform& Stretch(engine::SceneObject& o) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetEdgeOffsets(0, 0, 0, 0);
  return rect;
}

}  // namespace content
