/*
 * Holds the process's one mesh library, constructed on the first call.
 */
#include "engine/graphics/mesh.h"

namespace engine {

template class ArtLibrary<Mesh>;

MeshLibrary& Meshes() {
  static MeshLibrary library;
  return library;
}

}  // namespace engine
