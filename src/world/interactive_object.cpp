/*
 * Ends a use by marking it finished and enabling the box collider, if there is one.
 */
#include "world/interactive_object.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"

namespace game {

void InteractiveObject::SetAnimationFinishedState() {
  SetAnimationFinished(true);
  if (auto* box = object().GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}

}  // namespace game
