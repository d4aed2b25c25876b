#pragma once
namespace game {

/// The action that follows a passed parental gate.
enum class ParentControlCallType : int {
  None = 0,
  Settings_Rate = 1,
  Settings_Contact = 2,
  MainMenu_Share = 3,
  Lvl_AvailSoon = 4,
};

}  // namespace game
