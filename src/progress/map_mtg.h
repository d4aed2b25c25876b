#pragma once
// MapMtg is the level map's controller: it collects the map's level buttons, sizes the progress
// store's result arrays on first use, loads the stored stars and decides for every button whether
// it is open and how many stars it shows. It also keeps the map in view.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class RectTransform;
}

namespace game {

class MapLevel;

class MapMtg : public engine::Component {
 public:
  // Configured.
  /// Button pictures (sprite names) of an open and a locked level.
  std::string levelOpenImg;
  std::string levelLockedImg;
  /// Marker placed on the level to play next.
  engine::Ref<engine::SceneObject> currLevelIndicatorPrefab;
  /// One scene object per level map.
  std::vector<engine::Ref<engine::SceneObject>> maps;
  /// The index of the map in view.
  int currentMap = 0;
  /// The strip that holds the maps side by side, `mapPageWidth` apart; it is moved so that the
  /// map in view fills the screen. Optional.
  engine::Ref<engine::RectTransform> mapStrip;
  float mapPageWidth = 1920;

  int maxNoOfMaps = 0;
  /// Every level button below the controller, inactive ones included, in hierarchy order.
  std::vector<engine::Ref<MapLevel>> mapLevels;

  /// Opens, locks and stars every button from the stored stars.
  void RefreshMapView();
  void ShowNextMap();
  void ShowPrevMap();
  void CallOpenAvailSoonWindow();

  /// The start step (collect the buttons, size the arrays, load the stars, refresh); runs once,
  /// for the controller's first frame or for the first button that needs it earlier.
  void Prepare();

  void OnStart() override;

 private:
  void ShowCurrentMap();
  bool prepared = false;
};

}  // namespace game
