// The baked form, described once (Transfer below) and walked by a writer at build time and by a
// reader in the game, so the two cannot drift apart. A number is unsigned LEB128 (one byte below
// 128), a text its length and bytes, a float its four bytes (bit for bit), a name from a fixed list
// its place in the list plus one (0: none), a list its length and its items, a board its row and
// column counts and then its cells row by row. A level's scene and file follow from its place.
#include "content/baked_content.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/number_text.h"

namespace content {
namespace {

using game::InstructionType;

// Packs the game's maps and levels into a byte string and unpacks them again. BakeContent runs
// Transfer with a Writer, which appends to a string and throws at the first value it cannot hold;
// DecodeBakedContent runs the same Transfer with a Reader, which fills new content from the bytes.
// The Reader does not throw: it notes damage and carries on, so its result counts only once
// ReadWhole has agreed. Writer and Reader must offer the same method names, and the order of calls
// in the Transfer functions is the format itself.
constexpr std::string_view kShippedLevelsFolder = "data/levels/";

class Writer {
 public:
  // Keeps a pointer, not a copy, so the string must live as long as the Writer may fail. Until the
  // first call, messages name "the maps".
  void At(const std::string& file) { file_ = &file; }

  void Number(const int& value) {
    if (value < 0) Fail("the negative number " + engine::IntegerText(value));
    auto n = static_cast<unsigned>(value);
    // Seven bits go out at a time, lowest first, with the high bit meaning that more follow: 300
    // is 2 * 128 + 44 and becomes the bytes 0xAC, 0x02.
    for (; n >= 0x80; n >>= 7) out_.push_back(static_cast<char>(0x80 | (n & 0x7f)));
    out_.push_back(static_cast<char>(n));
  }
  void Text(const std::string& text) {
    Number(static_cast<int>(text.size()));
    out_ += text;
  }
  void Float(const float& value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // the browser's libc++ has no std::bit_cast
    // Shifting fixes the order as lowest byte first whatever the machine, so the build computer
    // and the game agree: 1.0f is 00 00 80 3F.
    for (int i = 0; i < 4; ++i, bits >>= 8) out_.push_back(static_cast<char>(bits & 0xff));
  }
  template <class Enum>
  void Choice(const Enum& value) {
    Number(static_cast<int>(value));
  }
  // 0 is kept for an empty place, so the instruction types move up by one; Reader::Tile takes the
  // one off again.
  void Tile(const std::optional<InstructionType>& tile) { Number(tile ? static_cast<int>(*tile) + 1 : 0); }
  template <std::size_t N>
  void Name(const std::string& name, const std::string_view (&names)[N]) {
    int place = 0;
    for (std::size_t i = 0; i < N; ++i)
      if (names[i] == name) place = static_cast<int>(i) + 1;
    // An empty name is written as 0 and comes back empty. Another name outside the list would be
    // lost the same way, so it stops the bake.
    if (place == 0 && !name.empty()) Fail("the unknown name '" + name + "'");
    Number(place);
  }
  template <class Item, class Each>
  void List(const std::vector<Item>& items, Each each) {
    Number(static_cast<int>(items.size()));
    for (const Item& item : items) each(item);
  }
  void Board(const std::vector<std::string>& rows) {
    // One width is stored for the whole board and the cells have no separators, so the rows must
    // be equally long: three rows of five give 3, 5 and then 15 bytes.
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    Number(static_cast<int>(rows.size()));
    Number(static_cast<int>(columns));
    for (const auto& row : rows) {
      if (row.size() != columns) Fail("a board whose rows differ in length");
      out_ += row;
    }
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw LevelFileError((file_ ? *file_ : std::string("the maps")) + ": cannot bake " + what);
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
  const std::string* file_ = nullptr;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Does nothing, but Transfer calls it on either class; a level's file is still unknown while it
  // is being read.
  void At(const std::string&) {}

  void Number(int& value) {
    std::uint32_t n = 0;
    // Five bytes are enough for 32 bits, and the limit keeps the shift at 28 or below however many
    // bytes claim that more follow.
    for (int shift = 0; shift < 35; shift += 7) {
      const auto byte = static_cast<std::uint8_t>(Byte());
      n |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) break;
    }
    damaged_ = damaged_ || n > static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // After damage every number reads as 0, so lists begun later stay empty and the walk ends
    // soon.
    value = damaged_ ? 0 : static_cast<int>(n);
  }
  void Text(std::string& text) { text = Bytes(Count()); }
  void Float(float& value) {
    std::uint32_t bits = 0;
    // char may be signed; without the cast to an unsigned byte, 0x80 would spread ones over the
    // higher bits.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(Byte())) << (8 * i);
    std::memcpy(&value, &bits, sizeof value);
  }
  template <class Enum>
  void Choice(Enum& value) {
    int n = 0;
    Number(n);
    value = static_cast<Enum>(n);
  }
  void Tile(std::optional<InstructionType>& tile) {
    int n = 0;
    Number(n);
    tile = n == 0 ? std::nullopt : std::optional(static_cast<InstructionType>(n - 1));
  }
  template <std::size_t N>
  void Name(std::string& name, const std::string_view (&names)[N]) {
    int place = 0;
    Number(place);
    // Checked before names is indexed, as a place beyond N would read past the list.
    damaged_ = damaged_ || place > static_cast<int>(N);
    name = place == 0 || damaged_ ? std::string() : std::string(names[place - 1]);
  }
  template <class Item, class Each>
  void List(std::vector<Item>& items, Each each) {
    const std::size_t n = Count();
    // Count has limited n to the bytes left, so damaged data cannot reserve more items than that.
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) each(items.emplace_back());
  }
  void Board(std::vector<std::string>& rows) {
    int count = 0, columns = 0;
    Number(count);
    Number(columns);
    auto n = static_cast<std::size_t>(count);
    // The test divides because count times width could overflow. With 20 bytes left and a width of
    // 6, 20 / 6 gives 3, so a fourth row is refused. The separate test of n limits rows of no
    // width.
    const auto width = static_cast<std::size_t>(columns);
    // Checked before anything is made, so a damaged count cannot ask for much memory.
    if (n > Left() || (width > 0 && n > Left() / width)) {
      damaged_ = true;
      n = 0;
    }
    rows.resize(n);
    for (auto& row : rows) row = Bytes(width);
  }

