#pragma once
// Where a collider or body sits in the physics world's lists while it is active and enabled.
#include <cstdint>

namespace engine {

class PhysicsWorld;

struct PhysicsSlot {
  PhysicsWorld* world = nullptr;  // set while registered
  std::uint32_t index = 0;

  PhysicsSlot() = default;
  /// A copied component starts unregistered; it registers when it is activated.
  PhysicsSlot(const PhysicsSlot&) {}
  PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
};

}  // namespace engine
