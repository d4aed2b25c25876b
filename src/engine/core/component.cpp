#include "engine/core/component.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

std::uint32_t detail::ComponentClassIndex(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::uint32_t> indices;
  std::lock_guard lock(mutex);
  auto [it, added] = indices.try_emplace(type, static_cast<std::uint32_t>(indices.size() + 1));
  return it->second;
}


bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) runtime().RefreshHooks(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy()) {
    Log::Error("A routine cannot start on '" + (object_ ? object_->name : std::string("?")) +
               "': the object is inactive");
    return 0;
  }
  return runtime().routines().Start(id(), std::move(routine));
}

void Component::StopRoutine(RoutineId routineId) { runtime().routines().Stop(routineId); }
void Component::StopAllRoutines() { runtime().routines().StopOwnedBy(id()); }

}  // namespace engine
