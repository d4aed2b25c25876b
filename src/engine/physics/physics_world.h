#pragma once
// PhysicsWorld: the runtime's physics system. It knows every active and enabled BoxCollider and
// Rigidbody, answers raycasts at any time, and each frame moves the bodies, then finds the
// contacts that began and calls their OnContact hooks after the step.
//
// Reach it through runtime.System<PhysicsWorld>(). Colliders and bodies register themselves when
// they are activated and leave when they are deactivated or destroyed.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class BoxCollider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Physics;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  /// Acceleration of every body with useGravity, in world units per second squared.
  Vec3 gravity{0, -9.81f, 0};

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Moves the bodies by one frame of game time, then calls the hooks of the contacts that began.
  void Step(Runtime& runtime) override;

  /// The nearest collider that a ray from `origin` along `direction` enters within `maxDistance`,
  /// among the colliders whose object's layer is in `mask`. Colliders that contain the origin are
  /// skipped, so a ray cast from inside an object's own box finds what lies beyond it. Triggers
  /// are hit unless `triggers` says Ignore. A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                    LayerMask mask = kDefaultLayers,
                                    TriggerQuery triggers = TriggerQuery::Hit) const;
  /// Every hit of the same ray, nearest first, written into `hits` (cleared first); the count.
  std::size_t RaycastAll(std::vector<RaycastHit>& hits, Vec3 origin, Vec3 direction,
                         float maxDistance = kUnlimited, LayerMask mask = kDefaultLayers,
                         TriggerQuery triggers = TriggerQuery::Hit) const;

  /// Every collider whose box, seen in the x-y plane (z ignored), lies within `radius` of
  /// `point`, in registration order, written into `hits` (cleared first); the count. Meant for
  /// UI-like objects whose world units are screen pixels.
  std::size_t OverlapCircle2D(std::vector<BoxCollider*>& hits, Vec2 point, float radius,
                              LayerMask mask = kDefaultLayers) const;

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }

 private:
  friend class BoxCollider;
  friend class Rigidbody;

  void Register(BoxCollider& collider);
  void Unregister(BoxCollider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  /// Brings states_ up to date with every collider as it stands now, noting in changed_ those
  /// whose box or kind differ from the last capture. `all`: every state is taken anew, which
  /// body moves each collider too (nothing is noted: the contacts look at every pair).
  void CaptureColliders(bool all);
  void NoteChanged(std::uint32_t index);
  void MoveBody(Rigidbody& body, float dt);
  /// How far along `axis` the body's boxes may go of `wanted` before a solid collider stops them.
  float AllowedMove(const SceneObject& body, int axis, float wanted) const;
  template <class F>
  void ForEachHit(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                  TriggerQuery triggers, F&& onHit) const;

  std::vector<BoxCollider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<ColliderState> states_;  // parallel to colliders_
  // The colliders whose state changed since the last step's contacts (indices into states_).
  std::vector<std::uint32_t> changed_;
  std::vector<unsigned char> isChanged_;  // parallel to colliders_
  // A collider or body came or went since the last step; the hierarchy the last step saw.
  bool membershipChanged_ = true;
  std::uint64_t hierarchyEpoch_ = 0;
  std::vector<std::uint32_t> ownColliders_;
  ContactTracker contacts_;
};

}  // namespace engine
