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
}  // namespace detail

/// `c` as a T, or nullptr. `classIndex` is c's concrete class index.
template <class T>
T* ComponentAs(Component* c, std::uint32_t classIndex);

}  // namespace engine
