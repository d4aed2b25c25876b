// The font atlas: UTF-8 read as the game's texts need it, the fall-back font, and glyphs for the
// letters of the game's languages.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "render/font_atlas.h"

namespace {

using render::FontAtlas;
using render::NextCodepoint;

TEST(FontAtlas, ReadsUtf8AndBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codepoints;
  };
  // A broken sequence yields one U+FFFD, and reading goes on at the first byte that does not
  // belong to it: the '(' after the lone lead byte is kept. The literal with \xFF is split because
  // a hex escape would otherwise take in the 'a' as a further digit.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA4\xE2\x82\xAC", {0xE4, 0x20AC}},        // ä €
      {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},           // a four-byte sequence
      {"\xE2\x82", {0xFFFD}},                          // cut short at the end
      {"\xC3(", {0xFFFD, '('}},                        // a lead byte without its follower
      {"\xFF" "a", {0xFFFD, 'a'}},                     // never a lead byte
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> read;
    // NextCodepoint moves `i` forward itself. It has to do so on broken input too, or this loop
    // would not end.
    for (std::size_t i = 0; i < c.text.size();) read.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(read, c.codepoints) << c.text;
  }
}

TEST(FontAtlas, FallsBackToTheNextFontAndNamesThemAllWhenNoneIsThere) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The first path does not exist, so the second has to be taken, and path() tells which one it
  // was.
  const FontAtlas font = FontAtlas::Load({"/nonexistent/Andika.ttf", dejavu});
  EXPECT_EQ(font.path(), dejavu);
  try {
    FontAtlas::Load({"/nonexistent/a.ttf", "/nonexistent/b.ttf"});
    ADD_FAILURE() << "no font, yet it loaded";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("/nonexistent/a.ttf"), std::string::npos) << message;
    EXPECT_NE(message.find("/nonexistent/b.ttf"), std::string::npos) << message;
    // Besides the paths tried, the message has to name the package that brings the font.
    EXPECT_NE(message.find("fonts-sil-andika"), std::string::npos) << message;
  }
}

TEST(FontAtlas, HasTheGameLettersAndAQuestionMarkForTheRest) {
  const FontAtlas font = FontAtlas::Load();
  EXPECT_NE(font.path().find("Andika"), std::string::npos) << "the children's font is installed";
  for (std::uint32_t cp : {std::uint32_t{'A'}, std::uint32_t{'z'}, std::uint32_t{'7'}, 0xE4u, 0xDFu, 0x20ACu}) {
    const render::Glyph& g = font.Find(cp);
    EXPECT_EQ(g.codepoint, cp);
    EXPECT_TRUE(g.visible);
    EXPECT_GT(g.advance, 5);
  }
  // A space has an advance but nothing to draw.
  EXPECT_FALSE(font.Find(' ').visible);
  // The glyph handed back is the question mark's own, so its codepoint differs from the one asked
  // for.
  EXPECT_EQ(font.Find(0x4E00).codepoint, static_cast<std::uint32_t>('?'));
  EXPECT_GT(font.lineHeight(), FontAtlas::kBakePixels * 0.9f);
}

TEST(FontAtlas, BakesAGlyphIntoTheAtlasTheFirstTimeItIsAskedFor) {
  const FontAtlas font = FontAtlas::Load();
  // TakeChangedRows gives the rows changed since the last call, from the first up to but not
  // including the end, and starts afresh. An end of 0 means that nothing changed.
  EXPECT_EQ(font.TakeChangedRows().second, 0) << "nothing is baked before a text needs it";
  // Find bakes although the font is const: the atlas is a cache that fills behind a const
  // interface.
  const render::Glyph& a = font.Find('A');
  const auto [first, end] = font.TakeChangedRows();
  ASSERT_LT(first, end);
  const int size = FontAtlas::kAtlasSize;
  // u0 and v0 are fractions of the atlas, so times its size they give texels. Adding 0.5 rounds to
  // the nearest one, as a product just below a whole number would otherwise be cut to the texel
  // before.
  const int column = static_cast<int>(a.u0 * size + 0.5f), row = static_cast<int>(a.v0 * size + 0.5f);
  EXPECT_GE(row, first);
  EXPECT_LE(static_cast<int>(a.v1 * size), end);
  int inside = 0;  // texels past the edge value: the letter's strokes
  for (int y = row; y < static_cast<int>(a.v1 * size); ++y)
    for (int x = column; x < static_cast<int>(a.u1 * size); ++x)
      inside += font.pixels()[static_cast<std::size_t>(y * size + x)] > 128;
  EXPECT_GT(inside, 40);
  EXPECT_EQ(&font.Find('A'), &a);
  EXPECT_EQ(font.TakeChangedRows().second, 0) << "a glyph is baked once";
  // `a` is read again after this bake, so a reference from Find has to stay good while more glyphs
  // are added.
  const render::Glyph& b = font.Find('B');
  EXPECT_FALSE(b.u0 == a.u0 && b.v0 == a.v0) << "each glyph has its own place";
}

}  // namespace

