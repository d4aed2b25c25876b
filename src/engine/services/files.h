#pragma once
// Plain file access for game data and the app's persistent data folder.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  /// The game's folder name under the user's data folder.
  static constexpr const char* kGameFolderName = "robot-coder";
  /// Names a folder to use instead (tests, the command-line tool).
  static constexpr const char* kDataDirVariable = "ROBOT_DATA_DIR";

  /// The data folder as the environment gives it now: $ROBOT_DATA_DIR, else $XDG_DATA_HOME/robot-coder
  /// (only an absolute XDG_DATA_HOME counts), else ~/.local/share/robot-coder. Does not create it.
  /// In the browser: the folder mirrored to the page's storage.
  static std::string ResolveDataFolder();
  /// ResolveDataFolder(), created if missing (an error line when that fails).
  static std::string PersistentDataPath();

  static bool Exists(const std::string& path);
  /// The file's content; nullopt when it is missing, or (with an error line) unreadable or larger
  /// than kMaxDataFileBytes: such a file is damage and is kept aside as a numbered copy
  /// (damaged_copies.h), so the next write starts afresh.
  static std::optional<std::string> ReadAllText(const std::string& path);
  /// Replaces the file atomically; false with an error line when that fails (the old content stays).
  static bool WriteAllText(const std::string& path, std::string_view text);
  /// Joins a folder and a name with one separator; an absolute name stands on its own.
  static std::string PathCombine(std::string_view folder, std::string_view name);
};

}  // namespace engine