  // Bytes left over count as damage too, since they mean the data and the Transfer functions
  // disagree.
  bool ReadWhole() const { return !damaged_ && at_ == bytes_.size(); }

 private:
  std::size_t Left() const { return bytes_.size() - at_; }
  char Byte() {
    // at_ never moves past the end, which keeps the subtraction in Left from wrapping round.
    if (at_ == bytes_.size()) {
      damaged_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  /// A length or item count: never more than the bytes left, as each item takes at least one.
  std::size_t Count() {
    int n = 0;
    Number(n);
    if (static_cast<std::size_t>(n) <= Left()) return static_cast<std::size_t>(n);
    damaged_ = true;
    return 0;
  }
  std::string Bytes(std::size_t n) {
    // Text and Board have already checked their lengths against Left, so this is a second guard.
    if (n > Left()) {
      damaged_ = true;
      n = Left();
    }
    const std::string_view piece = bytes_.substr(at_, n);
    at_ += n;
    return std::string(piece);
  }

  // A view only: the caller's bytes must outlive the Reader, while the texts it gives out are
  // copies.
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool damaged_ = false;
};

template <class Io, class Level>
void TransferLevel(Io& io, Level& level) {
  // Comes first so that a failure in the fields below names this level's file. A new field needs
  // one line in this function, which then serves both directions.
  io.At(level.file);
  io.Text(level.title);
  io.Board(level.board);
  io.Choice(level.facing);
  io.List(level.palette, [&](auto& tile) { io.Tile(tile); });
  io.Number(level.slots.palette);
  io.Number(level.slots.execution);
  io.Number(level.slots.function);
  io.Number(level.slots.ifTrue);
  io.Number(level.slots.ifFalse);
  io.Number(level.minNoOfSteps);
  io.Name(level.music, kMusicTracks);
  io.List(level.bridges, [&](auto& bridge) {
    io.Number(bridge.at.column);
    io.Number(bridge.at.row);
    io.Float(bridge.randomTimeDelayMin);
    io.Float(bridge.randomTimeDelayMax);
    io.Float(bridge.animStartEndDelay);
  });
  io.List(level.bridgeWays, [&](auto& ways) {
    io.Number(ways.at.column);
    io.Number(ways.at.row);
    io.Choice(ways.trueWay);
    io.Choice(ways.falseWay);
  });
  io.List(level.tutorial, [&](auto& step) {
    io.Name(step.on, kTutorialControls);
    io.Text(step.text);
    io.Choice(step.ends);
  });
  io.List(level.teaches, [&](auto& lesson) { io.Name(lesson, kLessons); });
}

template <class Io, class Content>
void Transfer(Io& io, Content& content) {
  io.List(content.maps, [&](auto& map) {
    io.Text(map.title);
    io.Number(map.noOfLevels);
  });
  io.List(content.levels, [&](auto& level) { TransferLevel(io, level); });
}

}  // namespace

std::string BakeContent(const GameContent& content) {
  Writer out;
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    const LevelData& level = content.levels[i];
    // The scene is not stored but rebuilt from the level's place, so a level out of order would
    // come back under another name. At is called here because Transfer has not yet named a file.
    if (level.scene != LevelSceneName(static_cast<int>(i))) {
      out.At(level.file);
      out.Fail("the scene '" + level.scene + "' as level " + engine::IntegerText(i));
    }
  }
  Transfer(out, content);
  // out() answers a reference, so without the move the whole string would be copied.
  return std::move(out.out());
}

GameContent DecodeBakedContent(std::string_view bytes) {
  Reader in(bytes);
  GameContent content;
  Transfer(in, content);
  // Must come before the content is used, as damaged bytes leave it partly filled with zeros and
  // empty texts.
  if (!in.ReadWhole()) throw LevelFileError("the program's built-in design data is damaged");
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    LevelData& level = content.levels[i];
    level.scene = LevelSceneName(static_cast<int>(i));
    level.file = std::string(kShippedLevelsFolder) + level.scene + ".json";
  }
  return content;
}

}  // namespace content
