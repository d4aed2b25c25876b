#pragma once
// Meshes made by code: coloured, lit triangles, and the library where they are found by name.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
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
class MeshLibrary {
 public:
  /// Adds or replaces a mesh (replacing bumps the version so renderers upload it again).
  void Add(std::string name, Mesh mesh);
  /// As Add, with a mesh made the first time it is looked up: art made by code costs start-up
  /// time for every mesh, and a screen shows only a few. `make` must not use the library.
  void AddMadeOnUse(std::string name, Mesh (*make)());
  /// The mesh of that name (made now if it is made on use), or nullptr. The pointer stays valid
  /// until the name is replaced.
  const Mesh* Find(std::string_view name) const;
  /// Whether a mesh of that name was added; does not make it.
  bool Contains(std::string_view name) const;
  /// Changes with every Add.
  std::uint64_t version() const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    mutable Mesh mesh;
    mutable Mesh (*make)();  // until the mesh is made
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> meshes_;
  std::uint64_t version_ = 0;
};

/// The process's mesh library.
MeshLibrary& Meshes();

}  // namespace engine
