// Any bytes as the tutorial's session file, read by the game's own read path (the file in a data
// folder of its own, read through engine::Files by PlayerSession): the step is the one the file
// names, or 0 for anything that is no record; the next step is written in the game's form, nothing
// else is left in the folder, and a new start of the game reads that step back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/files.h"
#include "tutorial/player_session.h"

namespace {

// Damaged files are reported by error lines; keep the fuzzer's output readable.
class QuietSink final : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "session file fuzzer: %s\n", what.c_str());
  std::abort();
}

// A data folder for the run, on tmpfs where there is one: the game fsyncs every write.
std::string MakeDataFolder() {
  std::error_code error;
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base =
      ::access(shm.c_str(), W_OK) == 0 ? shm : std::filesystem::temp_directory_path(error);
  std::string pattern = (base / "robot-session-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) Fail("cannot make a data folder under " + base.string());
  return pattern;
}

// Made on the first input and removed at exit; never destroyed, so the exit handler can use it.
const std::string& DataFolder() {
  static const std::string* const folder = [] {
    const auto* made = new std::string(MakeDataFolder());
    ::setenv(engine::Files::kDataDirVariable, made->c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(DataFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The only texts that hold no record and are no damage: nothing, or JSON null (the parser skips a
// byte order mark and the whitespace around it).
bool BlankOrNull(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1) == "null";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static const bool sinkInstalled = (engine::Log::SetSink(&sink), true);
  static_cast<void>(sinkInstalled);
  const std::string& folder = DataFolder();
  const std::string path = folder + "/" + game::PlayerSession::SESSION_FILE_NAME;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));

  // A new start of the game reads the file.
  game::PlayerSession::ForgetCachedSession();
  const std::int32_t step = game::PlayerSession::GetTutorialStep();
  std::string error;
  const std::optional<game::PlayerSessionDto> record = game::PlayerSession::Parse(text, error);
  const std::int32_t expected = record ? record->TutorialStep : 0;
  if (step != expected)
    Fail("the game reads step " + std::to_string(step) + " where the file holds " + std::to_string(expected));
  if (!record && error.empty() && !BlankOrNull(text)) Fail("a file that is no record gives no reason");

  // The child finishes a step: the file is rewritten whole, in the game's form.
  game::PlayerSession::IncrementTutorialStep();
  const std::int32_t next = step == std::numeric_limits<std::int32_t>::max() ? step : step + 1;
  game::PlayerSessionDto nextRecord;
  nextRecord.TutorialStep = next;
  const std::string written = ReadFile(path);
  if (written != game::PlayerSession::Serialize(nextRecord)) Fail("the written file is not the next step: " + written);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != game::PlayerSession::SESSION_FILE_NAME)
      Fail(entry.path().filename().string() + " was left behind");

  game::PlayerSession::ForgetCachedSession();
  if (game::PlayerSession::GetTutorialStep() != next) Fail("the next start does not read the step written");
  return 0;
}
