#pragma once
// The UI's font: glyphs of a TrueType font rasterised by stb_truetype into one distance-field
// atlas at start-up, so text of any size stays crisp from the same texture.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct Glyph {
  std::uint32_t codepoint = 0;
  float advance = 0;             // in baked pixels
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, y up, baked px
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates (v0 at the top)
  bool visible = false;
};

class FontAtlas {
 public:
  /// Pixel height the glyphs are baked at; text at other sizes scales from it.
  static constexpr float kBakePixels = 48;
  static constexpr int kAtlasSize = 1024;

  /// The first readable file of `candidates` (Andika, then DejaVu Sans by default); throws
  /// std::runtime_error naming them all when none can be read.
  static FontAtlas Load(const std::vector<std::string>& candidates = DefaultFonts());
  /// The font files looked for, in order ($ROBOT_FONT first when it is set).
  static std::vector<std::string> DefaultFonts();
  /// Bakes from a font file already in memory.
  FontAtlas(std::vector<unsigned char> ttf, std::string path);

  /// The glyph of a codepoint; a missing one answers the glyph of '?'.
  const Glyph& Find(std::uint32_t codepoint) const;
  /// Extra advance between two glyphs, in baked pixels.
  float Kerning(std::uint32_t left, std::uint32_t right) const;
  float ascent() const { return ascent_; }    // baked px above the baseline
  float descent() const { return descent_; }  // baked px below (negative)
  float lineHeight() const { return lineHeight_; }
  const std::string& path() const { return path_; }
  /// kAtlasSize² distances, one byte each, row 0 at the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  std::vector<unsigned char> ttf_;
  std::string path_;
  std::vector<Glyph> glyphs_;             // sorted by codepoint
  std::array<std::int16_t, 128> ascii_{};  // index into glyphs_ + 1, for the common case
  std::vector<std::uint8_t> pixels_;
  float scale_ = 1, ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  std::vector<unsigned char> fontInfo_;  // stbtt_fontinfo, kept opaque here
};

/// Decodes one UTF-8 sequence at `i`, moving `i` past it; a broken sequence reads as U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace render
