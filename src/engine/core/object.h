#pragma once
// Every scene object and component is an Object: it owns an id with a generation, so that a
// Ref can tell when its target is gone.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is empty
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool empty() const { return index == 0; }
};

class Object {
 public:
  Object();
  /// A copy is a new object with a new id.
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }
  /// True once a destroy has been requested (at end of frame or after a delay).
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Runtime;
  ObjectId id_;
  bool destroyRequested_ = false;
};

/// The table of live objects. Slots are reused with a new generation.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();
};

}  // namespace engine
