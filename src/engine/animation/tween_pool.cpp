#include "engine/animation/tween_pool.h"

#include <memory>
#include <utility>

#include "engine/core/scene_object.h"

namespace engine {

// Sixty steps of 1/60 s in float add up to a hair under or over one second; this much slack
// makes a tween land in the frame in which its duration is reached.
static constexpr double kTimeEpsilon = 1e-6;

TweenPool::TweenPool() { free_.reserve(32); }

TweenPool::Id TweenPool::Start(TweenDef def, std::uint64_t frame) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = *slots_[i];
    if (s.alive && s.def.channel == def.channel && s.def.target.id() == def.target.id())
      Free(i);
  }
  std::uint32_t index;
  // Never reuse the slot whose setter is running: its callback object is still executing.
  if (!free_.empty() && free_.back() != applying_) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Slot>());
    if (free_.capacity() < slots_.size()) free_.reserve(2 * slots_.size());  // Free() never grows it
  }
  Slot& s = *slots_[index];
  s.def = std::move(def);
  s.elapsed = 0;
  s.startFrame = frame;
  s.alive = true;
  ++running_;
  return {index, s.generation};
}

bool TweenPool::IsRunning(Id id, ObjectId target) const {
  if (id.slot >= slots_.size()) return false;
  const Slot& s = *slots_[id.slot];
  return s.alive && s.generation == id.generation && s.def.target.id() == target &&
         s.def.target.alive();
}

void TweenPool::Cancel(Id id) {
  if (id.slot < slots_.size() && slots_[id.slot]->alive &&
      slots_[id.slot]->generation == id.generation)
    Free(id.slot);
}

void TweenPool::CancelAllOn(ObjectId target) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]->alive && slots_[i]->def.target.id() == target) Free(i);
}

void TweenPool::Free(std::uint32_t index) {
  Slot& s = *slots_[index];
  s.alive = false;
  ++s.generation;
  if (index != applying_) {
    s.def.setter = nullptr;
    s.def.onComplete = nullptr;
  }
  free_.push_back(index);
  --running_;
}

void TweenPool::Apply(const TweenDef& def, SceneObject& target, Vec3 value) {
  switch (def.space) {
    case TweenSpace::World: target.SetPosition(value); break;
    case TweenSpace::Local: target.SetLocalPosition(value); break;
    case TweenSpace::Setter:
      if (def.setter) def.setter(value);
      break;
  }
}

void TweenPool::Step(float dt, std::uint64_t frame) {
  // Index loop: a callback may start tweens (they wait for the next frame).
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = *slots_[i];
    if (!s.alive || s.startFrame >= frame) continue;
    SceneObject* target = s.def.target.get();
    if (!target) {
      Free(i);
      continue;
    }
    s.elapsed += dt;
    const bool arrived = s.elapsed + kTimeEpsilon >= s.def.duration;
    const float t = arrived ? 1.0f : static_cast<float>(s.elapsed / s.def.duration);
    const Vec3 value =
        arrived ? s.def.to : s.def.from + (s.def.to - s.def.from) * Evaluate(s.def.ease, t);
    const std::uint32_t generation = s.generation;
    applying_ = i;
    Apply(s.def, *target, value);
    applying_ = ~0u;
    // The setter may have cancelled or replaced this very tween.
    if (s.generation != generation) {
      if (!s.alive) {
        s.def.setter = nullptr;
        s.def.onComplete = nullptr;
      }
      continue;
    }
    if (!arrived) continue;
    std::function<void()> done = std::move(s.def.onComplete);
    Free(i);
    if (done) done();
  }
}

}  // namespace engine
