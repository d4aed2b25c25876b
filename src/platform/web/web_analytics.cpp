/*
 * Joins an event's name and its parameters, in their iteration order, into text like "Analytics:
 * start level=3" for the log.
 */
#include "platform/web/web_analytics.h"

#include <string>

#include "engine/core/log.h"

namespace platform {

void WebAnalytics::Record(std::string_view name, const engine::AnalyticsParameters& parameters) {
  std::string line = "Analytics: ";
  line += name;
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  engine::Log::Info(line);
}

}  // namespace platform
