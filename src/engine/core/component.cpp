#include "engine/core/component.h"

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

std::uint32_t detail::ComponentClassIndex(const std::type_info& type) {
  // A game has a few dozen component classes: a short list searched in order is quick enough
  // for an attach, and smaller than a hash table.
  static std::mutex mutex;
  static std::vector<const std::type_info*> classes;
  std::lock_guard lock(mutex);
  // The same type_info object first (plain pointer tests); a copy of it from elsewhere next.
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (classes[i] == &type) return static_cast<std::uint32_t>(i + 1);
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (*classes[i] == type) return static_cast<std::uint32_t>(i + 1);
  classes.push_back(&type);
  return static_cast<std::uint32_t>(classes.size());
}


void* detail::ComponentCast::Learn(Component* c, std::uint32_t classIndex) {
  void* part = cast(c);
  if (classIndex == 0) return part;  // not attached yet: nothing to remember
  if (classIndex >= offsets.size()) offsets.resize(classIndex + 16, kUnknown);
  offsets[classIndex] =
      part ? static_cast<std::int32_t>(static_cast<char*>(part) - reinterpret_cast<char*>(c)) : kNotA;
  return part;
}

void Component::UpdateFrameReady() {
  frameReady_ = inFrameList_ && activeHooked_ && started_;
  if (inFrameList_) runtime_->frameList_[frameIndex_].call = frameReady_ ? frameCall_ : &Runtime::SkipFrame;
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
