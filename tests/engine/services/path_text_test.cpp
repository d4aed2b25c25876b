/*
 * Compares the path helpers with std::filesystem on a table of awkward paths, then tries the
 * folder helpers on disk. CreateFolders answers with an error text, so an empty string means
 * success.
 */
#include "engine/services/path_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The text helpers must name the same parts as std::filesystem, which the desktop build used to
// call for them; std::filesystem is the yardstick here.
TEST(PathText, PartsAreThoseStdFilesystemNames) {
  // The odd rows matter most: "a/" has an empty file name and the parent "a", and the stem of
  // ".profile" is the whole name, as a leading dot starts no extension.
  const char* paths[] = {"",         "a",         "a.json",   "Level03.json", "data/levels/Level03.json",
                         "/",        "/a",        "/a/b",     "a/",           "a/b/",
                         "a//b",     "a/b//c",    "//a//b",   "/save.json",   ".profile",
                         "a/.hidden", "a.b.c",    "a.",       ".",            "..",
                         "a/..",     "..x",       "dir.d/file", "dir.d/"};
  for (const char* text : paths) {
    const std::filesystem::path p(text);
    EXPECT_EQ(engine::PathFileName(text), p.filename().string()) << "filename of '" << text << "'";
    EXPECT_EQ(engine::PathParent(text), p.parent_path().string()) << "parent of '" << text << "'";
    EXPECT_EQ(engine::PathStem(text), p.stem().string()) << "stem of '" << text << "'";
  }
}

TEST(PathText, CreatesMissingFoldersAndRefusesAFileInTheWay) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("path-text-" + std::to_string(::getpid()));
  // Clears what an aborted run with the same id may have left; a leftover file would spoil the
  // checks.
  std::filesystem::remove_all(root);
  const std::string deep = (root / "a" / "b" / "c").string();
  EXPECT_EQ(engine::CreateFolders(deep), "");
  EXPECT_TRUE(engine::IsFolder(deep));
  EXPECT_EQ(engine::CreateFolders(deep + "/"), "") << "a folder that is there is fine";

  const std::string file = (root / "file").string();
  std::ofstream(file) << "x";
  EXPECT_FALSE(engine::IsFolder(file));
  EXPECT_FALSE(engine::IsFolder((root / "missing").string()));
  EXPECT_NE(engine::CreateFolders(file), "") << "a file where the folder should be";
  // No folder can be made below a regular file.
  EXPECT_NE(engine::CreateFolders(file + "/below"), "");
  std::filesystem::remove_all(root);
}

}  // namespace
