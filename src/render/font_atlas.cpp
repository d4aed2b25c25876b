/*
 * Turns a TrueType font into one square atlas of distance fields, filled glyph by glyph. The
 * constructor reads the metrics and lists the glyphs by codepoint but makes no fields. Find looks
 * a glyph up and on its first request has Bake fetch the field, from the ready-made bytes or else
 * from the rasteriser, and Place packs it into the atlas. UseReadyFields helps just the glyphs not
 * yet baked, so it belongs before the first Find. MakeReadyFields writes the format that
 * UseReadyFields checks and reads, so the two must change together.
 */
#include "render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// The distance field's cubic solver keeps its float results; float trigonometry is all the
// rest of the game uses, so the double one stays out of the browser build, and its cube root
// is a power of two as the game's other powers are.
#define STBTT_cos(x) std::cos(static_cast<float>(x))
#define STBTT_acos(x) std::acos(static_cast<float>(x))
#define STBTT_sqrt(x) std::sqrt(x)
// Holds for x from 0 up: 8 to the power 1/3 has log2 3, the product is 1 and the result 2. A
// negative x would give NaN; the library's cube root flips the sign before it calls this.
#define STBTT_pow(x, y) std::exp2(std::log2(static_cast<float>(x)) * static_cast<float>(y))
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"  // the library's casts around the two above
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "render/zeroed_bytes.h"

