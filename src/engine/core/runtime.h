#pragma once
// The Runtime runs frames: every platform (SDL window, browser, headless) calls Frame(dt).
//
// Frame order: input systems -> pending OnStarts -> OnFrame of every active component ->
// routines -> animation systems -> physics systems (and contacts) -> end-of-frame routines ->
// deferred destroys -> a requested scene load.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/notification.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/template_library.h"
#include "engine/core/time.h"

namespace engine {

class Camera;

/// Told which layout node changed, so that a layout redoes only that part (the UI's system).
class LayoutListener {
 public:
  /// `changed` is null when the change has no one object (everything is to be laid out).
  virtual void OnLayoutChange(const SceneObject* changed) = 0;

 protected:
  ~LayoutListener() = default;
};

/// Where an engine system (input, animation, physics, ...) steps within a frame.
enum class FramePhase { Input, Animation, Physics };

/// An engine room's per-frame work, owned by the runtime, created on first use.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Step(Runtime& runtime) = 0;
  /// Called before the active scene is torn down by a load.
  virtual void OnSceneUnload(Runtime&) {}
  /// The runtime that owns this system (set right after construction).
  Runtime& runtime() const { return *runtime_; }

 private:
  friend class Runtime;
  Runtime* runtime_ = nullptr;
};

/// Progress of a background scene load.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool done() const { return done_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class Runtime;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  int framesLeft_ = 0;
};

/// Makes a runtime current for a scope (its frame, a hook it dispatches) and puts the previous
/// one back afterwards, so a runtime driven from inside another's hook resolves correctly.
class CurrentRuntimeScope {
 public:
  explicit CurrentRuntimeScope(Runtime& r);
  ~CurrentRuntimeScope();
  CurrentRuntimeScope(const CurrentRuntimeScope&) = delete;
  CurrentRuntimeScope& operator=(const CurrentRuntimeScope&) = delete;

 private:
  Runtime* previous_;
};

struct RuntimeOptions {
  /// When set, OnFrame calls run in an order shuffled with this seed: a uniformly random order
  /// in every frame, and a different one from frame to frame (see Runtime::RunFrameHooks).
  std::optional<std::uint32_t> shuffleFrameOrderSeed;
};

