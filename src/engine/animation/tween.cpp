/*
 * Starts, queries and cancels tweens held in the TweenPool of the AnimationSystem. Move, MoveLocal
 * and Value fill a TweenDef and pass it to Start, which checks the duration, hands the definition
 * to the pool and returns a handle made of object reference, slot and generation. Later calls
 * reach the pool through the object, so a handle whose object is gone counts as not running.
 */
#include "engine/animation/tween.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/animation/animation_system.h"
#include "engine/animation/tween_pool.h"
#include "engine/core/number_text.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

TweenPool& Pool(SceneObject& object) { return object.runtime().System<AnimationSystem>().tweens(); }

}  // namespace

Tween Tween::Start(SceneObject& object, TweenDef&& def) {
  // Zero is a valid duration; the negated test also catches NaN.
  if (!(def.duration >= 0) || !std::isfinite(def.duration))
    throw std::invalid_argument("Tween on '" + object.name + "': seconds must be 0 or more, got " +
                                FixedDecimals(def.duration, 6));
  def.target = object;
  const TweenPool::Id id = Pool(object).Start(std::move(def), object.runtime().time().frameCount);
  return Tween(Ref<SceneObject>(object), id.slot, id.generation);
}

Tween Tween::Move(SceneObject& object, Vec3 target, float seconds, Ease ease,
                  std::function<void()> onComplete) {
  TweenDef def;
  def.space = TweenSpace::World;
  // The start point is read at the call, not at the first step.
  def.from = object.position();
  def.to = target;
  def.duration = seconds;
  def.ease = ease;
  def.onComplete = std::move(onComplete);
  return Start(object, std::move(def));
}

Tween Tween::MoveLocal(SceneObject& object, Vec3 target, float seconds, Ease ease,
                       std::function<void()> onComplete) {
  TweenDef def;
  def.space = TweenSpace::Local;
  def.from = object.localPosition();
  def.to = target;
  def.duration = seconds;
  def.ease = ease;
  def.onComplete = std::move(onComplete);
  return Start(object, std::move(def));
}

Tween Tween::Value(SceneObject& owner, Vec3 from, Vec3 to, float seconds, Ease ease,
                   std::function<void(Vec3)> setter, std::function<void()> onComplete,
                   int channel) {
  // An empty std::function would throw only when invoked, so it is refused here, where the caller
  // is still known.
  if (!setter) throw std::invalid_argument("Tween on '" + owner.name + "': setter must be set");
  TweenDef def;
  def.channel = channel;
  def.space = TweenSpace::Setter;
  def.from = from;
  def.to = to;
  def.duration = seconds;
  def.ease = ease;
  def.setter = std::move(setter);
  def.onComplete = std::move(onComplete);
  return Start(owner, std::move(def));
}

void Tween::Kill(SceneObject& object) { Pool(object).CancelAllOn(object.id()); }

bool Tween::isRunning() const {
  SceneObject* target = target_.get();
  // The object is tested first because the pool is found through it.
  return target && Pool(*target).IsRunning({slot_, generation_}, target_.id());
}

void Tween::Cancel() {
  // isRunning also proves that the target is not null, so the dereference holds, and cancelling a
  // finished tween does nothing.
  if (isRunning()) Pool(*target_.get()).Cancel({slot_, generation_});
}

}  // namespace engine
