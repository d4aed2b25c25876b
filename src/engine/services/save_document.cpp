#include "engine/services/save_document.h"

#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/capped_json.h"
#include "engine/services/json_text.h"

namespace engine {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

}  // namespace

std::optional<std::string> SaveDocument::Parse(std::string_view text) {
  // Deeper values are dropped while parsing, so no deep tree is ever built, and the file counts as
  // damaged: writing such a tree back would recurse once per level.
  CappedJson parsed = ParseCappedJson(text, kMaxDepth, /*allowExceptions=*/false);
  if (parsed.nulAt) return "not valid JSON (a NUL byte at byte " + IntegerText(*parsed.nulAt) + ")";
  if (parsed.tooDeep) return "nested deeper than " + IntegerText(kMaxDepth) + " levels";
  if (parsed.value.is_discarded()) return std::string("not valid JSON");
  if (!parsed.value.is_object()) return std::string("not a JSON object");
  values_ = std::move(parsed.value);
  return std::nullopt;
}

std::string SaveDocument::Dump() const {
  // Broken UTF-8 in a key is replaced: it must not stop the whole file from being written.
  return JsonText(values_, 2) + "\n";
}

// The members are reached through the map itself, not through nlohmann's checked accessors and
// iterators (values_ is always an object): that keeps their checks and messages out of the wasm.
const nlohmann::json* SaveDocument::Find(std::string_view key) const {
  const auto& members = *values_.get_ptr<const nlohmann::json::object_t*>();
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

nlohmann::json& SaveDocument::Slot(std::string_view key) {
  return (*values_.get_ptr<nlohmann::json::object_t*>())[std::string(key)];
}

std::optional<int> SaveDocument::ToInt(std::string_view key, const nlohmann::json& value) const {
  bool outOfRange = false;
  if (const auto* n = value.get_ptr<const nlohmann::json::number_unsigned_t*>()) {
    if (*n <= static_cast<std::uint64_t>(kIntMax)) return static_cast<int>(*n);
    outOfRange = true;
  } else if (const auto* i = value.get_ptr<const nlohmann::json::number_integer_t*>()) {
    if (*i >= kIntMin && *i <= kIntMax) return static_cast<int>(*i);
    outOfRange = true;
  } else if (const auto* d = value.get_ptr<const nlohmann::json::number_float_t*>()) {
    // A fraction is just the wrong type; a huge float is an out-of-range number like any other.
    outOfRange = !(*d >= static_cast<double>(kIntMin) && *d <= static_cast<double>(kIntMax));
  }
  if (outOfRange) {
    Log::Error("Save store " + source_ + ": \"" + std::string(key) + "\" holds " + JsonText(value) +
               ", outside the 32-bit integer range; using the default");
  }
  return std::nullopt;
}

bool SaveDocument::GetBool(std::string_view key, bool defaultValue) const {
  const nlohmann::json* value = Find(key);
  const bool* stored = value ? value->get_ptr<const bool*>() : nullptr;
  return stored ? *stored : defaultValue;
}

int SaveDocument::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  return ToInt(key, *value).value_or(defaultValue);
}

std::vector<int> SaveDocument::GetIntArray(std::string_view key, const std::vector<int>& defaultValue) const {
  const nlohmann::json* value = Find(key);
  const auto* entries = value ? value->get_ptr<const nlohmann::json::array_t*>() : nullptr;
  if (!entries) return defaultValue;
  std::vector<int> out;
  out.reserve(entries->size());
  for (const nlohmann::json& entry : *entries) {
    const std::optional<int> n = ToInt(key, entry);
    if (!n) return defaultValue;  // half an array would misplace every later level's result
    out.push_back(*n);
  }
  return out;
}

void SaveDocument::SetBool(std::string_view key, bool value) { Slot(key) = value; }
void SaveDocument::SetInt(std::string_view key, int value) { Slot(key) = value; }
void SaveDocument::SetIntArray(std::string_view key, const std::vector<int>& value) { Slot(key) = value; }

bool SaveDocument::Has(std::string_view key) const { return Find(key) != nullptr; }

}  // namespace engine
