#pragma once
// UI raycasts: the UI elements under a screen point, front to back.
//
// An element is hit when its object is active, it carries an active graphic that takes touches,
// the point lies inside its rectangle and inside the rectangles of all masks above it, and no hole
// touch filter on its object lets the point through. Front to back: canvases with a higher sorting
// order first; within a canvas, later siblings and children lie in front.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Runtime;
class SceneObject;
class Graphic;

/// One element under the point. The pointers are valid for the duration of the call that got them.
struct UiHit {
  SceneObject* object;
  Graphic* graphic;
};

/// Fills `hits` (cleared first) front to back; reuses its storage.
void UiRaycast(Runtime& runtime, Vec2 screenPoint, std::vector<UiHit>& hits);
/// The hits front to back.
std::vector<UiHit> UiRaycast(Runtime& runtime, Vec2 screenPoint);

}  // namespace engine
