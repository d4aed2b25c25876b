/*
 * Adds board items, a HUD and a compass to a test level by appending callbacks to
 * LevelSetup::extras. The Add functions create nothing themselves: the objects come into being
 * when the callbacks run with the fixture and its scene, so these calls belong before the
 * LevelFixture is built from that setup. For the same reason the callbacks capture their arguments
 * by value. Items share one box builder and two animator controllers, whose clip events report
 * back while the animation plays. FindHud later finds the HUD by the object names that AddHud
 * gave, so the names in both must agree.
 */
#include "world_level.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "world/assign_compass.h"
#include "world/compass_ui.h"
#include "world/cup_ui.h"
#include "world/interactive_object.h"
#include "world/set_lost_on_contact.h"
#include "world/speed_ui.h"
#include "world/stairs.h"
#include "world/treasure_ui.h"

namespace test {

using engine::SceneObject;

namespace {

/// Runs its configuration on the score keeper when the scene's objects are created, before any
/// first frame.
class LevelConfiguration : public engine::Component {
 public:
  std::function<void(game::LevelManager&)> configure;
  void OnCreate() override {
    // A scene without a score keeper skips the configuration silently, and the test then runs with
    // the values the level already had.
    if (auto* level = runtime().FindObjectOfType<game::LevelManager>(true)) configure(*level);
  }
};

// The length of the "Use" clip is also the time of its event, so the end of the use is reported as
// the clip finishes: with 0.5 the report comes half a second into the animation.
std::shared_ptr<const engine::AnimatorController> UseController(float useSeconds) {
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(1))
      .AddState("Use", engine::AnimationClip(useSeconds).AddEvent(useSeconds, "SetAnimationFinishedState"))
      .AddAnyStateTransition("Use", "Use", false)
      .AddExitTransition("Use", "Idle");  // ready for another use
  return c.Share();
}

// The swing loops and has no way back to "Idle", so it goes on reporting 1 and 0 in turn until
// something outside the controller stops it. The event times are the constants that
// WayReportedAfter reckons with; the clip length of one second must stay in step with that
// function too.
std::shared_ptr<const engine::AnimatorController> SwingController(const char* trigger) {
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(1))
      .AddState("Swing", engine::AnimationClip::Looping(1)
                             .AddEvent(kSwingTrueAt, "FinishAnimation", 1)
                             .AddEvent(kSwingFalseAt, "FinishAnimation", 0)
                             .AddTrack(engine::ProceduralTrack::Swing("Plank", engine::Vec3::Up(), 45, 1)))
      .AddAnyStateTransition(trigger, "Swing", false);
  return c.Share();
}

// One cell is one unit: cell {2, 3} puts the item at x 2 and z 3, with `y` as the height. The item
// is a child of the board, and the caller adds the behaviour to the object returned.
SceneObject& MakeItem(LevelFixture& level, engine::Scene& scene, const char* name, BoardCell cell,
                      float y, engine::Vec3 size, bool trigger) {
  SceneObject& item = scene.CreateObject(name, &level.board());
  item.SetPosition({static_cast<float>(cell.x), y, static_cast<float>(cell.z)});
  auto& box = item.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return item;
}

template <class Item>
void AddUsable(LevelSetup& setup, const char* name, BoardCell cell, float useSeconds) {
  // The copy of `name` is a copy of the pointer only, so the text must outlive the setup; the
  // callers pass string literals.
  setup.extras.push_back([=](LevelFixture& level, engine::Scene& scene) {
    SceneObject& item = MakeItem(level, scene, name, cell, 0.5f, {0.6f, 0.6f, 0.6f}, false);
    // The animator goes on first, so it is already there when the item's own component is added.
    item.AddComponent<engine::Animator>(UseController(useSeconds));
    item.AddComponent<Item>();
  });
}

template <class Bridge>
void AddBridge(LevelSetup& setup, BoardCell cell, const char* trigger,
               std::function<void(Bridge&)> configure) {
  setup.extras.push_back([=](LevelFixture& level, engine::Scene& scene) {
    // A flat walkable box: the robot walks into it and stands on it.
    SceneObject& bridge = MakeItem(level, scene, "Bridge", cell, 0.25f, {0.8f, 0.5f, 0.8f}, true);
    // The swing's track addresses its target by the name "Plank", so renaming this child means
    // renaming it in SwingController as well.
    scene.CreateObject("Plank", &bridge);
    auto& animator = bridge.AddComponent<engine::Animator>(SwingController(trigger));
    animator.SetEnabled(false);  // still until the robot arrives
    auto& component = bridge.AddComponent<Bridge>();
    // The default is an empty function, and calling that would throw.
    if (configure) configure(component);
  });
}

SceneObject& MakeLabelled(LevelFixture& level, engine::Scene& scene, const std::string& name,
                          engine::Vec2 anchor) {
  SceneObject& o = level.MakeUi(scene, name, &level.ui());
  auto& rect = *o.GetComponent<engine::RectTransform>();
  // Both anchors are the same point, so the element keeps its fixed size instead of stretching
  // with its parent: {0.9, 0.95} places it nine tenths of the way across.
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({160, 80});
  SceneObject& label = level.MakeUi(scene, "Label", &o);
  label.AddComponent<engine::Text>();
  return o;
}

// Gives null both when no object has that name and when the object has no text below it, so a
// caller can treat a counter that is gone as a normal case. LabelOf is the variant for labels that
// must exist.
engine::Text* FindLabel(LevelFixture& level, const char* name) {
  SceneObject* o = level.runtime().FindObject(name);
  return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Text& LabelOf(LevelFixture& level, const char* name) {
  engine::Text* label = FindLabel(level, name);
  if (!label) throw std::runtime_error(std::string("no HUD object ") + name);
  return *label;
}

}  // namespace

