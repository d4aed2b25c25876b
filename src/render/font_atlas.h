#pragma once
// The UI's font: glyphs of a TrueType font rasterised by stb_truetype into one distance-field
// atlas, so text of any size stays crisp from the same texture. A glyph's field is made the first
// time the glyph is asked for: a screen needs a few dozen letters, and baking all of them would
// hold up the game's first frame. The fields of the first screens' glyphs can also come ready-made
// (made at build time by this same bake, see bake_glyphs.cpp): a glyph with a ready field is only
// copied into its place, so the atlas comes out the same byte for byte.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace render {

struct Glyph {
  std::uint32_t codepoint = 0;
  float advance = 0;             // in baked pixels
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, y up, baked px
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates (v0 at the top)
  bool visible = false;
  int index = 0;       // the font's glyph number
  bool baked = false;  // the box and the atlas place are known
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

  /// The glyph of a codepoint, its field baked into the atlas if this is the first time; a missing
  /// one answers the glyph of '?'. Not for several threads at once.
  const Glyph& Find(std::uint32_t codepoint) const;
  /// Extra advance between two glyphs, in baked pixels.
  float Kerning(std::uint32_t left, std::uint32_t right) const;
  float ascent() const { return ascent_; }    // baked px above the baseline
  float descent() const { return descent_; }  // baked px below (negative)
  float lineHeight() const { return lineHeight_; }
  const std::string& path() const { return path_; }
  /// kAtlasSize² distances, one byte each, row 0 at the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// The rows [first, second) of pixels() that glyphs baked since the last call wrote; equal when
  /// none did. A texture of the atlas uploads them again.
  std::pair<int, int> TakeChangedRows() const;

  /// The fields of the glyphs of `text`, baked now, as the bytes UseReadyFields takes: tied to
  /// this font's bytes and to the bake's settings.
  std::vector<std::uint8_t> MakeReadyFields(std::string_view text) const;
  /// Glyphs baked from now on copy their field from `file` when it has one. A file that is not
  /// whole or not made from this font by this bake is ignored (false): glyphs are baked as usual.
  bool UseReadyFields(std::vector<std::uint8_t> file);
  /// How many glyphs were rasterised from the font so far, rather than copied ready-made.
  int rasterisedGlyphs() const { return rasterised_; }

 private:
  struct ReadyField {
    std::uint32_t codepoint;
    int width, height, xoff, yoff;
    std::size_t offset;  // of its bytes in readyBytes_
  };
  void Bake(Glyph& glyph) const;
  void Place(Glyph& glyph, const std::uint8_t* field, int w, int h, int xoff, int yoff) const;
  const ReadyField* FindReady(std::uint32_t codepoint) const;
  const Glyph& Lookup(std::uint32_t codepoint) const;  // as Find, without baking
  const Glyph& Ready(const Glyph& glyph) const;

  std::vector<unsigned char> ttf_;
  std::string path_;
  // Baking on demand fills these from const lookups: the atlas is a cache of the font.
  mutable std::vector<Glyph> glyphs_;             // sorted by codepoint
  std::array<std::int16_t, 128> ascii_{};          // index into glyphs_ + 1, for the common case
  mutable std::vector<std::uint8_t> pixels_;
  mutable int penX_ = 1, penY_ = 1, rowHeight_ = 0;          // the packer's place
  mutable int changedFirst_ = kAtlasSize, changedEnd_ = 0;  // rows written since the last take
  float scale_ = 1, ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  mutable std::vector<unsigned char> fontInfo_;  // stbtt_fontinfo, kept opaque here
  std::vector<std::uint8_t> readyBytes_;
  std::vector<ReadyField> ready_;  // sorted by codepoint
  mutable int rasterised_ = 0;
};

/// Decodes one UTF-8 sequence at `i`, moving `i` past it; a broken sequence reads as U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace render
