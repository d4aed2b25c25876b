#pragma once
// CameraMove3DGestures: the child looks around the level's board with touches. One finger pans,
// two fingers moved together tilt, a pinch zooms along the view and a twist turns about the
// vertical. Gestures only add to velocities; every frame the velocities move and turn the target
// and die away by Dampening, so the camera glides on. After defaultReturnTime without a gesture
// report the target drifts back to the pose it had when the level started.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class GestureRecognizer;
class PanGesture;
class ScaleGesture;
class RotateGesture;
}  // namespace engine

namespace game {

class CameraMove3DGestures : public engine::Component {
 public:
  CameraMove3DGestures();
  CameraMove3DGestures(const CameraMove3DGestures& other);
  ~CameraMove3DGestures() override;

  // Configured.
  /// The object moved and turned; empty: this component's own object.
  engine::Ref<engine::SceneObject> Target;
  float PanSpeed = -1;
  float TiltSpeed = -1;
  /// Movement threshold of the tilt recognizer in the gesture system's units, applied every frame.
  float TiltThreadhold = 0.5f;
  float ZoomSpeed = 1;
  float RotateSpeed = 1;
  float Dampening = 0.95f;
  float defaultReturnTime = 2;
  float defaultReturnSpeed = 2;
  /// The height band of zooming, as a fraction of the starting height.
  float zoomMaxPerc = 0.5f;
  /// The UI area on which the gestures' touches must begin.
  engine::Ref<engine::SceneObject> movementPanel;

  engine::PanGesture* PanGesture() const { return pan_.get(); }
  engine::PanGesture* TiltGesture() const { return tilt_.get(); }
  engine::ScaleGesture* ScaleGesture() const { return scale_.get(); }
  engine::RotateGesture* RotateGesture() const { return rotate_.get(); }

  engine::Vec3 moveVelocity{};
  float tiltVelocity = 0;
  float angularVelocity = 0;
  engine::Vec3 zoomVelocity{};
  engine::Vec3 defaultPosition{};
  engine::Quat defaultRotation{};
  float timeLeft = 0;
  float zoomMinY = 0;
  float zoomMaxY = 0;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void PanGestureCallback(engine::GestureRecognizer& gesture);
  void TiltGestureCallback(engine::GestureRecognizer& gesture);
  void ScaleGestureCallback(engine::GestureRecognizer& gesture);
  void RotateGestureCallback(engine::GestureRecognizer& gesture);
  engine::SceneObject& TargetObject();
  void MakeGestures();

  // Made on the first activation and kept, so a callback that deactivates this component cannot
  // free the recognizer calling it; each activation adds them, each deactivation removes them.
  std::unique_ptr<engine::PanGesture> pan_;
  std::unique_ptr<engine::PanGesture> tilt_;
  std::unique_ptr<engine::ScaleGesture> scale_;
  std::unique_ptr<engine::RotateGesture> rotate_;
};

}  // namespace game
