#pragma once
// Layers sort scene objects for raycasts: an object's `layer` (0..31) is one bit of a mask.
// Contacts are reported between all layers; only raycasts filter by mask.
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
/// Objects on this layer are left out of raycasts with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;

/// The layer of UI objects.
inline constexpr int kUILayer = 5;

/// The layer with this name ("Default", "Ignore Raycast", "UI"), or -1 for an unknown name.
constexpr int NameToLayer(std::string_view name) {
  if (name == "Default") return 0;
  if (name == "Ignore Raycast") return kIgnoreRaycastLayer;
  if (name == "UI") return kUILayer;
  return -1;
}

struct LayerMask {
  std::uint32_t bits = 0;

  /// The mask of one layer; a layer outside 0..31 gives the empty mask.
  static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < kLayerCount ? std::uint32_t{1} << layer : 0u};
  }
  /// True when `layer` is in the mask; a layer outside 0..31 is in no mask.
  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  constexpr LayerMask Without(int layer) const { return {bits & ~Of(layer).bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask kAllLayers{0xffffffffu};
/// What a raycast sees unless told otherwise: every layer except kIgnoreRaycastLayer.
inline constexpr LayerMask kDefaultLayers = kAllLayers.Without(kIgnoreRaycastLayer);

}  // namespace engine
