#pragma once
// The runtime's template library: tiles, windows, floating texts and particles that design data
// instantiates. Templates live outside every scene, in a dormant scene of their own: they are
// never active in the hierarchy, so no hook runs on them, no search (FindObjectsOfType, FindObject)
// or navigation event reaches them, and scene loads leave them alone. A copy made with
// Runtime::Instantiate lands in the active scene (or under a given parent) in the state the
// template was authored in, its own active flags included.
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace engine {

class TemplateLibrary {
 public:
  explicit TemplateLibrary(Runtime& runtime) : scene_(runtime, "Templates", true) {}

  /// A new template root, to be configured like any object (children, components, values).
  SceneObject& Create(std::string name) { return scene_.CreateObject(std::move(name)); }
  /// The first template root with this name, or nullptr.
  SceneObject* Find(std::string_view name) const {
    for (std::size_t i = 0; i < scene_.rootCount(); ++i)
      if (scene_.root(i).name == name) return &scene_.root(i);
    return nullptr;
  }
  std::size_t count() const { return scene_.rootCount(); }
  /// True when `object` is (inside) a template.
  bool Holds(const SceneObject& object) const { return &object.scene() == &scene_; }
  Scene& scene() { return scene_; }

 private:
  Scene scene_;
};

}  // namespace engine
