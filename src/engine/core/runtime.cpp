#include "engine/core/runtime.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include <stdexcept>
#include <typeinfo>

#include "engine/core/camera.h"
#include "engine/core/frame_end_hooks.h"
#include "engine/core/number_text.h"

namespace engine {

static const char* kPersistentSceneName = "DontDestroyOnLoad";
// How far ahead the shuffled walk asks for a component's memory (its object's: half as far).
static constexpr std::size_t kFrameOrderLookAhead = 4;
static constexpr std::uint64_t kFrameOrderIncrement = 0x9e3779b97f4a7c15ULL;  // see NextFrameOrderBits

namespace {
thread_local Runtime* g_current = nullptr;
// Live runtimes of this thread, newest last: when the current one goes, the newest left takes over.
thread_local std::vector<Runtime*>* g_live = nullptr;
}  // namespace

Runtime* Runtime::Current() { return g_current; }
void Runtime::MakeCurrent() { g_current = this; }

CurrentRuntimeScope::CurrentRuntimeScope(Runtime& r) : previous_(g_current) { g_current = &r; }
CurrentRuntimeScope::~CurrentRuntimeScope() { g_current = previous_; }

Runtime::DispatchScope::DispatchScope(Runtime& r) : runtime(r), current(r) { ++r.dispatchDepth_; }
Runtime::DispatchScope::~DispatchScope() {
  if (--runtime.dispatchDepth_ == 0) runtime.FreeBuried();
}

void Runtime::Bury(std::unique_ptr<Object> object) {
  buried_.push_back(std::move(object));
  if (dispatchDepth_ == 0) FreeBuried();
}

void Runtime::FreeBuried() {
  // A destructor may not run hooks, but keep the list stable anyway.
  while (!buried_.empty()) {
    std::unique_ptr<Object> last = std::move(buried_.back());
    buried_.pop_back();
  }
}

static std::string Demangled(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : name;
  std::free(d);
  return out;
}

void Runtime::LogFrameError(ObjectId source, const char* what, std::exception_ptr error) {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "an unknown error";
  }
  std::string where;
  if (Object* o = ObjectRegistry::Resolve(source)) {
    if (auto* c = dynamic_cast<Component*>(o))
      where = " of " + Demangled(typeid(*c).name()) + " on '" + c->object().name + "'";
    else if (auto* so = dynamic_cast<SceneObject*>(o))
      where = " on '" + so->name + "'";
  }
  Log::Error(std::string(what) + where + " failed: " + message);
}

void Runtime::SetSingletonSlot(std::uint32_t key, ObjectId id) {
  if (key >= singletons_.size()) singletons_.resize(key + 1);
  singletons_[key] = id;
}

Notification& Runtime::NotificationFor(std::uint32_t key) {
  if (key >= notifications_.size()) notifications_.resize(key + 1);
  if (!notifications_[key]) notifications_[key] = std::make_unique<Notification>();
  return *notifications_[key];
}

namespace detail {
void EmptyRefDereferenced(const std::type_info& type, ObjectId id) {
  const std::string message = std::string("Empty Ref<") + type.name() + "> dereferenced (id " + IntegerText(id.index) +
                              ", generation " + IntegerText(id.generation) + ", runtime " +
                              IntegerText(id.runtime) + ")\n";
  std::fputs(message.c_str(), stderr);
  std::abort();
}
}  // namespace detail

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      frameOrderState_(options.shuffleFrameOrderSeed.value_or(0) + kFrameOrderIncrement),
      active_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, kPersistentSceneName)),
      templates_(std::make_unique<TemplateLibrary>(*this)) {
  routines_.SetErrorHandler([this](ObjectId owner, std::exception_ptr error) {
    LogFrameError(owner, "A routine", error);
    if (!frameError_) frameError_ = error;
  });
  if (!g_live) g_live = new std::vector<Runtime*>();
  g_live->push_back(this);
  g_current = this;
  // Room for the usual bursts so that a steady frame never grows these lists.
  pendingStarts_.reserve(64);
  startsRunning_.reserve(64);
  destroyQueue_.reserve(64);
  destroyRunning_.reserve(64);
  timedDestroys_.reserve(64);
  buried_.reserve(64);
}

