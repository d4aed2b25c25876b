// The default log sink of programs with standard streams: Info to stdout, Error to stderr.
#include <cstdio>

#include "engine/core/log.h"

namespace engine {
namespace {

class StdioSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
  }
};

}  // namespace

LogSink& DefaultLogSink() {
  static StdioSink sink;
  return sink;
}

}  // namespace engine
