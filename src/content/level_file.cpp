// Reading and checking level files and the maps file. Every fault becomes a LevelFileError whose
// message names the file, the field and the value, so a designer can mend the file at once.
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "content/level_data.h"
#include "engine/core/number_text.h"
#include "engine/services/capped_json.h"
#include "engine/services/json_text.h"
#include "engine/services/path_text.h"

namespace content {
namespace {

using nlohmann::json;
using game::InstructionType;

// Turns the JSON text of a level file or of the maps file into LevelData or MapData that later
// code can use without checking again the points tested here. The Load functions pass
// ReadDesignFile's text to the Parse functions, which build one Reader per document and hand it to
// a helper for each larger field. The helpers fill the LevelData in place, and some rely on what
// earlier ones stored: bridges look at the board, and the palette and step counts are compared
// with the slots. The first fault throws, so a half-filled level is not returned.
constexpr std::array<std::pair<std::string_view, Facing>, 4> kFacingNames{{
    {"up", Facing::Up}, {"right", Facing::Right}, {"down", Facing::Down}, {"left", Facing::Left}}};

// Holds the same characters as the values of Cell. ReadBoard lets no other character through,
// which is why LevelData::at can cast a board character straight to Cell. A new kind of tile has
// to be added in both places.
constexpr std::string_view kCellChars = ".#RTCSIXBbW";

/// A JSON value as the designer wrote it, cut short when it is long.
std::string Shown(const json& value) {
  std::string text = engine::JsonText(value);
  constexpr std::size_t kMax = 40;
  // The limit counts bytes of the JSON text, so a shown value takes at most 43 bytes, the three
  // dots included.
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

/// A board character for a message: printable ASCII as is, anything else in hex.
std::string ShownChar(std::string_view row, std::size_t i) {
  const auto ch = static_cast<unsigned char>(row[i]);
  if (ch >= 0x20 && ch < 0x7f) return std::string(1, static_cast<char>(ch));
  // ReadBoard stops at the first byte that is no tile, and the tiles are all ASCII, so for a
  // multi-byte character `i` is its lead byte. For 'é' (C3 A9) the loop below takes in A9, because
  // its top two bits are 10, and both bytes are returned together.
  if (ch >= 0x80) {  // the whole UTF-8 sequence, as the designer typed it
    std::size_t end = i + 1;
    while (end < row.size() && (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80) ++end;
    return std::string(row.substr(i, end - i));
  }
  return "\\x" + engine::UpperHex(ch, 2);
}

std::string FileStem(const std::string& file) {
  return std::string(engine::PathStem(file));
}

// The length is tested first, so indexes 5 and 6 exist when they are read: "Level7" has six
// characters and is refused, "Level07" passes. The casts are needed because std::isdigit is
// undefined for a negative char.
bool IsLevelSceneName(std::string_view name) {
  return name.size() == 7 && name.substr(0, 5) == "Level" && std::isdigit(static_cast<unsigned char>(name[5])) &&
         std::isdigit(static_cast<unsigned char>(name[6]));
}

/// "line L, column C: reason" of a fault in the text.
std::string SyntaxErrorText(const engine::JsonReadError& e) {
  return "line " + engine::IntegerText(e.line) + ", column " + engine::IntegerText(e.column) + ": " + e.what();
}

/// Reads the fields of one JSON object and reports faults against the file.
class Reader {
 public:
  // Keeps a reference to the name, not a copy, so the string must outlive the Reader. ParseLevel
  // and ParseMaps meet this by passing their own `file` parameter.
  explicit Reader(const std::string& file) : file_(file) {}

  // Being [[noreturn]], it lets a caller test, call Fail and go on as if the test had passed.
  // Required dereferences its iterator, and ReadWays its optional, on that ground.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw LevelFileError(file_ + ": " + field + ": " + problem);
  }
  [[noreturn]] void Fail(const std::string& problem) const { throw LevelFileError(file_ + ": " + problem); }

  // Throws LevelFileError for a NUL byte, for nesting beyond the limit and for syntax errors. The
  // Fail calls inside the try block are not caught by the handler below, since LevelFileError is
  // not a JsonReadError.
  json Parse(std::string_view text) const {
    // A level needs 4 levels of nesting; deeper values are dropped while parsing, so no deep tree
    // is ever built, quoted in a message or walked.
    constexpr int kMaxDepth = 64;
    try {
      engine::CappedJson parsed = engine::ParseCappedJson(text, kMaxDepth, /*allowExceptions=*/true);
      if (parsed.nulAt) Fail("JSON syntax error: a NUL byte at byte " + engine::IntegerText(*parsed.nulAt));
      // Values beyond the limit were dropped, so the tree is incomplete here and must be refused
      // rather than returned.
      if (parsed.tooDeep) Fail("JSON nested deeper than " + engine::IntegerText(kMaxDepth) + " levels");
      // The move is written out because `value` is a member of a local object, and a return
      // statement moves by itself only for a whole local variable.
      return std::move(parsed.value);
    } catch (const engine::JsonReadError& e) {
      // A number beyond a double ("1e999") is no syntax error: "JSON number overflow parsing '1e999'".
      if (e.kind == engine::JsonReadError::Kind::kNumberOverflow) Fail(std::string("JSON ") + e.what());
      Fail("JSON syntax error at " + SyntaxErrorText(e));
    }
  }

  /// Refuses fields the format does not know: a typo would otherwise quietly give a default.
  void OnlyKnownFields(const json& object, const std::string& where, std::initializer_list<std::string_view> known) const {
    // Expects an object: callers check that first, through Object or is_object. With `where` empty
    // the key stands alone in the message, as for the root; otherwise it is joined on, so a
    // misspelt "pallete" in the slots is reported as "slots.pallete".
    for (const auto& [key, value] : object.items()) {
      bool found = false;
      for (auto k : known) found = found || k == key;
      if (!found) Fail(where.empty() ? key : where + "." + key, "unknown field");
    }
  }

  // Returns a reference into `object`, which must stay alive while the result is used. A field
  // written as null counts as present and is left to the type check that follows, such as String
  // or WholeNumber.
  const json& Required(const json& object, const std::string& key, const std::string& field) const {
    const auto it = object.find(key);
    if (it == object.end()) Fail(field, "missing field");
    return *it;
  }

  std::string String(const json& value, const std::string& field) const {
    if (!value.is_string()) Fail(field, "expected a text in quotes, got " + Shown(value));
    return value.get<std::string>();
  }

  int WholeNumber(const json& value, const std::string& field) const {
    // Goes by how the number is written: 3 is accepted, while 3.0 is parsed as a floating-point
    // value and refused.
    if (!value.is_number_integer()) Fail(field, "expected a whole number, got " + Shown(value));
    const auto n = value.get<std::int64_t>();
    // The range is tested on 64 bits before the cast to int, so 3000000000 is reported instead of
    // being narrowed. The limit also leaves callers room to add to a result without overflowing an
    // int.
    if (n < -1'000'000 || n > 1'000'000) Fail(field, Shown(value) + " is out of range");
    return static_cast<int>(n);
  }

  // Accepts whole and fractional numbers, with 0 and 3600 both allowed. The test is made on the
  // double, before precision is lost in the cast to float.
  float Seconds(const json& value, const std::string& field) const {
    if (!value.is_number()) Fail(field, "expected a number of seconds, got " + Shown(value));
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > 3600.0)
      Fail(field, Shown(value) + " is not a number of seconds from 0 to 3600");
    return static_cast<float>(d);
  }

  // Hands back the value it was given, so the check can wrap another call, as in ParseMaps where
  // it encloses Required. Object works the same way.
  const json& Array(const json& value, const std::string& field) const {
    if (!value.is_array()) Fail(field, "expected a list in [ ], got " + Shown(value));
    return value;
  }

  const json& Object(const json& value, const std::string& field) const {
    if (!value.is_object()) Fail(field, "expected an object in { }, got " + Shown(value));
    return value;
  }

 private:
  const std::string& file_;
};

// Takes positions counted from 0 and writes them counted from 1, row first: column 4, row 1
// becomes "row 2, column 5". A bridge's "at" in the file is column first and counted from 0, so
// messages about it quote that value as well.
std::string CellText(int column, int row) {
  return "row " + engine::IntegerText(row + 1) + ", column " + engine::IntegerText(column + 1);
}

// Fills level.board row by row, then checks the board as a whole. It has to run before anything
// that calls LevelData::at, columns or rows, such as ReadBridges.
void ReadBoard(const Reader& in, const json& value, LevelData& level) {
  const json& rows = in.Array(value, "board");
  if (rows.empty()) in.Fail("board", "no rows");
  if (rows.size() > kMaxBoardSide)
    in.Fail("board", engine::IntegerText(rows.size()) + " rows, more than " + engine::IntegerText(kMaxBoardSide));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string field = "board row " + engine::IntegerText(r + 1);
    std::string row = in.String(rows[r], field);
    if (row.empty()) in.Fail(field, "empty row");
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Checking the characters before the row's length means that a stray character is reported
      // as such, not as a row of the wrong length. All characters before the faulty one are single
      // bytes, so `c + 1` is its true column.
      if (kCellChars.find(row[c]) == std::string_view::npos)
        in.Fail(field + ", column " + engine::IntegerText(c + 1), "unknown tile '" + ShownChar(row, c) + "'");
    }
    if (row.size() > kMaxBoardSide)
      in.Fail(field, engine::IntegerText(row.size()) + " tiles long, more than " + engine::IntegerText(kMaxBoardSide));
    // LevelData::columns measures the first row and LevelData::at indexes every row by that width,
    // so a shorter row would be read past its end. The test on `r` comes first because the board
    // is still empty at row 0.
    if (r > 0 && row.size() != level.board.front().size())
      in.Fail(field, engine::IntegerText(row.size()) + " tiles long, but row 1 is " +
                         engine::IntegerText(level.board.front().size()) + " tiles long");
    level.board.push_back(std::move(row));
  }