namespace ready {

using render::Glyph;

constexpr const char* kTitle = "Robot Coder";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The floats are compared exactly: a ready-made glyph must have the same box and the same place in
// the atlas, not a nearby one.
void ExpectSameGlyph(const Glyph& got, const Glyph& want) {
  EXPECT_EQ(got.codepoint, want.codepoint);
  EXPECT_EQ(got.visible, want.visible) << got.codepoint;
  EXPECT_EQ(std::vector<float>({got.x0, got.y0, got.x1, got.y1, got.u0, got.v0, got.u1, got.v1}),
            std::vector<float>({want.x0, want.y0, want.x1, want.y1, want.u0, want.v0, want.u1, want.v1}))
      << got.codepoint;
}

/// Asks both fonts for the same glyphs in the same order; the atlases and boxes must agree.
void ExpectSameAtlas(const FontAtlas& got, const FontAtlas& want, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = NextCodepoint(text, i);
    ExpectSameGlyph(got.Find(cp), want.Find(cp));
  }
  // Taking the rows also clears the record in both fonts, so the next comparison covers only the
  // glyphs asked for in between.
  EXPECT_EQ(got.TakeChangedRows(), want.TakeChangedRows());
  EXPECT_TRUE(got.pixels() == want.pixels()) << "the atlas bytes differ";
}

TEST(FontAtlasReadyFields, CopiedFieldsMakeTheSameAtlasAsTheLiveBake) {
  const FontAtlas live = FontAtlas::Load();
  FontAtlas ready = FontAtlas::Load();
  ASSERT_TRUE(ready.UseReadyFields(live.MakeReadyFields(kTitle)));
  EXPECT_EQ(live.rasterisedGlyphs(), 0) << "making the file leaves the atlas alone";
  // The title's glyphs and the space come ready-made; 'Z', '!' and a CJK letter (read as '?') do
  // not, and are packed after them as usual.
  ExpectSameAtlas(ready, live, "Robot Coder");
  EXPECT_EQ(ready.rasterisedGlyphs(), 0);
  // The three escaped bytes are U+4E00, which is drawn as '?'. The letters of the last word are in
  // the atlas already.
  ExpectSameAtlas(ready, live, "Z!\xE4\xB8\x80 Robot");
  EXPECT_EQ(ready.rasterisedGlyphs(), 3);
  // The title has nine different glyphs, R, o, b, t, the space, C, d, e and r; with Z, ! and ?
  // that makes twelve.
  EXPECT_EQ(live.rasterisedGlyphs(), 12);
}

TEST(FontAtlasReadyFields, AFileThatDoesNotFitIsIgnoredAndGlyphsAreBakedLive) {
  const FontAtlas andika = FontAtlas::Load();
  // A file with a single glyph, so that each damaged copy below has exactly one entry and one
  // field to go wrong.
  const std::vector<std::uint8_t> good = andika.MakeReadyFields("o");
  // The cases below change or cut the file at fixed offsets, which have to lie inside it.
  ASSERT_GT(good.size(), 100u);
  // Works on a copy, so `good` stays whole. Where a case passes the old byte ^ 1, the new value
  // differs whatever the byte was.
  const auto changed = [&](std::size_t at, std::uint8_t to) {
    std::vector<std::uint8_t> file = good;
    file[at] = to;
    return file;
  };
  const auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  std::vector<std::uint8_t> twice = andika.MakeReadyFields("o");  // one glyph claimed twice
  // Byte 32 starts the glyph count, and from byte 36 on come the glyph's entry and its field. A
  // count of 2 with those bytes appended again makes a file of consistent length whose only fault
  // is the repeated glyph.
  twice[32] = 2;
  twice.insert(twice.end(), good.begin() + 36, good.end());
  const struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"another font's", FontAtlas::Load({kDejaVu}).MakeReadyFields("o")},
      {"another magic", changed(0, 'X')},
      {"another version", changed(4, 9)},
      {"another font hash", changed(8, static_cast<std::uint8_t>(good[8] ^ 1))},
      {"another bake size", changed(16, static_cast<std::uint8_t>(good[16] ^ 1))},
      {"more glyphs than bytes", changed(33, 0xFF)},
      {"a field taller than the atlas", changed(43, 0xFF)},
      {"cut in the header", cut(20)},
      {"cut in a glyph's entry", cut(44)},
      {"cut in a field", cut(good.size() - 1)},
      {"with a byte too many", longer},
      {"with a glyph twice", twice},
  };
  for (const Case& c : cases) {
    FontAtlas font = FontAtlas::Load();
    EXPECT_FALSE(font.UseReadyFields(c.file)) << c.what;
    // A refusal must leave nothing behind: the font has to bake 'o' into the same place as one
    // that never saw a file, and count it as its own work.
    ExpectSameAtlas(font, FontAtlas::Load(), "o");
    EXPECT_EQ(font.rasterisedGlyphs(), 1) << c.what;
  }
  FontAtlas font = FontAtlas::Load();
  EXPECT_TRUE(font.UseReadyFields(good)) << "the cases above are each one fault of a good file";
}

}  // namespace ready
