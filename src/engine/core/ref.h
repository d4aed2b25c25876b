#pragma once
// Ref<T>: a handle to an object or component that reads empty once the target is destroyed.
// Keep Refs, never raw pointers, across frames, routines and callbacks.
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace engine {

namespace detail {
/// While an object tree is being instantiated, every Ref copied into the new components is
/// noted here so that Instantiate can point it at the copy of its target.
void NoteCopiedRef(ObjectId* id);
extern thread_local bool g_noteCopiedRefs;
/// Debug builds: reports the dereference of an empty Ref (type and id) and aborts.
[[noreturn]] void EmptyRefDereferenced(const std::type_info& type, ObjectId id);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
  Ref(const Ref& other) : id_(other.id_) { Note(); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : id_(other.id()) {
    Note();
  }
  Ref& operator=(const Ref& other) = default;

  T* get() const {
    Object* o = ObjectRegistry::Resolve(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  /// Dereferencing an empty Ref is a fault: debug builds stop there, naming the type and id.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { id_ = {}; }

  ObjectId id() const { return id_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* Checked() const {
    T* t = get();
#ifndef NDEBUG
    if (!t) detail::EmptyRefDereferenced(typeid(T), id_);
#endif
    return t;
  }
  void Note() {
    if (detail::g_noteCopiedRefs) detail::NoteCopiedRef(&id_);
  }
  ObjectId id_;
};

}  // namespace engine