  // All robots are collected, not just counted, so that the message can give the places of the
  // first two. LevelData::robotStart returns the first 'R' it finds and relies on there being
  // exactly one.
  std::vector<BoardCell> robots;
  for (int r = 0; r < level.rows(); ++r)
    for (int c = 0; c < level.columns(); ++c)
      if (level.at({c, r}) == Cell::Robot) robots.push_back({c, r});
  if (robots.empty()) in.Fail("board", "no robot ('R')");
  if (robots.size() > 1)
    in.Fail("board", engine::IntegerText(robots.size()) + " robots ('R' at " + CellText(robots[0].column, robots[0].row) +
                         " and " + CellText(robots[1].column, robots[1].row) + "); a level has exactly one");
  if (level.totalNoOfTreasures() == 0) in.Fail("board", "no treasure ('T'); a level needs at least one");
}

void ReadPalette(const Reader& in, const json& value, LevelData& level) {
  const json& tiles = in.Array(value, "palette");
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const std::string field = "palette[" + engine::IntegerText(i) + "]";
    if (tiles[i].is_null()) {
      // A null keeps its position in the list, so the tiles after it stay in their slots, and it
      // counts towards the palette's size in ParseLevel.
      level.palette.push_back(std::nullopt);
      continue;
    }
    const std::string name = in.String(tiles[i], field);
    const auto type = InstructionTypeFromName(name);
    if (!type)
      in.Fail(field, "unknown tile name '" + name +
                         "' (GoUp, GoRight, GoDown, GoLeft, Do, Function1, If1, WaitUntil, or null for an empty slot)");
    level.palette.push_back(*type);
  }
}

