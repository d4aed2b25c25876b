/*
 * Checks how named events sent through UiNavigation switch UiView objects on and off. Each test
 * builds views with lists of events to show and hide on, sends an event, then reads the objects'
 * active flags and the count that Send returns. Views on templates must stay out of this, while
 * copies made from them take part.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_view.h"

namespace {

// The event lists are filled before the active flag is set, so a view starts in the state asked
// for with its lists complete.
engine::UiView& View(engine::Runtime& rt, const char* name, std::vector<std::string> showOn,
                     std::vector<std::string> hideOn, bool active) {
  auto& o = rt.CreateObject(name);
  auto& v = o.AddComponent<engine::UiView>();
  v.category = "Window";
  v.showOn = std::move(showOn);
  v.hideOn = std::move(hideOn);
  o.SetActive(active);
  return v;
}

TEST(UiNavigation, EventsShowAndHideTheViewsThatListThem) {
  engine::Runtime rt;
  auto& hud = View(rt, "hud", {}, {"Win", "Lost", "WinMap"}, true);
  auto& win = View(rt, "win", {"Win", "WinMap"}, {"Exit"}, false);
  auto& lost = View(rt, "lost", {"Lost"}, {}, false);

  // Two views react: hud hides and win shows. lost does not list the event and is not counted.
  EXPECT_EQ(engine::UiNavigation::Send(rt, "Win"), 2);
  EXPECT_FALSE(hud.object().activeSelf());
  EXPECT_TRUE(win.object().activeSelf());
  EXPECT_FALSE(lost.object().activeSelf());

  EXPECT_EQ(engine::UiNavigation::Send(rt, "Exit"), 1);
  EXPECT_FALSE(win.object().activeSelf());
  EXPECT_EQ(engine::UiNavigation::Send(rt, "Nothing listens"), 0);
}

// Showing wins over hiding when one event is in both lists.
TEST(UiNavigation, AViewBothHiddenAndShownByAnEventEndsShown) {
  engine::Runtime rt;
  auto& v = View(rt, "map", {"WinMap"}, {"WinMap"}, false);
  engine::UiNavigation::Send(rt, "WinMap");
  EXPECT_TRUE(v.object().activeSelf());
}

TEST(UiNavigation, ATemplateWindowIsNotSwitchedAndItsCopiesStartAsAuthored) {
  engine::Runtime rt;
  rt.RegisterScene("Level", [](engine::Scene&) {});
  rt.LoadSceneNow("Level");
  // Authored as a shown window, so a switch would be visible on both the template and copies.
  engine::SceneObject& shown = rt.templates().Create("WinWindow");
  auto& view = shown.AddComponent<engine::UiView>();
  view.showOn = {"Win"};
  view.hideOn = {"Exit"};
  engine::SceneObject& hidden = rt.templates().Create("LostWindow");
  hidden.AddComponent<engine::UiView>().showOn = {"Lost"};
  hidden.SetActive(false);

  EXPECT_EQ(engine::UiNavigation::Send(rt, "Exit"), 0) << "no view in the scene yet";
  EXPECT_EQ(engine::UiNavigation::Send(rt, "Lost"), 0);
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());

  // Each copy takes the template's own active flag, so one starts shown and the other hidden.
  engine::SceneObject& win = rt.Instantiate(shown);
  engine::SceneObject& lost = rt.Instantiate(hidden);
  EXPECT_TRUE(win.activeInHierarchy());
  EXPECT_FALSE(lost.activeSelf());
  EXPECT_EQ(engine::UiNavigation::Send(rt, "Exit"), 1) << "only the copy";
  EXPECT_FALSE(win.activeSelf());
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(shown.activeInHierarchy()) << "a template never runs";

  rt.LoadSceneNow("Level");
  ASSERT_EQ(rt.templates().Find("WinWindow"), &shown) << "templates outlive scene loads";
  // Sending Exit switched off only the earlier copy, so a fresh one starts shown again.
  EXPECT_TRUE(rt.Instantiate(shown).activeSelf());
}

}  // namespace
