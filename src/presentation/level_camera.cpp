/*
 * Turns touch gestures into a gliding camera. The first activation builds four recognizers, and
 * each activation registers them with the input. Their callbacks add to shared velocities and
 * restart timeLeft; OnFrame spends those velocities on the target's pose, damps them and, once the
 * timer has run out, pulls the target back. OnStart has to record the default pose and the height
 * band before OnFrame can use them.
 */
#include "presentation/level_camera.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pan_gesture.h"
#include "engine/input/rotate_gesture.h"
#include "engine/input/scale_gesture.h"

namespace game {
namespace {
// Other states add no velocity, yet a report in them still restarts the return timer.
bool Executing(const engine::GestureRecognizer& g) {
  return g.state() == engine::GestureState::Began || g.state() == engine::GestureState::Executing;
}
}  // namespace

// Defined here because the unique_ptr members need the complete gesture types to delete them, and
// the header only declares those types.
CameraMove3DGestures::CameraMove3DGestures() = default;
CameraMove3DGestures::~CameraMove3DGestures() = default;

// A copy keeps the configured values; its recognizers are made when it activates.
CameraMove3DGestures::CameraMove3DGestures(const CameraMove3DGestures& other)
    : engine::Component(other),
      Target(other.Target),
      PanSpeed(other.PanSpeed),
      TiltSpeed(other.TiltSpeed),
      TiltThreadhold(other.TiltThreadhold),
      ZoomSpeed(other.ZoomSpeed),
      RotateSpeed(other.RotateSpeed),
      Dampening(other.Dampening),
      defaultReturnTime(other.defaultReturnTime),
      defaultReturnSpeed(other.defaultReturnSpeed),
      zoomMaxPerc(other.zoomMaxPerc),
      movementPanel(other.movementPanel) {}

engine::SceneObject& CameraMove3DGestures::TargetObject() {
  if (!Target) Target = object();
  return *Target;
}

// The lambdas hold a raw this, so a copied component has to build its own set instead of sharing
// these.
void CameraMove3DGestures::MakeGestures() {
  pan_ = std::make_unique<engine::PanGesture>();
  pan_->stateUpdated = [this](engine::GestureRecognizer& g) { PanGestureCallback(g); };

  tilt_ = std::make_unique<engine::PanGesture>();
  tilt_->stateUpdated = [this](engine::GestureRecognizer& g) { TiltGestureCallback(g); };
  tilt_->thresholdUnits = 0.5f;
  tilt_->maximumNumberOfTouches = 2;
  tilt_->minimumNumberOfTouches = 2;

  scale_ = std::make_unique<engine::ScaleGesture>();
  scale_->stateUpdated = [this](engine::GestureRecognizer& g) { ScaleGestureCallback(g); };

  rotate_ = std::make_unique<engine::RotateGesture>();
  rotate_->stateUpdated = [this](engine::GestureRecognizer& g) { RotateGestureCallback(g); };

  // Two touches either tilt, or pinch and twist: the tilt runs with none of the others.
  pan_->AllowSimultaneousExecution(*scale_);
  pan_->AllowSimultaneousExecution(*rotate_);
  scale_->AllowSimultaneousExecution(*rotate_);
}

void CameraMove3DGestures::OnActivate() {
  TargetObject();
  if (!pan_) MakeGestures();
  for (engine::GestureRecognizer* g : {static_cast<engine::GestureRecognizer*>(pan_.get()),
                                       static_cast<engine::GestureRecognizer*>(tilt_.get()),
                                       static_cast<engine::GestureRecognizer*>(scale_.get()),
                                       static_cast<engine::GestureRecognizer*>(rotate_.get())})
    g->limitTo = movementPanel;  // as configured now (design data may set it after creation)
  engine::Input& input = engine::Input::Of(runtime());
  for (engine::GestureRecognizer* g : {static_cast<engine::GestureRecognizer*>(pan_.get()),
                                       static_cast<engine::GestureRecognizer*>(tilt_.get()),
                                       static_cast<engine::GestureRecognizer*>(scale_.get()),
                                       static_cast<engine::GestureRecognizer*>(rotate_.get())})
    input.AddGesture(*g);
}

void CameraMove3DGestures::OnDeactivate() {
  // pan_ stands for all four, as MakeGestures creates them together; it is null if the component
  // was never activated.
  if (!pan_ || !engine::Input::Exists(runtime())) return;
  engine::Input& input = engine::Input::Of(runtime());
  input.RemoveGesture(*pan_);
  input.RemoveGesture(*tilt_);
  input.RemoveGesture(*scale_);
  input.RemoveGesture(*rotate_);
}

void CameraMove3DGestures::OnStart() {
  engine::SceneObject& target = TargetObject();
  timeLeft = defaultReturnTime;
  defaultPosition = target.position();
  defaultRotation = target.rotation();
  // A starting height of 10 with zoomMaxPerc 0.5 gives a band from 5 to 15.
  const float y = defaultPosition.y;
  zoomMinY = y - y * zoomMaxPerc;
  zoomMaxY = y + y * zoomMaxPerc;
}

void CameraMove3DGestures::PanGestureCallback(engine::GestureRecognizer& gesture) {
  if (Executing(gesture)) {
    engine::SceneObject& target = TargetObject();
    // Only the heading is used, so panning stays level however far the target is tilted. A
    // positive PanSpeed sends a positive deltaX to the target's left; the default of -1 reverses
    // that.
    const engine::Quat yaw = engine::Quat::AngleAxis(target.eulerAngles().y, engine::Vec3::Up());
    const float u = gesture.unitsPerPixel();
    const float k = time().deltaTime * PanSpeed * 500;
    moveVelocity += (yaw * engine::Vec3::Left()) * (gesture.deltaX() * u) * k;
    moveVelocity += (yaw * engine::Vec3::Back()) * (gesture.deltaY() * u) * k;
  }
  timeLeft = defaultReturnTime;
}

void CameraMove3DGestures::TiltGestureCallback(engine::GestureRecognizer& gesture) {
  if (Executing(gesture))
    tiltVelocity += gesture.deltaY() * gesture.unitsPerPixel() * time().deltaTime * TiltSpeed * 25;
  timeLeft = defaultReturnTime;
}

void CameraMove3DGestures::ScaleGestureCallback(engine::GestureRecognizer& gesture) {
  if (Executing(gesture)) {
    const auto& pinch = static_cast<const engine::ScaleGesture&>(gesture);
    zoomVelocity += TargetObject().forward() * pinch.scaleAmount() * time().deltaTime * ZoomSpeed * 100;
  }
  timeLeft = defaultReturnTime;
}

void CameraMove3DGestures::RotateGestureCallback(engine::GestureRecognizer& gesture) {
  if (Executing(gesture)) {
    const auto& twist = static_cast<const engine::RotateGesture&>(gesture);
    angularVelocity += twist.rotationDegrees() * time().deltaTime * RotateSpeed * 200;
  }
  timeLeft = defaultReturnTime;
}

void CameraMove3DGestures::OnFrame() {
  engine::SceneObject& target = TargetObject();
  const float dt = time().deltaTime;
  // Replaces the 0.5 from MakeGestures, so a changed value takes effect while the level runs.
  if (tilt_) tilt_->thresholdUnits = TiltThreadhold;

  // Zooming stays within the height band; panning never is limited.
  if (target.position().y < zoomMinY) {
    // Only motion further out of the band is stopped, so a pinch back towards it still works. The
    // whole vector is cleared, because keeping x and z would let the zoom slide the target
    // sideways.
    if (zoomVelocity.y < 0) zoomVelocity = {};
  } else if (target.position().y > zoomMaxY && zoomVelocity.y > 0) {
    zoomVelocity = {};
  }

  // Velocities are steps per frame; deltaTime already entered when a gesture added them. With
  // Dampening 0.95 a single push of 1 glides about 1 / (1 - 0.95) = 20 units in all.
  target.SetPosition(target.position() + moveVelocity + zoomVelocity);
  engine::Quat turned = engine::TurnAboutWorldAxis(target.rotation(), engine::Vec3::Up(), angularVelocity);
  // The tilt axis is the target's right side after the turn above, so tilting does not roll the
  // view.
  turned = engine::TurnAboutWorldAxis(turned, turned * engine::Vec3::Right(), tiltVelocity);
  target.SetRotation(turned);

  moveVelocity *= Dampening;
  tiltVelocity *= Dampening;
  angularVelocity *= Dampening;
  zoomVelocity *= Dampening;

  timeLeft -= dt;
  if (timeLeft >= 0) return;
  const float step = defaultReturnSpeed * dt;
  // Two equal steps are taken each frame: defaultReturnSpeed 2 and a frame of 0.02 s give 0.04 +
  // 0.04 = 0.08 units.
  engine::Vec3 p = engine::MoveTowards(target.position(), defaultPosition, step);
  p = engine::MoveTowards(p, defaultPosition, step);
  target.SetPosition(p);
  // The rotation closes a fraction of the remaining angle, 0.02 * (2 * 0.5) = 0.02 in that same
  // frame, so it slows as it nears the default.
  target.SetRotation(engine::LerpUnclamped(target.rotation(), defaultRotation, dt * (defaultReturnSpeed * 0.5f)));
}

}  // namespace game
