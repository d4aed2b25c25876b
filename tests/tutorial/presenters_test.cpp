/*
 * Runs the tutorial's presenter components on a pixel canvas and checks what the player sees and
 * can still touch. A presenter shows its panel while the session's step equals its own Step; a tap
 * or a timer then raises the step, which takes the panel away and lets a presenter of the next
 * step appear. The step is shared through PlayerSession, so presenters of the same step act
 * together. Tests set the presenters up and then step frames, because panels and holes are built
 * as frames run. The custom kinds also need a manager with showTutorial on.
 */
#include "engine/physics/layer_mask.h"
#include "engine/ui/cutout_mask.h"
#include "tutorial/tutorial_custom_kinds.h"
#include "tutorial/tutorial_kinds.h"
#include "tutorial_fixture.h"
#include "world/level_button_mgt.h"

namespace game {
namespace {

using engine::Vec2;

class PresenterTest : public test::TutorialTest {
 protected:
  // These initialisers run after the base fixture is constructed, so the canvas that both boxes
  // are parented to already exists.
  engine::SceneObject& textPrefab = TextDisplay(false);
  // A control elsewhere on the screen, under every overlay.
  engine::SceneObject& other = ClickBox("Other", {1200, 600}, {200, 200});
  // The centre of the other box: 1200 + 200 / 2 and 600 + 200 / 2.
  static constexpr Vec2 kOtherPoint{1300, 700};

  // Fills the fields straight after AddComponent, so call it before stepping the frame in which
  // the step should show.
  template <class Kind>
  Kind& Presenter(engine::SceneObject& on, int step, const std::string& text = "Tap here") {
    auto& p = on.AddComponent<Kind>();
    p.Step = step;
    p.Text = text;
    p.TextPrefab = textPrefab;
    return p;
  }

  int Step() { return PlayerSession::GetTutorialStep(); }
  engine::SceneObject* Find(const std::string& path) { return canvas->FindChild(path); }
  engine::SceneObject* Panel() { return Find("Tutorial Panel"); }
  // Null while no overlay has been built, which the tests use to tell a panel without a hole from
  // one with a hole. With several panels it looks at one of them only.
  engine::CutoutMask* Hole() {
    auto* hole = Find("Tutorial Panel/Tutorial Mask/Tutorial Unmask Hole");
    return hole ? hole->GetComponent<engine::CutoutMask>() : nullptr;
  }
};

TEST_F(PresenterTest, ATutorialButtonLetsOnlyItsButtonThroughAndEndsItsStepOnTheClick) {
  Manager(false);  // the plain kinds show whatever the manager says
  auto& button = ClickBox("Play", {100, 100}, {200, 100});
  Presenter<TutorialButton>(button, 0, "Press play");
  run.Step();

  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->layer, engine::NameToLayer("UI"));
  EXPECT_EQ(Panel()->FirstChild()->name, "Tutorial Mask") << "the text is drawn above the overlay";
  EXPECT_EQ(Panel()->GetChild(1)->GetComponent<engine::Text>()->text, "Press play");
  // The button covers (100, 100) to (300, 200). The hole is 1.2 times its size, 240 by 120, so it
  // reaches 20 further left and right and 10 further up and down.
  ASSERT_NE(Hole(), nullptr);
  // A little larger than the button, about its centre.
  test::ExpectRect(Hole()->HoleRect(), {{80, 90}, {320, 210}}, "hole");

  Tap(kOtherPoint);
  EXPECT_EQ(clicks, "") << "the overlay takes taps outside the hole";
  EXPECT_EQ(Step(), 0);

  // The release is fed and a single frame run by hand, so the checks below see the state in the
  // very frame that delivers the click.
  Down(0, {200, 150});
  input.FeedTouch(0, engine::TouchPhase::Ended, {200, 150});
  rt.Frame(platform::HeadlessRunner::kStep);
  EXPECT_EQ(clicks, "Play ");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Panel(), nullptr) << "removed in the frame of the click";

  // The button itself still works and notes a second click, but nothing is left on it that raises
  // the step.
  Tap({200, 150});
  EXPECT_EQ(Step(), 1) << "the listeners went with the panel";
  EXPECT_EQ(clicks, "Play Play ");
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PresenterTest, TwoPresentersOfOneStepShowTogetherAndOneClickRaisesTheStepByTwo) {
  Manager(true);
  auto& button = ClickBox("Play", {100, 100}, {200, 100});
  Presenter<TutorialButton>(button, 0);
  Presenter<TutorialCustomButton>(button, 0);
  // Several frames, because the custom kind builds its overlay later than the plain one.
  run.Step(5);
  int panels = 0;
  // Find would return a single panel, so the canvas children are counted; each comparison adds 0
  // or 1.
  for (std::size_t i = 0; i < canvas->childCount(); ++i) panels += canvas->GetChild(i)->name == "Tutorial Panel";
  EXPECT_EQ(panels, 2);

  Tap({200, 150});
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 2\n}");
  EXPECT_EQ(Panel(), nullptr);
}

