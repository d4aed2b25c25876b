/*
 * Builds one JSON line per event and appends it to the file at path_, which is opened and closed
 * again for each event. Only the first failure is logged; later events are still tried, but fail
 * silently.
 */
#include "engine/services/json_lines_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/json_text.h"

namespace engine {

void JsonLinesAnalytics::Record(std::string_view name, const AnalyticsParameters& parameters) {
  nlohmann::ordered_json line;
  // ordered_json keeps insertion order, so "event" comes first on the line.
  line["event"] = name;
  if (!parameters.empty()) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    line["parameters"] = std::move(object);
  }
  // Compact text escapes line breaks inside strings, so the only raw newline is this last one.
  const std::string text = JsonText(line) + "\n";

  // One write(2) of a whole line with O_APPEND: lines never interleave or tear, even across runs.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close may change errno, which the message below needs.
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  if (!ok && !reportedFailure_) {
    const int err = errno;
    reportedFailure_ = true;
    Log::Error("Could not write analytics to " + path_ + ": " + std::strerror(err));
  }
}

}  // namespace engine
