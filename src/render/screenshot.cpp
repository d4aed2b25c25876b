/*
 * Copies the framebuffer into memory in GL's bottom-up row order and turns it upright only when
 * writing a PNG.
 */
#include "render/screenshot.h"

#include <algorithm>

#include "render/gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace render {

Pixels::Rgb Pixels::At(int x, int y) const {
  // Points outside take the nearest edge pixel, so the picture must hold at least one.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Pixels ReadPixels(int width, int height) {
  Pixels p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Alignment 1 rules out padding between rows, which the buffer's size and the index in At both
  // count on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return p;
}

bool WritePng(const Pixels& pixels, const std::string& path) {
  const int stride = pixels.width * 4;
  // stb writes the top row first; GL's row 0 is the bottom one.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), stride) != 0;
}

}  // namespace render
