/*
 * Carries out one movement tile at a time. SetNextPosition stores a target and a facing and raises
 * moveInProgress, OnFrame closes in on both, and once TargetPositionAchieved holds it snaps to
 * them and lowers the flag. Rays from rayCastSource answer what is below and ahead;
 * lastSpecialItem remembers the item hit until it is destroyed or reset. OnStart must run first,
 * since it finds the audio source and the ground distance.
 */
#include "interpreter/player.h"

#include "editor/instruction.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "progress/settings_mtg.h"
#include "world/special_item.h"

namespace game {

namespace {

struct Step {
  engine::Vec3 offset;
  float yaw;
};

// One board tile per step; the board's "up" is −z as the child sees it.
bool StepFor(InstructionType type, Step& out) {
  switch (type) {
    case InstructionType::GoUp: out = {{0, 0, -1}, -180}; return true;
    case InstructionType::GoRight: out = {{-1, 0, 0}, -90}; return true;
    case InstructionType::GoDown: out = {{0, 0, 1}, 0}; return true;
    case InstructionType::GoLeft: out = {{1, 0, 0}, 90}; return true;
    default: return false;
  }
}

bool EffectsOff() {
  const SettingsMtg* settings = SettingsMtg::instance.get();
  return settings && settings->FxSoundIsOff();
}

}  // namespace

// distToGround becomes half the collider's height; without a box collider it stays 0 and
// IsGrounded looks only 0.1 down.
void Player::OnStart() {
  nextPosition = object().position();
  playerAudioSource = object().GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = playerAudioSource.get()) source->SetMute(EffectsOff());
  if (const auto* box = object().GetComponent<engine::BoxCollider>()) distToGround = box->bounds().extents.y;
}

// Measures from where the robot stands now: GoRight at (3, 0, 2) gives the target (2, 0, 2) and
// yaw -90. A null or non-movement tile leaves the current target and flag untouched.
void Player::SetNextPosition(const Instruction* instruction) {
  Step step;
  if (!instruction || !StepFor(instruction->instructionType, step)) return;
  nextPosition = object().position() + step.offset;
  nextRotation = {0, step.yaw, 0};
  moveInProgress = true;
}

// Turns false again once OnFrame has lowered moveInProgress, so arrival can be seen only between
// the step that comes within tolerance and the next OnFrame.
bool Player::TargetPositionAchieved() const {
  return moveInProgress && engine::Distance(nextPosition, object().position()) < distanceTolerance;
}

// Pulls the target to the robot, so a running move counts as arrived and the next OnFrame ends it
// in the usual way.
void Player::SetTargetPositionAchieved() { nextPosition = object().position(); }

void Player::OnFrame() {
  if (!moveInProgress) return;
  engine::SceneObject& self = object();
  const engine::Quat target = engine::Quat::Euler(nextRotation);
  if (TargetPositionAchieved()) {
    moveInProgress = false;
    // Snapping removes the remainder allowed by distanceTolerance, which would otherwise add up
    // from tile to tile.
    self.SetPosition(nextPosition);
    self.SetRotation(target);
    return;
  }
  const float dt = time().deltaTime;
  self.SetPosition(engine::MoveTowards(self.position(), nextPosition, dt * movementSpeed));
  // A normalised linear blend; the weight may pass 1 on a long frame, as the turn rate intends.
  engine::Quat from = self.rotation();
  engine::Quat to = target;
  // A quaternion and its negative are the same rotation; a negative dot product means the blend
  // would take the long way round, so the sign is flipped.
  if (from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w < 0) to = {-to.x, -to.y, -to.z, -to.w};
  // At the default speed of 10 and a 1/60 s frame this is about 0.17, a sixth of the remaining
  // turn.
  const float w = dt * rotationSpeed;
  self.SetRotation(engine::Quat{from.x + (to.x - from.x) * w, from.y + (to.y - from.y) * w,
                                from.z + (to.z - from.z) * w, from.w + (to.w - from.w) * w}
                       .Normalized());
}

bool Player::IsGrounded() const {
  const engine::SceneObject* source = rayCastSource.get();
  if (!source) return false;
  const auto& physics = runtime().System<engine::PhysicsWorld>();
  return physics.Raycast(source->position(), engine::Vec3::Down(), distToGround + 0.1f).has_value();
}

SpecialItem* Player::TryTriggerSpecialItem() {
  SpecialItem* item = nullptr;
  if (const engine::SceneObject* source = rayCastSource.get()) {
    const auto& physics = runtime().System<engine::PhysicsWorld>();
    if (auto hit = physics.Raycast(source->position(), source->forward(), 1.0f)) {
      item = hit->object->GetComponentInParent<SpecialItem>();
      // An item that refuses to be used never ends a use either: it counts as none, so that
      // the instruction facing it gives up instead of waiting forever.
      if (item && item->doNotAllowTriggerUseAnimation) item = nullptr;
      if (item) item->TriggerUseAnimation();
    }
  }
  // Stored even when none was found, so that an earlier item cannot keep
  // specialItemAnimationInProgress true.
  lastSpecialItem = item;
  return item;
}

bool Player::specialItemAnimationInProgress() const { return lastSpecialItem.alive(); }
void Player::StopProcessingSpecialItem() { lastSpecialItem.reset(); }

engine::Animator* Player::GetAnimator() const {
  engine::SceneObject* first = object().FirstChild();
  return first ? first->GetComponent<engine::Animator>() : nullptr;
}

void Player::PlaySound(const Sound& sound, bool loop) {
  if (EffectsOff()) return;
  engine::AudioSource* source = playerAudioSource.get();
  if (!source) return;
  source->Stop();
  source->SetClip(sound);
  source->SetLoop(loop);
  source->Play();
}

void Player::StopPlaySound() {
  if (engine::AudioSource* source = playerAudioSource.get()) {
    source->Stop();
    source->SetLoop(false);
  }
}

}  // namespace game
