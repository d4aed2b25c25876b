#pragma once
// A Panel is a row of slots: the palette, the main program, the function body or the IF panel
// (which has a False half and a True half). The program is the arrangement of tiles in them.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/color.h"
#include "interpreter/program_types.h"

namespace engine {
class Image;
}

namespace game {

class Instruction;
class LevelButtonMgt;
class Slot;

class Panel : public engine::Component {
 public:
  // Storage (configured unless noted).
  PanelType panelType = PanelType::Function;
  PanelSubType activePanelSubType = PanelSubType::None;
  engine::Ref<engine::SceneObject> content;        // parent of the False half's slots
  engine::Ref<engine::SceneObject> contentIfTrue;  // parent of the True half's slots (IF panel)
  std::vector<engine::Ref<Slot>> slots;            // collected on activation
  std::vector<engine::Ref<Slot>> slotsIfTrue;      // collected on activation
  int noOfSpecialInstructions = 0;
  InstructionType firstFoundSpecialItemType = InstructionType::None;

  // Look of the editing target (configured).
  engine::Ref<engine::Image> titleImage;
  std::string activeTitleSprite;
  engine::Color activeColor = engine::Color::White();
  engine::Ref<engine::Image> truePanelImage;
  engine::Ref<engine::Image> falsePanelImage;
  std::string defaultTitleImageSprite;
  engine::Ref<LevelButtonMgt> levelButtonMgt;  // found before the first frame

  Instruction* GetInstruction(int pos) const;
  Slot* GetNextEmptySlot() const;
  int GetSlotIndex(const Slot* slot) const;
  int GetNextBusySlot(int j, PanelSubType half) const;
  /// Opens an empty place at `slot`, pushing later tiles on; a full half loses its last tile.
  void ReorganizePanelToMakeGap(Slot* slot);
  /// Closes the gap of a tile that is being removed from `slot`.
  void MoveInstructionsAfterDelete(Slot* slot);
  /// Packs all tiles to the front, keeping their order (both halves of the IF panel).
  void ReorganizeFullPanel();
  /// Places a new tile made from `tileTemplate` at `pos` of the palette.
  void AssignInstruction(const engine::SceneObject* tileTemplate, int pos);
  /// True when the panel holds no tile in any half.
  bool HoldsNoTile() const;

  // Editing target.
  void ActivatePanel(PanelSubType subType);
  void DeActivatePanel();
  bool SpecialSwapPanleButtonRequired() const { return noOfSpecialInstructions > 1; }
  void UpdatePanelButtonIndicatorVisuals();

  void OnActivate() override;
  void OnStart() override;

 private:
  const std::vector<engine::Ref<Slot>>& SelectedHalf() const {
    return activePanelSubType == PanelSubType::True ? slotsIfTrue : slots;
  }
  const std::vector<engine::Ref<Slot>>& Half(PanelSubType half) const {
    return half == PanelSubType::True ? slotsIfTrue : slots;
  }
  void CollectSlots();
  void FindLevelButtonMgt();
};

}  // namespace game