void ReadSlots(const Reader& in, const json& value, LevelData& level) {
  const json& slots = in.Object(value, "slots");
  in.OnlyKnownFields(slots, "slots", {"palette", "execution", "function", "ifTrue", "ifFalse"});
  // Pairs each key with the member it sets, so one loop applies the same range test to the five
  // counts: 1 and 30 are accepted, 0 and 31 are refused.
  const std::pair<const char*, int*> fields[] = {
      {"palette", &level.slots.palette},   {"execution", &level.slots.execution},
      {"function", &level.slots.function}, {"ifTrue", &level.slots.ifTrue},
      {"ifFalse", &level.slots.ifFalse},
  };
  for (const auto& [key, target] : fields) {
    const auto it = slots.find(key);
    if (it == slots.end()) continue;  // the default count
    const std::string field = std::string("slots.") + key;
    const int n = in.WholeNumber(*it, field);
    if (n < 1 || n > kMaxSlots)
      in.Fail(field, engine::IntegerText(n) + " slots; a panel has 1 to " + engine::IntegerText(kMaxSlots));
    *target = n;
  }
}

/// A bridge's "ways": {"true": "up", "false": "down"}, each next to a hole that no other bridge
/// covers.
BridgeWays ReadWays(const Reader& in, const json& value, const std::string& field, const LevelData& level,
                    BoardCell at) {
  const json& entry = in.Object(value, field);
  in.OnlyKnownFields(entry, field, {"true", "false"});
  // Used for both ways. It returns a facing only if the cell one step from the bridge is on the
  // board, is a hole and is not taken by an earlier bridge.
  auto way = [&](const char* name) {
    const std::string f = field + "." + name;
    const std::string text = in.String(in.Required(entry, name, f), f);
    const auto facing = FacingFromName(text);
    if (!facing) in.Fail(f, "unknown way '" + text + "' (up, right, down or left)");
    const BoardCell hole = StepFrom(at, *facing);
    // LevelData::at gives Cell::None outside the board as well as for a hole, so without this test
    // a way off the edge would pass as a hole.
    const bool inside = hole.column >= 0 && hole.column < level.columns() && hole.row >= 0 && hole.row < level.rows();
    if (!inside) in.Fail(f, "'" + text + "' leads off the board; a way lies over a hole ('.') on the board");
    if (level.at(hole) != Cell::None)
      in.Fail(f, "'" + text + "' leads to board " + CellText(hole.column, hole.row) + ", which is '" +
                     std::string(1, static_cast<char>(level.at(hole))) + "'; a way lies over a hole ('.')");
    // level.bridgeWays holds the bridges read so far; ReadBridges adds this one after ReadWays
    // returns. With bridges at columns 2 and 4 of one row, "right" from the first and "left" from
    // the second both reach column 3, and the second is refused.
    for (const auto& other : level.bridgeWays)
      if (StepFrom(other.at, other.trueWay) == hole || StepFrom(other.at, other.falseWay) == hole)
        in.Fail(f, "'" + text + "' covers the hole at board " + CellText(hole.column, hole.row) +
                       ", which another bridge's way covers already");
    return *facing;
  };
  BridgeWays ways;
  ways.at = at;
  ways.trueWay = way("true");
  ways.falseWay = way("false");
  // The clash test in `way` cannot see this bridge's own other way, so equal ways are caught here.
  // Two different facings from one cell reach two different holes.
  if (ways.trueWay == ways.falseWay) in.Fail(field, "the true and the false way are both '" + std::string(FacingName(ways.trueWay)) + "'");
  return ways;
}

