/*
 * Turns the screen size into a scale factor and a placement for a canvas. ScaleFactorFor does the
 * arithmetic, ScreenPlacement builds the rectangle in layout units from it, and
 * ApplyScreenPlacement writes the result into the scene object. OnActivate checks the settings
 * that the chosen scale mode divides by or returns, before it registers the canvas and places a
 * root one.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fault.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactorFor(Vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
  const float byWidth = screen.x / referenceResolution.x;
  const float byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // A 960 x 1080 screen against 1920 x 1080 has the ratios 0.5 and 1: Expand takes 0.5, Shrink
      // takes 1.
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets halving and doubling cancel out: ratios 0.5 and 2 at t = 0.5 give
  // -0.5 + 0.5 = 0, so a factor of 1, where a plain average would give 1.25.
  return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

float Canvas::ScaleFactor() const {
  const Screen& s = runtime().screen();
  return ScaleFactorFor({static_cast<float>(s.width), static_cast<float>(s.height)});
}

bool Canvas::isRootCanvas() const {
  const SceneObject* parent = object().parent();
  // The search starts at the parent so that this canvas does not find itself.
  return !parent || parent->GetComponentInParent<Canvas>() == nullptr;
}

UiPlacement Canvas::ScreenPlacement() const {
  if (isWorldSpace()) return {{0, 0}, {1, 1}, {worldSize * -0.5f, worldSize * 0.5f}};
  const Screen& s = runtime().screen();
  const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
  float factor = ScaleFactorFor(screen);
  // The negated test catches NaN as well, which the blend yields when a ratio of zero meets a
  // weight of zero.
  if (!(factor > 0)) factor = 1;  // a zero-sized window keeps the layout finite
  // Half the screen in layout units: 960 x 540 pixels at factor 0.5 give a half size of 960 x 540
  // units, a layout of 1920 x 1080.
  const Vec2 half = screen * (0.5f / factor);
  return {screen * 0.5f, {factor, factor}, {{-half.x, -half.y}, half}};
}

void Canvas::ApplyScreenPlacement() {
  if (isWorldSpace()) return;  // it stays where its object is in the world
  const UiPlacement p = ScreenPlacement();
  SceneObject& o = object();
  o.SetPosition({p.pivotWorld.x, p.pivotWorld.y, 0});
  o.SetRotation(Quat::Identity());
  // The parent's scale is divided out so that the canvas ends up at the factor itself; a parent
  // scale near zero is left out of the division.
  const Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3::One();
  auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
  o.SetLocalScale({divide(p.scale.x, parentScale.x), divide(p.scale.y, parentScale.y),
                   divide(1, parentScale.z)});
}

void Canvas::OnActivate() {
  if (scaleMode == CanvasScaleMode::ScaleWithScreenSize &&
      !(referenceResolution.x > 0 && referenceResolution.y > 0))
    ThrowInvalidArgument({"Canvas '", object().name, "': referenceResolution must be positive, got ",
                          FixedDecimals(referenceResolution.x, 6), " x ",
                          FixedDecimals(referenceResolution.y, 6)});
  if (scaleMode == CanvasScaleMode::ConstantPixelSize && !(constantScaleFactor > 0))
    ThrowInvalidArgument({"Canvas '", object().name, "': constantScaleFactor must be positive, got ",
                          FixedDecimals(constantScaleFactor, 6)});
  runtime().System<UiSystem>().Register(*this);
  if (isRootCanvas()) ApplyScreenPlacement();
}

void Canvas::OnDeactivate() { runtime().System<UiSystem>().Unregister(*this); }

}  // namespace engine
