/*
 * Copies the names out of the recorded events, so the list outlives a later Clear.
 */
#include "engine/services/recording_analytics.h"

namespace engine {

std::vector<std::string> RecordingAnalytics::Names() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const Event& event : events_) names.push_back(event.name);
  return names;
}

}  // namespace engine
