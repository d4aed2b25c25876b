#pragma once
// A registered collider as the physics world last captured it: its world box and whether a body
// moves it. The world keeps it from step to step, so that a step knows which colliders changed.
#include "engine/physics/bounds.h"

namespace engine {

class BoxCollider;

/// Gaps and overlaps smaller than this count as touching. Float error on a board of unit tiles
/// stays far below it.
inline constexpr float kPhysicsSkin = 1e-3f;

struct ColliderState {
  BoxCollider* collider = nullptr;  // valid while it is registered
  Bounds bounds;
  bool solid = false;    // not a trigger
  bool hasBody = false;  // its object or an ancestor carries an active Rigidbody
};

}  // namespace engine
