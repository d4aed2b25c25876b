#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_view.h"

namespace {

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

  EXPECT_EQ(engine::UiNavigation::Send(rt, "Win"), 2);
  EXPECT_FALSE(hud.object().activeSelf());
  EXPECT_TRUE(win.object().activeSelf());
  EXPECT_FALSE(lost.object().activeSelf());

  EXPECT_EQ(engine::UiNavigation::Send(rt, "Exit"), 1);
  EXPECT_FALSE(win.object().activeSelf());
  EXPECT_EQ(engine::UiNavigation::Send(rt, "Nothing listens"), 0);
}

TEST(UiNavigation, AViewBothHiddenAndShownByAnEventEndsShown) {
  engine::Runtime rt;
  auto& v = View(rt, "map", {"WinMap"}, {"WinMap"}, false);
  engine::UiNavigation::Send(rt, "WinMap");
  EXPECT_TRUE(v.object().activeSelf());
}

}  // namespace
