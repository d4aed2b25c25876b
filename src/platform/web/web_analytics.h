#pragma once
// Analytics in the browser stay on the device: each event is one line in the console.
#include "engine/services/analytics.h"

namespace platform {

class WebAnalytics final : public engine::Analytics {
 protected:
  void Record(std::string_view name, const engine::AnalyticsParameters& parameters) override;
};

}  // namespace platform
