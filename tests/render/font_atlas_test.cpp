// The font atlas: UTF-8 read as the game's texts need it, the fall-back font, and glyphs for the
// letters of the game's languages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "render/font_atlas.h"

namespace {

using render::FontAtlas;
using render::NextCodepoint;

TEST(FontAtlas, ReadsUtf8AndBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codepoints;
  };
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
    for (std::size_t i = 0; i < c.text.size();) read.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(read, c.codepoints) << c.text;
  }
}

TEST(FontAtlas, FallsBackToTheNextFontAndNamesThemAllWhenNoneIsThere) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const FontAtlas font = FontAtlas::Load({"/nonexistent/Andika.ttf", dejavu});
  EXPECT_EQ(font.path(), dejavu);
  try {
    FontAtlas::Load({"/nonexistent/a.ttf", "/nonexistent/b.ttf"});
    ADD_FAILURE() << "no font, yet it loaded";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("/nonexistent/a.ttf"), std::string::npos) << message;
    EXPECT_NE(message.find("/nonexistent/b.ttf"), std::string::npos) << message;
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
  EXPECT_FALSE(font.Find(' ').visible);
  EXPECT_EQ(font.Find(0x4E00).codepoint, static_cast<std::uint32_t>('?'));
  EXPECT_GT(font.lineHeight(), FontAtlas::kBakePixels * 0.9f);
}

TEST(FontAtlas, BakesAGlyphIntoTheAtlasTheFirstTimeItIsAskedFor) {
  const FontAtlas font = FontAtlas::Load();
  EXPECT_EQ(font.TakeChangedRows().second, 0) << "nothing is baked before a text needs it";
  const render::Glyph& a = font.Find('A');
  const auto [first, end] = font.TakeChangedRows();
  ASSERT_LT(first, end);
  const int size = FontAtlas::kAtlasSize;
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
  const render::Glyph& b = font.Find('B');
  EXPECT_FALSE(b.u0 == a.u0 && b.v0 == a.v0) << "each glyph has its own place";
}

}  // namespace
