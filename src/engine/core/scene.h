#pragma once
// A Scene owns its root objects. The runtime holds the active scene and a scene for the
// persistent objects that survive loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Runtime;

class Scene {
 public:
  /// A dormant scene (the template library) keeps its objects inactive in the hierarchy whatever
  /// their own active flags say: no hook, search or frame reaches them.
  Scene(Runtime& runtime, std::string name, bool dormant = false)
      : runtime_(runtime), name_(std::move(name)), dormant_(dormant) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return runtime_; }
  bool dormant() const { return dormant_; }

  /// A new root object (or a child of `parent`, which must belong to this scene).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  std::size_t rootCount() const { return roots_.size(); }
  SceneObject& root(std::size_t i) const { return *roots_[i]; }

  /// Calls f(SceneObject&) for every object, depth first, roots in order.
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& r : roots_) Walk(*r, f);
  }

 private:
  friend class SceneObject;
  friend class Runtime;
  template <class F>
  static void Walk(SceneObject& o, F& f) {
    f(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), f);
  }

  Runtime& runtime_;
  std::string name_;
  bool dormant_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
