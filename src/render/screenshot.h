#pragma once
// Reads back what was drawn: pixels for tests and PNG files for people.
#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // row 0 at the bottom, as GL reads it
  struct Rgb {
    int r, g, b;
  };
  /// The pixel at screen point (x, y), (0, 0) at the lower left.
  Rgb At(int x, int y) const;
};

/// The current framebuffer's colour.
Pixels ReadPixels(int width, int height);
/// Writes a PNG (top row first); false when the file cannot be written.
bool WritePng(const Pixels& pixels, const std::string& path);

}  // namespace render
