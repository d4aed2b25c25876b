// Plain tones in place of the game's sounds, for builds made before the sounds exist.
#include <map>
#include <string>

#include "content/art_sounds.h"
#include "engine/audio/clip_synth.h"

namespace content::art {

std::shared_ptr<const engine::AudioClip> Clip(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto clip = engine::MakeTone(std::string(name), 440, 0.2f);
  made.emplace(std::string(name), clip);
  return clip;
}

}  // namespace content::art
