#pragma once
// Plain and error log lines. Programs write to standard output and error; tests capture them.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

/// Receives every log line. The default sink writes Info to stdout and Error to stderr (the
/// browser's console in the web build).
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
 public:
  static void Info(std::string_view line);
  /// A line made of parts, composed in a reused buffer: a trace line in a frame allocates nothing.
  static void Info(std::initializer_list<std::string_view> parts);
  static void Error(std::string_view line);
  /// An error line made of parts: one call instead of a chain of string concatenations.
  static void Error(std::initializer_list<std::string_view> parts);
  /// Replaces the sink; nullptr restores the default. Returns the previous sink.
  static LogSink* SetSink(LogSink* sink);
};

/// The platform's own sink, where lines go until one is set: standard output and error
/// (stdio_log_sink.cpp), the browser's console in the web build.
LogSink& DefaultLogSink();

/// Collects the lines written while it lives (for tests); restores the previous sink after.
class ScopedLogCapture final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  ScopedLogCapture();
  ~ScopedLogCapture() override;
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  void Write(LogLevel level, std::string_view line) override;
  const std::vector<Line>& lines() const { return lines_; }
  /// The texts only, in order; handy for comparing with an expected list.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Errors() const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink* previous_;
};

}  // namespace engine
