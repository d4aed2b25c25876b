#pragma once
// Canvas: the root of a screen-space UI. It covers the whole screen; its scale factor turns the
// layout's units into pixels so that one layout made for the reference resolution fits any window
// size and both orientations.
#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_placement.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// A screen-space canvas covers the screen; a world-space one is a small card at its object's
/// place in the board's world (the tiles that arrive at the robot), drawn facing the camera.
enum class CanvasRenderMode { ScreenSpace, WorldSpace };

/// How ScaleWithScreenSize chooses between the width and the height ratio.
enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend of the two ratios (logarithmic), by matchWidthOrHeight
  Expand,              // the smaller ratio: the whole reference area stays visible
  Shrink,              // the larger ratio: the reference area fills the screen
};

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  /// WorldSpace: the card's size in layout units, and how many world units one layout unit is.
  Vec2 worldSize{100, 100};
  float worldUnitsPerUnit = 0.006f;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  /// 0: match the width, 1: match the height (MatchWidthOrHeight only).
  float matchWidthOrHeight = 0;
  /// Scale factor of ConstantPixelSize.
  float constantScaleFactor = 1;
  /// Canvases are drawn and hit in this order (higher in front), then in activation order.
  int sortingOrder = 0;
  /// The camera the renderer may use for this surface; layout does not need it.
  Ref<Camera> worldCamera;

  /// Pixels per layout unit for the runtime's screen.
  float ScaleFactor() const;
  /// Pixels per layout unit for a screen of this size.
  float ScaleFactorFor(Vec2 screenSize) const;
  /// A canvas with no canvas above it; a nested canvas is laid out like any UI object.
  bool isRootCanvas() const;
  /// The screen-covering placement of a root canvas; a world-space canvas answers its card in
  /// its own units, centred on (0, 0) (the renderer places it in the world).
  UiPlacement ScreenPlacement() const;
  bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
  /// Puts the canvas object at the screen's centre with the scale factor as its scale.
  void ApplyScreenPlacement();

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
