#pragma once
// Keeps the events in memory so tests can check what the game reported.
#include "engine/services/analytics.h"

namespace engine {

class RecordingAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };

  const std::vector<Event>& events() const { return events_; }
  /// The event names only, in order.
  std::vector<std::string> Names() const;
  void Clear() { events_.clear(); }

 protected:
  void Record(std::string_view name, const AnalyticsParameters& parameters) override {
    events_.push_back({std::string(name), parameters});
  }

 private:
  std::vector<Event> events_;
};

}  // namespace engine
