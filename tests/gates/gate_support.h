#pragma once
// Small helpers the gates share: a temporary folder, whole-file reads and writes (those of the
// engine's tests), and the figure line each gate prints ("gate: ..."), which scripts/test.sh
// collects after the run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../engine/services/test_support.h"

namespace gates {

// The folder and file helpers every test folder uses.
using engine::testing::ReadText;
using engine::testing::TempDir;
using engine::testing::WriteText;

/// A whole number from the environment (a gate's longer run from a script), else fallback.
inline long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end && *end == '\0' && value > 0 ? value : fallback;
}

/// The gate's figure, on its own line, so that the test script can show it after the run.
inline void PrintFigure(const std::string& figure) {
  std::printf("gate: %s\n", figure.c_str());
  std::fflush(stdout);
}

}  // namespace gates
