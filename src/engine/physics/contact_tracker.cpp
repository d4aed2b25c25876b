#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"

namespace engine {

namespace {

std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

bool Overlap(const Bounds& a, const Bounds& b) {
  const Vec3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
  const float s = kPhysicsSkin;
  return a0.x < b1.x - s && b0.x < a1.x - s && a0.y < b1.y - s && b0.y < a1.y - s &&
         a0.z < b1.z - s && b0.z < a1.z - s;
}

bool Touch(const Bounds& a, const Bounds& b) {
  const Vec3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
  const float s = kPhysicsSkin;
  return a0.x <= b1.x + s && b0.x <= a1.x + s && a0.y <= b1.y + s && b0.y <= a1.y + s &&
         a0.z <= b1.z + s && b0.z <= a1.z + s;
}

/// An object's colliders and those below it are parts of one thing and never touch each other.
bool OnePiece(const SceneObject& a, const SceneObject& b) {
  return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

bool PairLess(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) {
  return a1 != b1 ? a1 < b1 : a2 < b2;
}

}  // namespace

ContactTracker::ContactTracker() {
  // Room for a board's worth of colliders and contacts, so that steady steps never grow these.
  order_.reserve(256);
  current_.reserve(128);
  previous_.reserve(128);
  began_.reserve(32);
  hookTargets_.reserve(16);
}

void ContactTracker::Update(const std::vector<ColliderState>& colliders) {
  // Sweep along x: only boxes whose x ranges meet can touch.
  order_.resize(colliders.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return colliders[a].bounds.min().x < colliders[b].bounds.min().x;
  });

  current_.clear();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const ColliderState& a = colliders[order_[i]];
    const float reach = a.bounds.max().x + kPhysicsSkin;
    for (std::size_t j = i + 1; j < order_.size(); ++j) {
      const ColliderState& b = colliders[order_[j]];
      if (b.bounds.min().x > reach) break;
      const bool trigger = !a.solid || !b.solid;
      if (!trigger && !a.hasBody && !b.hasBody) continue;
      if (trigger ? !Overlap(a.bounds, b.bounds) : !Touch(a.bounds, b.bounds)) continue;
      if (OnePiece(a.collider->object(), b.collider->object())) continue;
      std::uint64_t ka = Key(a.collider->id()), kb = Key(b.collider->id());
      std::uint32_t ia = order_[i], ib = order_[j];
      if (kb < ka) {
        std::swap(ka, kb);
        std::swap(ia, ib);
      }
      current_.push_back({ka, kb, ia, ib});
    }
  }
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
    return PairLess(x.first, x.second, y.first, y.second);
  });

  // Both lists are sorted: a pair of this step missing from the last one has just begun.
  std::size_t p = 0;
  for (const Pair& pair : current_) {
    while (p < previous_.size() &&
           PairLess(previous_[p].first, previous_[p].second, pair.first, pair.second))
      ++p;
    const bool known = p < previous_.size() && previous_[p].first == pair.first &&
                       previous_[p].second == pair.second;
    if (!known)
      began_.push_back({Ref<SceneObject>(colliders[pair.firstIndex].collider->object()),
                        Ref<SceneObject>(colliders[pair.secondIndex].collider->object())});
  }
  previous_.swap(current_);
}

void ContactTracker::Dispatch() {
  for (std::size_t i = 0; i < began_.size(); ++i) {
    const Began contact = began_[i];
    Notify(contact.first, contact.second);
    Notify(contact.second, contact.first);
  }
  began_.clear();
}

void ContactTracker::Notify(const Ref<SceneObject>& self, const Ref<SceneObject>& other) {
  const SceneObject* object = self.get();
  if (!object || !other) return;
  // The hooks may add or remove components on this object: walk a list of Refs instead.
  hookTargets_.clear();
  for (std::size_t i = 0; i < object->componentCount(); ++i)
    hookTargets_.emplace_back(&object->componentAt(i));
  for (const Ref<Component>& target : hookTargets_) {
    Component* component = target.get();
    SceneObject* otherObject = other.get();
    if (!otherObject) return;
    if (component && component->isActiveAndEnabled()) component->OnContact(*otherObject);
  }
}

}  // namespace engine