// Both presenters sit on the canvas and differ in Step, so the tap that ends step 0 hands over to
// the one waiting for step 1.
TEST_F(PresenterTest, ATutorialClickEndsOnATapAnywhereAndHidesAtTheNextFrame) {
  Manager(false);
  Presenter<TutorialClick>(*canvas, 0);
  auto& next = Presenter<TutorialClick>(*canvas, 1, "Well done");
  run.Step();
  EXPECT_EQ(Hole(), nullptr);

  Tap(kOtherPoint);
  EXPECT_EQ(clicks, "");
  EXPECT_EQ(Step(), 1);
  run.Step();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->GetChild(1)->GetComponent<engine::Text>()->text, "Well done");
  EXPECT_TRUE(next.tutorialPanel);
}

TEST_F(PresenterTest, ATimedStepWaitsGameTime) {
  Manager(false);
  auto& timed = Presenter<TutorialTimed>(*canvas, 0);
  timed.SecondsToWait = 3;
  // At double speed the 3 game seconds pass in 1.5 real ones.
  rt.SetTimeScale(2);
  run.Step();
  ASSERT_NE(Panel(), nullptr);

  Tap(kOtherPoint);
  EXPECT_EQ(clicks, "") << "the overlay blocks every touch";
  // Stops at about 1.4 real seconds, or 2.8 game seconds, allowing three frames for those already
  // run. The next 0.15 s passes the 3 second mark.
  run.RunSeconds(1.4f - 3 * platform::HeadlessRunner::kStep);
  EXPECT_EQ(Step(), 0);
  run.RunSeconds(0.15f);
  EXPECT_EQ(Step(), 1);
  run.Step();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PresenterTest, ATimedStepEndedMeanwhileStillAdvancesAndReportsTheMissingPanel) {
  Manager(false);
  Presenter<TutorialTimed>(*canvas, 0).SecondsToWait = 1;
  run.Step();
  PlayerSession::IncrementTutorialStep();  // something else ends the step
  // The timer is not cancelled when the step moves on: it raises 1 to 2, and finds no panel left
  // to remove.
  run.RunSeconds(1.1f);
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"You don't have a tutorial panel going on"});
}

TEST_F(PresenterTest, ACustomButtonBuildsItsHoleLaterAndFollowsItsButton) {
  auto& manager = Manager(true);
  manager.tutorialOverlayColor = {0.2f, 0, 0.4f, 0.7f};
  auto& row = Box(*canvas, "Row", {100, 100}, {400, 100}, false);
  auto& button = ClickBox("Go", {0, 0}, {100, 100});
  // The presenter goes on the row while the hole is cut for the button inside it, so the button's
  // position is now relative to the row.
  button.SetParent(&row, false);
  RT(button).SetAnchoredPosition({0, 0});
  Presenter<TutorialCustomButton>(row, 0);
  run.Step();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Hole(), nullptr);
  Tap({150, 150});
  EXPECT_EQ(clicks, "Go ") << "until the overlay comes, taps reach the controls";
  EXPECT_EQ(Step(), 0);

  run.Step(2);
  ASSERT_NE(Hole(), nullptr);
  test::ExpectRect(Hole()->HoleRect(), {{100, 100}, {200, 200}}, "exactly the button");
  auto* overlay = Find("Tutorial Panel/Tutorial Mask/Tutorial Overlay");
  EXPECT_EQ(overlay->GetComponent<engine::Image>()->color, manager.tutorialOverlayColor);

  // The row starts at x = 100, so an offset of 250 puts the button, and the hole, at 350 to 450.
  RT(button).SetAnchoredPosition({250, 0});
  run.Step();
  test::ExpectRect(Hole()->HoleRect(), {{350, 100}, {450, 200}}, "followed");

  Tap(kOtherPoint);
  EXPECT_EQ(clicks, "Go ");
  Tap({400, 150});
  EXPECT_EQ(clicks, "Go Go ");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(PresenterTest, ACustomClickOrMoveTakesTheTapInsideItsHole) {
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "TutorialCustomMove" : "TutorialCustomClick");
    // The previous pass left the step at 1, and a presenter of step 0 would not show.
    PlayerSession::Reset();
    auto& target = ClickBox(move ? "Board2" : "Board1", {600, 300}, {300, 300});
    // Both arms of the conditional need a common type, so one is cast to the base class.
    engine::Component* presenter = move ? static_cast<engine::Component*>(&Presenter<TutorialCustomMove>(target, 0))
                                        : &Presenter<TutorialCustomClick>(target, 0);
    // Made in the first pass and kept for the second, since another manager would remove itself.
    if (!TutorialMtg::instance) Manager(true);
    run.Step();
    ASSERT_NE(Hole(), nullptr);
    test::ExpectRect(Hole()->HoleRect(), {{600, 300}, {900, 600}});

    Down(0, {750, 450});
    EXPECT_EQ(Step(), move ? 1 : 0) << "a move ends on touch-down";
    run.Step();
    if (move) {
      EXPECT_EQ(Panel(), nullptr) << "gone while the finger is still down";
    }
    Up(0, {750, 450});
    // For a move this also shows that lifting the finger does not raise the step a second time.
    EXPECT_EQ(Step(), 1);
    run.Step();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(clicks, "") << "the control under the hole is not reached";
    // The presenter is a component of the target, so it is destroyed first, while the pointer to
    // it is still valid.
    rt.DestroyNow(*presenter);
    rt.DestroyNow(target);
  }
}