namespace render {

namespace {

// Padding, edge value and scale belong together: 8 texels outside the outline the distance is 128
// - 8 * 16 = 0, so the field runs out just at the border of its box.
constexpr int kPadding = 8;                 // texels of distance around each glyph
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 16;        // units per texel, as the sprites' fields

// The library's struct lives in a plain byte vector so that the header need not include
// stb_truetype. It keeps a pointer into the font's bytes, so ttf_ must keep its buffer for as long
// as this is used.
stbtt_fontinfo& Info(std::vector<unsigned char>& storage) {
  return *reinterpret_cast<stbtt_fontinfo*>(storage.data());
}

// The order must stay ascending: glyphs_ is filled in this order and Lookup searches it by halves.
std::vector<std::uint32_t> Codepoints() {
  std::vector<std::uint32_t> cps;
  for (std::uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (std::uint32_t c = 160; c < 384; ++c) cps.push_back(c);  // Latin-1 and Latin Extended-A
  for (std::uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu, 0x2212u})
    cps.push_back(c);
  return cps;
}

// The ready-made fields' file, little-endian: a header that ties it to one font and one bake, then
// per glyph its codepoint, size, offsets from the pen and its field's bytes, row by row, each row
// but the first as its difference from the row above (modulo 256): a distance field changes
// smoothly, so the differences repeat and the file compresses by a third more on the way.
constexpr std::array<std::uint8_t, 4> kReadyMagic{'R', 'C', 'G', 'F'};
// Raise this when the file's layout changes: UseReadyFields turns down any other number, while the
// font's hash and the settings would not show such a change.
constexpr std::uint32_t kReadyVersion = 1;
// Magic, version, font hash, four settings and the glyph count: 36 bytes. An entry below is a
// codepoint and four 16-bit numbers, 12 bytes, before its field.
constexpr std::size_t kReadyHeaderBytes = 4 + 4 + 8 + 4 * 4 + 4;
constexpr std::size_t kReadyEntryBytes = 4 + 2 * 4;

/// FNV-1a: enough to tell one font file from another; the file is no defence against tampering,
/// every field is checked for bounds anyway.
std::uint64_t FontHash(const std::vector<unsigned char>& ttf) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : ttf) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

// Copies the bits, as a pointer cast would break the aliasing rules. Settings are thus compared
// exactly: 48.0f becomes 0x42400000.
std::uint32_t FloatBits(float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

/// What else the fields depend on: a change of any of these makes old files stale.
std::array<std::uint32_t, 4> BakeSettings() {
  return {FloatBits(FontAtlas::kBakePixels), kPadding, kOnEdge, FloatBits(kDistanceScale)};
}

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// Reads `bytes` little-endian bytes at `at`, moving past them; false past the end.
bool Get(const std::vector<std::uint8_t>& in, std::size_t& at, int bytes, std::uint64_t& value) {
  // Needs `at` to be no larger than the size, or the subtraction wraps round. On failure neither
  // `at` nor `value` changes.
  if (in.size() - at < static_cast<std::size_t>(bytes)) return false;
  value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
  at += static_cast<std::size_t>(bytes);
  return true;
}

// Brings back the sign of an offset that was stored in 16 bits: -7 is written as 65529 and read
// here as -7 again.
int Signed16(std::uint64_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

/// The distance field of a glyph, allocated by stb_truetype (free with stbtt_FreeSDF); null for a
/// glyph without a shape.
unsigned char* Rasterise(stbtt_fontinfo& info, float scale, int index, int& w, int& h, int& xoff, int& yoff) {
  w = h = xoff = yoff = 0;
  return stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
}

}  // namespace

std::vector<std::string> FontAtlas::DefaultFonts() {
  std::vector<std::string> fonts;
  // A variable that is set but empty counts as not set.
  if (const char* own = std::getenv("ROBOT_FONT"); own && *own) fonts.emplace_back(own);
  fonts.insert(fonts.end(), {"/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
                             "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  return fonts;
}

FontAtlas FontAtlas::Load(const std::vector<std::string>& candidates) {
  std::string tried;
  for (const std::string& path : candidates) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      stbtt_fontinfo probe;
      // The probe only tests the file; the constructor sets up its own info from the bytes moved
      // into it. A file that opens but is no font is passed over like a missing one.
      if (!ttf.empty() && stbtt_InitFont(&probe, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return FontAtlas(std::move(ttf), path);
    }
    tried += (tried.empty() ? "" : ", ") + path;
  }
  throw std::runtime_error("no font could be read (tried " + tried +
                           "); install fonts-sil-andika or fonts-dejavu-core");
}

FontAtlas::FontAtlas(std::vector<unsigned char> ttf, std::string path)
    : ttf_(std::move(ttf)), path_(std::move(path)), fontInfo_(sizeof(stbtt_fontinfo)) {
  stbtt_fontinfo& info = Info(fontInfo_);
  if (!stbtt_InitFont(&info, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0)))
    throw std::runtime_error("font '" + path_ + "' cannot be read");
  // The scale makes ascent minus descent 48 pixels. With 1900 and -500 font units it is 48 / 2400
  // = 0.02, and the line height is 48 plus the scaled gap.
  scale_ = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale_;

  pixels_ = ZeroedBytes(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  for (std::uint32_t cp : Codepoints()) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    // Index 0 is the font's missing glyph, so such codepoints are left out and Lookup answers '?'
    // for them. '?' itself is kept even then, so that this fallback has something to find.
    if (index == 0 && cp != '?') continue;
    Glyph g;
    g.codepoint = cp;
    g.index = index;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * scale_;
    glyphs_.push_back(g);
  }
  // Stored one too high, so that 0 can mean that the font lacks the character.
  for (std::size_t i = 0; i < glyphs_.size(); ++i)
    if (glyphs_[i].codepoint < 128) ascii_[glyphs_[i].codepoint] = static_cast<std::int16_t>(i + 1);
}

void FontAtlas::Bake(Glyph& g) const {
  // Set before anything can fall through: a glyph without a shape, or one that finds no room, is
  // not tried again on each Find.
  g.baked = true;
  if (const ReadyField* ready = FindReady(g.codepoint)) {
    // A ready entry of size 0, such as a space's, still spares the rasteriser; the glyph just
    // stays invisible.
    if (ready->width > 0 && ready->height > 0)
      Place(g, readyBytes_.data() + ready->offset, ready->width, ready->height, ready->xoff, ready->yoff);
    return;
  }
  ++rasterised_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = Rasterise(Info(fontInfo_), scale_, g.index, w, h, xoff, yoff);
  if (sdf && w > 0 && h > 0) Place(g, sdf, w, h, xoff, yoff);
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
}

void FontAtlas::Place(Glyph& g, const std::uint8_t* sdf, int w, int h, int xoff, int yoff) const {
  // Glyphs fill a row from left to right with one free texel between them, so that neighbours do
  // not touch. At penX_ 1000 a glyph 30 wide gives 1031 > 1024 and starts a new row below the
  // tallest glyph of this one.
  if (penX_ + w + 1 > kAtlasSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kAtlasSize) return;  // the atlas is full: the glyph stays invisible
  for (int y = 0; y < h; ++y) std::copy_n(sdf + y * w, w, pixels_.begin() + (penY_ + y) * kAtlasSize + penX_);
  const float inv = 1.0f / kAtlasSize;
  g.u0 = static_cast<float>(penX_) * inv, g.v0 = static_cast<float>(penY_) * inv;
  g.u1 = static_cast<float>(penX_ + w) * inv, g.v1 = static_cast<float>(penY_ + h) * inv;
  g.x0 = static_cast<float>(xoff), g.x1 = static_cast<float>(xoff + w);
  // The library counts y downwards from the baseline and the box counts it upwards. With yoff -40
  // and h 50 the box runs from y0 = -10 to y1 = 40.
  g.y1 = static_cast<float>(-yoff), g.y0 = static_cast<float>(-yoff - h);
  g.visible = true;
  changedFirst_ = std::min(changedFirst_, penY_);
  changedEnd_ = std::max(changedEnd_, penY_ + h);
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
}

const FontAtlas::ReadyField* FontAtlas::FindReady(std::uint32_t cp) const {
  auto it = std::lower_bound(ready_.begin(), ready_.end(), cp,
                             [](const ReadyField& f, std::uint32_t c) { return f.codepoint < c; });
  return it != ready_.end() && it->codepoint == cp ? &*it : nullptr;
}

std::vector<std::uint8_t> FontAtlas::MakeReadyFields(std::string_view text) const {
  std::vector<std::uint32_t> cps;
  // Lookup rather than Find, so the atlas is left alone. A character the font lacks is entered as
  // '?', the codepoint Bake will ask for, and the sort then drops repeats.
  for (std::size_t i = 0; i < text.size();) cps.push_back(Lookup(NextCodepoint(text, i)).codepoint);
  std::sort(cps.begin(), cps.end());
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());

  std::vector<std::uint8_t> out(kReadyMagic.begin(), kReadyMagic.end());
  Put(out, kReadyVersion, 4);
  Put(out, FontHash(ttf_), 8);
  for (std::uint32_t setting : BakeSettings()) Put(out, setting, 4);
  Put(out, cps.size(), 4);
  for (std::uint32_t cp : cps) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = Rasterise(Info(fontInfo_), scale_, Lookup(cp).index, w, h, xoff, yoff);
    if (!sdf) w = h = 0;
    Put(out, cp, 4);
    for (int v : {w, h, xoff, yoff}) Put(out, static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)), 2);
    if (!sdf) continue;
    const std::size_t first = out.size(), width = static_cast<std::size_t>(w);
    out.insert(out.end(), sdf, sdf + static_cast<std::ptrdiff_t>(w) * h);
    // Runs from the end backwards so that the row above still holds its plain values. A column of
    // 10, 12, 11 is stored as 10, 2, 255.
    for (std::size_t i = out.size() - 1; i >= first + width; --i)
      out[i] = static_cast<std::uint8_t>(out[i] - out[i - width]);
    stbtt_FreeSDF(sdf, nullptr);
  }
  return out;
}

