// Any bytes as a level file and as the maps file: the loader either gives a level (or the maps)
// or a LevelFileError for the designer; anything else (another exception, a crash, a leak, a hang)
// is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const content::LevelData level = content::ParseLevel(text, "Level01.json");
    static_cast<void>(level);
  } catch (const content::LevelFileError&) {
  }
  try {
    const std::vector<content::MapData> maps = content::ParseMaps(text, "maps.json");
    static_cast<void>(maps);
  } catch (const content::LevelFileError&) {
  }
  return 0;
}
