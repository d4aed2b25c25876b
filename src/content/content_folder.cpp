// Reading a whole data folder: the maps file and the level files, numbered and checked.
#include <filesystem>
#include <map>

#include "content/game_content.h"
#include "engine/core/number_text.h"
#include "engine/services/path_text.h"

namespace content {
namespace {

struct LevelSource {
  std::string path;
  std::string text;
};

/// The level number of a "LevelNN.json" file name, or -1.
int LevelNumberOfFileName(const std::string& path) {
  const std::string_view name = engine::PathFileName(path);
  if (name.size() != 12 || name.compare(0, 5, "Level") != 0 || name.compare(7, 5, ".json") != 0) return -1;
  if (name[5] < '0' || name[5] > '9' || name[6] < '0' || name[6] > '9') return -1;
  return (name[5] - '0') * 10 + (name[6] - '0');
}

/// Levels are what the files give: numbered from Level00 without gaps, each held by a map. A map
/// may still lack its level files (they are written map by map); the content checker reports that.
/// Answers the sources in level order; reads only their file names.
std::vector<const LevelSource*> OrderLevels(const std::vector<MapData>& maps, const std::string& mapsFile,
                                            const std::string& levelsFolder,
                                            const std::vector<LevelSource>& sources) {
  int capacity = 0;
  for (const auto& map : maps) capacity += map.noOfLevels;

  std::map<int, const LevelSource*> byNumber;
  for (const auto& source : sources) {
    const int number = LevelNumberOfFileName(source.path);
    if (number < 0) throw LevelFileError(source.path + ": not a level file name (LevelNN.json, NN two digits)");
    if (number >= capacity)
      throw LevelFileError(source.path + ": no map holds level " + engine::IntegerText(number) + " (" + mapsFile +
                           " has " + engine::IntegerText(capacity) + " levels, Level00 to " +
                           LevelSceneName(capacity - 1) + ")");
    byNumber.emplace(number, &source);
  }
  if (byNumber.empty() || byNumber.begin()->first != 0)
    throw LevelFileError(levelsFolder + ": Level00.json is missing; levels are numbered from Level00");

  std::vector<const LevelSource*> ordered;
  int expected = 0;
  for (const auto& [number, source] : byNumber) {
    if (number != expected)
      throw LevelFileError(source->path + ": " + LevelSceneName(expected) +
                           ".json is missing before it; levels are numbered without gaps");
    ordered.push_back(source);
    ++expected;
  }
  return ordered;
}

}  // namespace

GameContent LoadContentFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string mapsPath = (fs::path(folder) / "maps.json").generic_string();
  GameContent content;
  content.maps = LoadMapsFile(mapsPath);

  const std::string levelsFolder = (fs::path(folder) / "levels").generic_string();
  std::error_code ec;
  if (!fs::is_directory(levelsFolder, ec)) throw LevelFileError(levelsFolder + ": no such folder");
  std::vector<LevelSource> levels;
  for (const auto& entry : fs::directory_iterator(levelsFolder, ec)) {
    // Other files (notes, a README) may live beside the levels; every .json file must be a level.
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    const std::string path = entry.path().generic_string();
    if (levels.size() >= kMaxLevels) throw LevelFileError(levelsFolder + ": more than " + engine::IntegerText(kMaxLevels) + " level files");
    levels.push_back({path, ReadDesignFile(path)});
  }
  if (ec) throw LevelFileError(levelsFolder + ": cannot list the folder (" + ec.message() + ")");
  for (const LevelSource* source : OrderLevels(content.maps, mapsPath, levelsFolder, levels))
    content.levels.push_back(ParseLevel(source->text, source->path));
  return content;
}

}  // namespace content
