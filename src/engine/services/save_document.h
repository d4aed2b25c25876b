#pragma once
// The values of a save store as one JSON object, with the typed reads every backend shares. Keys of
// types this run does not ask for are kept as they are, so a rewrite never drops them.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveDocument {
 public:
  /// source names the store in error lines (a file path, or "memory").
  /// Objects and arrays may nest this deep, the top object counting as 1; the game's own values
  /// need 2.
  static constexpr int kMaxDepth = 64;

  explicit SaveDocument(std::string source) : source_(std::move(source)) {}

  /// Replaces the values by those in text; on failure (not a JSON object, or nested deeper than
  /// kMaxDepth) leaves them alone and returns why.
  std::optional<std::string> Parse(std::string_view text);
  /// Indented JSON text of all values.
  std::string Dump() const;

  bool GetBool(std::string_view key, bool defaultValue) const;
  /// A stored number outside the 32-bit signed range gives the default and an error line.
  int GetInt(std::string_view key, int defaultValue) const;
  /// Every entry must be a 32-bit integer, or the whole array reads as the default.
  std::vector<int> GetIntArray(std::string_view key, const std::vector<int>& defaultValue) const;

  void SetBool(std::string_view key, bool value);
  void SetInt(std::string_view key, int value);
  void SetIntArray(std::string_view key, const std::vector<int>& value);

  bool Has(std::string_view key) const;
  const std::string& source() const { return source_; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  nlohmann::json& Slot(std::string_view key);
  std::optional<int> ToInt(std::string_view key, const nlohmann::json& value) const;

  std::string source_;
  nlohmann::json values_ = nlohmann::json(nlohmann::json::value_t::object);  // always an object
};

}  // namespace engine
