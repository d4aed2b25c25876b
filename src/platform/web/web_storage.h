#pragma once
// The game's persistent data folder in the browser: each file of the folder is one localStorage
// entry. The files are put back into the in-memory file system before the game starts; a finished
// write (the rename with which every atomic write ends) and a removal reach localStorage at once,
// inside the same call, so nothing waits for the page to close. A write that localStorage refuses
// (its quota is full, or storage is off) fails as a full disk would, and the game keeps the
// values to try again.
#include <string>

namespace platform {

class WebStorage {
 public:
  /// The folder in the in-memory file system, and the key prefix of its files in localStorage.
  static constexpr const char* kFolder = "/robot-coder";
  static constexpr const char* kKeyPrefix = "robot-coder/";

  /// Restores the folder from localStorage and starts mirroring it; makes the engine's data
  /// folder point there. Returns the number of files restored, or -1 when the page has no
  /// localStorage (then progress lives for this visit only, and one error line says so).
  static int Mount();

  /// Asks the browser once (ever, for this site) to keep the storage when space runs short.
  /// Call it inside a gesture of the player, where browsers that ask the user can ask.
  static void AskToPersistOnce();
};

}  // namespace platform
