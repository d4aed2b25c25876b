#pragma once
// The data folder's design files, built into the program (see cmake/EmbedFiles.cmake).
#include <span>
#include <string_view>

namespace content {

struct EmbeddedFile {
  std::string_view path;  // as in the source tree: "data/maps.json", "data/levels/Level00.json"
  std::string_view text;
};

std::span<const EmbeddedFile> EmbeddedContentFiles();

}  // namespace content
