#pragma once
// The typed key-value store that keeps settings and progress between runs.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A Save* call keeps the value in memory at once; storage receives all the changes of a frame in
/// one write at the end of that frame (also when a scene is loaded, on quit, and when the store or
/// the process ends normally). A missing key, or a value of another type, loads as the given default.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  virtual bool LoadBool(std::string_view key, bool defaultValue) const = 0;
  virtual int LoadInt(std::string_view key, int defaultValue) const = 0;
  virtual std::vector<int> LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const = 0;

  /// False when the store's last write failed: the value is kept and goes with the next write.
  virtual bool SaveBool(std::string_view key, bool value) = 0;
  virtual bool SaveInt(std::string_view key, int value) = 0;
  virtual bool SaveIntArray(std::string_view key, const std::vector<int>& value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  /// Writes now whatever storage does not hold yet; true when storage holds every value.
  virtual bool Save() = 0;
};

}  // namespace engine
