#include "platform/web/web_os.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// https opens in a new tab without a window.opener; mailto goes to the mail program without
// leaving the page. Returns 0 when the browser blocked it.
EM_JS(int, robot_open_url, (const char* urlPtr), {
  const url = UTF8ToString(urlPtr);
  try {
    if (url.startsWith("mailto:")) {
      const a = document.createElement("a");
      a.href = url;
      a.rel = "noopener noreferrer";
      a.click();
      return 1;
    }
    // With noopener the browser returns null even when the tab opened.
    window.open(url, "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});

// "model|operating system|memory in MB", malloc'ed.
EM_JS(char*, robot_device_facts, (), {
  const ua = navigator.userAgent || "";
  const data = navigator.userAgentData;
  const os = (data && data.platform) || navigator.platform || "";
  const memory = navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0;
  const text = ua.split("|").join("/") + "|" + String(os).split("|").join("/") + "|" + memory;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

namespace platform {

WebOs::WebOs() {
  char* facts = robot_device_facts();
  const std::string text = facts;
  std::free(facts);
  const auto first = text.find('|');
  const auto second = text.find('|', first + 1);
  device_.model = text.substr(0, first);
  device_.operatingSystem = text.substr(first + 1, second - first - 1);
  device_.systemMemoryMb = std::atoi(text.c_str() + second + 1);
}

bool WebOs::Launch(const std::string& url) { return robot_open_url(url.c_str()) != 0; }

}  // namespace platform
