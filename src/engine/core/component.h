#pragma once
// A Component carries game logic on a SceneObject and receives the engine's hooks.
#include <memory>
#include <type_traits>

#include "engine/core/component_cast.h"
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
  // Kept when the component is attached: a hook reads them every frame.
  Runtime& runtime() const { return *runtime_; }
  const Time& time() const { return *time_; }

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
  // Answers a new copy that the caller owns at once. A raw pointer rather than a unique_ptr:
  // each component class has its own cloner, and the wrapper's moves cost bytes in every one.
  using Cloner = Component* (*)(const Component&);
  /// Calls OnFrame of the component's own class directly (see SceneObject::AddComponent).
  using FrameCall = void (*)(Component*);

  // Cold first, hot last: what the frame walk and a frame hook read every frame (the call, the
  // ready flag, the clock and the object) sits right before the derived class's own fields, so
  // that a hook touches one cache line of its component, or two, rather than always two.
  Runtime* runtime_ = nullptr;
  Cloner cloner_ = nullptr;
  std::uint32_t frameIndex_ = 0;  // slot in the runtime's frame list
  std::uint32_t classIndex_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool activeHooked_ = false;
  bool started_ = false;
  bool inFrameList_ = false;
  bool startQueued_ = false;
  bool hookPending_ = false;
  // In the frame list, active and started. The frame list's entry calls frameCall_ only then, a
  // call that does nothing otherwise, so that the walk in list order tests nothing per entry.
  // Cleared when the component leaves the list, so the shuffled walk over a copy of the list
  // skips a removed one (whose memory lasts until the frame ends).
  bool frameReady_ = false;
  // Set when the class overrides OnFrame: only those join the runtime's frame list.
  FrameCall frameCall_ = nullptr;
  const Time* time_ = nullptr;
  SceneObject* object_ = nullptr;

  void UpdateFrameReady();
  void SetActiveHooked(bool on) {
    activeHooked_ = on;
    UpdateFrameReady();
  }
  void MarkStarted() {
    started_ = true;
    UpdateFrameReady();
  }

 public:
  /// The index of this component's concrete class (see ComponentAs); 0 until attached.
  std::uint32_t classIndex() const { return classIndex_; }
};

template <class T>
T* ComponentAs(Component* c, std::uint32_t classIndex) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    return static_cast<T*>(detail::CastTo<T>().PartOf(c, classIndex));
  }
}

}  // namespace engine
