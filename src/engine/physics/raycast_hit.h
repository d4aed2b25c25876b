#pragma once
// What a raycast found. The pointers are valid for the duration of the call that received the
// hit; keep a Ref to keep hold of the object.
#include "engine/core/math.h"

namespace engine {

class BoxCollider;
class SceneObject;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  Vec3 point;                     // where the ray enters the collider's box
  Vec3 normal;                    // of the face it enters through
  float distance = 0;             // from the ray's origin
};

/// Whether a raycast hits trigger colliders.
enum class TriggerQuery { Hit, Ignore };

}  // namespace engine
