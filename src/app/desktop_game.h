#pragma once
// The desktop game: a window, the renderer, sound, the desktop's services, and the frame loop.
//
// Options: --fullscreen, --window WIDTHxHEIGHT, --scene NAME (start elsewhere than the first
// scene), --frames N (stop after N frames of 1/60 s, for tests and screenshots), --screenshot
// FILE.png (the last frame), --help.
// Exit status: 0 when the window was closed or the game quit, 2 for bad options or an unknown
// scene, 3 when no window or GL ES 2 context can be had (no display), 4 when the renderer cannot
// start (a shader, no font).
#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct GameScenes {
  /// Registers the scenes the game can load.
  std::function<void(engine::Runtime&)> registerScenes;
  std::string startScene;
};

/// Whether `arg` is one of the options above (the command-line tool's own start differently).
bool IsDesktopOption(const char* arg);

/// Runs the game of these scenes until the window closes.
int RunDesktopGame(int argc, char** argv, const GameScenes& scenes);
/// Runs Robot Coder itself: its built-in levels, from the start-up scene "Menu00".
int RunDesktopGame(int argc, char** argv);

}  // namespace app
