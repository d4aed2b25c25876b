#pragma once
// Adding to a short ordered list whose new element usually belongs at or near its end.
#include <cstddef>
#include <vector>

namespace engine {

/// Adds `value` to `list` right behind the last element that `staysAhead` accepts, moving the
/// others up one by one from the back: elements equal in order keep the order they were added in.
/// Written out rather than with vector::insert, which costs some 400 bytes of wasm per element type.
template <class T, class StaysAhead>
void InsertFromBack(std::vector<T>& list, const T& value, StaysAhead staysAhead) {
  list.push_back(value);
  std::size_t at = list.size() - 1;
  for (; at > 0 && !staysAhead(list[at - 1]); --at) list[at] = list[at - 1];
  list[at] = value;
}

}  // namespace engine
