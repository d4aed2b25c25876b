#pragma once
// Device facts a Linux desktop can tell without extra rights.
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/os.h"

namespace engine {

/// Model, operating system and memory of this machine; graphics and screen are left for the
/// renderer and the window to fill in.
DeviceInfo ReadLinuxDeviceInfo();

/// MemTotal from the text of /proc/meminfo, in megabytes.
std::optional<int> ParseMemTotalMb(std::string_view meminfo);
/// PRETTY_NAME from the text of /etc/os-release, without its quotes.
std::optional<std::string> ParseOsPrettyName(std::string_view osRelease);

}  // namespace engine