Runtime::~Runtime() {
  {
    DispatchScope scope(*this);
    for (Scene* s : {active_.get(), persistent_.get(), &templates_->scene()})
      while (s->rootCount() > 0) DestroyNow(s->root(s->rootCount() - 1));
    routines_.StopAll();
    RunFrameEndHooks();
  }
  std::erase(*g_live, this);
  if (g_current == this) g_current = g_live->empty() ? nullptr : g_live->back();
}

void Runtime::WalkSceneComponents(bool includeHidden, detail::ComponentCast& cast,
                                  SceneObject::ComponentVisit visit, void* context) {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (std::size_t i = 0; i < s->rootCount(); ++i)
      if (!s->root(i).WalkComponents(includeHidden, cast, visit, context)) return;
}

EngineSystem* Runtime::FindSystem(const std::type_info& type) const {
  auto it = systemsByType_.find(type);
  return it != systemsByType_.end() ? it->second : nullptr;
}

EngineSystem& Runtime::AddSystem(EngineSystem* system, const std::type_info& type, FramePhase phase) {
  std::unique_ptr<EngineSystem> owned(system);
  system->runtime_ = this;
  systemsByType_[type] = system;
  systems_[static_cast<int>(phase)].push_back(std::move(owned));
  return *system;
}

// ---------------------------------------------------------------- frame

void Runtime::Frame(float unscaledDt) {
  DispatchScope scope(*this);
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.unscaledTime += unscaledDt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  const auto stepSystems = [this](FramePhase phase) {
    for (auto& s : systems_[static_cast<int>(phase)])
      Guarded({}, typeid(*s).name(), [&] { s->Step(*this); });
  };
  stepSystems(FramePhase::Input);
  RunPendingStarts();
  RunFrameHooks();
  routines_.Run(RoutinePhase::Frame);
  stepSystems(FramePhase::Animation);
  stepSystems(FramePhase::Physics);
  routines_.Run(RoutinePhase::EndOfFrame);
  RunDestroys();
  CompactFrameList();
  RunSceneLoad();
  RunFrameEndHooks();
  RethrowFrameError();
}

void Runtime::RethrowFrameError() {
  if (!frameError_) return;
  std::exception_ptr error = std::exchange(frameError_, nullptr);
  std::rethrow_exception(error);
}

void Runtime::RunPendingStarts() {
  // Marked for the end-of-frame destroy, itself or through its object or an ancestor.
  const auto GoesAtEndOfFrame = [](const Component& c) {
    if (c.destroyQueued_) return true;
    for (const SceneObject* o = &c.object(); o; o = o->parent())
      if (o->destroyQueued_) return true;
    return false;
  };
  // OnStart may create components whose start also belongs to this frame.
  for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
    startsRunning_.swap(pendingStarts_);
    for (auto& ref : startsRunning_) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->activeHooked_) continue;  // queued again when it is activated
      if (GoesAtEndOfFrame(*c)) continue;  // a copy that removed itself never starts
      c->MarkStarted();
      Guarded(c->id(), "OnStart", [c] { c->OnStart(); });
    }
    startsRunning_.clear();
  }
}

