/*
 * Creates objects and hands each to its owner, the parent's child list or the scene's roots; the
 * active flag is set directly, since a new object has no components to notify.
 */
#include "engine/core/scene.h"

#include "engine/core/runtime.h"

namespace engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(std::move(name));
  SceneObject& o = *owned;
  runtime_.objects().Register(o);
  o.scene_ = parent ? parent->scene_ : this;
  if (parent) {
    o.LinkParent(parent);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
    parent->NoteChildrenChanged();
  } else {
    o.activeInHierarchy_ = !dormant_;
    roots_.push_back(std::move(owned));
  }
  return o;
}

}  // namespace engine
