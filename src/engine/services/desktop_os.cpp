#include "engine/services/desktop_os.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/linux_device_info.h"
#include "engine/services/url.h"

extern char** environ;

namespace engine {

DesktopOs::DesktopOs(std::string launcher) : launcher_(std::move(launcher)) { device_ = ReadLinuxDeviceInfo(); }

bool DesktopOs::Launch(const std::string& url) {
  // An argument vector, never a command line: nothing in the URL can be read as shell syntax.
  std::string program = launcher_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("Could not start " + launcher_ + " to open " + QuoteForLog(url) + ": " + std::strerror(error));
    return false;
  }
  // The launcher may outlive the call (some hand over to a browser and wait); reap it off the main
  // thread so no zombie is left behind and the frame loop never blocks.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
