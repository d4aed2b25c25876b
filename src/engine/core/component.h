#pragma once
// A Component carries game logic on a SceneObject and receives the engine's hooks.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Runtime;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  /// A copy keeps the configured values and the enabled flag, nothing of the engine's state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Hooks. OnCreate: once, when the object first becomes active in the hierarchy.
  // OnActivate / OnDeactivate: every change of being active and enabled.
  // OnStart: once, before the first OnFrame. OnContact: a contact with `other` begins.
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnContact(SceneObject& /*other*/) {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Runtime;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  SceneObject* object_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool activeHooked_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool hookPending_ = false;
  std::uint32_t frameIndex_ = 0;  // slot in the runtime's frame list
};

}  // namespace engine
