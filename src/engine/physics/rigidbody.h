#pragma once
// Rigidbody: lets the physics world move its object by velocity and gravity. The object's solid
// box colliders stop it against other solid colliders, so it comes to rest on a floor and stops
// at a wall. A body also makes its colliders report contacts with solid colliders.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_slot.h"

namespace engine {

class Rigidbody final : public Component {
 public:
  /// World units per second; the world zeroes an axis when a solid collider stops it.
  Vec3 velocity{0, 0, 0};
  /// Falls with the world's gravity.
  bool useGravity = true;
  /// Moved only by code: the world neither applies velocity nor gravity.
  bool isKinematic = false;

  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;
  ~Rigidbody() override;

  /// True while the physics world moves this body (active and enabled).
  bool registered() const { return slot_.world != nullptr; }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  PhysicsSlot slot_;
};

}  // namespace engine
