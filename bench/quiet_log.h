#pragma once
// Swallows log lines while it lives: the game's trace lines would flood a benchmark's output.
#include <string_view>

#include "engine/core/log.h"

namespace bench {

struct QuietLog final : engine::LogSink {
  QuietLog() : previous(engine::Log::SetSink(this)) {}
  ~QuietLog() override { engine::Log::SetSink(previous); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  void Write(engine::LogLevel, std::string_view) override {}
  engine::LogSink* previous;
};

}  // namespace bench
