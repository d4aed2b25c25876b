/*
 * Drives buttons, event triggers, sliders, scroll views and typewriter text through simulated
 * touches and frames. A touch is raycast into the scene and handed to the UI system's pointer
 * events, which call the listeners on the control that was hit. Button listeners append to a
 * shared journal, so a test can compare both which events fired and in what order. Positions are
 * in canvas units, and the expected values follow from the box corners and sizes given in each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter_text.h"
#include "platform/headless/headless_runner.h"
#include "ui_fixture.h"

using engine::Vec2;

namespace {

class Controls : public test::UiTest {
 protected:
  std::vector<std::string> journal;

  engine::UiPointerEvents& pointers() { return rt.System<engine::UiSystem>().pointers(); }
  // Press and release each raycast at their own position, while a move passes only the position.
  // The id tells fingers apart, so a release is matched to the press with the same id.
  void Down(Vec2 p, int id = 0) { pointers().Down(id, p, engine::UiRaycast(rt, p)); }
  void Move(Vec2 p, int id = 0) { pointers().Move(id, p); }
  void Up(Vec2 p, int id = 0) { pointers().Up(id, p, engine::UiRaycast(rt, p)); }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }

  // The listeners go into the persistent list, standing in for design data. The box is 100 by 60
  // from its corner, so a button at {100, 100} is hit in its middle by {150, 130}.
  engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, Vec2 corner) {
    auto& o = Box(parent, name, corner, {100, 60});
    auto& b = o.AddComponent<engine::Button>();
    b.onClick.persistent.push_back([this, name] { journal.push_back(name + " click"); });
    b.onPointerDown.persistent.push_back([this, name] { journal.push_back(name + " down"); });
    b.onPointerUp.persistent.push_back([this, name] { journal.push_back(name + " up"); });
    return b;
  }
};

TEST_F(Controls, DesignDataListenersRunBeforeThoseAddedInCode) {
  auto& button = MakeButton(*canvas, "play", {100, 100});
  button.onClick.AddListener([this] { journal.push_back("code 1"); });
  const auto second = button.onClick.AddListener([this] { journal.push_back("code 2"); });
  // Design data bound after the code listeners still runs first.
  button.onClick.persistent.push_back([this] { journal.push_back("design 2"); });
  Tap({150, 130});
  EXPECT_EQ(journal, (std::vector<std::string>{"play down", "play up", "play click", "design 2", "code 1",
                                               "code 2"}));

  journal.clear();
  EXPECT_TRUE(button.onClick.RemoveListener(second));
  EXPECT_FALSE(button.onClick.RemoveListener(second));
  button.Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"play click", "design 2", "code 1"}));
}

TEST_F(Controls, ListenersMayRemoveThemselvesAndAddOthersWhileTheClickRuns) {
  auto& button = MakeButton(*canvas, "b", {100, 100});
  // Both tokens exist before the first listener is added because it captures them by reference;
  // other gets its value only afterwards, but before any click.
  engine::UiListenerToken self = 0, other = 0;
  self = button.onClick.AddListener([&] {
    journal.push_back("once");
    button.onClick.RemoveListener(self);
    button.onClick.RemoveListener(other);
    button.onClick.AddListener([&] { journal.push_back("added"); });
  });
  other = button.onClick.AddListener([&] { journal.push_back("removed before it ran"); });
  // The first click logs "b click" and "once": the removed listener is skipped although its turn
  // had not come, and the added one waits. The second click then runs "added".
  button.Click();
  button.Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"b click", "once", "b click", "added"}));
}

TEST_F(Controls, ACopyKeepsDesignDataListenersButNotCodeListeners) {
  auto& button = MakeButton(*canvas, "b", {100, 100});
  button.onClick.AddListener([this] { journal.push_back("code"); });
  // The copied listener still holds the name it captured, so the copy also logs "b click".
  auto& copy = rt.Instantiate(button.object(), canvas);
  copy.GetComponent<engine::Button>()->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"b click"}));
}

TEST_F(Controls, AClickNeedsTheTouchToComeDownAndGoUpOnTheButton) {
  auto& ok = MakeButton(*canvas, "ok", {100, 100});
  MakeButton(*canvas, "cancel", {300, 100});
  // A label on the button does not take the touch; the button below it does.
  auto& label = rt.CreateObject("label", &ok.object());
  label.AddComponent<engine::RectTransform>();
  label.AddComponent<engine::Text>().text = "OK";

  Down({150, 130});
  // The release goes to the button that was pressed, which gets its up but no click; "cancel" gets
  // nothing.
  Up({350, 130});  // slid over to the other button
  EXPECT_EQ(journal, (std::vector<std::string>{"ok down", "ok up"}));

  journal.clear();
  Down({150, 130});
  Move({250, 130});  // off and back on again
  Move({160, 130});
  Up({160, 130});
  EXPECT_EQ(journal, (std::vector<std::string>{"ok down", "ok up", "ok click"}));

  journal.clear();
  ok.interactable = false;
  Tap({150, 130});
  EXPECT_TRUE(journal.empty());
}

TEST_F(Controls, ACoveredButtonDoesNotReact) {
  MakeButton(*canvas, "under", {100, 100});
  // Created after the button under the same parent, so it lies on top and takes the touch even
  // without a control on it.
  Box(*canvas, "overlay", {0, 0}, {1920, 1080});
  Tap({150, 130});
  EXPECT_TRUE(journal.empty());
}

TEST_F(Controls, ReleasingAnotherButtonStillSendsPointerUpToThePressedOne) {
  MakeButton(*canvas, "a", {100, 100});
  MakeButton(*canvas, "b", {300, 100});
  Down({150, 130}, 1);
  Down({350, 130}, 2);
  // The fingers swap buttons before lifting. Each up follows the finger's id back to the button it
  // pressed, and neither release counts as a click.
  Up({150, 130}, 2);
  Up({350, 130}, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a down", "b down", "b up", "a up"}));
}

TEST_F(Controls, EventTriggerReportsAPressWithoutWaitingForTheRelease) {
  auto& overlay = Box(*canvas, "overlay", {0, 0}, {1920, 1080});
  overlay.AddComponent<engine::Button>();  // a button without listeners, as the tutorial's overlay
  auto& trigger = overlay.AddComponent<engine::EventTrigger>();
  trigger.onPointerDown.AddListener([this](const engine::PointerEventData&) { journal.push_back("pressed"); });
  Down({500, 500});
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed"}));
}

TEST_F(Controls, SliderFollowsThePressAndDragAndNotifiesChanges) {
  auto& o = Box(*canvas, "volume", {100, 100}, {200, 40});
  auto& slider = o.AddComponent<engine::Slider>();
  slider.minValue = -80;
  slider.maxValue = 0;
  auto& fill = rt.CreateObject("fill", &o).AddComponent<engine::RectTransform>();
  slider.fillRect = fill;
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The bar spans x 100 to 300 and the values -80 to 0. So x 150 gives -80 + 0.25 * 80 = -60, x
  // 250 gives -20, and x 400 is held at 0.
  Down({150, 120});  // a quarter of the way
  Move({250, 120});  // past the drag threshold: three quarters
  Move({400, 120});  // beyond the end: clamped
  Up({400, 120});
  EXPECT_EQ(values, (std::vector<float>{-60, -20, 0}));
  EXPECT_EQ(fill.anchorMax(), (Vec2{1, 1}));

  // The fill's right anchor is the value's share of the range: (-40 + 80) / 80 = 0.5.
  slider.SetValue(-40);
  EXPECT_EQ(fill.anchorMax(), (Vec2{.5f, 1}));
  slider.SetValue(-40);  // unchanged: no notification
  slider.SetValueWithoutNotify(-10);
  // Three notifications from the drag plus one from the first SetValue(-40).
  EXPECT_EQ(values.size(), 4u);
  slider.wholeNumbers = true;
  // Rounds to the nearest whole number; cutting off the fraction would give -12.
  slider.SetValue(-12.6f);
  EXPECT_EQ(slider.value(), -13);
}

TEST_F(Controls, ScrollViewMovesItsContentAndADragIsNoClick) {
  auto& view = Box(*canvas, "map", {100, 100}, {400, 300});
  view.AddComponent<engine::Mask>();
  auto& scroll = view.AddComponent<engine::ScrollView>();
  scroll.vertical = false;
  auto& content = Box(view, "content", {0, 0}, {1200, 300}, false);
  scroll.content = RT(content);
  MakeButton(content, "level", {50, 100});  // screen 150..250 x 200..260

  Down({200, 230});
  // The button moves along with the content to x 100..200, so the release at x 150 is still over
  // it. The click is missing because of the drag, not because the touch left the button.
  Move({150, 240});  // 50 px left (and a little up, which a horizontal view ignores)
  Up({150, 240});
  EXPECT_EQ(RT(content).anchoredPosition(), (Vec2{-50, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"level down", "level up"}));

  // The content cannot be dragged past its edges.
  scroll.ScrollBy({500, 0});
  EXPECT_EQ(RT(content).anchoredPosition(), (Vec2{0, 0}));
  // The 1200 wide content in a 400 wide view can shift left by at most 800.
  scroll.ScrollBy({-5000, 0});
  EXPECT_EQ(RT(content).anchoredPosition(), (Vec2{-800, 0}));

  // A small wobble is still a click.
  journal.clear();
  // Scrolls back to offset 0, so that the button is under the touch again.
  scroll.ScrollBy({800, 0});
  Down({200, 230});
  Move({204, 232});
  Up({204, 232});
  EXPECT_EQ(journal.back(), "level click");
}

}  // namespace

namespace {
TEST_F(Controls, ATypewriterTypesWholeLettersInGameTime) {
  auto& o = Box(*canvas, "Label", {0, 0}, {400, 100}, false);
  auto& label = o.AddComponent<engine::Text>();
  auto& typewriter = o.AddComponent<engine::TypewriterText>();
  typewriter.charactersPerSecond = 10;
  label.text = "old";
  platform::HeadlessRunner run(rt);
  rt.SetTimeScale(2);

  typewriter.ShowText("Héllo");
  // Showing a text clears the old one at once; letters appear only as frames pass.
  EXPECT_EQ(label.text, "");
  // Six steps of 1/60 s at time scale 2 give 0.2 s, or two letters at 10 per second. Nine more
  // bring it to 0.5 s and all five letters.
  run.Step(6);  // 0.2 s of game time
  EXPECT_EQ(label.text, "Hé") << "a letter of two bytes comes whole";
  EXPECT_TRUE(typewriter.isTyping());
  run.Step(9);
  EXPECT_EQ(label.text, "Héllo");
  EXPECT_FALSE(typewriter.isTyping());

  typewriter.ShowText("Again");
  typewriter.SkipTypewriter();
  EXPECT_EQ(label.text, "Again");
  // Further frames must not resume typing or change the text after a skip.
  run.Step(3);
  EXPECT_EQ(label.text, "Again");
}
}  // namespace
