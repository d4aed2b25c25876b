#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstring>

#include "engine/core/insert_from_back.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

float& At(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float At(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

/// The boxes overlap (deeper than the skin) on the two axes other than `axis`, so that a move
/// along `axis` could run one into the other. Boxes that only touch slide past each other.
bool OverlapAcross(const Bounds& a, const Bounds& b, int axis) {
  const Vec3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
  for (int other = 0; other < 3; ++other) {
    if (other == axis) continue;
    if (!(At(a0, other) < At(b1, other) - kPhysicsSkin && At(b0, other) < At(a1, other) - kPhysicsSkin))
      return false;
  }
  return true;
}

/// Compared as bits: a -0 for a 0 only looks at the same pairs again.
bool SameBits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof(Bounds)) == 0; }

/// A collider on the body's object or below it moves with the body.
bool MovesWith(const SceneObject& object, const SceneObject& body) {
  return &object == &body || object.IsChildOf(body);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  colliders_.reserve(256);
  states_.reserve(256);
  changed_.reserve(256);
  isChanged_.reserve(256);
  bodies_.reserve(16);
  ownColliders_.reserve(8);
}

PhysicsWorld::~PhysicsWorld() {
  for (BoxCollider* c : colliders_) c->slot_.world = nullptr;
  for (Rigidbody* b : bodies_) b->slot_.world = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(BoxCollider& c) {
  if (c.slot_.world) return;
  c.slot_.world = this;
  c.slot_.index = static_cast<std::uint32_t>(colliders_.size());
  colliders_.push_back(&c);
  states_.push_back({&c, {}, false, false});  // captured at the next step
  isChanged_.push_back(0);
  membershipChanged_ = true;
}

void PhysicsWorld::Unregister(BoxCollider& c) {
  if (c.slot_.world != this) return;
  BoxCollider* last = colliders_.back();
  colliders_[c.slot_.index] = last;
  states_[c.slot_.index] = states_.back();
  isChanged_[c.slot_.index] = isChanged_.back();
  last->slot_.index = c.slot_.index;
  colliders_.pop_back();
  states_.pop_back();
  isChanged_.pop_back();
  c.slot_.world = nullptr;
  membershipChanged_ = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.slot_.world) return;
  b.slot_.world = this;
  b.slot_.index = static_cast<std::uint32_t>(bodies_.size());
  bodies_.push_back(&b);
  membershipChanged_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b.slot_.world != this) return;
  Rigidbody* last = bodies_.back();
  bodies_[b.slot_.index] = last;
  last->slot_.index = b.slot_.index;
  bodies_.pop_back();
  b.slot_.world = nullptr;
  membershipChanged_ = true;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step(Runtime& runtime) {
  // Only the pairs of changed colliders can begin or end, unless a collider or body came or went
  // or the hierarchy changed (which body moves a collider, which colliders are parts of one
  // thing): then everything is captured and every pair looked at, as after many changes.
  const std::uint64_t epoch = runtime.hierarchyEpoch();
  const bool restructured = membershipChanged_ || epoch != hierarchyEpoch_;
  CaptureColliders(restructured);
  const float dt = runtime.time().deltaTime;
  if (dt > 0)
    for (Rigidbody* body : bodies_) MoveBody(*body, dt);
  if (restructured || changed_.size() * 4 > states_.size())
    contacts_.Update(states_);
  else if (!changed_.empty())
    contacts_.UpdateChanged(states_, changed_);
  membershipChanged_ = false;
  hierarchyEpoch_ = epoch;
  for (std::uint32_t i : changed_) isChanged_[i] = 0;
  changed_.clear();
  // Hooks run after the step: they may create, move or destroy anything.
  contacts_.Dispatch();
}

void PhysicsWorld::NoteChanged(std::uint32_t index) {
  if (isChanged_[index]) return;
  isChanged_[index] = 1;
  changed_.push_back(index);
}

void PhysicsWorld::CaptureColliders(bool all) {
  // Colliders come and go between steps (never during one), when changed_ is empty.
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    BoxCollider& c = *colliders_[i];
    ColliderState& state = states_[i];
    const Bounds bounds = c.bounds();
    const bool solid = !c.isTrigger;
    if (all) {
      const Rigidbody* body = c.body();  // moves with it
      state = {&c, bounds, solid, body && body->registered()};
    } else if (solid != state.solid || !SameBits(bounds, state.bounds)) {
      state.bounds = bounds;
      state.solid = solid;
      NoteChanged(i);
    }
  }
}

