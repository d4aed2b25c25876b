#pragma once
// Runtime-local statics for the game's managers and events. `LogicManager::instance` reads like a
// static field, but each runtime keeps its own value: the field resolves through
// Runtime::Current() (the runtime whose frame or hook is running), so two levels in one process
// never see each other's managers.
//
// The one-live-instance rule of the managers: the first registers itself in its `instance` on
// creation; a later one removes its own scene object (at the end of the frame). An instance whose
// scene has been unloaded reads as none, so the next one takes over.
#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

namespace detail {
inline std::uint32_t NextRuntimeLocalKey() {
  static std::atomic<std::uint32_t> next{0};
  return next++;
}
}  // namespace detail

/// A manager's `instance`: a Ref kept per runtime.
template <class T>
class Singleton {
 public:
  Singleton() : key_(detail::NextRuntimeLocalKey()) {}
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  T* get() const {
    const Runtime* r = Runtime::Current();
    if (!r) return nullptr;
    Object* o = ObjectRegistry::Resolve(r->singletonSlot(key_));
    return o ? static_cast<T*>(o) : nullptr;
  }
  /// Dereferencing an absent instance is a fault, as for an empty Ref.
  T* operator->() const { return ref().operator->(); }
  T& operator*() const { return *ref(); }
  explicit operator bool() const { return get() != nullptr; }
  Ref<T> ref() const { return Ref<T>(get()); }
  operator Ref<T>() const { return ref(); }

  /// Sets the current runtime's instance.
  Singleton& operator=(T* target) {
    if (Runtime* r = Runtime::Current()) r->SetSingletonSlot(key_, Ref<T>(target).id());
    return *this;
  }
  void reset() { *this = nullptr; }
  friend bool operator==(const Singleton& a, const T* b) { return a.get() == b; }

 private:
  std::uint32_t key_;
};

/// An event without arguments (see Notification), kept per runtime. A listener added while no
/// runtime is current (a test's counter made before its level) hears the event in every runtime.
class RuntimeNotification {
 public:
  RuntimeNotification() : key_(detail::NextRuntimeLocalKey()) {}
  RuntimeNotification(const RuntimeNotification&) = delete;
  RuntimeNotification& operator=(const RuntimeNotification&) = delete;

  /// Adds a listener in the current runtime.
  NotificationToken Add(std::function<void()> listener) {
    if (Runtime* r = Runtime::Current()) return r->NotificationFor(key_).Add(std::move(listener));
    return everyRuntime_.Add(std::move(listener));
  }
  bool Remove(NotificationToken token) {
    if (token > kEveryRuntimeTokens) return everyRuntime_.Remove(token);
    Notification* n = here();
    return n && n->Remove(token);
  }
  void Raise() {
    if (Notification* n = here()) n->Raise();
    everyRuntime_.Raise();
  }
  std::size_t listenerCount() const {
    const Notification* n = here();
    return (n ? n->listenerCount() : 0) + everyRuntime_.listenerCount();
  }
  void Clear() {
    if (Notification* n = here()) n->Clear();
  }

 private:
  Notification* here() const {
    Runtime* r = Runtime::Current();
    return r ? r->FindNotification(key_) : nullptr;
  }
  static constexpr NotificationToken kEveryRuntimeTokens = NotificationToken{1} << 62;
  std::uint32_t key_;
  Notification everyRuntime_{kEveryRuntimeTokens};
};

/// True when `self` is (now) the registered instance of its runtime.
template <class T>
bool ClaimSingleton(Singleton<T>& instance, T& self) {
  CurrentRuntimeScope scope(self.runtime());
  if (!instance) instance = &self;
  if (instance.get() == &self) return true;
  self.runtime().Destroy(self.object());
  return false;
}

}  // namespace engine
