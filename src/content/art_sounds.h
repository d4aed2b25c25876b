#pragma once
// The game's sounds and music, made by code when first asked for and shared by every scene.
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
/// An unknown name answers nullptr. A music track is written over the frames that follow (a
/// frame-end hook, a few milliseconds a frame); until it is finished it plays as silence that
/// waits at its start.
std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);
/// Writes the rest of every music track still being written, at once.
void FinishTunes();
/// A new clip of that name, as Clip makes it, neither kept nor shared; nullptr for an unknown name.
std::shared_ptr<const engine::AudioClip> MakeClip(std::string_view name);

}  // namespace content::art