void ReadTeaches(const Reader& in, const json& value, LevelData& level) {
  const json& lessons = in.Array(value, "teaches");
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    const std::string field = "teaches[" + engine::IntegerText(i) + "]";
    const std::string name = in.String(lessons[i], field);
    bool known = false;
    for (std::string_view lesson : kLessons) known = known || lesson == name;
    if (!known) {
      std::string list;
      for (std::string_view lesson : kLessons) list += (list.empty() ? "" : ", ") + std::string(lesson);
      in.Fail(field, "unknown lesson '" + name + "' (" + list + ")");
    }
    // Asks the list built so far, so the test must come before the push: afterwards each lesson
    // would find itself.
    if (level.Teaches(name)) in.Fail(field, "'" + name + "' is listed twice");
    level.teaches.push_back(name);
  }
}

void ReadBridges(const Reader& in, const json& value, LevelData& level) {
  const json& bridges = in.Array(value, "bridges");
  for (std::size_t i = 0; i < bridges.size(); ++i) {
    const std::string field = "bridges[" + engine::IntegerText(i) + "]";
    const json& entry = in.Object(bridges[i], field);
    in.OnlyKnownFields(entry, field,
                       {"at", "randomTimeDelayMin", "randomTimeDelayMax", "animStartEndDelay", "ways"});
    BridgeSettings bridge;
    const json& at = in.Required(entry, "at", field + ".at");
    if (!at.is_array() || at.size() != 2 || !at[0].is_number_integer() || !at[1].is_number_integer())
      in.Fail(field + ".at", "expected [column, row], got " + Shown(at));
    bridge.at = {in.WholeNumber(at[0], field + ".at"), in.WholeNumber(at[1], field + ".at")};
    // A position off the board gives Cell::None, so this one test refuses both wrong tiles and
    // outside positions. `inside` is worked out afterwards to choose the message.
    const Cell cell = level.at(bridge.at);
    if (cell != Cell::Bridge && cell != Cell::BridgeCtr) {
      const bool inside = bridge.at.column >= 0 && bridge.at.column < level.columns() && bridge.at.row >= 0 &&
                          bridge.at.row < level.rows();
      in.Fail(field + ".at " + Shown(at),
              inside ? "no bridge there (board " + CellText(bridge.at.column, bridge.at.row) + " is '" +
                           std::string(1, static_cast<char>(cell)) + "', a bridge is 'B' or 'b')"
                     : "outside the board (columns 0 to " + engine::IntegerText(level.columns() - 1) + ", rows 0 to " +
                           engine::IntegerText(level.rows() - 1) + ", counted from 0)");
    }
    for (const auto& earlier : level.bridges)
      if (earlier.at == bridge.at) in.Fail(field + ".at " + Shown(at), "a second override for the same bridge");
    if (const auto it = entry.find("randomTimeDelayMin"); it != entry.end())
      bridge.randomTimeDelayMin = in.Seconds(*it, field + ".randomTimeDelayMin");
    if (const auto it = entry.find("randomTimeDelayMax"); it != entry.end())
      bridge.randomTimeDelayMax = in.Seconds(*it, field + ".randomTimeDelayMax");
    if (const auto it = entry.find("animStartEndDelay"); it != entry.end())
      bridge.animStartEndDelay = in.Seconds(*it, field + ".animStartEndDelay");
    // Runs after both fields are read, because either may keep its default. An entry that sets
    // just randomTimeDelayMin to 4 is refused, as the maximum is still 3.5.
    if (bridge.randomTimeDelayMax < bridge.randomTimeDelayMin)
      in.Fail(field + ".randomTimeDelayMax", Shown(json(bridge.randomTimeDelayMax)) + " is less than randomTimeDelayMin " +
                                                 Shown(json(bridge.randomTimeDelayMin)));
    if (const auto it = entry.find("ways"); it != entry.end())
      level.bridgeWays.push_back(ReadWays(in, *it, field + ".ways", level, bridge.at));
    // An entry is stored even if it gives nothing but "at" and "ways"; its settings are then the
    // defaults.
    level.bridges.push_back(bridge);
  }
}