void ConfigureLevel(LevelSetup& setup, std::function<void(game::LevelManager&)> configure) {
  setup.extras.push_back([configure](LevelFixture&, engine::Scene& scene) {
    // `configure` is assigned after AddComponent has returned. That is early enough only because
    // OnCreate waits until the scene's objects are created; run inside AddComponent, it would meet
    // an empty function.
    scene.CreateObject("LevelConfiguration").AddComponent<LevelConfiguration>().configure = configure;
  });
}

void AddCup(LevelSetup& setup, BoardCell cell, float useSeconds) {
  setup.extras.push_back([=](LevelFixture& level, engine::Scene& scene) {
    // A trigger: the robot walking into it reports a contact; the look-ahead ray still hits it.
    SceneObject& cup = MakeItem(level, scene, "Cup", cell, 0.5f, {0.6f, 0.6f, 0.6f}, true);
    cup.AddComponent<engine::Animator>(UseController(useSeconds));
    cup.AddComponent<game::Cup>();
  });
}

void AddHazard(LevelSetup& setup, BoardCell cell) {
  setup.extras.push_back([=](LevelFixture& level, engine::Scene& scene) {
    MakeItem(level, scene, "Hazard", cell, 0.5f, {0.6f, 0.6f, 0.6f}, true).AddComponent<game::SetLostOnContact>();
  });
}

void AddStairs(LevelSetup& setup, BoardCell cell, float useSeconds) {
  AddUsable<game::Stairs>(setup, "Stairs", cell, useSeconds);
}

void AddInteractiveObject(LevelSetup& setup, BoardCell cell, float useSeconds) {
  AddUsable<game::InteractiveObject>(setup, "Lever", cell, useSeconds);
}

void AddIfTwoBridge(LevelSetup& setup, BoardCell cell, std::function<void(game::IfTwoBridge&)> configure) {
  AddBridge<game::IfTwoBridge>(setup, cell, "Use", std::move(configure));
}

void AddIFBridgeCtr(LevelSetup& setup, BoardCell cell, std::function<void(game::IFBridgeCtr&)> configure) {
  AddBridge<game::IFBridgeCtr>(setup, cell, "Start", std::move(configure));
}

// Only the fraction of the current one-second cycle matters. At 0.1 s the next report is True (1),
// at 0.5 s it is False (0), and at 0.8 s it is the True of the next cycle. A report due at exactly
// the given time counts as already made, so 0.25 gives 0 and 0.75 gives 1.
int WayReportedAfter(float seconds) {
  const float phase = seconds - std::floor(seconds);
  return phase < kSwingTrueAt || phase >= kSwingFalseAt ? 1 : 0;
}

void AddHud(LevelSetup& setup) {
  setup.extras.push_back([](LevelFixture& level, engine::Scene& scene) {
    SceneObject& treasures = MakeLabelled(level, scene, "TreasureCounter", {0.1f, 0.95f});
    treasures.AddComponent<game::TreasureUI>().treasureText =
        treasures.GetComponentInChildren<engine::Text>(true);
    SceneObject& cups = MakeLabelled(level, scene, "CupCounter", {0.3f, 0.95f});
    cups.AddComponent<game::CupUI>().cupText = cups.GetComponentInChildren<engine::Text>(true);

    SceneObject& speed = MakeLabelled(level, scene, "SpeedButton", {0.9f, 0.95f});
    speed.AddComponent<engine::Image>();
    auto& speedUi = speed.AddComponent<game::SpeedUI>();
    speedUi.speedText = speed.GetComponentInChildren<engine::Text>(true);
    // The click handler keeps a checked reference, so a click after the component is gone does
    // nothing instead of reaching a destroyed object.
    engine::Ref<game::SpeedUI> target(speedUi);
    speed.AddComponent<engine::Button>().onClick.persistent.push_back([target] {
      if (game::SpeedUI* ui = target.get()) ui->ChangeGameTempo();
    });
  });
}

// Throws if the button, the treasure label or the speed label is missing; only the cup label may
// be null. The result points into the live scene, so it must not outlive the fixture, and it
// should be fetched after the cup counter has had its chance to remove itself, or `cups` would be
// left dangling.
Hud FindHud(LevelFixture& level) {
  SceneObject* button = level.runtime().FindObject("SpeedButton");
  if (!button) throw std::runtime_error("no speed button");
  return {LabelOf(level, "TreasureCounter"), FindLabel(level, "CupCounter"), LabelOf(level, "SpeedButton"),
          *button};
}

void AddCompass(LevelSetup& setup) {
  setup.extras.push_back([](LevelFixture& level, engine::Scene& scene) {
    SceneObject& shelf = scene.CreateObject("CompassTemplates");
    // Switching off the shelf rather than the compass hides the template through its parent, while
    // the compass's own active flag stays as it was.
    shelf.SetActive(false);
    SceneObject& compass = level.MakeUi(scene, "Compass", &shelf);
    SceneObject& needle = level.MakeUi(scene, "Needle", &compass);
    compass.AddComponent<game::CompassUI>().objectToRotate = &needle;

    SceneObject& container = level.MakeUi(scene, "CompassContainer", &level.ui());
    // The button manager must already sit on the UI object, since the result of the lookup is used
    // unchecked.
    level.ui().GetComponent<game::LevelButtonMgt>()->compassContainer = &container;
    level.robot().object().AddComponent<game::AssignCompass>().CompassUIObjectPrefab = &compass;
  });
}

}  // namespace test
