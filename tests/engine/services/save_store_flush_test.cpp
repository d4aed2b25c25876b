// A store collects the changes of a frame and writes them once: at the end of the frame, when a
// scene is loaded, on quit, and when the store or the process ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/file_save_store.h"
#include "engine/services/recording_os.h"
#include "engine/services/services.h"
#include "faulty_file_system.h"
#include "platform/headless/headless_runner.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::FaultyFileSystem;
using testing::ReadText;
using testing::Step;
using testing::TempDir;

nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(ReadText(path)); }

// What a won level does: four arrays saved one after another in one frame hook.
struct LevelWin : Component {
  SaveStore* store = nullptr;
  int winsLeft = 0;
  int level = 1;
  void OnFrame() override {
    if (winsLeft == 0) return;
    --winsLeft;
    for (const char* key : {"NoOfStarsPerLevelArray", "NoOfCupsPerLevelArray", "NoOfTreasuresPerLevelArray",
                            "NoOfPointsPerLevelArray"})
      store->SaveIntArray(key, {0, level});
    ++level;
  }
};

class SaveStoreFlush : public ::testing::Test {
 protected:
  LevelWin& AddWin(Runtime& rt, SaveStore& store) {
    auto& win = rt.CreateObject("win").AddComponent<LevelWin>();
    win.store = &store;
    return win;
  }

  TempDir dir_;
  const std::string path_ = dir_.File("save-store.json");
};

TEST_F(SaveStoreFlush, AWinWritesTheFileOnceAtTheEndOfItsFrame) {
  FaultyFileSystem fs;
  FileSaveStore store(path_, fs);
  Runtime rt;
  platform::HeadlessRunner run(rt);
  LevelWin& win = AddWin(rt, store);
  run.Step(1);  // the first frame only starts the component
  ASSERT_EQ(fs.opens(), 0);

  win.winsLeft = 1;
  run.Step(1);
  EXPECT_EQ(fs.opens(), 1);
  EXPECT_EQ(fs.folderSyncs(), 1);
  const nlohmann::json onDisk = ReadJson(path_);
  for (const char* key : {"NoOfStarsPerLevelArray", "NoOfCupsPerLevelArray", "NoOfTreasuresPerLevelArray",
                          "NoOfPointsPerLevelArray"})
    EXPECT_EQ(onDisk[key], nlohmann::json({0, 1})) << key;

  run.Step(5);  // nothing changed: nothing written
  EXPECT_EQ(fs.opens(), 1);
}

// A disk that fails is tried again with the next change (or an explicit Save), not every frame.
TEST_F(SaveStoreFlush, AFailedWriteIsReportedOnceAndWrittenWithTheNextChange) {
  FaultyFileSystem fs;
  FileSaveStore store(path_, fs);
  Runtime rt;
  platform::HeadlessRunner run(rt);
  LevelWin& win = AddWin(rt, store);
  run.Step(1);

  fs.Fail({Step::Rename});
  ScopedLogCapture log;
  win.winsLeft = 1;
  run.Step(4);
  EXPECT_EQ(fs.opens(), 1);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(path_), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  EXPECT_FALSE(store.SaveInt("SessionNo", 3)) << "the store knows its last write failed";

  fs.Heal();
  run.Step(1);
  EXPECT_EQ(fs.opens(), 2);
  EXPECT_EQ(ReadJson(path_)["NoOfStarsPerLevelArray"], nlohmann::json({0, 1}));
  EXPECT_EQ(ReadJson(path_)["SessionNo"], 3);
  EXPECT_TRUE(store.SaveInt("SessionNo", 4));
}

// What a scene saves while it is torn down or built is on disk when the load returns.
TEST_F(SaveStoreFlush, ASceneLoadWritesWhatTheScenesSaved) {
  FaultyFileSystem fs;
  FileSaveStore store(path_, fs);
  Runtime rt;
  rt.RegisterScene("Menu00", [&](Scene&) { store.SaveInt("SessionNo", 1); });
  rt.LoadSceneNow("Menu00");
  EXPECT_EQ(ReadJson(path_)["SessionNo"], 1);

  rt.RegisterScene("Level01", [&](Scene&) { store.SaveInt("SessionNo", 2); });
  rt.LoadScene("Level01");
  rt.Frame(platform::HeadlessRunner::kStep);
  EXPECT_EQ(ReadJson(path_)["SessionNo"], 2);
}

TEST_F(SaveStoreFlush, QuittingWritesAtOnce) {
  FileSaveStore store(path_);
  RecordingOs os;
  SaveStore* previousStore = Services::SetSaveStore(&store);
  Os* previousOs = Services::SetOs(&os);
  bool wasOnDisk = false;
  os.SetQuitHandler([&] { wasOnDisk = std::filesystem::exists(path_); });

  store.SaveBool("MusicSoundIsOff", true);
  Services::os().Quit();

  EXPECT_TRUE(wasOnDisk) << "the quit handler may end the process";
  EXPECT_TRUE(ReadJson(path_)["MusicSoundIsOff"]);
  Services::SetOs(previousOs);
  Services::SetSaveStore(previousStore);
}

// Saves made outside any frame (a tool, a test) reach the disk when the store or the process ends.
TEST_F(SaveStoreFlush, TheEndOfTheStoreOrOfTheProcessWritesWhatIsLeft) {
  {
    FileSaveStore store(path_);
    store.SaveInt("SessionNo", 5);
  }
  EXPECT_EQ(ReadJson(path_)["SessionNo"], 5);

  EXPECT_EXIT(
      {
        auto* store = new FileSaveStore(path_);  // never destroyed: exit() skips the stack
        store->SaveInt("SessionNo", 6);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadJson(path_)["SessionNo"], 6);
}

}  // namespace
}  // namespace engine