std::string ControlList() {
  std::string out;
  for (std::string_view name : kTutorialControls) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

void ReadTutorial(const Reader& in, const json& value, LevelData& level) {
  const json& steps = in.Array(value, "tutorial");
  if (steps.size() > kMaxTutorialSteps)
    in.Fail("tutorial", engine::IntegerText(steps.size()) + " steps; a tutorial has at most " +
                            engine::IntegerText(kMaxTutorialSteps));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string field = "tutorial[" + engine::IntegerText(i) + "]";
    const json& entry = in.Object(steps[i], field);
    in.OnlyKnownFields(entry, field, {"on", "text", "ends"});
    TutorialStepData step;
    step.on = in.String(in.Required(entry, "on", field + ".on"), field + ".on");
    // The array's size stands for "not found". The index is kept because the "ends" check below
    // needs the control's position, not just its name.
    std::size_t control = std::size(kTutorialControls);
    for (std::size_t c = 0; c < std::size(kTutorialControls); ++c)
      if (kTutorialControls[c] == step.on) control = c;
    if (control == std::size(kTutorialControls))
      in.Fail(field + ".on", "unknown control '" + step.on + "' (" + ControlList() + ")");
    step.text = in.String(in.Required(entry, "text", field + ".text"), field + ".text");
    if (step.text.empty()) in.Fail(field + ".text", "empty; a step needs words");
    // Counts bytes, not characters, so a letter that takes two bytes in UTF-8 counts twice.
    if (step.text.size() > kMaxTutorialTextBytes)
      in.Fail(field + ".text", engine::IntegerText(step.text.size()) + " bytes; at most " +
                                   engine::IntegerText(kMaxTutorialTextBytes) + " fit on the screen");
    if (const auto it = entry.find("ends"); it != entry.end()) {
      const std::string ends = in.String(*it, field + ".ends");
      if (ends == "tap") {
        step.ends = TutorialEnd::Tap;
      } else if (ends == "press") {
        step.ends = TutorialEnd::Press;
      } else if (ends == "button") {
        // Relies on the buttons being the last entries of kTutorialControls: "play" has index 4
        // and passes, "if" has index 3 and is refused. Reordering that list means adjusting
        // kTutorialButtonsFrom.
        if (control < kTutorialButtonsFrom)
          in.Fail(field + ".ends", "'button' needs a button (play, restart, speed or exit), not '" + step.on + "'");
        step.ends = TutorialEnd::Button;
      } else {
        in.Fail(field + ".ends", "unknown ending '" + ends + "' (tap, press or button)");
      }
    }
    level.tutorial.push_back(std::move(step));
  }
}

}  // namespace

