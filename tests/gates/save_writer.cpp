// The process the kill gate kills: it saves ever higher results through the real save store and,
// after each completed write, tells its parent on standard output which number is now on disk.
//   gate_save_writer <folder>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/frame_end_hooks.h"
#include "engine/services/file_save_store.h"
#include "save_results.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  engine::FileSaveStore store(std::string(argv[1]) + "/" + engine::FileSaveStore::kFileName);
  for (int round = store.LoadInt(gates::kRoundKey, 0) + 1; round < gates::kMaxRound; ++round) {
    gates::SaveResults(store, round);
    // Every other round is written as in the game, at the end of the frame; Save() then finds
    // nothing left to write unless that write failed.
    if (round % 2 == 0) engine::RunFrameEndHooks();
    if (!store.Save()) return 3;  // the store has written its error line
    const std::string ack = std::to_string(round) + "\n";
    // One write(2) per line, no stdio buffer: the parent must never see an ack before its save.
    if (::write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 4;
  }
  return 0;
}
