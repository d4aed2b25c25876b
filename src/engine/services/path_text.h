#pragma once
// The parts of a slash-separated path as std::filesystem::path names them (parent_path, filename,
// stem), worked out on the text: the game's paths are POSIX paths, and std::filesystem's path
// parser and error machinery cost the browser build some 4 KB of wasm for these few uses.
#include <string>
#include <string_view>

namespace engine {

/// What path(p).filename() gives: the text after the last '/', empty for "a/" and "/".
std::string_view PathFileName(std::string_view path);
/// What path(p).parent_path() gives: "a/b" for "a/b//c", "/" for "/a", "" for "a", "/" for "/".
std::string_view PathParent(std::string_view path);
/// What path(p).stem() gives: the file name without its last extension; ".", ".." and a name
/// whose only dot leads (".profile") keep it.
std::string_view PathStem(std::string_view path);
/// True when path names a folder (following links); false when it is missing or anything else.
bool IsFolder(const std::string& path);
/// Creates the folder and any missing folders above it, as std::filesystem::create_directories
/// does; an empty text on success (also when it was there), else what went wrong.
std::string CreateFolders(const std::string& path);

}  // namespace engine
