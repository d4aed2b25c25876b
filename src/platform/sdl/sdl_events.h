#pragma once
// SDL's events as the engine's: the mouse as touch 0, fingers as touches, Escape as the back key,
// the window's drawable size as the screen. F11 toggles fullscreen here, being the window's own.
namespace engine {
class Runtime;
}

namespace platform {

class SdlWindow;

/// Handles every pending event; false once the window was closed.
bool PumpEvents(engine::Runtime& runtime, SdlWindow& window);
/// Tells the runtime the window's drawable size and density (after a resize, at start-up).
void SyncScreen(engine::Runtime& runtime, const SdlWindow& window);

}  // namespace platform
