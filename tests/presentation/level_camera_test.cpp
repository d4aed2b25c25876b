/*
 * Drives the level camera with simulated touches and checks how it pans, tilts, zooms and returns
 * home. Touches become velocities on the gesture component, and each frame moves the camera by
 * them and damps them. Some tests set a velocity directly to check the limits without a gesture.
 * The first frame must run before anything else, since it fixes the height band and the home pose
 * from where the camera stands.
 */
#include "presentation/level_camera.h"

#include "../engine/input/input_fixture.h"
#include "engine/input/pan_gesture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class LevelCameraTest : public test::InputTest {
 protected:
  engine::SceneObject& camera = rt.CreateObject("Level Camera");
  // The left half of the screen takes the camera's touches; the right half is another control.
  engine::SceneObject& panel = Box(*canvas, "Movement Panel", {0, 0}, {960, 1080});
  engine::SceneObject& elsewhere = Box(*canvas, "Elsewhere", {960, 0}, {960, 1080});
  // Make uses the camera and the panel, so this member has to come after both.
  CameraMove3DGestures& gestures = Make();
  static constexpr float kDt = platform::HeadlessRunner::kStep;

  CameraMove3DGestures& Make() {
    camera.SetPosition({0, 10, -10});
    camera.SetEulerAngles({45, 30, 0});
    // Holds back the component's hooks until the function returns, so that they find movementPanel
    // already set.
    engine::Runtime::HookBatch batch(rt);  // as a scene builder sets configured values
    auto& g = camera.AddComponent<CameraMove3DGestures>();
    g.movementPanel = panel;
    return g;
  }

  // Leaves the finger down, so the caller decides when to lift it. Zero moves give a plain touch.
  void Drag(int id, Vec2 from, Vec2 step, int moves) {
    Down(id, from);
    for (int i = 1; i <= moves; ++i) Move(id, from + step * static_cast<float>(i));
  }
};

TEST_F(LevelCameraTest, APanAddsVelocityInTheHorizontalPlaneTurnedByTheYawAndGlidesOn) {
  run.Step();
  // The camera starts at height 10, and the band reaches 5 units below and above it.
  EXPECT_NEAR(gestures.zoomMinY, 5, 1e-4f);
  EXPECT_NEAR(gestures.zoomMaxY, 15, 1e-4f);

  Drag(0, {200, 500}, {20, 0}, 10);  // a finger moving right
  const Vec3 v = gestures.moveVelocity;
  EXPECT_EQ(v.y, 0);
  // Only the yaw of 30 degrees is used. The pitch of 45 would tilt the movement out of the ground
  // plane.
  const Vec3 cameraRight = engine::Quat::Euler(0, 30, 0) * Vec3::Right();
  EXPECT_GT(v.Length(), 0);
  EXPECT_TRUE(engine::ApproxEqual(v.Normalized(), cameraRight, 1e-4f)) << "towards the camera's own right";
  // The pan begins past 0.2 inch (40 px at the second move), then reports 20 px a move; each
  // report adds pixels / dpi * dt * 500, and every frame damps what is there by 0.95.
  const float k = 1.0f / 160 * kDt * 500;
  float expected = 0;
  // The first move covers 20 px, less than the 32 px that 0.2 inch makes at 160 dpi, so the sum
  // starts at move 2. It leaves 40k * 0.95 = 38k, and move 3 makes it (38k + 20k) * 0.95 = 55.1k.
  for (int move = 2; move <= 10; ++move) expected = (expected + (move == 2 ? 40 : 20) * k) * 0.95f;
  EXPECT_NEAR(v.Length(), expected, 1e-5f);

  Up(0, {400, 500});
  const Vec3 before = camera.position();
  const Vec3 held = gestures.moveVelocity;
  run.Step();
  // The velocity is a distance per frame: the whole held value is added to the position first and
  // damped afterwards.
  EXPECT_TRUE(engine::ApproxEqual(camera.position(), before + held, 1e-4f)) << "glides after the finger lifts";
  EXPECT_TRUE(engine::ApproxEqual(gestures.moveVelocity, held * 0.95f, 1e-6f));
}

TEST_F(LevelCameraTest, AFingerMovingUpMovesTheCameraForwardAlongTheGround) {
  run.Step();
  Drag(0, {200, 300}, {0, 20}, 10);
  const Vec3 forwardOnGround = engine::Quat::Euler(0, 30, 0) * Vec3::Forward();
  EXPECT_TRUE(engine::ApproxEqual(gestures.moveVelocity.Normalized(), forwardOnGround, 1e-4f));
}

TEST_F(LevelCameraTest, TouchesThatBeginOutsideTheMovementPanelMoveNothing) {
  run.Step();
  const Vec3 start = camera.position();
  // The drag starts at x = 1200, to the right of the panel's edge at 960.
  Drag(0, {1200, 500}, {20, 10}, 10);
  Up(0, {1400, 600});
  EXPECT_EQ(gestures.moveVelocity, Vec3{});
  EXPECT_EQ(camera.position(), start);
}

