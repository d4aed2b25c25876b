// Makes the ready-made glyph fields of the first screens' texts while the game is built, so that
// the browser's first frame copies them instead of rasterising them. Built by the browser build's
// own compiler and run under node: the same bake as the game's, so the atlas comes out the same.
//   robot-bake-glyphs <font.ttf> <out file> <text>...
#include <cstdio>
#include <string>
#include <vector>

#include "render/font_atlas.h"

namespace {

bool ReadFile(const char* path, std::vector<unsigned char>& bytes) {
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return false;
  unsigned char buffer[16384];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok && !bytes.empty();
}

bool WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: robot-bake-glyphs <font.ttf> <out file> <text>...\n");
    return 2;
  }
  std::vector<unsigned char> ttf;
  if (!ReadFile(argv[1], ttf)) {
    std::fprintf(stderr, "robot-bake-glyphs: cannot read the font '%s'\n", argv[1]);
    return 1;
  }
  std::string text;
  for (int i = 3; i < argc; ++i) text += argv[i];
  const render::FontAtlas font(std::move(ttf), argv[1]);
  const std::vector<std::uint8_t> fields = font.MakeReadyFields(text);
  if (!WriteFile(argv[2], fields)) {
    std::fprintf(stderr, "robot-bake-glyphs: cannot write '%s'\n", argv[2]);
    return 1;
  }
  std::printf("robot-bake-glyphs: %zu bytes of fields for \"%s\"\n", fields.size(), text.c_str());
  return 0;
}