// The frame order's own generator: a Weyl sequence (the state only adds a constant, so draws do
// not wait on each other) through SplitMix64's mix, where the shuffle draws once for every
// frame-list entry every frame; each mix gives two draws, its low and its high half. The bits go
// to [0, span) by multiply and shift (Lemire), so no draw divides.
static std::uint64_t NextFrameOrderBits(std::uint64_t& state) {
  state += kFrameOrderIncrement;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

static std::uint32_t BoundedDraw(std::uint32_t bits, std::uint32_t span, std::uint64_t& state) {
  std::uint64_t m = std::uint64_t{bits} * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) [[unlikely]] {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = std::uint64_t{static_cast<std::uint32_t>(NextFrameOrderBits(state))} * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

void Runtime::RunFrameHooks() {
  // What left the list since the last frame's end (a scene load) leaves no empty entry: the
  // shuffled order below holds no null.
  CompactFrameList();
  const std::size_t count = frameList_.size();  // components added now wait for the next frame
  if (!options_.shuffleFrameOrderSeed.has_value()) return WalkFrameHooks(nullptr, count);
  if (count == 0) return;
  // The order holds the components themselves, so that the walk reads one array. A component
  // removed during the walk stays in memory until the frame ends (its burial waits for the
  // frame's dispatch) and has left the frame list, which clears its frameReady_.
  std::uint64_t state = frameOrderState_;  // in a register for the pass
  if (frameOrderStale_) {
    DrawFrameOrder(count, state);
  } else {
    // The list is the one the last order was drawn for: that order, changed by random swaps of
    // two entries, is as random as a new one (a uniformly random order, composed with swaps that
    // do not depend on it, stays uniformly random) and differs from the last one, at a fraction
    // of the cost of a new draw. About one swap for every eight entries: an entry moves every
    // few frames.
    Component** order = frameOrder_.data();
    const auto span = static_cast<std::uint32_t>(count);
    for (std::size_t k = count / 8 + 1; k > 0; --k) {
      const std::uint64_t bits = NextFrameOrderBits(state);
      const std::uint32_t a = BoundedDraw(static_cast<std::uint32_t>(bits), span, state);
      const std::uint32_t b = BoundedDraw(static_cast<std::uint32_t>(bits >> 32), span, state);
      std::swap(order[a], order[b]);
    }
    for (std::size_t k = count; k < count + kFrameOrderLookAhead; ++k) order[k] = order[count - 1];
  }
  frameOrderState_ = state;
  WalkFrameHooks(frameOrder_.data(), count);
}

void Runtime::DrawFrameOrder(std::size_t count, std::uint64_t& state) {
  // Fisher-Yates, inside out: the permutation is drawn in the same pass that fills it.
  frameOrder_.resize(count + kFrameOrderLookAhead);  // and room for the walk's look ahead
  Component** order = frameOrder_.data();
  const FrameEntry* list = frameList_.data();
  const auto place = [&](std::uint32_t i, std::uint32_t bits) {
    const std::uint32_t j = BoundedDraw(bits, i + 1, state);
    order[i] = order[j];
    order[j] = list[i].component;
  };
  std::uint32_t i = 0;
  for (; i + 1 < count; i += 2) {
    const std::uint64_t bits = NextFrameOrderBits(state);
    place(i, static_cast<std::uint32_t>(bits));
    place(i + 1, static_cast<std::uint32_t>(bits >> 32));
  }
  if (i < count) place(i, static_cast<std::uint32_t>(NextFrameOrderBits(state)));
  for (std::size_t k = count; k < count + kFrameOrderLookAhead; ++k) order[k] = order[count - 1];
  frameOrderStale_ = false;
}

void Runtime::WalkFrameHooks(Component* const* order, std::size_t count) {
  // One try around the whole walk rather than one per hook; a hook that throws is logged and
  // the walk goes on after it. Where the walk stands names the hook that threw.
  if (order) {
    Component* const* const end = order + count;
    for (Component* const* next = order; next != end;) {
      try {
        for (; next != end; ++next) {
          // Out of order the hardware cannot guess what comes next, but the order says it (the
          // entries after the last one are there for this look ahead): a component a few hooks
          // ahead, so that its object is known when that object's turn to be asked for comes,
          // two hooks ahead, in time even when the line comes from the shared cache.
          __builtin_prefetch(next[kFrameOrderLookAhead]);
          next[2]->object_->PrefetchPlacement();
          Component* c = *next;
          if (c->frameReady_) c->frameCall_(c);
        }
      } catch (...) {
        NoteFrameHookError(*next);
        ++next;
      }
    }
    return;
  }
  // Read afresh at each step: a hook may add components, which moves the list. The step is
  // counted in bytes, which saves scaling an index at every entry.
  const std::size_t end = count * sizeof(FrameEntry);
  for (std::size_t at = 0; at != end;) {
    try {
      for (; at != end; at += sizeof(FrameEntry)) {
        const FrameEntry& e =
            *reinterpret_cast<const FrameEntry*>(reinterpret_cast<const char*>(frameList_.data()) + at);
        e.call(e.component);
      }
    } catch (...) {
      NoteFrameHookError(frameList_[at / sizeof(FrameEntry)].component);
      at += sizeof(FrameEntry);
    }
  }
}

void Runtime::NoteFrameHookError(const Component* thrower) {
  // Null when the hook removed its own component first.
  LogFrameError(thrower ? thrower->id() : ObjectId{}, "OnFrame", std::current_exception());
  if (!frameError_) frameError_ = std::current_exception();
}

void Runtime::CompactFrameList() {
  if (!frameListDirty_) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < frameList_.size(); ++i) {
    if (Component* c = frameList_[i].component) {
      c->frameIndex_ = static_cast<std::uint32_t>(out);
      frameList_[out++] = frameList_[i];
    }
  }
  frameList_.resize(out);
  frameListDirty_ = false;
}

// ---------------------------------------------------------------- hooks

void Runtime::RegisterComponent(Component& c) {
  NoteHierarchyChange();
  if (auto* camera = ComponentAs<Camera>(&c, c.classIndex())) cameras_.push_back(camera);
  if (!c.frameCall_) {
    c.frameIndex_ = std::numeric_limits<std::uint32_t>::max();
    return;
  }
  c.frameIndex_ = static_cast<std::uint32_t>(frameList_.size());
  frameList_.push_back({&c, &SkipFrame});
  frameOrderStale_ = true;
  c.inFrameList_ = true;
  c.UpdateFrameReady();
}

void Runtime::UnregisterComponent(Component& c) {
  NoteHierarchyChange();
  if (auto* camera = ComponentAs<Camera>(&c, c.classIndex())) std::erase(cameras_, camera);
  if (c.frameIndex_ < frameList_.size() && frameList_[c.frameIndex_].component == &c) {
    frameList_[c.frameIndex_] = {nullptr, &SkipFrame};
    frameListDirty_ = true;
    frameOrderStale_ = true;  // the order must not hold it past its burial
  }
  c.inFrameList_ = false;
  c.UpdateFrameReady();
}

void Runtime::RefreshHooks(Component& c) {
  DispatchScope scope(*this);
  if (batchDepth_ > 0) {
    if (!c.hookPending_) {
      c.hookPending_ = true;
      batchPending_.emplace_back(&c);
    }
    return;
  }
  const SceneObject& o = c.object();
  if (o.activeInHierarchy() && !c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  const bool shouldBeActive = o.activeInHierarchy() && c.enabled_;
  if (shouldBeActive && !c.activeHooked_) {
    c.SetActiveHooked(true);
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
    c.OnActivate();
  } else if (!shouldBeActive && c.activeHooked_) {
    c.SetActiveHooked(false);
    c.OnDeactivate();
  }
  if (!o.activeInHierarchy()) routines_.StopOwnedBy(c.id());
}

void Runtime::EndBatch() {
  if (--batchDepth_ > 0) return;
  DispatchScope scope(*this);
  // Every OnCreate of the batch runs before any OnActivate, so that an object may find the
  // others (singletons, panels) in its activation hook.
  std::vector<Ref<Component>> pending;
  pending.swap(batchPending_);
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c) continue;
    c->hookPending_ = false;
    if (c->object().activeInHierarchy() && !c->created_) {
      c->created_ = true;
      c->OnCreate();
    }
  }
  for (auto& ref : pending)
    if (Component* c = ref.get()) RefreshHooks(*c);
}

