/*
 * Turns the save file into one JSON object naming the data folder and the levels that have
 * results. AddProgressCommand registers the option and a callback; when CLI11 runs it,
 * PrintProgress parses the file into a document in memory, joins four per-level arrays by index
 * and returns the exit status.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/commands.h"
#include "engine/services/file_save_store.h"
#include "engine/services/files.h"
#include "engine/services/json_text.h"
#include "engine/services/save_document.h"
#include "progress/settings_mtg.h"

namespace app {

namespace {

int PrintProgress(const std::string& dir) {
  using game::SettingsMtg;
  const std::string folder = dir.empty() ? engine::Files::ResolveDataFolder() : dir;
  const std::string path = engine::Files::PathCombine(folder, engine::FileSaveStore::kFileName);
  // Read only: a parent looking at the results never changes them.
  engine::SaveDocument document(path);
  // No file yet is not an error: the document stays empty, the arrays fall back to {} and the
  // level list prints empty. A file that exists but cannot be read or parsed ends with kExitUsage.
  if (engine::Files::Exists(path)) {
    const auto text = engine::Files::ReadAllText(path);
    if (!text) {
      std::cerr << "robot-puzzle progress: cannot read " << path << std::endl;
      return kExitUsage;
    }
    if (auto error = document.Parse(*text)) {
      std::cerr << "robot-puzzle progress: " << path << ": " << *error << std::endl;
      return kExitUsage;
    }
  }
  const auto stars = document.GetIntArray(SettingsMtg::NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, {});
  const auto cups = document.GetIntArray(SettingsMtg::NO_OF_CUPS_COLLECTED_PER_LEVEL_ARRAY, {});
  const auto treasures = document.GetIntArray(SettingsMtg::NO_OF_TREASURES_COLLECTED_PER_LEVEL_ARRAY, {});
  const auto points = document.GetIntArray(SettingsMtg::NO_OF_POINTS_COLLECTED_PER_LEVEL_ARRAY, {});
  // The arrays may differ in length, so the longest sets the loop and at() gives 0 past the end of
  // a shorter one. With 3 entries for stars and 5 for points, indexes 3 and 4 print 0 stars.
  const std::size_t count = std::max({stars.size(), cups.size(), treasures.size(), points.size()});
  auto at = [](const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; };

  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < count; ++i) {
    // A level never won has nothing stored.
    if (at(stars, i) == 0 && at(points, i) == 0) continue;
    nlohmann::ordered_json level;
    // The name comes from the array index, so skipped levels do not shift the names of later ones.
    level["level"] = SettingsMtg::SceneNameForLevel(static_cast<int>(i));
    level["stars"] = at(stars, i);
    level["cups"] = at(cups, i);
    level["treasures"] = at(treasures, i);
    level["points"] = at(points, i);
    levels.push_back(std::move(level));
  }
  nlohmann::ordered_json out;
  out["data"] = folder;
  out["levels"] = std::move(levels);
  std::cout << engine::JsonText(out) << std::endl;
  return kExitWon;
}

}  // namespace

void AddProgressCommand(CLI::App& app, ExitStatus& status) {
  // CLI11 writes the option here during parsing, after this function has returned; the callback's
  // copy of the pointer keeps the string alive. The caller's status is held by reference and must
  // outlive the parse.
  auto dir = std::make_shared<std::string>();
  CLI::App* progress = app.add_subcommand("progress", "Print the stored results per level as JSON");
  progress->add_option("--data", *dir, "The data folder (default: the game's own data folder)");
  progress->callback([dir, &status] { status.code = PrintProgress(*dir); });
}

}  // namespace app
