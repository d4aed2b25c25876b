#pragma once
// The level camera's touch controls: an invisible area behind every control of the level's UI
// on which one finger pans the camera, two tilt it, a pinch zooms and a twist turns it.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

inline constexpr const char* kCameraMovementPanel = "CameraMovementPanel";

/// Adds the movement area as the first (back-most) child of `levelUi` and the gestures to `camera`.
void AddCameraGestures(engine::Scene& scene, engine::SceneObject& camera, engine::SceneObject& levelUi);

}  // namespace content
