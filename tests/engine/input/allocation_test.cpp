// Steady input frames allocate nothing, with and without touches. The executable links the
// allocation counter.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include "engine/input/long_press_gesture.h"
#include "engine/input/pan_gesture.h"
#include "engine/input/scale_gesture.h"
#include "engine/input/tap_gesture.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "input_fixture.h"

namespace {

using Allocation = test::InputTest;

TEST_F(Allocation, SteadyFramesWithTouchesAllocateNothing) {
  // A level's worth of UI: a masked panel of tiles with taps and long presses, buttons, and the
  // camera's pan and pinch on a movement panel.
  auto& board = Box(*canvas, "movement panel", {0, 0}, {1920, 1080});
  auto& palette = Box(*canvas, "palette", {100, 100}, {1200, 150});
  palette.AddComponent<engine::Mask>();
  std::vector<std::unique_ptr<engine::TapGesture>> taps;
  std::vector<std::unique_ptr<engine::LongPressGesture>> presses;
  int events = 0;
  for (int i = 0; i < 10; ++i) {
    auto& tile = Box(palette, "tile", {10.0f + i * 110, 25}, {100, 100});
    taps.push_back(std::make_unique<engine::TapGesture>());
    taps.back()->LimitTo(tile);
    taps.back()->stateUpdated = [&](engine::GestureRecognizer&) { ++events; };
    input.AddGesture(*taps.back());
    presses.push_back(std::make_unique<engine::LongPressGesture>());
    presses.back()->minimumDurationSeconds = 0.2f;
    presses.back()->LimitTo(tile);
    presses.back()->stateUpdated = [&](engine::GestureRecognizer&) { ++events; };
    input.AddGesture(*presses.back());
  }
  auto& play = Box(*canvas, "play", {1700, 900}, {150, 100});
  play.AddComponent<engine::Button>().onClick.persistent.push_back([&] { ++events; });
  engine::PanGesture pan;
  engine::ScaleGesture pinch;
  pan.LimitTo(board);
  pinch.LimitTo(board);
  pan.AllowSimultaneousExecution(pinch);
  pan.stateUpdated = pinch.stateUpdated = [&](engine::GestureRecognizer&) { ++events; };
  input.AddGesture(pan);
  input.AddGesture(pinch);

  auto script = [&](int frame) {
    const float f = static_cast<float>(frame % 60);
    switch (frame % 60) {
      case 0: input.FeedTouch(1, engine::TouchPhase::Began, {160, 175}); break;   // a tap on a tile
      case 2: input.FeedTouch(1, engine::TouchPhase::Ended, {160, 175}); break;
      case 5: input.FeedTouch(2, engine::TouchPhase::Began, {380, 175}); break;   // a long-press drag
      case 30: input.FeedTouch(2, engine::TouchPhase::Ended, {700, 600}); break;
      case 31: input.FeedTouch(3, engine::TouchPhase::Began, {1000, 600}); break;  // a pan
      case 32: input.FeedTouch(4, engine::TouchPhase::Began, {1200, 600}); break;  // and a pinch
      case 50:
        input.FeedTouch(3, engine::TouchPhase::Ended, {1000, 600});
        input.FeedTouch(4, engine::TouchPhase::Ended, {1200, 600});
        break;
      case 55: input.FeedTouch(5, engine::TouchPhase::Began, {1750, 950}); break;  // the play button
      case 56: input.FeedTouch(5, engine::TouchPhase::Ended, {1750, 950}); break;
      default:
        if (frame % 60 > 12 && frame % 60 < 30)
          input.FeedTouch(2, engine::TouchPhase::Moved, {380 + 10 * f, 175 + 5 * f});
        if (frame % 60 > 33 && frame % 60 < 50) {
          input.FeedTouch(3, engine::TouchPhase::Moved, {1000 - 3 * f, 600 + f});
          input.FeedTouch(4, engine::TouchPhase::Moved, {1200 + 3 * f, 600 + f});
        }
        break;
    }
  };
  for (int frame = 0; frame < 120; ++frame) {  // warm up: every list reaches its size
    script(frame);
    run.Step();
  }
  const int eventsBefore = events;
  const std::uint64_t before = test::AllocationCount();
  for (int frame = 0; frame < 240; ++frame) {
    script(frame);
    run.Step();
  }
  EXPECT_EQ(test::AllocationCount() - before, 0u);
  EXPECT_GT(events - eventsBefore, 40);  // the gestures and the button did their work

  const std::uint64_t idle = test::AllocationCount();
  run.Step(60);
  EXPECT_EQ(test::AllocationCount() - idle, 0u);
}

}  // namespace
