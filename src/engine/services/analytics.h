#pragma once
// Named custom events about how the game is used. Kept on the device only: nothing is sent anywhere,
// and events carry no personal data (names and parameters are the game's own constants).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  virtual ~Analytics() = default;

  void CustomEvent(std::string_view name) { Record(name, {}); }
  void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) { Record(name, parameters); }

 protected:
  virtual void Record(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace engine
