#pragma once
// WinUI reveals the result of a won run on the win window, item by item: the stars one every
// 0.6 s, then a second apart the points, the treasures and, when any were collected, the cups.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class WinUI : public engine::Component {
 public:
  static constexpr float kStarInterval = 0.6f;
  static constexpr float kItemInterval = 1.0f;

  // Configured; each display's first text label shows its value.
  engine::Ref<engine::SceneObject> scoreUI;
  engine::Ref<engine::SceneObject> treasureUI;
  engine::Ref<engine::SceneObject> cupUI;
  /// The star pictures in the order they appear; at least 3.
  std::vector<engine::Ref<engine::SceneObject>> stars;

  void OnActivate() override;

 private:
  engine::Routine ShowWinItemsOneByOne();
  engine::Routine UpdateNoOfStars();
};

}  // namespace game