// ---------------------------------------------------------------- objects

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  return active_->CreateObject(std::move(name), parent);
}

namespace detail {
thread_local bool g_noteCopiedRefs = false;
static thread_local std::vector<ObjectId*>* g_notedRefs = nullptr;
void NoteCopiedRef(ObjectId* id) {
  if (g_notedRefs) g_notedRefs->push_back(id);
}
}  // namespace detail

struct Runtime::CloneContext {
  const SceneObject* copyRoot = nullptr;  // may sit inside the source tree
  // The copy of each source object, at the source's registry slot: the source tree lives in one
  // runtime, so its slots are distinct, and a plain table is far less code than a map.
  struct Copy {
    ObjectId source;
    Object* copy = nullptr;
  };
  std::vector<Copy> copies;
  std::vector<ObjectId*> notedRefs;
  void Map(const Object& from, Object& to) {
    const ObjectId id = from.id();
    if (id.index >= copies.size()) copies.resize(id.index + 1);
    copies[id.index] = {id, &to};
  }
  /// The copy of the object with this id, or nullptr when it is not in the source tree.
  Object* CopyOf(ObjectId id) const {
    if (id.empty() || id.index >= copies.size()) return nullptr;
    const Copy& c = copies[id.index];
    return c.source == id ? c.copy : nullptr;
  }
};

