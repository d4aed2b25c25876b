#pragma once
// InstructionDragAndDrop: a long press on a palette tile picks it up (a copy takes its place in
// the palette); dragged over a program panel's slot, the tiles from that slot on make room;
// released over a slot, the tile lands there; released anywhere else, it is thrown away.
// It sits on the tile's object next to its Instruction.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/long_press_gesture.h"
#include "engine/input/owned_gesture.h"
#include "engine/ui/ui_raycast.h"
#include "interpreter/program_types.h"

namespace game {

class Instruction;
class Slot;

class InstructionDragAndDrop : public engine::Component {
 public:
  /// How long the tile must be pressed before it is picked up, in seconds.
  static constexpr float kMinimumPressSeconds = 0.2f;

  InstructionDragAndDrop() = default;
  /// A copy keeps the link to its own tile, not the recognizer or a drag under way.
  InstructionDragAndDrop(const InstructionDragAndDrop& other);

  engine::Ref<Instruction> instructinoScript;  // taken before the first frame
  engine::Ref<Slot> lastSlot;                  // where the last gap was opened

  const engine::LongPressGesture* LongPressGesture() const { return longPressGesture.get(); }

  void LongPressGestureUpdated(engine::GestureRecognizer& gesture);
  /// The first slot among the UI elements under the pointer, front to back; none if there is none.
  Slot* GetSlotUnderTouchPosition();

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  Instruction* Tile();
  void Follow(engine::GestureRecognizer& gesture, Instruction& tile);
  void Drop(Instruction& tile);
  void Abandon(Instruction& tile);
  void OpenGapAt(Slot& slot);
  /// Packs every program panel in which this drag opened a gap.
  void CloseGaps();
  static std::string Describe(const Slot* slot);

  engine::OwnedGesture<engine::LongPressGesture> longPressGesture;
  std::vector<engine::UiHit> hits;  // reused by every raycast
  unsigned panelsWithGap = 0;       // one bit per PanelType
};

}  // namespace game
