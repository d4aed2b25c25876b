#pragma once
// Component lookup without dynamic_cast in the steady state. Every component gets a small index
// for its concrete class when it is attached; whether that class is a T, and where its T part
// sits, is worked out once per (class, T) with a dynamic_cast and remembered. After that
// GetComponent<T> and the searches cost a table read per component, whatever T is (a component
// class or an interface such as a pointer handler).
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {
/// The index of a concrete component class (1, 2, ...), the same for the whole process.
std::uint32_t ComponentClassIndex(const std::type_info& type);

/// Offset of the T part inside each class, or kNotA; built up as classes are met.
inline constexpr std::int32_t kNotA = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::max();

/// What finding one T among components takes: where the T part sits in each concrete class met
/// so far, and the dynamic_cast that works it out for a new one. The lookup is one body for every
/// T, so the searches built on it (GetComponent and the walks) need no copy per type.
struct ComponentCast {
  std::vector<std::int32_t> offsets;  // by class index
  void* (*cast)(Component* c);        // dynamic_cast<T*>, as void*

  /// c's T part, or nullptr.
  void* PartOf(Component* c, std::uint32_t classIndex) {
    if (classIndex < offsets.size()) {
      const std::int32_t offset = offsets[classIndex];
      if (offset == kNotA) return nullptr;
      if (offset != kUnknown) return reinterpret_cast<char*>(c) + offset;
    }
    return Learn(c, classIndex);
  }
  /// Casts once and remembers the offset for the class (not for an unattached component).
  void* Learn(Component* c, std::uint32_t classIndex);
};

/// T's table. Per thread, so that runtimes on several threads never share a table being grown.
template <class T>
ComponentCast& CastTo() {
  thread_local ComponentCast table{{}, [](Component* c) -> void* { return dynamic_cast<T*>(c); }};
  return table;
}
}  // namespace detail

/// `c` as a T, or nullptr. `classIndex` is c's concrete class index.
template <class T>
T* ComponentAs(Component* c, std::uint32_t classIndex);

}  // namespace engine
