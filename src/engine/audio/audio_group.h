#pragma once
#include <cstdint>

namespace engine {

/// Where a source's sound goes: straight to the master output, or through the music or the
/// effects group, both of which feed the master.
enum class AudioGroup : std::uint8_t { Master, Music, Effects };

inline constexpr int kAudioGroupCount = 3;

}  // namespace engine
