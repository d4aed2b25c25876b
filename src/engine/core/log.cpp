/*
 * Sends each line, plain or composed from parts, through Sink() to one process-wide sink pointer.
 * Setting a sink swaps that pointer without taking ownership, so a sink must outlive its time in
 * place. ScopedLogCapture installs itself by that swap, so nested captures must end in reverse
 * order.
 */
#include "engine/core/log.h"

namespace engine {
namespace {

// nullptr until a sink is set: the platform's default is built on its first line.
LogSink* g_sink = nullptr;

LogSink& Sink() { return g_sink ? *g_sink : DefaultLogSink(); }

}  // namespace

void Log::Info(std::string_view line) { Sink().Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Sink().Write(LogLevel::Error, line); }

namespace {
// The result refers to one buffer per thread, which the next call there overwrites; a sink that
// keeps the line must copy it, as ScopedLogCapture does.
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
  Sink().Write(LogLevel::Info, Composed(parts));
}

void Log::Error(std::initializer_list<std::string_view> parts) {
  Sink().Write(LogLevel::Error, Composed(parts));
}

LogSink* Log::SetSink(LogSink* sink) {
  // Taken through Sink(), so it is the default sink rather than null when none was set.
  LogSink* previous = &Sink();
  g_sink = sink;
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