TEST_F(PresenterTest, WithTutorialsOffOnlyThePlainKindsShow) {
  Manager(false);
  auto& button = ClickBox("Play", {100, 100}, {200, 100});
  // The Refs become null once the components are destroyed, which is how the test sees that the
  // custom kinds removed themselves.
  engine::Ref<engine::Component> customButton = &Presenter<TutorialCustomButton>(button, 0);
  engine::Ref<engine::Component> customClick = &Presenter<TutorialCustomClick>(button, 0);
  engine::Ref<engine::Component> customMove = &Presenter<TutorialCustomMove>(button, 0);
  auto& plain = Presenter<TutorialClick>(*canvas, 0);
  run.Step(5);
  EXPECT_FALSE(customButton);
  EXPECT_FALSE(customClick);
  EXPECT_FALSE(customMove);
  EXPECT_TRUE(plain.tutorialPanel);
  int panels = 0;
  for (std::size_t i = 0; i < canvas->childCount(); ++i) panels += canvas->GetChild(i)->name == "Tutorial Panel";
  EXPECT_EQ(panels, 1);
}

TEST_F(PresenterTest, AStepTypesItsTextOutWhenTheDisplayHasATypewriter) {
  Manager(false);
  auto& typed = TextDisplay(true);
  auto& p = Presenter<TutorialClick>(*canvas, 0, "Hello");
  // Replaces the plain display set by Presenter, before the first frame builds the panel from it.
  p.TextPrefab = typed;
  run.Step();
  auto* label = Panel()->GetChild(1)->GetComponent<engine::Text>();
  EXPECT_TRUE(p.typewriterPlayer);
  EXPECT_LT(label->text.size(), 5u);
  // At 10 characters per second the five letters take 0.5 s, so 0.6 s is enough to finish.
  run.RunSeconds(0.6f);
  EXPECT_EQ(label->text, "Hello");
}

TEST_F(PresenterTest, InALevelThePanelGoesIntoTheTutorialContainer) {
  Manager(false);
  auto& levelUi = Box(*canvas, "Level UI", {0, 0}, {1920, 1080}, false);
  auto& container = Box(levelUi, "Tutorial Container", {0, 0}, {1920, 1080}, false);
  // Naming a container here makes the panel its child instead of the canvas's.
  levelUi.AddComponent<LevelButtonMgt>().tutContainer = container;
  auto& button = ClickBox("Play", {100, 100}, {200, 100});
  button.SetParent(&levelUi, false);
  Presenter<TutorialButton>(button, 0);
  run.Step();
  ASSERT_EQ(container.childCount(), 1u);
  EXPECT_EQ(container.GetChild(0)->name, "Tutorial Panel");
}

TEST_F(PresenterTest, PiecesAStepCannotBeBuiltWithoutAreReported) {
  Manager(true);
  auto& plain = Box(*canvas, "No Button", {0, 0}, {10, 10});
  Presenter<TutorialButton>(plain, 0);
  auto& loose = rt.CreateObject("Outside Any Canvas");
  Presenter<TutorialCustomClick>(loose, 0);
  run.Step();
  // No button; then no canvas and no layout rectangle for the loose one.
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_NE(Panel(), nullptr) << "what was made stays";
  run.Step(3);
  EXPECT_EQ(log.Errors().size(), 3u) << "reported once, not every frame";
}

}  // namespace
}  // namespace game