std::optional<Facing> FacingFromName(std::string_view name) {
  for (const auto& [n, facing] : kFacingNames)
    if (n == name) return facing;
  return std::nullopt;
}

std::string_view FacingName(Facing facing) {
  for (const auto& [n, f] : kFacingNames)
    if (f == facing) return n;
  // Reached only by a value outside the four enumerators, since the table names each of them.
  return "down";
}

std::string LevelSceneName(int number) {
  return "Level" + engine::PaddedInteger(number, 2);
}

// The order of the steps matters: the board comes before the bridges, and the slots come before
// the palette and minNoOfSteps, which are checked against the counts in force. Optional fields
// that are absent keep the defaults of LevelData.
LevelData ParseLevel(std::string_view text, const std::string& file) {
  const Reader in(file);
  const json root = in.Parse(text);
  if (!root.is_object()) in.Fail("expected the level as an object in { }, got " + Shown(root));
  in.OnlyKnownFields(root, "",
                     {"scene", "title", "board", "facing", "palette", "slots", "minNoOfSteps", "music", "bridges",
                      "tutorial", "teaches"});

  LevelData level;
  level.file = file;

  level.scene = in.String(in.Required(root, "scene", "scene"), "scene");
  if (!IsLevelSceneName(level.scene)) in.Fail("scene", "'" + level.scene + "' is not \"Level\" and two digits");
  // `file` is therefore more than a label for messages: a caller that parses text from elsewhere
  // must still pass a name whose stem is the scene, such as "Level03.json" for "Level03".
  if (const std::string stem = FileStem(file); stem != level.scene)
    in.Fail("scene", "'" + level.scene + "' does not match the file name '" + stem + "'");

  level.title = in.String(in.Required(root, "title", "title"), "title");
  if (level.title.empty()) in.Fail("title", "empty; a level needs a title");

  ReadBoard(in, in.Required(root, "board", "board"), level);

  if (const auto it = root.find("facing"); it != root.end()) {
    const std::string name = in.String(*it, "facing");
    const auto facing = FacingFromName(name);
    if (!facing) in.Fail("facing", "unknown facing '" + name + "' (up, right, down or left)");
    level.facing = *facing;
  }

  if (const auto it = root.find("slots"); it != root.end()) ReadSlots(in, *it, level);

  ReadPalette(in, in.Required(root, "palette", "palette"), level);
  // Empty slots count too: with the default of 8 slots, nine entries are refused even if some are
  // null.
  if (static_cast<int>(level.palette.size()) > level.slots.palette)
    in.Fail("palette", engine::IntegerText(level.palette.size()) + " tiles, but slots.palette is " +
                           engine::IntegerText(level.slots.palette));

  level.minNoOfSteps = in.WholeNumber(in.Required(root, "minNoOfSteps", "minNoOfSteps"), "minNoOfSteps");
  // With the default of 10 execution slots, 11 is refused unless the file also raises
  // slots.execution.
  if (level.minNoOfSteps < 1 || level.minNoOfSteps > level.slots.execution)
    in.Fail("minNoOfSteps", engine::IntegerText(level.minNoOfSteps) + " is out of range (1 to slots.execution, " +
                                engine::IntegerText(level.slots.execution) + ")");

  if (const auto it = root.find("music"); it != root.end()) {
    level.music = in.String(*it, "music");
    bool known = false;
    for (auto name : kMusicTracks) known = known || name == level.music;
    if (!known) in.Fail("music", "unknown track '" + level.music + "' (menu, meadow or workshop)");
  }

  if (const auto it = root.find("bridges"); it != root.end()) ReadBridges(in, *it, level);
  if (const auto it = root.find("tutorial"); it != root.end()) ReadTutorial(in, *it, level);
  if (const auto it = root.find("teaches"); it != root.end()) ReadTeaches(in, *it, level);
  return level;
}

