/*
 * Projects a world point through the main camera and turns the resulting pixels into a panel
 * offset in canvas units, at start and on every frame.
 */
#include "presentation/world_screen_anchor.h"

#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void WorldScreenAnchor::Follow() {
  auto* rect = object().GetComponent<engine::RectTransform>();
  if (!camera) camera = engine::Camera::Main(runtime());
  if (!rect || !camera) return;
  const engine::Vec3 onScreen = camera->WorldToScreenPoint(worldPoint);
  const engine::Screen& screen = runtime().screen();
  const engine::Canvas* canvas = object().GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Written as a negation so that a NaN scale is caught too, before the divisions below.
  if (onScreen.z <= 0 || !(scale > 0)) {
    rect->SetAnchoredPosition({1e5f, 0});  // behind the camera: out of sight
    return;
  }
  // On a screen 1000 pixels wide with scale 2, x = 700 gives (700 - 500) / 2 = 100.
  rect->SetAnchoredPosition({(onScreen.x - 0.5f * static_cast<float>(screen.width)) / scale,
                             (onScreen.y - 0.5f * static_cast<float>(screen.height)) / scale});
}

}  // namespace game
