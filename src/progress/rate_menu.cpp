/*
 * Passes the player's answer to SettingsMtg, which saves it, and then removes the window, either
 * directly or by quitting the level.
 */
#include "progress/rate_menu.h"

#include "engine/core/runtime.h"
#include "progress/settings_mtg.h"
#include "world/level_button_mgt.h"

namespace game {

void RateMenu::RateNow() {
  if (SettingsMtg* settings = SettingsMtg::instance.get()) settings->RunRateApp();
  // Hidden at once, while the object itself is destroyed a moment later.
  object().SetActive(false);
  runtime().Destroy(object(), 1);
}

void RateMenu::Exit() {
  if (SettingsMtg* settings = SettingsMtg::instance.get()) settings->UpdateIgnorRating();
  if (LevelButtonMgt* buttons = runtime().FindObjectOfType<LevelButtonMgt>()) {
    buttons->QuitLevel();  // the window goes away with the level
    return;
  }
  runtime().Destroy(object());
}

}  // namespace game
