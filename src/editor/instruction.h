#pragma once
// An instruction tile: the UI piece that stands for one instruction. A tap on a palette tile
// moves it into the panel being edited and leaves a copy in the palette; a tap on a placed tile
// removes it and closes the gap. During a run a copy of the tile flies to the robot.
#include <memory>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/owned_gesture.h"
#include "engine/input/tap_gesture.h"
#include "interpreter/program_types.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class LevelButtonMgt;
class Slot;

class Instruction : public engine::Component {
 public:
  Instruction() = default;
  /// A copy keeps the configured values, not the recognizer or a flight under way.
  Instruction(const Instruction& other);

  // Configured on the template.
  PanelType curentPanelType = PanelType::Instruction;
  InstructionType instructionType = InstructionType::None;
  std::string instructionImage;
  engine::Ref<engine::Image> imageComponet;
  bool instructionEnabled = true;
  float distanceTolerance = 0.1f;
  engine::Ease _moveEase = engine::Ease::Linear;

  // State.
  bool animateInstruction = false;
  engine::Vec3 destinationPosition{};
  engine::Ref<LevelButtonMgt> lvlBtnMtg;

  void TapGesture_StateUpdated(engine::GestureRecognizer& gesture);
  /// A copy of this tile placed in the same slot.
  Instruction& CreateNewInstructionDuplicate();
  /// Puts the tile into `slot`, filling it.
  void UpdateInstructionTransform(Slot& slot);
  Slot* GetSlot() const;
  void SetInstructionEnabled(bool val, float alpha);
  /// Flies the tile to `pos` (screen pixels) in 0.5 s.
  void StartAnimation(engine::Vec3 pos);
  bool TargetPositionAchived() const;
  void SetTargetPositionAchived();
  bool IsSpecialInstructionWithOwnPanel() const {
    return game::IsSpecialInstructionWithOwnPanel(instructionType);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void MoveIntoRobotCanvas();
  engine::OwnedGesture<engine::TapGesture> tapGesture;
};

}  // namespace game