void Runtime::CloneTree(const SceneObject& src, SceneObject& dst, CloneContext& ctx) {
  ctx.Map(src, dst);
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.SetLocalPosition(src.localPosition());
  dst.SetLocalRotation(src.localRotation());
  dst.SetLocalScale(src.localScale());
  dst.SetActive(src.activeSelf());
  for (std::size_t i = 0; i < src.componentCount(); ++i) {
    const Component& c = src.componentAt(i);
    Component* copy = nullptr;
    {
      // Only the component's own copy constructor runs while Refs are noted.
      detail::g_notedRefs = &ctx.notedRefs;
      detail::g_noteCopiedRefs = true;
      struct Reset {
        ~Reset() {
          detail::g_noteCopiedRefs = false;
          detail::g_notedRefs = nullptr;
        }
      } reset;
      if (!c.cloner_)
        throw std::logic_error(std::string("Instantiate: component ") + typeid(c).name() +
                               " on '" + src.name + "' cannot be copied");
      copy = c.cloner_(c);
    }
    Component& attached = dst.Attach(copy, c.cloner_, c.frameCall_);
    ctx.Map(c, attached);
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    const SceneObject& child = *src.GetChild(i);
    if (&child == ctx.copyRoot) continue;  // placed under its own source: copy the tree as it was
    SceneObject& childCopy = dst.scene().CreateObject(child.name, &dst);
    CloneTree(child, childCopy, ctx);
  }
}

SceneObject& Runtime::Instantiate(const SceneObject& source, SceneObject* parent,
                                  bool keepWorldPlacement) {
  HookBatch batch(*this);
  Scene& scene = parent ? parent->scene() : *active_;
  SceneObject& copy = scene.CreateObject(source.name, parent);
  CloneContext ctx;
  ctx.copyRoot = &copy;
  try {
    CloneTree(source, copy, ctx);
  } catch (...) {
    DestroyNow(copy);
    throw;
  }
  for (ObjectId* id : ctx.notedRefs) {
    if (Object* target = ctx.CopyOf(*id)) *id = target->id();
  }
  if (keepWorldPlacement) {
    copy.SetPosition(source.position());
    copy.SetRotation(source.rotation());
  }
  return copy;
}

SceneObject& Runtime::Instantiate(const SceneObject& source, Vec3 position, Quat rotation,
                                  SceneObject* parent) {
  HookBatch batch(*this);
  SceneObject& copy = Instantiate(source, parent, false);
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  return copy;
}

void Runtime::Destroy(Object& target) {
  target.destroyRequested_ = true;
  if (target.destroyQueued_) return;
  target.destroyQueued_ = true;
  destroyQueue_.push_back(target.id());
}

void Runtime::Destroy(Object& target, float seconds) {
  if (seconds <= 0) return Destroy(target);
  target.destroyRequested_ = true;
  timedDestroys_.push_back({target.id(), time_.time + seconds});
}

void Runtime::TearDown(SceneObject& o) {
  // Deactivate the whole tree first (OnDeactivate, routines stopped), then OnDestroy.
  if (o.activeInHierarchy()) {
    o.activeSelf_ = false;
    o.PropagateActive();
  }
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    routines_.StopOwnedBy(c.id());
    UnregisterComponent(c);
    if (c.created_) c.OnDestroy();
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) TearDown(*o.GetChild(i));
}

// Refs to a removed tree read empty at once, although its memory may wait in the burial list.
static void ForgetIds(Object& o) {
  ObjectRegistry::Unregister(o.id());
  if (auto* so = dynamic_cast<SceneObject*>(&o)) {
    for (std::size_t i = 0; i < so->componentCount(); ++i) ForgetIds(so->componentAt(i));
    for (std::size_t i = 0; i < so->childCount(); ++i) ForgetIds(*so->GetChild(i));
  }
}

void Runtime::DestroyNow(Object& target) {
  DispatchScope scope(*this);
  if (auto* o = dynamic_cast<SceneObject*>(&target)) {
    if (!o->scene_) return;  // already taken out
    TearDown(*o);
    std::unique_ptr<SceneObject> owned = o->DetachFromOwner();
    ForgetIds(*owned);
    owned->scene_ = nullptr;
    Bury(std::move(owned));
    return;
  }
  if (auto* c = dynamic_cast<Component*>(&target)) {
    if (!c->object_) return;
    if (c->activeHooked_) {
      c->SetActiveHooked(false);
      c->OnDeactivate();
    }
    UnregisterComponent(*c);
    if (c->created_) c->OnDestroy();
    // After the last hooks: its object is still active, so they may have started routines.
    routines_.StopOwnedBy(c->id());
    std::unique_ptr<Component> owned = c->object().RemoveComponent(*c);
    if (!owned) return;
    ForgetIds(*owned);
    Bury(std::move(owned));
  }
}

