#pragma once
// The game's sounds and music, made by code at start-up and shared by every scene.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace content::art {

inline constexpr const char* kSoundClick = "click";
inline constexpr const char* kSoundTile = "tile";
inline constexpr const char* kSoundStep = "step";
inline constexpr const char* kSoundHappy = "happy";
inline constexpr const char* kSoundSad = "sad";
inline constexpr const char* kSoundJump = "jump";
inline constexpr const char* kSoundCreak = "creak";
inline constexpr const char* kSoundPickUp = "pickup";

/// The sound or music track of that name (music names are in art_names.h); made once, then shared.
/// An unknown name answers nullptr.
std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);

}  // namespace content::art
