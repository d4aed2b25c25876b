// Until the game's own sounds are linked in, the menu scenes' tests play short tones.
#include <map>
#include <string>

#include "content/art_sounds.h"
#include "engine/audio/clip_synth.h"

namespace content::art {

std::shared_ptr<const engine::AudioClip> Clip(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips;
  auto it = clips.find(name);
  if (it == clips.end()) it = clips.emplace(std::string(name), engine::MakeTone(std::string(name), 440, 0.2f)).first;
  return it->second;
}

}  // namespace content::art