bool FontAtlas::UseReadyFields(std::vector<std::uint8_t> file) {
  std::size_t at = 0;
  std::uint64_t value = 0;
  if (file.size() < kReadyHeaderBytes || !std::equal(kReadyMagic.begin(), kReadyMagic.end(), file.begin()))
    return false;
  at = kReadyMagic.size();
  if (!Get(file, at, 4, value) || value != kReadyVersion) return false;
  if (!Get(file, at, 8, value) || value != FontHash(ttf_)) return false;
  for (std::uint32_t setting : BakeSettings())
    if (!Get(file, at, 4, value) || value != setting) return false;
  std::uint64_t count = 0;
  // Checked before memory is reserved, so a damaged count cannot ask for a huge amount: with 100
  // bytes left at most 8 entries are believed.
  if (!Get(file, at, 4, count) || count > (file.size() - at) / kReadyEntryBytes) return false;

  std::vector<ReadyField> fields;
  fields.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t cp = 0, w = 0, h = 0, xoff = 0, yoff = 0;
    if (!Get(file, at, 4, cp) || !Get(file, at, 2, w) || !Get(file, at, 2, h) || !Get(file, at, 2, xoff) ||
        !Get(file, at, 2, yoff))
      return false;
    const std::uint64_t bytes = w * h;
    if (w > kAtlasSize || h > kAtlasSize || file.size() - at < bytes) return false;
    // FindReady searches by halves and relies on this order.
    if (!fields.empty() && fields.back().codepoint >= cp) return false;  // sorted, each once
    fields.push_back({static_cast<std::uint32_t>(cp), static_cast<int>(w), static_cast<int>(h), Signed16(xoff),
                      Signed16(yoff), at});
    at += bytes;
  }
  if (at != file.size()) return false;
  // Undoes the row differences once the whole file has passed, this time from the top down, as
  // each row needs the finished one above: 10, 2, 255 becomes 10, 12, 11 modulo 256.
  for (const ReadyField& f : fields) {
    const std::size_t width = static_cast<std::size_t>(f.width);
    const std::size_t end = f.offset + width * static_cast<std::size_t>(f.height);
    for (std::size_t i = f.offset + width; i < end; ++i) file[i] = static_cast<std::uint8_t>(file[i] + file[i - width]);
  }
  // Members change only here, so a refused file leaves earlier ready fields in use. The entries
  // hold offsets, not pointers, and so survive the move.
  readyBytes_ = std::move(file);
  ready_ = std::move(fields);
  return true;
}

