#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// How much of a UTF-8 sequence begins at text[at]: the bytes that fit a well-formed sequence
/// (no overlong form, no surrogate, nothing above U+10FFFF) and whether they complete it. A byte
/// that can begin no sequence has length 0. The JSON reader refuses at the first byte that does not
/// fit; the writer replaces the bytes that fit, or the one byte, by U+FFFD and goes on after them.
struct Utf8Prefix {
  std::size_t length = 0;
  bool complete = false;
};

inline Utf8Prefix Utf8PrefixAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {1, true};
  std::size_t continuations = 0;
  unsigned char low = 0x80, high = 0xBF;  // where the second byte may lie
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    if (lead == 0xE0) low = 0xA0;   // shorter forms exist
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return {0, false};
  }
  for (std::size_t n = 1; n <= continuations; ++n) {
    if (at + n >= text.size() || byte(at + n) < low || byte(at + n) > high) return {n, false};
    low = 0x80;
    high = 0xBF;
  }
  return {continuations + 1, true};
}

}  // namespace engine
