/*
 * Runs the same save and load checks against a memory store and a file store, both held through
 * the SaveStore interface, so a difference between them shows up as a failure in one of the two
 * runs. The file store is then closed and reopened on the same path to show what reaches the disk.
 * The range checks feed raw JSON into a memory store, because the typed save calls take an int and
 * could not put an oversized number there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/file_save_store.h"
#include "engine/services/memory_save_store.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

// The behaviour the progress store relies on holds for every backend.
struct Backend {
  const char* name;
  // Gives each test a fresh store; the file backend puts its file in the given folder, the memory
  // backend ignores it.
  std::function<std::unique_ptr<SaveStore>(const TempDir&)> make;
};

class SaveStoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  // Must stay declared before store_: members are built in order and destroyed in reverse, so the
  // folder exists before the file store opens and is still there when its destructor writes
  // unsaved changes.
  TempDir dir_;
  std::unique_ptr<SaveStore> store_ = GetParam().make(dir_);
};

TEST_P(SaveStoreContract, MissingKeysLoadTheirDefaultsSilently) {
  ScopedLogCapture log;
  EXPECT_FALSE(store_->HasKey("SessionNo"));
  EXPECT_EQ(store_->LoadInt("SessionNo", 0), 0);
  // A default other than zero shows that the caller's value comes back, not just an empty int.
  EXPECT_EQ(store_->LoadInt("IgnoreNo", 1), 1);
  EXPECT_TRUE(store_->LoadBool("MusicSoundIsOff", true));
  EXPECT_EQ(store_->LoadIntArray("NoOfStarsPerLevelArray", {0, 0, 0}), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_P(SaveStoreContract, SavedValuesLoadBackByType) {
  EXPECT_TRUE(store_->SaveBool("MusicSoundIsOff", true));
  EXPECT_TRUE(store_->SaveInt("SessionNo", 7));
  // The lowest 32-bit int, written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_TRUE(store_->SaveInt("Negative", -2147483647 - 1));
  EXPECT_TRUE(store_->SaveIntArray("NoOfStarsPerLevelArray", {3, 1, 0, 2}));
  EXPECT_TRUE(store_->SaveIntArray("Empty", {}));

  EXPECT_TRUE(store_->HasKey("SessionNo"));
  EXPECT_TRUE(store_->LoadBool("MusicSoundIsOff", false));
  EXPECT_EQ(store_->LoadInt("SessionNo", 0), 7);
  EXPECT_EQ(store_->LoadInt("Negative", 0), -2147483647 - 1);
  EXPECT_EQ(store_->LoadIntArray("NoOfStarsPerLevelArray", {}), (std::vector<int>{3, 1, 0, 2}));
  // An empty array counts as a stored value; were it taken for a missing key, {9} would come back.
  EXPECT_EQ(store_->LoadIntArray("Empty", {9}), std::vector<int>{});

  EXPECT_TRUE(store_->SaveInt("SessionNo", 8));
  EXPECT_EQ(store_->LoadInt("SessionNo", 0), 8);
  EXPECT_TRUE(store_->Save());
}

TEST_P(SaveStoreContract, AValueOfAnotherTypeLoadsAsTheDefault) {
  store_->SaveBool("coffee_small_paid", true);
  store_->SaveInt("SessionNo", 3);
  store_->SaveIntArray("NoOfCupsPerLevelArray", {1, 2});

  // The defaults differ from what a conversion would give: true would turn into 1, not 5, and
  // below, 3 would turn into true, not false.
  EXPECT_EQ(store_->LoadInt("coffee_small_paid", 5), 5);
  EXPECT_EQ(store_->LoadIntArray("coffee_small_paid", {4}), std::vector<int>{4});
  EXPECT_FALSE(store_->LoadBool("SessionNo", false));
  EXPECT_EQ(store_->LoadIntArray("SessionNo", {}), std::vector<int>{});
  EXPECT_EQ(store_->LoadInt("NoOfCupsPerLevelArray", -1), -1);
  // The stored value itself is untouched by the mismatched reads.
  EXPECT_EQ(store_->LoadInt("SessionNo", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SaveStoreContract,
    ::testing::Values(
        Backend{"Memory", [](const TempDir&) { return std::make_unique<MemorySaveStore>(); }},
        Backend{"File",
                [](const TempDir& dir) { return std::make_unique<FileSaveStore>(dir.File("save-store.json")); }}),
    [](const auto& backend) { return std::string(backend.param.name); });

TEST(FileSaveStore, ValuesSurviveARestartAndUnknownKeysAreKept) {
  TempDir dir;
  const std::string path = dir.File("save-store.json");
  // A key this build does not know (a later version's, or another type) must survive our rewrites.
  WriteText(path, R"({"FutureSetting": {"volume": 0.5}, "SessionNo": 2})");
  {
    // No Save call here: leaving the scope destroys the store, which writes both changes before
    // the path is opened again.
    FileSaveStore store(path);
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 2);
    store.SaveInt("SessionNo", 3);
    store.SaveIntArray("NoOfPointsPerLevelArray", {120, 80});
  }
  FileSaveStore reopened(path);
  EXPECT_EQ(reopened.LoadInt("SessionNo", 0), 3);
  EXPECT_EQ(reopened.LoadIntArray("NoOfPointsPerLevelArray", {}), (std::vector<int>{120, 80}));
  EXPECT_EQ(nlohmann::json::parse(ReadText(path))["FutureSetting"]["volume"], 0.5);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Stored numbers outside the 32-bit signed range are rejected with an error line, never wrapped.
TEST(SaveDocumentRange, IntegersAreCheckedAgainstThe32BitRange) {
  // The stored text is spliced into the JSON unquoted, so each case picks its own JSON type.
  // 4294967296 is 2 to the power 32 and would wrap to a believable 0, which is why the default is
  // -7.
  struct Case {
    const char* stored;
    int expected;  // default is -7
    bool reported;
  };
  const Case cases[] = {
      {"2147483647", 2147483647, false},
      {"-2147483648", -2147483647 - 1, false},
      {"4294967296", -7, true},
      {"2147483648", -7, true},
      {"-2147483649", -7, true},
      {"18446744073709551615", -7, true},
      {"1e30", -7, true},
      {"2.5", -7, false},  // a fraction is merely the wrong type
      {"\"12\"", -7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MemorySaveStore store;
    ASSERT_TRUE(store.ResetFromJson(std::string(R"({"SessionNo": )") + c.stored + "}"));
    // Starts after the JSON is loaded, so the count covers only lines logged by LoadInt.
    ScopedLogCapture log;
    EXPECT_EQ(store.LoadInt("SessionNo", -7), c.expected);
    ASSERT_EQ(log.Errors().size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(log.Errors()[0].find("SessionNo"), std::string::npos);
    }
  }
}

TEST(SaveDocumentRange, OneBadEntryMakesTheWholeArrayTheDefault) {
  MemorySaveStore store;
  ASSERT_TRUE(store.ResetFromJson(R"({"NoOfStarsPerLevelArray": [3, 4294967296, 1], "Mixed": [1, true]})"));
  ScopedLogCapture log;
  // The valid 3 and 1 are dropped along with the bad entry, so the caller never gets a partly
  // filled or shortened array.
  EXPECT_EQ(store.LoadIntArray("NoOfStarsPerLevelArray", {0, 0, 0}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(store.LoadIntArray("Mixed", {5}), std::vector<int>{5});
}

}  // namespace
}  // namespace engine
