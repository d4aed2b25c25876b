#include "content/level_camera_setup.h"

#include "content/rect_layout.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "presentation/level_camera.h"

namespace content {

void AddCameraGestures(engine::Scene& scene, engine::SceneObject& camera, engine::SceneObject& levelUi) {
  engine::SceneObject& area = scene.CreateObject(kCameraMovementPanel, &levelUi);
  area.SetAsFirstSibling();  // behind every control: only touches on the open board reach it
  Stretch(area);
  auto& image = area.AddComponent<engine::Image>();
  image.color = engine::Color::Clear();
  image.raycastTarget = true;
  auto& gestures = camera.AddComponent<game::CameraMove3DGestures>();
  gestures.movementPanel = area;
  // The component's factors are made for a far larger world: on a board of a few tiles they
  // would fling the camera away. These keep a swipe across the screen to a few tiles.
  gestures.PanSpeed = -0.01f;
  gestures.TiltSpeed = -0.3f;
  gestures.ZoomSpeed = 0.005f;
  gestures.RotateSpeed = 0.03f;
}

}  // namespace content
