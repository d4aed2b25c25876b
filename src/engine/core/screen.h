#pragma once
namespace engine {

/// The window or canvas the game draws into, in pixels; the platform keeps it current.
struct Screen {
  int width = 1920;
  int height = 1080;
  float dpi = 160;
};

}  // namespace engine
