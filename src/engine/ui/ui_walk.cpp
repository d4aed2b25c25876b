/*
 * Searches a mask's subtree depth first for the cut-out that applies to its scope.
 */
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

const CutoutMask* FindHoleBelow(const SceneObject& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const SceneObject& child = *o.GetChild(i);
    if (!child.activeInHierarchy()) continue;
    if (const auto* hole = child.GetComponent<CutoutMask>(); hole && hole->isActiveAndEnabled())
      return hole;
    // Tested after the cut-out, so a child carrying both still counts for the outer scope; only
    // what lies below it is left out.
    if (const auto* mask = child.GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) continue;
    if (const CutoutMask* deeper = FindHoleBelow(child)) return deeper;
  }
  return nullptr;
}

}  // namespace

const CutoutMask* FindScopeHole(const SceneObject& maskObject) { return FindHoleBelow(maskObject); }

}  // namespace engine
