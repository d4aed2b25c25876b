// Saved progress survives being killed at any moment: a writer process saves rising results and
// acknowledges each completed save; it is SIGKILLed at random moments, and every reload must parse
// and hold at least what was last acknowledged, with no temporary file left once the store opens.
//   ROBOT_KILL_GATE_KILLS (default 200) and ROBOT_KILL_GATE_SEED change the run (scripts/kill-gate.sh).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/atomic_write.h"
#include "engine/services/file_save_store.h"
#include "gate_support.h"
#include "save_results.h"

extern char** environ;

namespace gates {
namespace {

// The writer process with its standard output on a pipe.
class Writer {
 public:
  explicit Writer(const std::string& folder) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = GATE_SAVE_WRITER;
    std::string argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int error = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (error != 0) {
      ::close(out_);
      throw std::runtime_error("could not start " + program);
    }
  }
  ~Writer() {
    if (pid_ > 0) Kill();
    ::close(out_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// Reads acks until one arrives or the writer's output ends; false on the latter or a timeout.
  bool WaitForAck(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!lastAck_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  /// SIGKILL, reaped; then every ack it wrote before dying is read. The wait status comes back.
  int Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    while (ReadSome(-1)) {
    }
    return status;
  }

  /// The highest round acknowledged by a whole line; 0 before the first.
  int lastAck() const { return lastAck_.value_or(0); }

 private:
  // False at the end of the output or when nothing came within timeoutMs.
  bool ReadSome(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      lastAck_ = std::stoi(pending_.substr(0, end));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;  // a line the kill may have cut short never counts
  std::optional<int> lastAck_;
};

TEST(KillGate, EveryReloadParsesAndHoldsTheLastAcknowledgedSave) {
  const long kills = EnvNumber("ROBOT_KILL_GATE_KILLS", 200);
  const auto seed = static_cast<std::uint32_t>(EnvNumber("ROBOT_KILL_GATE_SEED", std::random_device{}()));
  SCOPED_TRACE("ROBOT_KILL_GATE_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  // A save of this file takes about a millisecond (longer under the sanitizers): the kill lands
  // anywhere from the middle of one save to a few saves later.
  std::uniform_int_distribution<int> delayUs(0, 4000);

  TempDir dir;
  const std::string path = dir.File(engine::FileSaveStore::kFileName);
  const std::string temp = engine::TemporaryPathFor(path);
  int unparsable = 0, below = 0, tempLeft = 0, tempAfterKill = 0, reported = 0, highest = 0;

  for (long kill = 0; kill < kills; ++kill) {
    int lastAck = 0;
    {
      Writer writer(dir.path());
      ASSERT_TRUE(writer.WaitForAck(std::chrono::seconds(60))) << "the writer saved nothing (kill " << kill << ")";
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
      const int status = writer.Kill();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the writer ended by itself (status " << status << "): a save failed";
      lastAck = writer.lastAck();
    }
    tempAfterKill += std::filesystem::exists(temp) ? 1 : 0;

    const nlohmann::json raw = nlohmann::json::parse(ReadText(path), nullptr, /*allow_exceptions=*/false);
    if (raw.is_discarded() || !raw.is_object()) {
      ++unparsable;
      ADD_FAILURE() << "kill " << kill << ": the file does not parse:\n" << ReadText(path);
    }

    engine::ScopedLogCapture log;
    engine::FileSaveStore store(path);
    reported += static_cast<int>(log.Errors().size());
    EXPECT_TRUE(log.Errors().empty()) << "kill " << kill << ": " << log.Errors().front();
    if (const std::string wrong = CheckResults(store, lastAck); !wrong.empty()) {
      ++below;
      ADD_FAILURE() << "kill " << kill << ": " << wrong;
    }
    if (std::filesystem::exists(temp)) ++tempLeft;
    EXPECT_EQ(dir.Names(), std::set<std::string>{engine::FileSaveStore::kFileName}) << "kill " << kill;
    highest = store.LoadInt(kRoundKey, 0);
  }

  PrintFigure("kill gate: " + std::to_string(kills) + " kills, " + std::to_string(unparsable) + " unparsable, " +
              std::to_string(below) + " below the last ack, " + std::to_string(tempLeft) +
              " temporary files left (" + std::to_string(tempAfterKill) +
              " kills cut a write short; " + std::to_string(highest) + " saves in all, seed " +
              std::to_string(seed) + ")");
  EXPECT_EQ(unparsable, 0);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(tempLeft, 0);
  EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace gates
