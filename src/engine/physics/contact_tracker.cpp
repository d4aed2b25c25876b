#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"

namespace engine {

namespace {

std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

/// Unsigned bits in the order of the floats (a negative one flips all, a positive one its sign).
std::uint64_t SortableBits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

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

/// Whether two colliders are in contact (the same either way round).
bool InContact(const ColliderState& a, const ColliderState& b) {
  const bool trigger = !a.solid || !b.solid;
  if (!trigger && !a.hasBody && !b.hasBody) return false;
  if (trigger ? !Overlap(a.bounds, b.bounds) : !Touch(a.bounds, b.bounds)) return false;
  return !OnePiece(a.collider->object(), b.collider->object());
}

}  // namespace

void ContactTracker::Sort(std::vector<Pair>& pairs) {
  // A heap sort: n log n at worst, in a third of std::sort's wasm. Any sort gives the same
  // order here: contact pairs are unique, and the sweep finds the same pairs whichever way
  // colliders at the same x stand.
  std::make_heap(pairs.begin(), pairs.end(), Before);
  std::sort_heap(pairs.begin(), pairs.end(), Before);
}

ContactTracker::ContactTracker() {
  // Room for a board's worth of colliders and contacts, so that steady steps never grow these.
  order_.reserve(256);
  changedFlag_.reserve(256);
  current_.reserve(128);
  previous_.reserve(128);
  kept_.reserve(128);
  looked_.reserve(128);
  began_.reserve(32);
  hookTargets_.reserve(16);
}

ContactTracker::Pair ContactTracker::MakePair(const std::vector<ColliderState>& colliders,
                                              std::uint32_t a, std::uint32_t b) {
  std::uint64_t ka = Key(colliders[a].collider->id()), kb = Key(colliders[b].collider->id());
  if (kb < ka) {
    std::swap(ka, kb);
    std::swap(a, b);
  }
  return {ka, kb, a, b};
}

void ContactTracker::Update(const std::vector<ColliderState>& colliders) {
  // Sweep along x: only boxes whose x ranges meet can touch.
  order_.resize(colliders.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i)
    order_[i] = {SortableBits(colliders[i].bounds.min().x), 0, i, 0};
  Sort(order_);

  current_.clear();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t ai = order_[i].firstIndex;
    const ColliderState& a = colliders[ai];
    const float reach = a.bounds.max().x + kPhysicsSkin;
    for (std::size_t j = i + 1; j < order_.size(); ++j) {
      const std::uint32_t bi = order_[j].firstIndex;
      const ColliderState& b = colliders[bi];
      if (b.bounds.min().x > reach) break;
      if (InContact(a, b)) current_.push_back(MakePair(colliders, ai, bi));
    }
  }
  Sort(current_);
  NoteBegun(colliders, previous_);
  previous_.swap(current_);
}

void ContactTracker::UpdateChanged(const std::vector<ColliderState>& colliders,
                                   const std::vector<std::uint32_t>& changed) {
  changedFlag_.assign(colliders.size(), 0);
  for (std::uint32_t c : changed) changedFlag_[c] = 1;
  // The last pairs of two unchanged colliders stand as they were; the others are looked at again.
  kept_.clear();
  looked_.clear();
  for (const Pair& pair : previous_)
    (changedFlag_[pair.firstIndex] || changedFlag_[pair.secondIndex] ? looked_ : kept_).push_back(pair);

  current_.clear();
  for (std::uint32_t c : changed) {
    const ColliderState& a = colliders[c];
    for (std::uint32_t j = 0; j < colliders.size(); ++j) {
      if (j == c || (changedFlag_[j] && j < c)) continue;  // a pair of two changed ones once
      if (InContact(a, colliders[j])) current_.push_back(MakePair(colliders, c, j));
    }
  }
  Sort(current_);
  // A pair found now that stood before involves a changed collider, so it is among the looked.
  NoteBegun(colliders, looked_);
  previous_.clear();
  std::merge(kept_.begin(), kept_.end(), current_.begin(), current_.end(), std::back_inserter(previous_),
             Before);
}

void ContactTracker::NoteBegun(const std::vector<ColliderState>& colliders, const std::vector<Pair>& before) {
  // Both lists are sorted: a pair of this step missing from the other one has just begun.
  std::size_t p = 0;
  for (const Pair& pair : current_) {
    while (p < before.size() && Before(before[p], pair)) ++p;
    const bool known = p < before.size() && before[p].first == pair.first && before[p].second == pair.second;
    if (!known)
      began_.push_back({Ref<SceneObject>(colliders[pair.firstIndex].collider->object()),
                        Ref<SceneObject>(colliders[pair.secondIndex].collider->object())});
  }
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
