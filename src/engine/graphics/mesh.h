#pragma once
// Meshes made by code: coloured, lit triangles, and the library where they are found by name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/graphics/art_library.h"
#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Color color;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

/// The meshes of a process, by name. Art is immutable once added, so every runtime of the
/// process may share it; the renderer uploads a mesh the first time it draws it.
using MeshLibrary = ArtLibrary<Mesh>;
// Its code is made once, in mesh.cpp.
extern template class ArtLibrary<Mesh>;

/// The process's mesh library.
MeshLibrary& Meshes();

}  // namespace engine