void Runtime::RunDestroys() {
  if (!destroyRunning_.empty()) return;  // a hook of the running pass loaded a scene; it goes on
  for (std::size_t i = 0; i < timedDestroys_.size();) {
    if (timedDestroys_[i].at <= time_.time + 1e-9) {
      const ObjectId id = timedDestroys_[i].id;
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (Object* o = ObjectRegistry::Resolve(id)) Destroy(*o);
    } else {
      ++i;
    }
  }
  // OnDestroy may ask for more destroys; they belong to this frame too.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    destroyRunning_.swap(destroyQueue_);
    for (ObjectId id : destroyRunning_)
      if (Object* o = ObjectRegistry::Resolve(id)) Guarded(id, "Destroying", [&] { DestroyNow(*o); });
    destroyRunning_.clear();
  }
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

static void RequireScene(const Runtime& r, const std::string& name) {
  if (!r.HasScene(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
}

void Runtime::LoadScene(const std::string& name) {
  RequireScene(*this, name);
  requestedScene_ = name;
}

void Runtime::LoadSceneNow(const std::string& name) {
  CurrentRuntimeScope scope(*this);
  RequireScene(*this, name);
  ReplaceScene(name);
  RethrowFrameError();
}

std::shared_ptr<const AsyncSceneLoad> Runtime::LoadSceneAsync(const std::string& name) {
  RequireScene(*this, name);
  auto load = std::make_shared<AsyncSceneLoad>();
  load->name_ = name;
  load->framesLeft_ = 3;
  asyncLoads_.push_back(load);
  return load;
}

void Runtime::RunSceneLoad() {
  // Taken first: a load asked for while a scene comes up here belongs to that scene's first frame.
  std::optional<std::string> requested = std::move(requestedScene_);
  requestedScene_.reset();
  if (!asyncLoads_.empty()) {
    // Building a scene here is quick; the load still spreads over a few frames so that a
    // progress bar has something to show.
    AsyncSceneLoad& load = *asyncLoads_.front();
    if (--load.framesLeft_ > 0) {
      load.progress_ = std::min(0.9f, load.progress_ + 0.3f);
    } else {
      std::shared_ptr<AsyncSceneLoad> finished = asyncLoads_.front();
      asyncLoads_.erase(asyncLoads_.begin());
      ReplaceScene(finished->name_);
      finished->progress_ = 1.0f;
      finished->done_ = true;
    }
  }
  if (requested) ReplaceScene(*requested);
}

void Runtime::ReplaceScene(const std::string& name) {
  DispatchScope scope(*this);
  for (auto& phase : systems_)
    for (auto& s : phase) s->OnSceneUnload(*this);
  while (active_->rootCount() > 0) DestroyNow(active_->root(active_->rootCount() - 1));
  active_ = std::make_unique<Scene>(*this, name);
  {
    HookBatch batch(*this);
    builders_.at(name)(*active_);
  }
  // The load ends the frame: an object that removed itself while the scene came up (a second
  // copy of a persistent manager) goes now, before any OnStart of the next frame.
  RunDestroys();
  RunFrameEndHooks();
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
  if (object.scene().dormant()) return;  // a template stays in the library
  if (object.parent() && &object.scene() != persistent_.get()) object.SetParent(nullptr, true);
  SceneObject& root = object.root();
  if (&root.scene() == persistent_.get()) return;
  std::unique_ptr<SceneObject> owned = root.DetachFromOwner();
  struct Walk {
    static void Set(SceneObject& o, Scene* s) {
      o.scene_ = s;
      for (std::size_t i = 0; i < o.childCount(); ++i) Set(*o.GetChild(i), s);
    }
  };
  Walk::Set(root, persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
}

SceneObject* Runtime::FindObject(std::string_view name) {
  SceneObject* found = nullptr;
  for (Scene* s : {active_.get(), persistent_.get()}) {
    s->ForEachObject([&](SceneObject& o) {
      if (!found && o.activeInHierarchy() && o.name == name) found = &o;
    });
    if (found) break;
  }
  return found;
}

void Destroy(SceneObject& object, float seconds) { object.runtime().Destroy(object, seconds); }
void Destroy(Component& component, float seconds) {
  component.runtime().Destroy(component, seconds);
}

}  // namespace engine