class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime the game's singletons and notifications resolve through on this thread: the
  /// one whose frame, hook or call is running, else the one last made current (a new runtime
  /// makes itself current). nullptr when none is alive.
  static Runtime* Current();
  /// Makes this runtime current until another one is (tests and tools driving several).
  void MakeCurrent();

  /// This runtime's table of live objects.
  ObjectRegistry& objects() { return objects_; }
  /// The object held in a runtime-local slot (see Singleton), empty when none.
  ObjectId singletonSlot(std::uint32_t key) const {
    return key < singletons_.size() ? singletons_[key] : ObjectId{};
  }
  void SetSingletonSlot(std::uint32_t key, ObjectId id);
  /// A runtime-local notification (see RuntimeNotification); nullptr until one is added.
  Notification* FindNotification(std::uint32_t key) {
    return key < notifications_.size() ? notifications_[key].get() : nullptr;
  }
  Notification& NotificationFor(std::uint32_t key);

  /// Steps one frame of `unscaledDt` seconds. A hook, routine or system step that throws is
  /// logged with its object and component, and the frame still runs to its end (destroys, scene
  /// load); then the first such error is rethrown, so a set-up fault reaches the caller with its
  /// own type and message (tests and tools stop there, the game's loop logs and goes on).
  void Frame(float unscaledDt);

  // Time.
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float dt) { time_.fixedDeltaTime = dt; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  /// Replaces the active scene at the end of this frame.
  void LoadScene(const std::string& name);
  /// Replaces the active scene now (start-up and tests).
  void LoadSceneNow(const std::string& name);
  /// Loads in the background over a few frames; the scene becomes active when done. A load asked
  /// for while another runs waits for it: every handle reports done in turn.
  std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(const std::string& name);
  Scene& activeScene() { return *active_; }
  const std::string& activeSceneName() const { return active_->name(); }
  /// Moves an object into the persistent scene so that it survives loads. A child leaves its
  /// parent first (keeping its place in the world): the rest of its tree stays in the scene.
  void DontDestroyOnLoad(SceneObject& object);
  Scene& persistentScene() { return *persistent_; }
  /// Templates for Instantiate, outside every scene (see TemplateLibrary).
  TemplateLibrary& templates() { return *templates_; }

  // Objects.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// A copy of `source` and its tree, with all components and their configured values.
  /// Refs inside the copy that pointed into the source tree point into the copy.
  SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr,
                           bool keepWorldPlacement = false);
  SceneObject& Instantiate(const SceneObject& source, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  /// Destroys at the end of the frame.
  void Destroy(Object& target);
  /// Destroys once this much game time has passed.
  void Destroy(Object& target, float seconds);
  /// Destroys at once: the hooks run and Refs read empty now. It may be called on oneself from
  /// one's own hook or routine (a tutorial step removes itself so): the memory is kept until the
  /// runtime is back out of every hook, so the caller only has to touch nothing of it afterwards.
  void DestroyNow(Object& target);

  // Find.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeHidden = false);
  template <class T>
  T* FindObjectOfType(bool includeHidden = false);
  /// The first active object with this name, in the active scene then the persistent one.
  SceneObject* FindObject(std::string_view name);

  /// Defers activation hooks until the batch ends, so that a builder can set configured values
  /// before OnCreate runs. Batches nest.
  class HookBatch {
   public:
    explicit HookBatch(Runtime& r) : r_(r), uncaught_(std::uncaught_exceptions()) { ++r_.batchDepth_; }
    // A hook that throws (bad design data) must reach the builder's caller. While the builder's
    // own error unwinds, that error is the one to report: a second one would terminate.
    ~HookBatch() noexcept(false) {
      if (std::uncaught_exceptions() == uncaught_) {
        r_.EndBatch();
        return;
      }
      try {
        r_.EndBatch();
      } catch (...) {
      }
    }
    HookBatch(const HookBatch&) = delete;
    HookBatch& operator=(const HookBatch&) = delete;

   private:
    Runtime& r_;
    int uncaught_;
  };

  // Systems.
  /// The runtime's system of type S, created on first use.
  template <class S>
  S& System();
  /// Whether the system of type S exists (it lives as long as the runtime).
  template <class S>
  bool HasSystem() const {
    return systemsByType_.count(typeid(S)) != 0;
  }

  /// The window or canvas size; the platform sets it, headless runs keep 1920x1080.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  /// Counts changes that a layout (the UI's) depends on (see SceneObject::SetLayoutNode) and
  /// tells the layout listener which object changed.
  void NoteLayoutChange(const SceneObject* changed = nullptr) {
    ++layoutEpoch_;
    if (layoutListener_) layoutListener_->OnLayoutChange(changed);
  }
  void SetLayoutListener(LayoutListener* listener) { layoutListener_ = listener; }
  std::uint64_t layoutEpoch() const { return layoutEpoch_; }

  RoutineScheduler& routines() { return routines_; }
  Random& random() { return random_; }
  std::size_t frameComponentCount() const { return frameList_.size(); }
  /// Changes whenever a component is added or removed or an object changes parent: a lookup
  /// cached across frames (a collider's body) is still right while this stays the same.
  std::uint64_t hierarchyEpoch() const { return hierarchyEpoch_; }
  void NoteHierarchyChange() { ++hierarchyEpoch_; }
  /// Every attached camera, in the order they were attached (see Camera::Main).
  const std::vector<Camera*>& cameras() const { return cameras_; }

 private:
  friend class SceneObject;
  friend class Component;

  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  /// Brings a component's hooks in line with its active/enabled state.
  void RefreshHooks(Component& c);
  void RefreshHooksInTree(SceneObject& o);
  void EndBatch();
  void RunPendingStarts();
  void RunFrameHooks();
  /// OnFrame of the first `count` entries of the frame list, or of `order` (this frame's
  /// shuffled copy of it) when it is given.
  void WalkFrameHooks(Component* const* order, std::size_t count);
  /// Logs the error that a frame hook is throwing (inside its catch) and keeps the first one.
  void NoteFrameHookError(const Component* thrower);
  /// Draws a new shuffled order of the first `count` entries of the frame list into frameOrder_.
  void DrawFrameOrder(std::size_t count, std::uint64_t& state);
  /// The frame list's call for a component that is not ready (inactive, disabled, not started
  /// yet, or gone).
  static void SkipFrame(Component*) {}
  void RunDestroys();
  void RunSceneLoad();
  void TearDown(SceneObject& o);
  void ReplaceScene(const std::string& name);
  void CompactFrameList();
  /// Runs one hook (or routine, or system step) of the frame: an error is logged with the
  /// object and component it came from, and the frame goes on.
  template <class F>
  void Guarded(ObjectId source, const char* what, F&& f) {
    try {
      f();
    } catch (...) {
      LogFrameError(source, what, std::current_exception());
      if (!frameError_) frameError_ = std::current_exception();
    }
  }
  void RethrowFrameError();
  void LogFrameError(ObjectId source, const char* what, std::exception_ptr error);
  /// Frees what DestroyNow took out, once no hook of this runtime is running.
  void Bury(std::unique_ptr<Object> object);
  void FreeBuried();
  // Around every frame and hook dispatch: the runtime is current, and what DestroyNow took out
  // during it is freed when the outermost one ends.
  struct DispatchScope {
    explicit DispatchScope(Runtime& r);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    Runtime& runtime;
    CurrentRuntimeScope current;
  };
  /// The components of the active then the persistent scene, depth first (see
  /// SceneObject::WalkComponents); an object hidden in the hierarchy only with `includeHidden`.
  void WalkSceneComponents(bool includeHidden, detail::ComponentCast& cast,
                           SceneObject::ComponentVisit visit, void* context);
  // System<S>'s body, shared by every system class.
  EngineSystem* FindSystem(const std::type_info& type) const;
  /// Takes ownership of `system` (just made with new).
  EngineSystem& AddSystem(EngineSystem* system, const std::type_info& type, FramePhase phase);
  struct CloneContext;
  void CloneTree(const SceneObject& src, SceneObject& dst, CloneContext& ctx);

  friend class CurrentRuntimeScope;
  ObjectRegistry objects_;  // first in, last out: every object below unregisters from it
  std::vector<ObjectId> singletons_;
  std::vector<std::unique_ptr<Notification>> notifications_;
  RuntimeOptions options_;
  Time time_;
  Screen screen_;
  RoutineScheduler routines_{time_};
  Random random_;
  std::uint64_t frameOrderState_;  // the shuffled frame order's generator
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::map<std::string, SceneBuilder> builders_;

  // One entry per component with a frame hook: the walk reads the entry and calls, nothing else.
  struct FrameEntry {
    Component* component;  // nullptr once removed (the list is compacted at the end of the frame)
    Component::FrameCall call;
  };
  std::vector<FrameEntry> frameList_;
  std::vector<Component*> frameOrder_;  // this frame's shuffled copy of the frame list
  bool frameOrderStale_ = true;          // the frame list changed since frameOrder_ was drawn
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startsRunning_;
  std::vector<Ref<Component>> batchPending_;  // by id: a pending component may be destroyed first
  int batchDepth_ = 0;
  bool frameListDirty_ = false;

  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> destroyRunning_;
  struct TimedDestroy {
    ObjectId id;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;

  std::optional<std::string> requestedScene_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;  // the first one progresses
  int dispatchDepth_ = 0;
  std::uint64_t layoutEpoch_ = 0;
  LayoutListener* layoutListener_ = nullptr;
  std::uint64_t hierarchyEpoch_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<std::unique_ptr<Object>> buried_;
  std::exception_ptr frameError_;

  std::vector<std::unique_ptr<EngineSystem>> systems_[3];
  std::map<std::type_index, EngineSystem*> systemsByType_;
};

template <class S>
S& Runtime::System() {
  if (EngineSystem* found = FindSystem(typeid(S))) return static_cast<S&>(*found);
  return static_cast<S&>(AddSystem(new S(), typeid(S), S::kPhase));
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeHidden) {
  std::vector<T*> out;
  WalkSceneComponents(includeHidden, detail::CastTo<T>(), [](void* context, void* t) {
    static_cast<std::vector<T*>*>(context)->push_back(static_cast<T*>(t));
    return true;
  }, &out);
  return out;
}

template <class T>
T* Runtime::FindObjectOfType(bool includeHidden) {
  void* found = nullptr;
  WalkSceneComponents(includeHidden, detail::CastTo<T>(), [](void* context, void* t) {
    *static_cast<void**>(context) = t;
    return false;
  }, &found);
  return static_cast<T*>(found);
}

/// Convenience: Destroy through the runtime that owns the object.
void Destroy(SceneObject& object, float seconds = -1);
void Destroy(Component& component, float seconds = -1);

}  // namespace engine