TEST_F(LevelCameraTest, TwoTouchesMovedTogetherTiltAboutTheCamerasRight) {
  run.Step();
  const Vec3 right = camera.right();
  const Vec3 forward = camera.forward();
  Down(0, {300, 300});
  Down(1, {500, 300});
  for (int i = 1; i <= 12; ++i) {
    // Both touches are fed before one frame runs, so the recognizers see them move together. Their
    // distance stays 200 px, which leaves nothing for a pinch to report.
    input.FeedTouch(0, engine::TouchPhase::Moved, {300, 300.0f + 15 * i});
    input.FeedTouch(1, engine::TouchPhase::Moved, {500, 300.0f + 15 * i});
    run.Step();
  }
  EXPECT_NE(gestures.tiltVelocity, 0);
  EXPECT_EQ(gestures.zoomVelocity, Vec3{}) << "a tilt excludes the pinch";
  EXPECT_EQ(gestures.angularVelocity, 0);
  EXPECT_TRUE(engine::ApproxEqual(camera.right(), right, 1e-4f)) << "turned about its own right";
  EXPECT_FALSE(engine::ApproxEqual(camera.forward(), forward, 1e-3f));
}

TEST_F(LevelCameraTest, ZoomStaysInsideTheHeightBandWhilePanningDoesNot) {
  run.Step();
  camera.SetPosition({0, 4, -10});  // below the band
  // Points further down from below the band, so the zoom is dropped whole: even its z part may not
  // move the camera.
  gestures.zoomVelocity = {0, -1, 1};
  run.Step();
  EXPECT_EQ(gestures.zoomVelocity, Vec3{});
  EXPECT_EQ(camera.position(), (Vec3{0, 4, -10}));

  // From height 4 this leads back to 5, so a camera outside the band is not stuck there.
  gestures.zoomVelocity = {0, 1, 0};  // pointing up still moves it
  run.Step();
  EXPECT_NEAR(camera.position().y, 5, 1e-4f);

  camera.SetPosition({0, 16, -10});  // above the band
  gestures.zoomVelocity = {0, 1, 0};
  // The zoom is cancelled at 16, and the pan alone lifts the camera to 17.
  gestures.moveVelocity = {0, 1, 0};
  run.Step();
  EXPECT_EQ(gestures.zoomVelocity, Vec3{});
  EXPECT_NEAR(camera.position().y, 17, 1e-4f) << "pan velocity is never limited";
}

TEST_F(LevelCameraTest, AfterTwoSecondsWithoutGesturesTheCameraReturnsHome) {
  run.Step();
  const engine::Quat home = camera.rotation();
  camera.SetPosition({8, 10, -10});
  camera.SetEulerAngles({45, 80, 0});
  // With the frame already run this ends one frame short of two seconds, so the camera must not
  // have moved.
  run.RunSeconds(2 - 2 * kDt);
  EXPECT_EQ(camera.position(), (Vec3{8, 10, -10})) << "not yet";

  // These three frames cross the limit. At most all three move the camera, which gives the lower
  // bound of 4 * 3 * kDt below, and the turn of 50 degrees has begun to shrink.
  run.Step(3);
  EXPECT_LT(camera.position().x, 8);
  EXPECT_GE(camera.position().x, 8 - 4 * 3 * kDt - 1e-4f) << "at most 4 units per second";
  const float angleAfter = engine::Angle(camera.rotation(), home);
  EXPECT_LT(angleAfter, 50);

  // A touch on the panel postpones the return by another two seconds.
  Drag(0, {200, 500}, {0, 0}, 0);
  Up(0, {200, 500});
  gestures.timeLeft = gestures.defaultReturnTime;
  const Vec3 held = camera.position();
  run.RunSeconds(1.5f);
  EXPECT_EQ(camera.position(), held);

  // Long enough for the rest of the wait and for the way back of less than 8 units, which takes
  // about two seconds at 4 units per second.
  run.RunSeconds(8);
  EXPECT_TRUE(engine::ApproxEqual(camera.position(), {0, 10, -10}, 1e-4f));
  EXPECT_LT(engine::Angle(camera.rotation(), home), 0.5f);
}

// Disabling the component takes its recognizers out of the input, and enabling it or its object
// adds them again. If one of these paths failed to remove them, the count would grow to eight.
TEST_F(LevelCameraTest, ReactivationLeavesOneSetOfFourRecognizers) {
  run.Step();
  EXPECT_EQ(input.gestureCount(), 4u);
  gestures.SetEnabled(false);
  EXPECT_EQ(input.gestureCount(), 0u);
  gestures.SetEnabled(true);
  camera.SetActive(false);
  camera.SetActive(true);
  EXPECT_EQ(input.gestureCount(), 4u);
}

}  // namespace
}  // namespace game
