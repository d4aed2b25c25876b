#pragma once
// MeshRenderer: draws a named mesh at its object's world placement, tinted by a colour.
// Meshes are made by code at start-up and registered by name; the renderer looks them up.
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  /// The mesh's name (see content/art_names.h for the game's meshes).
  std::string mesh;
  Color color = Color::White();
  /// Draw a soft round shadow on the ground under the object.
  bool blobShadow = false;
};

}  // namespace engine
