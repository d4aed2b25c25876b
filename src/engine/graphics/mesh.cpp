#include "engine/graphics/mesh.h"

namespace engine {

void MeshLibrary::Add(std::string name, Mesh mesh) {
  std::lock_guard lock(mutex_);
  meshes_.insert_or_assign(std::move(name), Entry{std::move(mesh), nullptr});
  ++version_;
}

void MeshLibrary::AddMadeOnUse(std::string name, Mesh (*make)()) {
  std::lock_guard lock(mutex_);
  meshes_.insert_or_assign(std::move(name), Entry{{}, make});
  ++version_;
}

const Mesh* MeshLibrary::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = meshes_.find(name);
  if (it == meshes_.end()) return nullptr;
  const Entry& entry = it->second;
  if (entry.make) {
    entry.mesh = entry.make();
    entry.make = nullptr;
  }
  return &entry.mesh;
}

bool MeshLibrary::Contains(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return meshes_.find(name) != meshes_.end();
}

std::uint64_t MeshLibrary::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

std::vector<std::string> MeshLibrary::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, mesh] : meshes_) out.push_back(name);
  return out;
}

MeshLibrary& Meshes() {
  static MeshLibrary library;
  return library;
}

}  // namespace engine
