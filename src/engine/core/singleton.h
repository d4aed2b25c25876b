#pragma once
// The one-live-instance rule of the game's managers: the first registers itself in its static
// `instance` on creation; a later one removes its own scene object (at the end of the frame).
// An instance whose scene has been unloaded reads as none, so the next one takes over.
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

/// True when `self` is (now) the registered instance.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T& self) {
  if (!instance) instance = &self;
  if (instance.get() == &self) return true;
  self.runtime().Destroy(self.object());
  return false;
}

}  // namespace engine
