#pragma once
// ParentGatewayControl is the parental gate's window: a small sum such as 3 + 4 = ? that an
// adult answers by holding the number button of the result for `requiredHoldTime`. A passed gate
// performs the action it was opened for and removes its window.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "shell/parent_control_call_type.h"

namespace game {

class ParentGatewayControl : public engine::Component {
 public:
  // Configured.
  /// Shows the sum; when not set, child 1 of child 0 of the gate's object.
  engine::Ref<engine::SceneObject> equation;
  float requiredHoldTime = 2;
  /// Upper bound (exclusive) of the numbers of the sum and of its result.
  int maxNumber = 10;
  std::string seperator = "  ";

  int firstNumber = 0;
  int secondNumber = 0;
  int resultNumber = 0;
  /// 1 addition, 0 subtraction.
  int operation = 0;
  bool isPressed = false;
  int pressedNumber = -1;
  float duration = 0;

  ParentControlCallType GetParentControlCallType() const { return parentControlCallType; }
  void SetParentControlCallType(ParentControlCallType type) { parentControlCallType = type; }

  /// Pointer-down and pointer-up of the number buttons.
  void onPress(int number);
  void onRelease(int number);
  /// Draws a new sum and shows it.
  void generateNewQuery();
  void ShareTextBody();
  void SendEmailBody();

  /// The contact e-mail's mailto URL, with the device facts in its body.
  static std::string EmailUrl();
  /// Form encoding with "%20" for spaces.
  static std::string MyEscapeURL(const std::string& text);

  void OnCreate() override;
  void OnActivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void closeParentControlAndPerformNextAction();
  ParentControlCallType parentControlCallType = ParentControlCallType::None;
};

}  // namespace game
