#pragma once
// Every scene object and component is an Object: it owns an id with a generation, so that a
// Ref can tell when its target is gone. The id also names the runtime that holds the object,
// so a Ref of a runtime that has been destroyed reads as empty too.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is empty
  std::uint32_t generation = 0;
  std::uint16_t runtime = 0;  // slot of the owning runtime's registry
  std::uint16_t runtimeGeneration = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool empty() const { return index == 0; }
};

class Object {
 public:
  /// An object gets its id when it joins a runtime (a scene object when it is created in a
  /// scene, a component when it is attached); until then a Ref to it reads empty.
  Object() = default;
  /// A copy is a new object; it gets its own id when it joins a runtime.
  Object(const Object&) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }
  /// True once a destroy has been requested (at end of frame or after a delay).
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Runtime;
  friend class ObjectRegistry;
  ObjectId id_;
  bool destroyRequested_ = false;
  bool destroyQueued_ = false;  // in the end-of-frame destroy queue
};

/// One runtime's table of live objects. Slots are reused with a new generation. Registries are
/// themselves listed in a small process-wide table, so an id resolves without knowing its runtime.
class ObjectRegistry {
 public:
  ObjectRegistry();
  ~ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  /// Gives `object` its id in this registry.
  void Register(Object& object);
  std::size_t liveCount() const { return live_; }

  /// The live object with this id, whichever runtime holds it; nullptr when gone.
  static Object* Resolve(ObjectId id);
  /// Forgets the object (its destructor calls this).
  static void Unregister(ObjectId id);

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  Object* Lookup(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  std::uint16_t slot_ = 0;
  std::uint16_t generation_ = 0;
};

}  // namespace engine
