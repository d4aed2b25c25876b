#pragma once
// MapLevel is one level button of the map: it shows its number, an open or a locked picture and
// its stars, carries the current-level marker when it is the level to play next, and starts its
// level through the scene fader when tapped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class MapMtg;

class MapLevel : public engine::Component {
 public:
  // Configured.
  /// The level number of this button; -1 is not set.
  int level = -1;
  bool locked = true;
  /// The star pictures, switched on one by one.
  std::vector<engine::Ref<engine::SceneObject>> Stars;
  engine::Ref<MapMtg> mapMtg;
  engine::Ref<engine::Image> buttonImg;
  engine::Ref<engine::Text> levelNoText;
  /// Anchor below which the current-level marker is placed.
  engine::Ref<engine::SceneObject> indicator;

  int NoOfStarsCollected() const { return noOfStarsCollected; }
  void SetNoOfStarsCollected(int value) { noOfStarsCollected = value; }

  /// Number, picture and stars as the button's state says.
  void RefreshLevelView();
  /// The tap: a fade into the level, unless the button is locked.
  void StartLevel();

  void OnStart() override;

 private:
  void FindMapMtg();
  int noOfStarsCollected = 0;
};

}  // namespace game