// Read once, in pieces: no size check before the read that a file growing in between could pass.
std::string ReadDesignFile(const std::string& path) {
  // Tested separately because on some platforms a folder can be opened as a stream and fails only
  // when it is read.
  if (engine::IsFolder(path)) throw LevelFileError(path + ": is a folder, not a file");
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw LevelFileError(path + ": cannot open the file");
  std::string text;
  char buffer[16384];
  // The last piece is usually shorter than the buffer, which makes read report failure although
  // bytes arrived; gcount keeps them from being lost. The next read then delivers nothing and ends
  // the loop.
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    // Tested after each piece, so the text exceeds the limit by at most one buffer before the
    // throw. A file of exactly 1048576 bytes passes.
    if (text.size() > kMaxLevelFileBytes)
      throw LevelFileError(path + ": the file is larger than " + engine::IntegerText(kMaxLevelFileBytes) +
                           " bytes (1 MiB), too large for a design file");
  }
  // Reaching the end of the file sets the eof and fail bits but not bad, so this picks out a real
  // read error that would otherwise return a shortened text.
  if (stream.bad()) throw LevelFileError(path + ": cannot read the file");
  return text;
}

// The path serves twice: to open the file, and as the name whose stem ParseLevel compares with the
// scene.
LevelData LoadLevelFile(const std::string& path) { return ParseLevel(ReadDesignFile(path), path); }

std::vector<MapData> ParseMaps(std::string_view text, const std::string& file) {
  const Reader in(file);
  const json root = in.Parse(text);
  if (!root.is_object()) in.Fail("expected an object in { } with \"maps\", got " + Shown(root));
  in.OnlyKnownFields(root, "", {"maps"});
  const json& maps = in.Array(in.Required(root, "maps", "maps"), "maps");
  if (maps.empty()) in.Fail("maps", "no maps; the game needs at least one");

  std::vector<MapData> result;
  int total = 0;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const std::string field = "maps[" + engine::IntegerText(i) + "]";
    const json& entry = in.Object(maps[i], field);
    in.OnlyKnownFields(entry, field, {"title", "noOfLevels"});
    MapData map;
    map.title = in.String(in.Required(entry, "title", field + ".title"), field + ".title");
    if (map.title.empty()) in.Fail(field + ".title", "empty; a map needs a title");
    map.noOfLevels = in.WholeNumber(in.Required(entry, "noOfLevels", field + ".noOfLevels"), field + ".noOfLevels");
    if (map.noOfLevels < 1) in.Fail(field + ".noOfLevels", engine::IntegerText(map.noOfLevels) + "; a map holds at least one level");
    total += map.noOfLevels;
    // Tested on every pass, so the message names the map that crosses the limit: 60 levels and
    // then 50 fail at the second map with 110. It also keeps the sum small, as at most 1000000 is
    // added to at most 100.
    if (total > kMaxLevels)
      in.Fail(field + ".noOfLevels", engine::IntegerText(map.noOfLevels) + " brings the maps to " + engine::IntegerText(total) +
                                         " levels, more than the " + engine::IntegerText(kMaxLevels) +
                                         " that two-digit level numbers allow");
    result.push_back(std::move(map));
  }
  return result;
}

std::vector<MapData> LoadMapsFile(const std::string& path) { return ParseMaps(ReadDesignFile(path), path); }

}  // namespace content
