/*
 * Closes the notice in two ways, each destroying its own object: one first quits the level if a
 * level button manager exists, the other first opens the parental gate.
 */
#include "progress/available_soon_menu.h"

#include "engine/core/runtime.h"
#include "progress/settings_mtg.h"
#include "world/level_button_mgt.h"

namespace game {

void AvailableSoonMenu::Exit() {
  if (LevelButtonMgt* buttons = runtime().FindObjectOfType<LevelButtonMgt>()) buttons->QuitLevel();
  runtime().Destroy(object());
}

void AvailableSoonMenu::OpenBuyCoffeeMenu() {
  if (SettingsMtg* settings = SettingsMtg::instance.get()) settings->OpenBuyCoffeeWithParentControlCheck();
  runtime().Destroy(object());
}

}  // namespace game
