// The rating prompt over many starts of the app: first due at the 7th start, closed there, due
// again from the 14th; rating ends it for good.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/services/in_memory_services.h"
#include "platform/headless/headless_runner.h"
#include "progress/rate_menu.h"
#include "shell/menu_mtg.h"

namespace {

using game::SettingsMtg;

/// One start of the app on the saved state of `services`: the progress store counts it.
struct AppStart {
  AppStart() {
    runtime.RegisterScene("Menu01", [](engine::Scene& s) { test::AddAppManagers(s); });
    runtime.LoadSceneNow("Menu01");
    runner.Step(1);
  }
  SettingsMtg& settings() { return *SettingsMtg::instance; }
  bool PromptDue() {
    return game::MenuMtg::RatePromptDue(settings().rateStatus, settings().noOfSessions, settings().ignoreNo);
  }
  /// The prompt's window, answered with `answer`.
  void Answer(void (game::RateMenu::*answer)()) {
    auto& window = runtime.CreateObject("RateMenu").AddComponent<game::RateMenu>();
    (window.*answer)();
    runner.Step(1);
  }
  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
};

TEST(RatingPrompt, ComesAtTheSeventhStartAndAfterOneClosingAgainFromTheFourteenth) {
  engine::InMemoryServices services;
  std::vector<int> dueAt;
  for (int start = 1; start <= 15; ++start) {
    AppStart app;
    ASSERT_EQ(app.settings().noOfSessions, start);
    if (!app.PromptDue()) continue;
    dueAt.push_back(start);
    if (start == 7) app.Answer(&game::RateMenu::Exit);
  }
  EXPECT_EQ(dueAt, (std::vector<int>{7, 14, 15})) << "offered at every start while the condition holds";
  EXPECT_EQ(services.saveStore.LoadInt(SettingsMtg::RATE_STATUS, 0), 2);
  EXPECT_EQ(services.saveStore.LoadInt(SettingsMtg::NO_OF_IGNORES, 1), 2);

  {
    AppStart app;
    app.Answer(&game::RateMenu::RateNow);
    EXPECT_EQ(services.os.openedUrls().size(), 1u) << "the store page";
  }
  for (int start = 17; start <= 30; ++start) EXPECT_FALSE(AppStart().PromptDue()) << "rated: never again";
}

}  // namespace
