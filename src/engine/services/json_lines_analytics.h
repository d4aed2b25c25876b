#pragma once
// Appends each event as one JSON object per line to a local file, e.g. analytics.jsonl in the data
// folder: {"event":"RunRateApp","parameters":{"key":"value"}}.
#include <string>

#include "engine/services/analytics.h"

namespace engine {

class JsonLinesAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 protected:
  void Record(std::string_view name, const AnalyticsParameters& parameters) override;

 private:
  std::string path_;
  bool reportedFailure_ = false;  // one error line per run is enough for a broken log file
};

}  // namespace engine
