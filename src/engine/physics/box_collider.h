#pragma once
// BoxCollider: a box on a scene object that raycasts hit and that reports contacts.
// It takes part in physics while it is enabled and its object is active in the hierarchy.
#include <cstring>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bounds.h"
#include "engine/physics/physics_slot.h"

namespace engine {

class Rigidbody;

class BoxCollider final : public Component {
 public:
  /// The box in the object's local space, before scale.
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  /// A trigger reports what enters it and stops nothing; a solid box stops rigidbodies.
  bool isTrigger = false;

  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  ~BoxCollider() override;

  /// The world-space box: centre and size scaled by the object's lossy scale and placed by its
  /// transform; a rotated box gives the axis-aligned box around it. Recomputed only after the
  /// object moved or the box changed.
  Bounds bounds() const {
    const std::uint64_t version = object().worldVersion();
    if (version != cachedVersion_ || !SameBits(center, cachedCenter_) || !SameBits(size, cachedSize_))
      Recache(version);
    return cached_;
  }
  /// True while the physics world knows this collider (active and enabled).
  bool registered() const { return slot_.world != nullptr; }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  PhysicsSlot slot_;
  Bounds ComputeBounds() const;
  void Recache(std::uint64_t version) const;
  // Compared as bits: a -0 for a 0 only recomputes the same box.
  static bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
  mutable Bounds cached_{};
  mutable std::uint64_t cachedVersion_ = 0;
  mutable Vec3 cachedCenter_{}, cachedSize_{};
  // The Rigidbody that moves this collider, looked up again only after the runtime's hierarchy
  // changed. A copy starts without it.
  struct BodyCache {
    Rigidbody* body = nullptr;
    std::uint64_t epoch = ~std::uint64_t{0};
    BodyCache() = default;
    BodyCache(const BodyCache&) {}
    BodyCache& operator=(const BodyCache&) { return *this; }
  };
  mutable BodyCache bodyCache_;
  Rigidbody* body() const;
};

}  // namespace engine
