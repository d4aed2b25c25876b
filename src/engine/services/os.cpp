/*
 * Holds the platform-independent half of the system services: it checks a URL before the
 * platform's Launch sees it, saves before quitting, and stores the device facts that other layers
 * report. Quitting is only a request here, passed on through a flag and an optional handler.
 */
#include "engine/services/os.h"

#include "engine/core/log.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "engine/services/url.h"

#ifndef ROBOT_APP_VERSION
// Used only when the build defines no version of its own.
#define ROBOT_APP_VERSION "1.0.0"
#endif

namespace engine {

bool Os::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("Refused to open the URL " + QuoteForLog(url) +
               ": only well-formed https and mailto links (subject, body, cc, bcc) are opened");
    return false;
  }
  return Launch(std::string(url));
}

void Os::Quit() {
  // The handler may end the process at once; what the child did so far must be on disk first.
  Services::saveStore().Save();
  // Set before the handler runs, so a handler that asks QuitRequested() already gets true.
  quitRequested_ = true;
  if (quitHandler_) quitHandler_();
}

std::string_view Os::AppVersion() { return ROBOT_APP_VERSION; }

void Os::SetGraphicsDevice(std::string name, std::string version, int memoryMb) {
  device_.graphicsDeviceName = std::move(name);
  device_.graphicsDeviceVersion = std::move(version);
  device_.graphicsMemoryMb = memoryMb;
}

void Os::SetScreen(int width, int height, float dpi) {
  device_.screenWidth = width;
  device_.screenHeight = height;
  device_.screenDpi = dpi;
}

}  // namespace engine
