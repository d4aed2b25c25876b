/*
 * Collects device facts from uname and three small system files. ReadLinuxDeviceInfo does the
 * reading and hands the text to parsers that touch no files themselves, so they can be run on any
 * text. Each source may be absent: the model and system name then fall back to what uname gave,
 * and the memory to 0.
 */
#include "engine/services/linux_device_info.h"

#include <sys/utsname.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string ReadSmallFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  // A file that cannot be opened adds nothing, so the result is an empty string, the same as for
  // an empty file.
  text << in.rdbuf();
  return text.str();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // Line ends are stripped only at the back, where a file read whole carries its final newline.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Calls fn(line) for each line of text until it returns true.
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further newline end is npos, and substr then yields the whole rest, so an
    // unterminated last line is still seen.
    if (fn(text.substr(0, end))) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<int> ParseMemTotalMb(std::string_view meminfo) {
  std::optional<int> result;
  ForEachLine(meminfo, [&](std::string_view line) {
    constexpr std::string_view kKey = "MemTotal:";
    // substr shortens its count to fit, so a line shorter than the key just fails to match.
    if (line.substr(0, kKey.size()) != kKey) return false;
    const std::string_view value = Trim(line.substr(kKey.size()));
    std::uint64_t kb = 0;
    // Parsing stops at the first character that is no digit, which leaves the unit unread:
    // "16384000 kB" gives 16384000, and divided by 1024 that is 16000.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), kb);
    if (error == std::errc() && end != value.data()) {
      const std::uint64_t mb = kb / 1024;
      result = mb > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(mb);
    }
    // Ends the search even when the number did not parse; the result then stays empty.
    return true;
  });
  return result;
}

std::optional<std::string> ParseOsPrettyName(std::string_view osRelease) {
  std::optional<std::string> result;
  ForEachLine(osRelease, [&](std::string_view line) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    if (line.substr(0, kKey.size()) != kKey) return false;
    std::string_view value = Trim(line.substr(kKey.size()));
    // Strips only a matching pair; the length test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    result = std::string(value);
    return true;
  });
  return result;
}

DeviceInfo ReadLinuxDeviceInfo() {
  DeviceInfo info;
  utsname names{};
  const bool haveNames = ::uname(&names) == 0;

  // The board's product name where the firmware gives one, else the processor architecture.
  info.model = std::string(Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name")));
  if (info.model.empty() && haveNames) info.model = names.machine;

  std::string system = ParseOsPrettyName(ReadSmallFile("/etc/os-release")).value_or("");
  if (haveNames) {
    const std::string kernel = std::string(names.sysname) + " " + names.release;
    // With both known, the kernel follows the system's name in brackets; otherwise whichever is
    // known stands alone.
    system = system.empty() ? kernel : system + " (" + kernel + ")";
  }
  info.operatingSystem = system;
  info.systemMemoryMb = ParseMemTotalMb(ReadSmallFile("/proc/meminfo")).value_or(0);
  return info;
}

}  // namespace engine
