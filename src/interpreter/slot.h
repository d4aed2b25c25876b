#pragma once
// A Slot is one place of a panel; it holds a tile by being the parent of the tile's object.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "interpreter/program_types.h"

namespace game {

class Instruction;
class Panel;

class Slot : public engine::Component {
 public:
  // Configured.
  PanelType panelType = PanelType::Instruction;
  PanelSubType panelSubType = PanelSubType::None;
  /// The swap-panel indicator shown on a palette slot, may be absent.
  engine::Ref<engine::SceneObject> swapPanelButtonIndicator;

  PanelType GetPanelType() const { return panelType; }
  PanelSubType GetPanelSubType() const { return panelSubType; }
  Panel* GetPanel() const { return panel.get(); }
  void SetPanel(Panel* p) { panel = p; }

  /// The first tile among this slot's shown objects, depth first; none for a hidden panel.
  Instruction* GetInstruction() const;
  bool IsEmpty() const { return GetInstruction() == nullptr; }

  // Swap-panel indicator and the special panels.
  void UpdateSwapPanelButtonIndicator();
  void HideSwapPanelButtonIndicator();
  void OpenSpecialPanel();
  void OpenSpecialPanelAndActivateItIfRequired();

  void OnStart() override;

 private:
  engine::Ref<Panel> panel;
};

}  // namespace game