void PhysicsWorld::MoveBody(Rigidbody& body, float dt) {
  if (body.isKinematic) return;
  if (body.useGravity) body.velocity += gravity * dt;
  SceneObject& object = body.object();
  ownColliders_.clear();
  for (std::uint32_t i = 0; i < states_.size(); ++i)
    if (states_[i].solid && MovesWith(states_[i].collider->object(), object))
      ownColliders_.push_back(i);

  // Vertical first, so that a body landing while it moves sideways slides along the floor.
  Vec3 moved{};
  for (int axis : {1, 0, 2}) {
    const float wanted = At(body.velocity, axis) * dt;
    if (wanted == 0) continue;
    const float allowed = AllowedMove(object, axis, wanted);
    if (allowed != wanted) At(body.velocity, axis) = 0;
    At(moved, axis) = allowed;
    for (std::uint32_t own : ownColliders_) {
      At(states_[own].bounds.center, axis) += allowed;
      if (allowed != 0) NoteChanged(own);
    }
  }
  if (moved != Vec3{}) object.SetPosition(object.position() + moved);
}

float PhysicsWorld::AllowedMove(const SceneObject& body, int axis, float wanted) const {
  float allowed = wanted;
  for (std::uint32_t own : ownColliders_) {
    const Bounds& mover = states_[own].bounds;
    for (const ColliderState& obstacle : states_) {
      if (!obstacle.solid || MovesWith(obstacle.collider->object(), body)) continue;
      if (!OverlapAcross(mover, obstacle.bounds, axis)) continue;
      // Only what lies ahead stops the move; a box the body already sinks into (deeper than
      // the skin) lets it go, so that it can never get stuck.
      if (wanted > 0) {
        const float gap = At(obstacle.bounds.min(), axis) - At(mover.max(), axis);
        if (gap >= -kPhysicsSkin) allowed = std::min(allowed, std::max(gap, 0.0f));
      } else {
        const float gap = At(mover.min(), axis) - At(obstacle.bounds.max(), axis);
        if (gap >= -kPhysicsSkin) allowed = std::max(allowed, -std::max(gap, 0.0f));
      }
    }
  }
  return allowed;
}

// ---------------------------------------------------------------- raycasts

template <class F>
void PhysicsWorld::ForEachHit(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                              TriggerQuery triggers, F&& onHit) const {
  const Vec3 unit = direction.Normalized();
  if (unit == Vec3{} || !(maxDistance >= 0)) return;
  for (BoxCollider* c : colliders_) {
    SceneObject& o = c->object();
    if (!c->isActiveAndEnabled() || !mask.Contains(o.layer)) continue;
    if (c->isTrigger && triggers == TriggerQuery::Ignore) continue;
    RayEntry entry;
    if (!RayEnters(c->bounds(), origin, unit, entry) || entry.distance > maxDistance) continue;
    onHit(RaycastHit{c, &o, origin + unit * entry.distance, entry.normal, entry.distance});
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, TriggerQuery triggers) const {
  std::optional<RaycastHit> nearest;
  ForEachHit(origin, direction, maxDistance, mask, triggers, [&](const RaycastHit& hit) {
    if (!nearest || hit.distance < nearest->distance) nearest = hit;
  });
  return nearest;
}

std::size_t PhysicsWorld::RaycastAll(std::vector<RaycastHit>& hits, Vec3 origin, Vec3 direction,
                                     float maxDistance, LayerMask mask,
                                     TriggerQuery triggers) const {
  hits.clear();
  // Sorted as they come (a ray meets few boxes), after the hits as near; a reused vector then
  // allocates nothing.
  ForEachHit(origin, direction, maxDistance, mask, triggers, [&](const RaycastHit& hit) {
    InsertFromBack(hits, hit, [&](const RaycastHit& h) { return h.distance <= hit.distance; });
  });
  return hits.size();
}

std::size_t PhysicsWorld::OverlapCircle2D(std::vector<BoxCollider*>& hits, Vec2 point, float radius,
                                          LayerMask mask) const {
  hits.clear();
  for (BoxCollider* c : colliders_) {
    if (!c->isActiveAndEnabled() || !mask.Contains(c->object().layer)) continue;
    const Bounds b = c->bounds();
    const float dx = std::max({b.min().x - point.x, 0.0f, point.x - b.max().x});
    const float dy = std::max({b.min().y - point.y, 0.0f, point.y - b.max().y});
    if (dx * dx + dy * dy <= radius * radius) hits.push_back(c);
  }
  return hits.size();
}

}  // namespace engine
