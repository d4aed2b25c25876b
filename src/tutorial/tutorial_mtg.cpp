/*
 * Claims the manager's singleton on creation, resets the player's session at start, and checks
 * every frame for the back key to send "Exit".
 */
#include "tutorial/tutorial_mtg.h"

#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/ui/ui_navigation.h"
#include "tutorial/player_session.h"

namespace game {

void TutorialMtg::OnCreate() { engine::ClaimSingleton(instance, *this); }

void TutorialMtg::OnStart() { PlayerSession::Reset(); }

void TutorialMtg::OnFrame() {
  if (engine::Input::Of(runtime()).backKeyPressed()) engine::UiNavigation::Send(runtime(), "Exit");
}

}  // namespace game
