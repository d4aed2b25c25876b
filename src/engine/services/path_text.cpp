#include "engine/services/path_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string_view PathFileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view PathParent(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  const auto rootEnd = path.find_first_not_of('/');
  // Only the root before the file name ("/a", "//a", "/"): the root is the parent.
  if (rootEnd == std::string_view::npos || slash < rootEnd) return path.substr(0, rootEnd == 0 ? 0 : 1);
  std::size_t end = slash;
  while (end > rootEnd && path[end - 1] == '/') --end;  // "a//b" has the parent "a"
  return path.substr(0, end);
}

std::string_view PathStem(std::string_view path) {
  const std::string_view name = PathFileName(path);
  if (name == "." || name == "..") return name;
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return name;
  return name.substr(0, dot);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CreateFolders(const std::string& path) {
  if (path.empty()) return std::strerror(ENOENT);
  // Every prefix that ends before a '/' and at the end, from the top down.
  for (std::size_t end = path.find_first_not_of('/'); end != std::string::npos;) {
    end = path.find('/', end);
    const std::string folder = path.substr(0, end);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return std::strerror(errno);
    if (end != std::string::npos) end = path.find_first_not_of('/', end);
  }
  return IsFolder(path) ? std::string() : std::strerror(ENOTDIR);
}

}  // namespace engine
