#pragma once
// What the kill gate's writer saves in round n, and how a reload is checked against it: every
// value rises with n, and all of them come from one round, so a torn or mixed file shows.
#include <string>
#include <vector>

#include "engine/services/save_store.h"

namespace gates {

inline constexpr const char* kRoundKey = "SessionNo";
inline constexpr const char* kStarsKey = "NoOfStarsPerLevelArray";
inline constexpr const char* kSoundKey = "MusicSoundIsOff";
inline constexpr int kLevels = 90;  // a file of a few KB, so kills land inside writes too
inline constexpr int kMaxRound = 1'000'000'000;

inline std::vector<int> StarsOfRound(int round) {
  std::vector<int> stars(kLevels);
  for (int level = 0; level < kLevels; ++level) stars[level] = round + level;
  return stars;
}

inline void SaveResults(engine::SaveStore& store, int round) {
  store.SaveInt(kRoundKey, round);
  store.SaveIntArray(kStarsKey, StarsOfRound(round));
  store.SaveBool(kSoundKey, round % 2 == 1);
}

/// Empty when store holds one whole round at or above lastAck; else what is wrong.
inline std::string CheckResults(const engine::SaveStore& store, int lastAck) {
  const int round = store.LoadInt(kRoundKey, 0);
  if (round < lastAck)
    return "round " + std::to_string(round) + " is below the last ack " + std::to_string(lastAck);
  if (round == 0) return {};  // killed before the first save: nothing was promised yet
  if (store.LoadIntArray(kStarsKey, {}) != StarsOfRound(round))
    return "the stars are not those of round " + std::to_string(round);
  if (store.LoadBool(kSoundKey, round % 2 == 0) != (round % 2 == 1))
    return "the sound flag is not that of round " + std::to_string(round);
  return {};
}

}  // namespace gates
