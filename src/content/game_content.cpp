// The game's maps and levels: from the design files built into the program, or from a folder.
// Both go through the same assembly, so the shipped game and a designer's folder agree.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "content/embedded_content.h"
#include "content/game_scenes.h"
#include "content/level_scene.h"
#include "content/menu_scenes.h"
#include "engine/core/runtime.h"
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
      throw LevelFileError(source.path + ": no map holds level " + std::to_string(number) + " (" + mapsFile +
                           " has " + std::to_string(capacity) + " levels, Level00 to " +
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

GameContent Assemble(std::vector<MapData> maps, const std::string& mapsFile, const std::string& levelsFolder,
                     const std::vector<LevelSource>& sources) {
  GameContent content;
  for (const LevelSource* source : OrderLevels(maps, mapsFile, levelsFolder, sources))
    content.levels.push_back(ParseLevel(source->text, source->path));
  content.maps = std::move(maps);
  return content;
}

constexpr std::string_view kBuiltInMapsPath = "data/maps.json";
constexpr std::string_view kBuiltInLevelsFolder = "data/levels";

/// The built-in maps, parsed, and the level files as they are.
std::pair<std::vector<MapData>, std::vector<LevelSource>> BuiltInSources() {
  std::optional<std::vector<MapData>> maps;
  std::vector<LevelSource> levels;
  for (const auto& file : EmbeddedContentFiles()) {
    if (file.path == kBuiltInMapsPath)
      maps = ParseMaps(file.text, std::string(file.path));
    else
      levels.push_back({std::string(file.path), std::string(file.text)});
  }
  if (!maps) throw LevelFileError(std::string(kBuiltInMapsPath) + ": missing from the program's built-in data");
  return {std::move(*maps), std::move(levels)};
}

GameContent BuildBuiltInContent() {
  auto [maps, levels] = BuiltInSources();
  return Assemble(std::move(maps), std::string(kBuiltInMapsPath), std::string(kBuiltInLevelsFolder), levels);
}

}  // namespace

const GameContent& BuiltInContent() {
  static const GameContent content = BuildBuiltInContent();
  return content;
}

void RegisterBuiltInScenes(engine::Runtime& runtime) {
  auto [maps, sources] = BuiltInSources();
  const auto shared = std::make_shared<const std::vector<LevelSource>>(std::move(sources));
  const std::vector<const LevelSource*> ordered =
      OrderLevels(maps, std::string(kBuiltInMapsPath), std::string(kBuiltInLevelsFolder), *shared);
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // Parsed at the scene's first build and kept; the sources live as long as any builder.
    auto level = std::make_shared<std::optional<LevelData>>();
    runtime.RegisterScene(LevelSceneName(static_cast<int>(i)), [shared, source = ordered[i], level](engine::Scene& scene) {
      if (!*level) *level = ParseLevel(source->text, source->path);
      BuildLevelScene(scene, **level);
    });
  }
  GameContent menus;
  menus.maps = std::move(maps);
  RegisterMenuScenes(runtime, menus);
}

GameContent LoadContentFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string mapsPath = (fs::path(folder) / "maps.json").generic_string();
  std::vector<MapData> maps = LoadMapsFile(mapsPath);

  const std::string levelsFolder = (fs::path(folder) / "levels").generic_string();
  std::error_code ec;
  if (!fs::is_directory(levelsFolder, ec)) throw LevelFileError(levelsFolder + ": no such folder");
  std::vector<LevelSource> levels;
  for (const auto& entry : fs::directory_iterator(levelsFolder, ec)) {
    // Other files (notes, a README) may live beside the levels; every .json file must be a level.
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    const std::string path = entry.path().generic_string();
    if (levels.size() >= kMaxLevels) throw LevelFileError(levelsFolder + ": more than " + std::to_string(kMaxLevels) + " level files");
    levels.push_back({path, ReadDesignFile(path)});
  }
  if (ec) throw LevelFileError(levelsFolder + ": cannot list the folder (" + ec.message() + ")");
  return Assemble(std::move(maps), mapsPath, levelsFolder, levels);
}

}  // namespace content
