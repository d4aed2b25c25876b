#pragma once
// HoleTouchFilter: touches inside a cut-out hole pass through the graphic of the object that
// carries the filter (an overlay), so they reach what lies below it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/cutout_mask.h"

namespace engine {

class HoleTouchFilter : public Component {
 public:
  Ref<CutoutMask> hole;

  /// True when a touch at this screen point goes through (the hole is active and contains it).
  bool PassesThrough(Vec2 screenPoint) const {
    const CutoutMask* h = hole.get();
    return h && h->isActiveAndEnabled() && isActiveAndEnabled() && h->HoleRect().Contains(screenPoint);
  }
};

}  // namespace engine
