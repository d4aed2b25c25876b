#pragma once
// A vector of zero bytes, filled by one memset and one copy. The vector's own fill constructs its
// bytes one call at a time in the size-optimised browser build, some 10 ms for a megabyte of atlas.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace render {

inline std::vector<std::uint8_t> ZeroedBytes(std::size_t count) {
  const auto zeros = std::make_unique<std::uint8_t[]>(count);     // value-initialised: a memset
  return std::vector<std::uint8_t>(zeros.get(), zeros.get() + count);  // trivially copied: a memcpy
}

}  // namespace render
