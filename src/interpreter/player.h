#pragma once
// Player is the robot: it turns a movement tile into a target one board tile away and a facing,
// walks and turns there every frame, and answers whether it has arrived, whether it stands on
// ground and which item lies ahead.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Instruction;
class SpecialItem;

class Player : public engine::Component {
 public:
  using Sound = std::shared_ptr<const engine::AudioClip>;

  // Configured.
  Sound walkSound;
  Sound jumpSound;
  Sound happySound;
  Sound sadSound;
  float distanceTolerance = 0.05f;
  float movementSpeed = 2.0f;
  float rotationSpeed = 10.0f;
  engine::Ref<engine::SceneObject> rayCastSource;

  // State.
  engine::Ref<engine::AudioSource> playerAudioSource;
  engine::Vec3 nextPosition{};
  engine::Vec3 nextRotation{};
  bool moveInProgress = false;
  engine::Ref<SpecialItem> lastSpecialItem;
  /// Set by board items while their animation must finish before the program goes on.
  bool waitForAnimationToFinish = false;
  float distToGround = 0;

  void SetNextPosition(const Instruction* instruction);
  bool TargetPositionAchieved() const;
  void SetTargetPositionAchieved();
  bool IsGrounded() const;
  SpecialItem* TryTriggerSpecialItem();
  /// True while the item triggered last still exists (a destroyed item counts as none).
  bool specialItemAnimationInProgress() const;
  void StopProcessingSpecialItem();
  /// The animation controller on the robot's first child.
  engine::Animator* GetAnimator() const;
  void PlaySound(const Sound& sound, bool loop = false);
  void StopPlaySound();

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
