// Sharing a text. Android hands it to a share sheet; the desktop has none, so the text goes to the
// clipboard the platform layer installed (SDL's); the browser uses the Web Share API where it has
// one and the clipboard otherwise.
#include "engine/services/os.h"

#include <string>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// 1: handed to the Web Share API; 2: written to the clipboard; 0: neither exists.
EM_JS(int, robot_web_share, (const char* subject, const char* text), {
  const title = UTF8ToString(subject);
  const body = UTF8ToString(text);
  const copy = () => navigator.clipboard && navigator.clipboard.writeText(body).catch(() => {});
  if (navigator.share) {
    navigator.share({title: title, text: body}).catch((e) => { if (e && e.name !== 'AbortError') copy(); });
    return 1;
  }
  if (navigator.clipboard) {
    copy();
    return 2;
  }
  return 0;
});
#endif

namespace engine {

ShareResult Os::Share(std::string_view subject, std::string_view text) {
#ifdef __EMSCRIPTEN__
  const std::string s(subject), t(text);
  switch (robot_web_share(s.c_str(), t.c_str())) {
    case 1: return ShareResult::Shared;
    case 2: return ShareResult::CopiedToClipboard;
    default: break;
  }
#else
  (void)subject;
  if (clipboardWriter_ && clipboardWriter_(text)) return ShareResult::CopiedToClipboard;
#endif
  Log::Error("Sharing is not available here: no share sheet and no clipboard");
  return ShareResult::Failed;
}

}  // namespace engine
