#include "engine/core/log.h"

#include <cstdio>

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

StdioSink g_stdio;
LogSink* g_sink = &g_stdio;

}  // namespace

void Log::Info(std::string_view line) { g_sink->Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { g_sink->Write(LogLevel::Error, line); }

namespace {
const std::string& Composed(std::initializer_list<std::string_view> parts) {
  thread_local std::string buffer = [] {
    std::string b;
    b.reserve(256);
    return b;
  }();
  buffer.clear();
  for (std::string_view p : parts) buffer.append(p);
  return buffer;
}
}  // namespace

void Log::Info(std::initializer_list<std::string_view> parts) {
  g_sink->Write(LogLevel::Info, Composed(parts));
}

void Log::Error(std::initializer_list<std::string_view> parts) {
  g_sink->Write(LogLevel::Error, Composed(parts));
}

LogSink* Log::SetSink(LogSink* sink) {
  LogSink* previous = g_sink;
  g_sink = sink ? sink : &g_stdio;
  return previous;
}

ScopedLogCapture::ScopedLogCapture() : previous_(Log::SetSink(this)) {}
ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(previous_); }

void ScopedLogCapture::Write(LogLevel level, std::string_view line) {
  lines_.push_back({level, std::string(line)});
}

std::vector<std::string> ScopedLogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

std::vector<std::string> ScopedLogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

bool ScopedLogCapture::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

}  // namespace engine
