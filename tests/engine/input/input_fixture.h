#pragma once
// The UI fixture plus the input system, a headless runner and a journal of gesture reports.
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "engine/input/input.h"
#include "platform/headless/headless_runner.h"

namespace test {

class InputTest : public UiTest {
 protected:
  engine::Input& input = engine::Input::Of(rt);
  platform::HeadlessRunner run{rt};
  std::vector<std::string> journal;

  /// Adds the recognizer and notes each report as "label:State".
  void Track(engine::GestureRecognizer& g, const std::string& label) {
    g.stateUpdated = [this, label](engine::GestureRecognizer& r) {
      journal.push_back(label + ":" + engine::ToString(r.state()));
    };
    input.AddGesture(g);
  }

  // Each feeds one event and steps one frame.
  void Down(int id, engine::Vec2 p) { Feed(id, engine::TouchPhase::Began, p); }
  void Move(int id, engine::Vec2 p) { Feed(id, engine::TouchPhase::Moved, p); }
  void Up(int id, engine::Vec2 p) { Feed(id, engine::TouchPhase::Ended, p); }
  void Tap(engine::Vec2 p) {
    Down(0, p);
    Up(0, p);
  }
  void Feed(int id, engine::TouchPhase phase, engine::Vec2 p) {
    input.FeedTouch(id, phase, p);
    run.Step();
  }

  using Journal = std::vector<std::string>;
};

}  // namespace test
