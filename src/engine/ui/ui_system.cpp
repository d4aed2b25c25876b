/*
 * Keeps the registered canvases and turns them, on demand, into one back-to-front list that drives
 * both the layout pass and the raycast. That list is a shared buffer rebuilt at each request, so
 * the result of one request is overwritten by the next. The raycast collects hits in drawing order
 * and reverses them at the end, so that callers get the frontmost first.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/insert_from_back.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hole_touch_filter.h"
#include "engine/ui/ui_walk.h"

namespace engine {

UiSystem::UiSystem() {
  canvases_.reserve(16);
  ordered_.reserve(16);
}

void UiSystem::Step(Runtime& runtime) { layout_.Run(runtime, CanvasesBackToFront()); }

void UiSystem::Register(Canvas& canvas) {
  const Ref<Canvas> ref(canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::Unregister(Canvas& canvas) {
  const Ref<Canvas> ref(canvas);
  // Empty refs go out too, so entries of canvases that are gone do not pile up.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == ref || !c; });
}

const std::vector<Canvas*>& UiSystem::CanvasesBackToFront() {
  ordered_.clear();
  for (const auto& ref : canvases_) {
    Canvas* c = ref.get();
    // World-space cards are drawn by the renderer in the world and take no touches.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas() || c->isWorldSpace()) continue;
    // Insertion keeps activation order among equal sorting orders.
    InsertFromBack(ordered_, c, [c](const Canvas* x) { return x->sortingOrder <= c->sortingOrder; });
  }
  return ordered_;
}

void UiSystem::SyncLayout() { layout_.RunAll(CanvasesBackToFront()); }

void UiSystem::Raycast(Vec2 p, std::vector<UiHit>& hits) {
  hits.clear();
  for (Canvas* canvas : CanvasesBackToFront()) {
    WalkUi(canvas->object(), canvas->ScreenPlacement(), [&](const UiNode& node) {
      if (!node.clip.Contains(p)) return false;  // neither it nor anything below can be hit
      const bool inside = node.worldRect.Contains(p);
      if (inside) {
        bool filtered = false;
        Graphic* graphic = nullptr;
        for (std::size_t i = 0; i < node.object.componentCount(); ++i) {
          Component& c = node.object.componentAt(i);
          // One filter that lets the point through is enough to drop the element, wherever it
          // stands among the components, so the loop goes on after a graphic is found.
          if (auto* filter = ComponentAs<HoleTouchFilter>(&c, c.classIndex()); filter && filter->PassesThrough(p))
            filtered = true;
          if (auto* g = ComponentAs<Graphic>(&c, c.classIndex());
              g && !graphic && g->raycastTarget && g->isActiveAndEnabled())
            graphic = g;
        }
        if (graphic && !filtered) hits.push_back({&node.object, graphic});
      }
      const Mask* mask = node.object.GetComponent<Mask>();
      // Children may stick out of an unmasked parent, so a miss here still descends; under an
      // active mask their clip would exclude the point anyway.
      return inside || !(mask && mask->isActiveAndEnabled());
    });
  }
  std::reverse(hits.begin(), hits.end());
}

void UiRaycast(Runtime& runtime, Vec2 screenPoint, std::vector<UiHit>& hits) {
  runtime.System<UiSystem>().Raycast(screenPoint, hits);
}

std::vector<UiHit> UiRaycast(Runtime& runtime, Vec2 screenPoint) {
  std::vector<UiHit> hits;
  UiRaycast(runtime, screenPoint, hits);
  return hits;
}

}  // namespace engine
