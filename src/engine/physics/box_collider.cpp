/*
 * Gives a box on a scene object its world-space bounds and keeps it registered with the physics
 * world while active. The bounds and the owning body are cached, as both depend on the object
 * hierarchy.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

BoxCollider::~BoxCollider() {
  if (slot_.world) slot_.world->Unregister(*this);
}

Rigidbody* BoxCollider::body() const {
  const std::uint64_t epoch = runtime().hierarchyEpoch();
  // The parent search is repeated only when the hierarchy epoch has changed; a null result is
  // cached too.
  if (bodyCache_.epoch != epoch) {
    bodyCache_.body = object().GetComponentInParent<Rigidbody>();
    bodyCache_.epoch = epoch;
  }
  return bodyCache_.body;
}

void BoxCollider::Recache(std::uint64_t version) const {
  cached_ = ComputeBounds();
  cachedVersion_ = version;
  // Stored beside the bounds to record the values they were computed from.
  cachedCenter_ = center;
  cachedSize_ = size;
}

Bounds BoxCollider::ComputeBounds() const {
  const SceneObject& o = object();
  const Quat r = o.rotation();
  // Abs keeps the half size positive under a mirroring, negative scale.
  const Vec3 half = Abs(Scale(size, o.lossyScale())) * 0.5f;
  // The axis-aligned box around the rotated one: each world axis gets the projections of the
  // three rotated half-axes.
  const Vec3 ax = Abs(r * Vec3{half.x, 0, 0});
  const Vec3 ay = Abs(r * Vec3{0, half.y, 0});
  const Vec3 az = Abs(r * Vec3{0, 0, half.z});
  // Half sizes 1 and 2 on x and y, turned 90 degrees about z, give extents 2 and 1.
  return {o.TransformPoint(center), ax + ay + az};
}

void BoxCollider::OnActivate() {
  const SceneObject& o = object();
  // A bad layer is only logged; the collider is registered all the same.
  if (!LayerMask::Of(o.layer).bits)
    Log::Error({"BoxCollider on '", o.name, "': layer ", IntegerText(o.layer), " is outside 0..",
                IntegerText(kLayerCount - 1), "; raycasts never hit it"});
  runtime().System<PhysicsWorld>().Register(*this);
}

void BoxCollider::OnDeactivate() {
  if (slot_.world) slot_.world->Unregister(*this);
}

}  // namespace engine
