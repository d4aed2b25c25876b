#pragma once
// The typed key-value store that keeps settings and progress between runs.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Each Save* call is written through at once (the game saves every change as it happens) and
/// answers whether it reached storage; the value is kept in memory either way. A missing key, or a
/// value of another type, loads as the given default.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  virtual bool LoadBool(std::string_view key, bool defaultValue) const = 0;
  virtual int LoadInt(std::string_view key, int defaultValue) const = 0;
  virtual std::vector<int> LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const = 0;

  virtual bool SaveBool(std::string_view key, bool value) = 0;
  virtual bool SaveInt(std::string_view key, int value) = 0;
  virtual bool SaveIntArray(std::string_view key, const std::vector<int>& value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  /// Writes anything a failed save left unwritten; true when storage holds every value.
  virtual bool Save() = 0;
};

}  // namespace engine
