#pragma once
// Finds the collider pairs whose contact begins in a physics step and, after the step, calls
// OnContact on both objects. A pair reports again only after it has separated.
//
// A pair counts when one of the two is a trigger (it reports an object entering it: the boxes
// overlap by more than kPhysicsSkin) or when neither is a trigger and one has a Rigidbody (solids
// report touching: the gap is at most kPhysicsSkin). Colliders of one object, or of an object and
// its descendants, never pair: they are parts of one thing.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider_state.h"

namespace engine {

class Component;
class SceneObject;

class ContactTracker {
 public:
  ContactTracker();

  /// Notes the contacts that began since the last update, looking at every pair.
  void Update(const std::vector<ColliderState>& colliders);
  /// The same, when only the colliders at the indices `changed` (each once) differ from what the
  /// last update saw, which held the same colliders at the same indices in the same hierarchy:
  /// only their pairs are looked at again. Gives exactly what Update would.
  void UpdateChanged(const std::vector<ColliderState>& colliders,
                     const std::vector<std::uint32_t>& changed);
  /// Calls OnContact(other) on every enabled component of both objects of each begun contact.
  /// Hooks may destroy, deactivate or create anything; a destroyed object gets no more calls.
  void Dispatch();

 private:
  struct Pair {
    std::uint64_t first, second;  // collider ids, first < second
    std::uint32_t firstIndex, secondIndex;
  };
  static bool Before(const Pair& x, const Pair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  }
  static void Sort(std::vector<Pair>& pairs);
  static Pair MakePair(const std::vector<ColliderState>& colliders, std::uint32_t a, std::uint32_t b);
  struct Began {
    Ref<SceneObject> first, second;
  };
  void Notify(const Ref<SceneObject>& self, const Ref<SceneObject>& other);
  /// Notes each pair of `current_` (sorted) that is missing from `before` (sorted) as begun.
  void NoteBegun(const std::vector<ColliderState>& colliders, const std::vector<Pair>& before);

  // The sweep's order: x as sortable bits in `first`, the collider in `firstIndex`. Pairs, so
  // that one sort serves both lists (a sort is some 1 KB of wasm per element type).
  std::vector<Pair> order_;
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
  std::vector<Pair> kept_, looked_;  // UpdateChanged: last pairs untouched, and looked at again
  std::vector<unsigned char> changedFlag_;
  std::vector<Began> began_;
  std::vector<Ref<Component>> hookTargets_;
};

}  // namespace engine
