#include "platform/web/web_log.h"

#include <emscripten/emscripten.h>

EM_JS(void, robot_console, (int error, const char* text, int size), {
  const line = UTF8ToString(text, size);
  if (error) console.error(line);
  else console.log(line);
});

namespace platform {

void WebLogSink::Write(engine::LogLevel level, std::string_view line) {
  robot_console(level == engine::LogLevel::Error ? 1 : 0, line.data(), static_cast<int>(line.size()));
}

}  // namespace platform

// The browser's default sink: lines written before the game sets its own reach the console too,
// and the build carries no standard-stream writer (engine/core/stdio_log_sink.cpp).
engine::LogSink& engine::DefaultLogSink() {
  static platform::WebLogSink sink;
  return sink;
}
