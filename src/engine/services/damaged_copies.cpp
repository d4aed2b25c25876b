#include "engine/services/damaged_copies.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "engine/core/number_text.h"
#include "engine/services/atomic_write.h"
#include "engine/services/path_text.h"

namespace engine {
namespace {

constexpr const char* kMarker = ".damaged-";

struct Split {
  std::string folder;  // "." for a bare name
  std::string name;
};

Split SplitPath(const std::string& path) {
  const std::string_view folder = PathParent(path);
  return {folder.empty() ? std::string(".") : std::string(folder), std::string(PathFileName(path))};
}

// The number of a copy's name ("<name>.damaged-<digits>"), or 0 for any other name.
unsigned long CopyNumber(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kMarker;
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = entry.substr(prefix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  unsigned long number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

std::vector<std::pair<unsigned long, std::string>> NumberedCopies(FileSystem& fs, const std::string& path) {
  const Split split = SplitPath(path);
  std::vector<std::string> names;
  std::vector<std::pair<unsigned long, std::string>> copies;
  if (!fs.ListFolder(split.folder, names)) return copies;
  for (const std::string& entry : names)
    if (const unsigned long number = CopyNumber(entry, split.name); number > 0)
      copies.emplace_back(number, DamagedCopyPath(path, number));
  // A folder holds a handful of copies: an insertion sort is enough, and far less code than
  // std::sort over pairs of a number and a string.
  for (std::size_t i = 1; i < copies.size(); ++i)
    for (std::size_t j = i; j > 0 && copies[j] < copies[j - 1]; --j) std::swap(copies[j], copies[j - 1]);
  return copies;
}

}  // namespace

std::string DamagedCopyPath(const std::string& path, unsigned long number) {
  return path + kMarker + IntegerText(number);
}

std::vector<std::string> DamagedCopiesOf(FileSystem& fs, const std::string& path) {
  std::vector<std::string> out;
  for (auto& [number, copy] : NumberedCopies(fs, path)) out.push_back(std::move(copy));
  return out;
}

std::optional<std::string> KeepDamagedCopy(FileSystem& fs, const std::string& path, const std::string* bytes,
                                           std::string& error) {
  std::vector<std::pair<unsigned long, std::string>> copies = NumberedCopies(fs, path);
  const unsigned long next = copies.empty() ? 1 : copies.back().first + 1;
  const std::string copy = DamagedCopyPath(path, next);

  if (bytes) {
    if (!WriteFileAtomically(fs, copy, *bytes, error)) return std::nullopt;
  } else {
    errno = 0;
    if (!fs.Rename(path, copy)) {
      const int err = errno;
      error = std::string("rename failed: ") + (err != 0 ? std::strerror(err) : "unknown error");
      return std::nullopt;
    }
  }

  // Only once the new copy is safe: the oldest go first. A copy that cannot be removed stays.
  copies.emplace_back(next, copy);
  for (std::size_t i = 0; i + kMaxDamagedCopies < copies.size(); ++i) fs.Remove(copies[i].second);
  return copy;
}

}  // namespace engine
