#include "tutorial/player_session.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/capped_json.h"
#include "engine/services/files.h"
#include "engine/services/json_text.h"
#include "engine/services/save_document.h"

namespace game {

std::string PlayerSession::Filepath() {
  return engine::Files::PathCombine(engine::Files::PersistentDataPath(), SESSION_FILE_NAME);
}

std::string PlayerSession::Serialize(const PlayerSessionDto& record) {
  return "{\n  \"TutorialStep\": " + engine::IntegerText(record.TutorialStep) + "\n}";
}

std::optional<PlayerSessionDto> PlayerSession::Parse(std::string_view text, std::string& error) {
  error.clear();
  // The same nesting cap as the save store, so a hostile file cannot exhaust the stack.
  constexpr int kMaxDepth = engine::SaveDocument::kMaxDepth;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  const engine::CappedJson capped = engine::ParseCappedJson(text, kMaxDepth, /*allowExceptions=*/false);
  const nlohmann::json& parsed = capped.value;
  if (capped.nulAt) {
    error = "not JSON (a NUL byte at byte " + engine::IntegerText(*capped.nulAt) + ")";
    return std::nullopt;
  }
  if (capped.tooDeep) {
    error = "nested deeper than " + engine::IntegerText(kMaxDepth) + " levels";
    return std::nullopt;
  }
  if (parsed.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (parsed.is_null()) return std::nullopt;
  if (!parsed.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  PlayerSessionDto record;
  // Through the map and typed pointers rather than nlohmann's checked accessors, whose checks and
  // messages would otherwise be in the wasm for this alone.
  const auto& members = *parsed.get_ptr<const nlohmann::json::object_t*>();
  const auto it = members.find("TutorialStep");
  if (it == members.end()) return record;
  const nlohmann::json& step = it->second;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const auto* asUnsigned = step.get_ptr<const nlohmann::json::number_unsigned_t*>();
  const auto* asInteger = step.get_ptr<const nlohmann::json::number_integer_t*>();
  const bool inRange = asUnsigned ? *asUnsigned <= std::uint64_t{kMax} : asInteger && *asInteger >= kMin && *asInteger <= kMax;
  if (!inRange) {
    error = "TutorialStep is " + engine::JsonText(step) + ", not a 32-bit integer";
    return std::nullopt;
  }
  record.TutorialStep = static_cast<std::int32_t>(asUnsigned ? static_cast<std::int64_t>(*asUnsigned) : *asInteger);
  return record;
}

const PlayerSessionDto& PlayerSession::Session() {
  if (cachedSession) return *cachedSession;
  cachedSession = PlayerSessionDto{};
  const std::string path = Filepath();
  // A missing file reads as none; an unreadable or over-large one is reported by Files, kept aside
  // and reads as none. (No separate existence check: a failing one would pass for a missing file,
  // and the next write would replace the child's progress without a trace.)
  const std::optional<std::string> text = engine::Files::ReadAllText(path);
  if (!text) return *cachedSession;
  std::string error;
  if (std::optional<PlayerSessionDto> parsed = Parse(*text, error)) {
    cachedSession = *parsed;
  } else if (!error.empty()) {
    // The fresh step-0 record stays; the next write replaces the damaged file.
    engine::Log::Error("Could not read the tutorial progress in " + path + ": " + error +
                       "; the tutorial starts at step 0");
  }
  return *cachedSession;
}

void PlayerSession::SetSession(const PlayerSessionDto& record) {
  cachedSession = record;
  const std::string path = Filepath();
  engine::Log::Info(path);
  engine::Files::WriteAllText(path, Serialize(record));
}

void PlayerSession::Reset() { SetSession(PlayerSessionDto{}); }

void PlayerSession::IncrementTutorialStep() {
  const std::int32_t step = Session().TutorialStep;
  PlayerSessionDto next;
  next.TutorialStep = step == std::numeric_limits<std::int32_t>::max() ? step : step + 1;
  SetSession(next);
}

std::int32_t PlayerSession::GetTutorialStep() { return Session().TutorialStep; }

}  // namespace game
