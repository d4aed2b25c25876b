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
