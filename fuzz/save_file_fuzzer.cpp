// Any bytes as the save file: parsing either gives the values or names the damage, the game's
// typed reads never fail, and what the store writes back parses again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/save_document.h"

namespace {

// Error lines for out-of-range numbers are expected; keep the fuzzer's output readable.
class QuietSink final : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

void Fail(const char* what, const std::string& dump) {
  std::fprintf(stderr, "save file fuzzer: %s\n%s\n", what, dump.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static const bool sinkInstalled = (engine::Log::SetSink(&sink), true);
  static_cast<void>(sinkInstalled);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  engine::SaveDocument document("fuzz");
  if (document.Parse(text)) return 0;  // damaged: the store keeps it aside and starts afresh

  for (const char* key : {"SessionNo", "RateStatus", "IgnoreNo", "NoOfStarsPerLevelArray",
                          "NoOfCupsPerLevelArray", "NoOfPointsPerLevelArray", "MusicSoundIsOff"}) {
    static_cast<void>(document.GetInt(key, 0));
    static_cast<void>(document.GetBool(key, false));
    static_cast<void>(document.GetIntArray(key, {1, 2}));
  }
  document.SetInt("SessionNo", document.GetInt("SessionNo", 0) / 2 + 1);

  const std::string written = document.Dump();
  engine::SaveDocument reread("fuzz");
  if (const auto error = reread.Parse(written)) Fail(("the written file does not parse: " + *error).c_str(), written);
  if (reread.Dump() != written) Fail("the written file changes when read and written again", written);
  return 0;
}
