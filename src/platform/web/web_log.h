#pragma once
// Log lines in the browser's console: plain lines as console.log, errors as console.error. It is
// also the web build's default sink (engine::DefaultLogSink).
#include "engine/core/log.h"

namespace platform {

class WebLogSink final : public engine::LogSink {
 public:
  void Write(engine::LogLevel level, std::string_view line) override;
};

}  // namespace platform
