// The sanitizer build really is one: a leak, a signed overflow and a heap overflow in a program
// built like the others each end it with the sanitizer's report (UBSan does not recover).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gate_support.h"

namespace gates {
namespace {

// The probe's exit status and what it wrote to standard error.
std::pair<int, std::string> RunProbe(const std::string& fault) {
  const std::string command = std::string(GATE_SANITIZER_PROBE) + " " + fault + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  return {::pclose(pipe), out};
}

TEST(SanitizerGate, ALeakAnOverflowAndAHeapOverflowEachStopAProgram) {
  struct Case {
    const char* fault;
    const char* report;
  };
  const Case cases[] = {
      {"leak", "ERROR: LeakSanitizer: detected memory leaks"},
      {"overflow", "runtime error: signed integer overflow"},
      {"heap", "ERROR: AddressSanitizer: heap-buffer-overflow"},
  };
  int caught = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto [status, output] = RunProbe(c.fault);
    const bool stopped = status != 0 && output.find(c.report) != std::string::npos;
    EXPECT_TRUE(stopped) << "status " << status << "\n" << output;
    caught += stopped ? 1 : 0;
  }
  PrintFigure("sanitizers: " + std::to_string(caught) + " of 3 deliberate faults (leak, signed overflow, heap " +
              "overflow) stopped their program");
}

}  // namespace
}  // namespace gates
