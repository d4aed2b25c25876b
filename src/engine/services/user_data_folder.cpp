// Where a program on a user's machine keeps its data: the folder the environment names, after the
// XDG rules. The browser has no such environment; its platform layer names its own folder
// (platform/web/web_storage.cpp).
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/services/files.h"

namespace engine {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // No HOME (a service or a stripped environment): ask the password database.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

}  // namespace

std::string Files::ResolveDataFolder() {
  if (std::string own = Env(kDataDirVariable); !own.empty()) return own;
  const std::string xdg = Env("XDG_DATA_HOME");
  // The XDG rules say a relative path is invalid and must be ignored.
  if (!xdg.empty() && xdg.front() == '/') return PathCombine(xdg, kGameFolderName);
  return PathCombine(PathCombine(HomeFolder(), ".local/share"), kGameFolderName);
}

}  // namespace engine
