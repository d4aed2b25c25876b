#pragma once
// UI navigation events by name ("Win", "WinMap", "Lost", "Exit"): each event hides the views that
// list it in hideOn and then shows those that list it in showOn, hidden views included, in the
// active scene and the persistent one.
#include <string_view>

namespace engine {

class Runtime;

namespace UiNavigation {
/// Sends a navigation event; returns how many views it showed or hid.
int Send(Runtime& runtime, std::string_view event);
}  // namespace UiNavigation

}  // namespace engine
