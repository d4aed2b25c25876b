/*
 * Enters the body in the runtime's PhysicsWorld on activation and takes it out on deactivation or
 * destruction, whichever comes first.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (slot_.world) slot_.world->Unregister(*this);
}

void Rigidbody::OnActivate() { runtime().System<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDeactivate() {
  if (slot_.world) slot_.world->Unregister(*this);
}

}  // namespace engine
