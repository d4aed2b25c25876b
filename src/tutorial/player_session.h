#pragma once
// PlayerSession: the tutorial step, kept in "player-session.json" in the persistent data folder
// and cached in memory. The file is read at most once per run; every change rewrites it whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The record kept in the session file.
class PlayerSessionDto {
 public:
  std::int32_t TutorialStep = 0;
};

class PlayerSession {
 public:
  PlayerSession() = delete;

  static constexpr const char* SESSION_FILE_NAME = "player-session.json";

  static std::int32_t GetTutorialStep();
  static void IncrementTutorialStep();
  /// Writes step 0 without reading the file first.
  static void Reset();

  /// The file's text for a record: an indented JSON object, no line break after the brace.
  static std::string Serialize(const PlayerSessionDto& record);
  /// The record in a file's text. An empty text or JSON null reads as no record (nullopt with an
  /// empty `error`); text that is not a JSON object, nests too deep or holds a TutorialStep that
  /// is not a 32-bit integer gives nullopt and the reason in `error`.
  static std::optional<PlayerSessionDto> Parse(std::string_view text, std::string& error);

  /// Forgets the cached record, as a new start of the app would (tests).
  static void ForgetCachedSession() { cachedSession.reset(); }

  static inline std::optional<PlayerSessionDto> cachedSession;

 private:
  static std::string Filepath();
  static const PlayerSessionDto& Session();
  static void SetSession(const PlayerSessionDto& record);
};

}  // namespace game