// glyphs_ does not grow after the constructor, so the reference stays good while later glyphs are
// baked.
const Glyph& FontAtlas::Ready(const Glyph& glyph) const {
  if (!glyph.baked) Bake(const_cast<Glyph&>(glyph));  // glyphs_ is mutable: the cache fills in
  return glyph;
}

std::pair<int, int> FontAtlas::TakeChangedRows() const {
  // With nothing written the marks are 1024 and 0; the max makes that an empty range, which is
  // answered as {0, 0}.
  const std::pair<int, int> rows{changedFirst_, std::max(changedFirst_, changedEnd_)};
  changedFirst_ = kAtlasSize, changedEnd_ = 0;
  return rows.second > rows.first ? rows : std::pair<int, int>{0, 0};
}

const Glyph& FontAtlas::Find(std::uint32_t cp) const { return Ready(Lookup(cp)); }

const Glyph& FontAtlas::Lookup(std::uint32_t cp) const {
  if (cp < 128 && ascii_[cp]) return glyphs_[static_cast<std::size_t>(ascii_[cp] - 1)];
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                             [](const Glyph& g, std::uint32_t c) { return g.codepoint < c; });
  if (it != glyphs_.end() && it->codepoint == cp) return *it;
  // The constructor keeps '?', so the second lookup finds it and the recursion goes one step deep.
  return cp == '?' ? glyphs_.front() : Lookup('?');
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
  // The library takes a non-const pointer even for reading. It is asked by codepoint, so a
  // character shown as '?' is not kerned as one.
  auto& info = const_cast<stbtt_fontinfo&>(*reinterpret_cast<const stbtt_fontinfo*>(fontInfo_.data()));
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

// Needs i < s.size() and moves i by at least one byte, so loops over a text end. The lead byte
// gives the length and the first bits, each further byte six more: C3 A9 gives 3 << 6 | 0x29 =
// 0xE9.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  std::uint32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short at the end
    i = s.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Stops at the offending byte, not past it, as it may begin a character of its own: E2 41 42
      // reads as U+FFFD, 'A', 'B'.
      i += static_cast<std::size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace render
