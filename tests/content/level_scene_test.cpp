// A level scene built from design data holds what the data says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "content/level_scene.h"
#include "editor/instruction.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/in_memory_services.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_navigation.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/player.h"
#include "interpreter/slot.h"
#include "level_builder.h"
#include "platform/headless/headless_runner.h"
#include "world/cup.h"
#include "world/if_bridge_ctr.h"
#include "world/if_two_bridge.h"
#include "world/interactive_object.h"
#include "world/level_manager.h"
#include "world/set_lost_on_contact.h"
#include "world/stairs.h"
#include "world/treasure.h"

namespace {

using content::Cell;
using game::InstructionType;
namespace ui = content::level_ui;

/// Builds the level as the game would and runs its first frame.
class BuiltLevel {
 public:
  // The scene builder reads data_ through this each time the scene loads, so a restart builds from
  // the same data. The object must therefore stay where it was constructed for as long as the
  // runtime can load the scene.
  explicit BuiltLevel(content::LevelData data) : data_(std::move(data)) {
    runtime_.RegisterScene(data_.scene, [this](engine::Scene& s) { content::BuildLevelScene(s, data_); });
    run_ = std::make_unique<platform::HeadlessRunner>(runtime_, data_.scene);
    run_->Step(1);
  }
  engine::Runtime& runtime() { return runtime_; }
  platform::HeadlessRunner& run() { return *run_; }
  // Both accessors dereference a static instance, so they need a loaded level and always give the
  // current one. After a restart, fetch them again rather than keeping the old reference.
  game::LogicManager& logic() { return *game::LogicManager::instance; }
  game::LevelManager& level() { return *game::LevelManager::instance; }

  template <class T>
  std::vector<T*> All() {
    return runtime_.FindObjectsOfType<T>(false);
  }
  /// Where items of component T stand, as board cells.
  template <class T>
  std::vector<content::BoardCell> CellsOf() {
    std::vector<content::BoardCell> cells;
    for (T* t : All<T>()) {
      const engine::Vec3 p = t->object().position();
      // Columns run along -x and rows along +z, so an item at x = -2, z = 1 is cell {2, 1}.
      // Rounding to the nearest whole number absorbs small float errors in the position.
      cells.push_back({static_cast<int>(std::lround(-p.x)), static_cast<int>(std::lround(p.z))});
    }
    return cells;
  }

 private:
  engine::ScopedLogCapture log_;
  // Members are destroyed in reverse order: the runner goes before the runtime it drives, and the
  // runtime before the data its builder reads and the services and log capture. Keep this order
  // when adding a member.
  engine::InMemoryServices services_;
  content::LevelData data_;
  engine::Runtime runtime_;
  std::unique_ptr<platform::HeadlessRunner> run_;
};

// An empty slot is reported as None instead of being skipped, so the result keeps each tile's
// position and shows gaps in the palette.
std::vector<InstructionType> PaletteTypes(game::Panel& palette) {
  std::vector<InstructionType> out;
  for (const auto& slot : palette.slots) {
    const game::Instruction* tile = slot->GetInstruction();
    out.push_back(tile ? tile->instructionType : InstructionType::None);
  }
  return out;
}

TEST(LevelScene, BoardItemsAndRobotStandWhereTheBoardSays) {
  // The four rows hold each kind of board character these checks need. Expected cells are column
  // first, so the S at the end of the second row is {3, 1}.
  BuiltLevel built(test::MakeLevel({"R#T.", "#.CS", "IXBb", "W###"}, content::Facing::Up));
  using V = std::vector<content::BoardCell>;
  EXPECT_EQ(built.CellsOf<game::Treasure>(), (V{{2, 0}}));
  EXPECT_EQ(built.CellsOf<game::Cup>(), (V{{2, 1}}));
  EXPECT_EQ(built.CellsOf<game::Stairs>(), (V{{3, 1}}));
  EXPECT_EQ(built.CellsOf<game::InteractiveObject>(), (V{{0, 2}}));
  // The two bridge letters give different components: B an IfTwoBridge and b an IFBridgeCtr.
  EXPECT_EQ(built.CellsOf<game::IfTwoBridge>(), (V{{2, 2}}));
  EXPECT_EQ(built.CellsOf<game::IFBridgeCtr>(), (V{{3, 2}}));

  // A floor tile under every cell but '.', its top at y = 0; the wall stands on one, the bridges'
  // decks are drawn instead of a floor.
  int floors = 0, walls = 0, bridges = 0;
  for (engine::MeshRenderer* mesh : built.All<engine::MeshRenderer>()) {
    floors += mesh->mesh == "floor";
    walls += mesh->mesh == "wall";
    bridges += mesh->mesh == "bridge" || mesh->mesh == "bridge2";
  }
  // Of 16 cells, two are '.' and two are bridges, which leaves 12 drawn floors. The wall's cell is
  // among them.
  EXPECT_EQ(floors, 12);
  EXPECT_EQ(walls, 1);
  EXPECT_EQ(bridges, 2);
  int solidTiles = 0;
  for (engine::BoxCollider* box : built.All<engine::BoxCollider>())
    solidTiles += box->object().name == "Floor" && box->bounds().max().y == 0.0f;
  // The bridges have no floor mesh but do have a solid tile, so only the two '.' cells are missing
  // here: 16 - 2 = 14.
  EXPECT_EQ(solidTiles, 14);
  // The hazard on the board and the plane under it both end a run.
  EXPECT_EQ(built.All<game::SetLostOnContact>().size(), 2u);
  engine::SceneObject* plane = built.runtime().FindObject(content::level_board::kHazardPlane);
  ASSERT_NE(plane, nullptr);
  // The plane's top lies well below the tiles' top at y = 0, so a robot on the board doesn't touch
  // it and one that falls off does.
  EXPECT_LT(plane->GetComponent<engine::BoxCollider>()->bounds().max().y, -1.0f);

  game::Player& robot = *built.logic().player;
  EXPECT_NEAR(robot.object().position().x, 0, 1e-4);
  EXPECT_NEAR(robot.object().position().z, 0, 1e-4);
  EXPECT_NEAR(robot.object().forward().z, -1, 1e-4) << "facing up is -z";
  EXPECT_NE(robot.object().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(robot.rayCastSource.get(), nullptr);
  EXPECT_NE(robot.GetAnimator(), nullptr);
  EXPECT_TRUE(robot.IsGrounded());
}

TEST(LevelScene, TotalsComeFromTheBoardAndTheCountersShowThem) {
  {
    // Three treasures stand in two rows, so the total has to be taken over the whole board. This
    // level lives in a block of its own so that it is destroyed before the next one is built.
    BuiltLevel built(test::MakeLevel({"RTT", "#CT"}, content::Facing::Down, 5));
    EXPECT_EQ(built.level().totalNoOfTreasures, 3);
    EXPECT_EQ(built.level().totalNoOfCups, 1);
    EXPECT_EQ(built.level().minNoOfSteps, 5);
    // 5 steps at 110, 3 treasures at 1000 and one cup at 500 make 4050.
    EXPECT_EQ(built.level().maxScorePossible, 5 * 110 + 3 * 1000 + 500);
    // A missing counter yields "(none)", so the comparison fails with readable text instead of
    // dereferencing null.
    auto label = [&](const char* counter) {
      engine::SceneObject* o = built.runtime().FindObject(counter);
      return o ? o->GetComponentInChildren<engine::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(label(ui::kTreasureCounter), "0/3");
    EXPECT_EQ(label(ui::kCupCounter), "0/1");
  }
  // One level at a time: the level's singletons belong to the running one.
  BuiltLevel noCups(test::MakeLevel({"RT"}));
  EXPECT_EQ(noCups.runtime().FindObject(ui::kCupCounter), nullptr) << "a level without cups shows no cup counter";
}

TEST(LevelScene, PanelsHaveTheSlotsAndPaletteTheFileGives) {
  content::LevelData data = test::MakeLevel({"RT"});
  // The nullopt is a deliberate gap: it must leave its slot empty and not pull the following tiles
  // forward. Function1 is here so that the function panel has a reason to show.
  data.palette = {InstructionType::GoRight, std::nullopt, InstructionType::Do, InstructionType::Function1};
  // In order: palette, program, function, true half and false half. The five numbers are all
  // different, so a mix-up between two panels can't pass.
  data.slots = {6, 7, 3, 2, 5};
  BuiltLevel built(std::move(data));
  game::LogicManager& logic = built.logic();
  // Four palette entries in six slots: the gap stays in second place and the last two slots are
  // empty.
  EXPECT_EQ(PaletteTypes(*logic.instructionPanel),
            (std::vector<InstructionType>{InstructionType::GoRight, InstructionType::None, InstructionType::Do,
                                          InstructionType::Function1, InstructionType::None, InstructionType::None}));
  EXPECT_EQ(logic.exectutionPanel->slots.size(), 7u);
  EXPECT_EQ(logic.functionPanel->slots.size(), 3u);
  EXPECT_TRUE(logic.functionPanel->object().activeInHierarchy()) << "the first special tile's panel shows";
  game::Panel& ifPanel = *logic.ifPanel;
  ifPanel.object().SetActive(true);
  // The if panel keeps its halves in two lists: slotsIfTrue is the true half, here 2, and plain
  // slots is the false half, here 5.
  EXPECT_EQ(ifPanel.slotsIfTrue.size(), 2u);
  EXPECT_EQ(ifPanel.slots.size(), 5u);
}

TEST(LevelScene, BridgesTakeTheirOverridesByCell) {
  // Both kinds of bridge; of two overrides for one cell the later holds.
  content::LevelData data = test::MakeLevel({"RB#BTbb"});
  // The B bridges stand in columns 1 and 3 and the b bridges in 5 and 6. Column 3 is overridden
  // twice, column 6 once, and the bridges in 1 and 5 must keep the default values.
  data.bridges = {{{3, 0}, 0.1f, 0.2f, 3.0f}, {{3, 0}, 0.25f, 0.75f, 2.0f}, {{6, 0}, 1.5f, 2.5f, 4.0f}};
  BuiltLevel built(std::move(data));
  ASSERT_EQ(built.All<game::IfTwoBridge>().size(), 2u);
  for (game::IfTwoBridge* bridge : built.All<game::IfTwoBridge>()) {
    // The column is read back from -x, since the objects aren't told apart in any other way here.
    // Column 3 must carry the second override's 0.25, 0.75 and 2.0, not the first one's.
    const bool overridden = std::lround(-bridge->object().position().x) == 3;
    EXPECT_FLOAT_EQ(bridge->randomTimeDelayMin, overridden ? 0.25f : 0.5f);
    EXPECT_FLOAT_EQ(bridge->randomTimeDelayMax, overridden ? 0.75f : 3.5f);
    EXPECT_FLOAT_EQ(bridge->animStartEndDelay, overridden ? 2.0f : 1.0f);
  }
  ASSERT_EQ(built.All<game::IFBridgeCtr>().size(), 2u);
  for (game::IFBridgeCtr* bridge : built.All<game::IFBridgeCtr>()) {
    const bool overridden = std::lround(-bridge->object().position().x) == 6;
    // For this kind of bridge only the two delays are compared, although the override also gives a
    // fourth value.
    EXPECT_FLOAT_EQ(bridge->randomTimeDelayMin, overridden ? 1.5f : 0.5f);
    EXPECT_FLOAT_EQ(bridge->randomTimeDelayMax, overridden ? 2.5f : 3.5f);
  }
}

TEST(LevelScene, WindowsStartHiddenAndShowOnTheirEvents) {
  {
    BuiltLevel built(test::MakeLevel({"RT"}));
    // FindObject serves as the visibility check in these tests: a hidden window isn't found, and
    // the same call finds it once its event has been sent.
    for (const char* window : {ui::kWinWindow, ui::kLostWindow, ui::kExitWindow})
      EXPECT_EQ(built.runtime().FindObject(window), nullptr) << window;
  }

  struct Case {
    const char* event;
    const char* shows;
    bool mapHint;
  };
  // Win and WinMap open the same window, and only WinMap adds the hint about the next map. Each
  // case builds a fresh level, so a window opened by one can't be mistaken for the next one's.
  for (const Case& c : {Case{"Win", ui::kWinWindow, false}, Case{"WinMap", ui::kWinWindow, true},
                        Case{"Lost", ui::kLostWindow, false}, Case{"Exit", ui::kExitWindow, false}}) {
    BuiltLevel level(test::MakeLevel({"RT"}));
    engine::UiNavigation::Send(level.runtime(), c.event);
    EXPECT_NE(level.runtime().FindObject(c.shows), nullptr) << c.event;
    EXPECT_EQ(level.runtime().FindObject(ui::kNextMapHint) != nullptr, c.mapHint) << c.event;
  }
}

/// The control is on the screen and nothing lies in front of its centre.
void ExpectTappable(engine::Runtime& runtime, const engine::SceneObject& control, const std::string& what) {
  // The rectangle is compared directly with the screen's width and height, so the whole control
  // has to fit, not just the centre that is probed below.
  const engine::Rect rect = control.GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Screen& screen = runtime.screen();
  EXPECT_TRUE(rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= static_cast<float>(screen.width) &&
              rect.max.y <= static_cast<float>(screen.height))
      << what << " leaves the screen " << screen.width << "x" << screen.height;
  const auto hits = engine::UiRaycast(runtime, rect.center());
  // front() needs a hit to look at. The assertion returns from this helper only, so the caller
  // carries on with its next control.
  ASSERT_FALSE(hits.empty()) << what;
  // The front hit may be a part of the control, such as the label on a button, so descendants
  // count as the control itself.
  EXPECT_TRUE(hits.front().object == &control || hits.front().object->IsChildOf(control))
      << what << " is covered by " << hits.front().object->name;
}

TEST(LevelScene, EveryControlIsOnTheScreenAndUncoveredOnWideAndSquareScreens) {
  content::LevelData data = test::MakeLevel({"R#T"});
  // Three screen shapes with 10 slots in each panel, then the largest slot count allowed on
  // 1920x1080, where the slots have the least room.
  for (auto [width, height, slots] : {std::tuple{1920, 1080, 10}, std::tuple{1024, 768, 10},
                                      std::tuple{2400, 1080, 10}, std::tuple{1920, 1080, content::kMaxSlots}}) {
    data.slots = {slots, slots, slots, slots, slots};
    // The data is copied, not moved, because the next round changes its slots and builds from it
    // again.
    BuiltLevel built(data);
    engine::Runtime& rt = built.runtime();
    // The level has already run its first frame on the default screen, so the layout must follow a
    // change of size. The second that runs next gives it the frames to do so.
    rt.screen() = {width, height, 160};
    built.run().RunSeconds(1);  // the fader uncovers the level
    for (const char* name : {ui::kPlayButton, ui::kRestartButton, ui::kExitButton, ui::kSpeedButton,
                             ui::kProgramTitle, ui::kFunctionTitle})
      ExpectTappable(rt, *rt.FindObject(name), name);
    game::LogicManager& logic = built.logic();
    for (const auto& slot : logic.instructionPanel->slots) {
      if (game::Instruction* tile = slot->GetInstruction()) ExpectTappable(rt, tile->object(), "palette tile");
      if (engine::SceneObject* swap = slot->swapPanelButtonIndicator.get()) {
        // The indicator is switched on by hand so that its place can be checked. Slots without one
        // are skipped.
        swap->SetActive(true);
        ExpectTappable(rt, *swap, "swap button");
      }
    }
    for (const auto& slot : logic.exectutionPanel->slots) ExpectTappable(rt, slot->object(), "program slot");
    for (const auto& slot : logic.functionPanel->slots) ExpectTappable(rt, slot->object(), "function slot");
    logic.ShowIfPanel(false);
    // The panel gets a frame after being shown, before its titles' rectangles are measured.
    built.run().Step(1);
    for (const char* name : {ui::kIfTrueTitle, ui::kIfFalseTitle}) ExpectTappable(rt, *rt.FindObject(name), name);

    // A window takes every touch in front of the level.
    engine::UiNavigation::Send(rt, "Lost");
    // No frame runs between sending the event and this raycast, so the window must block touches
    // at once. The front hit at the play button's centre has to be the window or something inside
    // it.
    const engine::Vec2 play = rt.FindObject(ui::kPlayButton)->GetComponent<engine::RectTransform>()->WorldRect().center();
    EXPECT_TRUE(engine::UiRaycast(rt, play).front().object->IsChildOf(*rt.FindObject(ui::kLostWindow)) ||
                engine::UiRaycast(rt, play).front().object == rt.FindObject(ui::kLostWindow));
  }
}

TEST(LevelScene, TheCameraShowsTheWholeBoardAboveTheProgramPanels) {
  // A board of two cells, an uneven one with holes, and one of eight long rows make the camera fit
  // very different extents.
  for (const std::vector<std::string>& board :
       {std::vector<std::string>{"RT"}, std::vector<std::string>{"R##T", "...#", ".T##"},
        std::vector<std::string>(8, "R#########T")}) {
    content::LevelData data = test::MakeLevel(board);
    // Rows after the first become plain floor. Otherwise the repeated row would put eight robots
    // on the board, which BuildLevelScene rejects; it also fills the holes, so every corner
    // checked belongs to a real tile.
    for (std::size_t r = 1; r < data.board.size(); ++r) data.board[r] = std::string(data.board[r].size(), '#');
    BuiltLevel built(data);
    const engine::Camera* camera = engine::Camera::Main(built.runtime());
    ASSERT_NE(camera, nullptr);
    // Screen y grows upwards, so the upper edge of the program panel is the lowest height at which
    // a tile may appear.
    const float programTop = built.runtime()
                                 .FindObject(ui::kProgram)
                                 ->GetComponent<engine::RectTransform>()
                                 ->WorldRect()
                                 .max.y;
    for (int r = 0; r < data.rows(); ++r) {
      for (int c = 0; c < data.columns(); ++c) {
        // The tile's corners, clear of the program panel below and the top bar above.
        for (auto [dx, dz] : {std::pair{-0.5f, -0.5f}, std::pair{0.5f, -0.5f}, std::pair{-0.5f, 0.5f},
                              std::pair{0.5f, 0.5f}}) {
          // A tile is one unit wide and centred on (-column, 0, row). Cell 2,1 covers x from -2.5
          // to -1.5 and z from 0.5 to 1.5.
          const engine::Vec3 p =
              camera->WorldToScreenPoint({-static_cast<float>(c) + dx, 0, static_cast<float>(r) + dz});
          // A positive z means the corner is in front of the camera; x and y mean nothing for a
          // point behind it, so this is tested along with them.
          EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x <= 1920 && p.y >= programTop && p.y <= 925)
              << data.columns() << "x" << data.rows() << " board: cell " << c << "," << r << " at " << p.x << ","
              << p.y;
        }
      }
    }
  }
}

/// Taps the middle of a control through the touch input, as a finger would.
void Tap(BuiltLevel& level, const char* name) {
  engine::SceneObject* control = level.runtime().FindObject(name);
  // A failed assertion leaves Tap only. The calling test goes on, so its own checks must not rely
  // on the tap having landed.
  ASSERT_NE(control, nullptr) << name << " is not shown";
  const engine::Vec2 at = control->GetComponent<engine::RectTransform>()->WorldRect().center();
  // Static, so each tap of the test program gets a new id, starting at 101. Began raises the
  // number and Ended uses the same one, which ties the two together as one finger.
  static int touch = 100;
  auto& input = engine::Input::Of(level.runtime());
  input.FeedTouch(++touch, engine::TouchPhase::Began, at);
  // Press and release each get a frame of their own, so the interface sees them as two separate
  // moments.
  level.run().Step(1);
  input.FeedTouch(touch, engine::TouchPhase::Ended, at);
  level.run().Step(1);
}

TEST(LevelScene, TheButtonsPlayRestartAndLeaveTheLevel) {
  BuiltLevel level(test::MakeLevel({"R#T"}));
  engine::Runtime& rt = level.runtime();
  rt.RegisterScene("Menu00", [](engine::Scene& s) { s.CreateObject("MenuRoot"); });
  // The fader covers the level at first and would take the taps, so they wait a second. The same
  // wait follows each reload below.
  level.run().RunSeconds(1);

  Tap(level, ui::kExitButton);
  level.run().Step(1);
  ASSERT_NE(rt.FindObject(ui::kExitWindow), nullptr);
  Tap(level, "ExitNoButton");
  EXPECT_EQ(rt.FindObject(ui::kExitWindow), nullptr) << "staying hides the exit window";

  // The Ref turns empty when its object is destroyed, which is how the test tells a real reload
  // from a level that was merely reset.
  const engine::Ref<game::LevelManager> first(&level.level());
  const std::size_t templates = rt.templates().count();
  Tap(level, ui::kRestartButton);
  level.run().Step(2);
  EXPECT_FALSE(first) << "the restart button loads the level anew";
  EXPECT_EQ(rt.templates().count(), templates) << "the tile templates are made once per run";
  EXPECT_EQ(rt.FindObject("TileGoUp"), nullptr) << "templates lie outside the scene";
  level.run().RunSeconds(1);

  // Play with an empty program: the run ends at once, lost, and the lose window offers a restart.
  Tap(level, ui::kPlayButton);
  level.run().RunSeconds(2);
  ASSERT_NE(rt.FindObject(ui::kLostWindow), nullptr);
  // Fetched anew, because the restart above has already replaced the manager that first pointed
  // to.
  const engine::Ref<game::LevelManager> before(&level.level());
  Tap(level, "LostRestartButton");
  level.run().Step(2);
  EXPECT_EQ(rt.activeSceneName(), "Level01");
  EXPECT_FALSE(before) << "a fresh level";
  EXPECT_EQ(rt.FindObject(ui::kLostWindow), nullptr);
  level.run().RunSeconds(1);

  Tap(level, ui::kExitButton);
  level.run().Step(1);
  Tap(level, "ExitYesButton");
  // The wait is bounded, so a menu that never loads fails the check below instead of hanging the
  // test.
  level.run().RunUntil([&] { return rt.activeSceneName() == "Menu00"; }, 180);
  EXPECT_EQ(rt.activeSceneName(), "Menu00");
}

TEST(LevelScene, ABoardWithoutExactlyOneRobotIsADesignError) {
  // One board has no robot and the other has two; both must be refused.
  for (const char* board : {"#T", "RRT"}) {
    engine::InMemoryServices services;
    engine::Runtime runtime;
    content::LevelData data = test::MakeLevel({board});
    runtime.RegisterScene(data.scene, [&](engine::Scene& s) { content::BuildLevelScene(s, data); });
    // The runtime is used directly, without BuiltLevel, so the load is the only statement expected
    // to throw. The builder's exception has to pass through LoadSceneNow unchanged.
    EXPECT_THROW(runtime.LoadSceneNow(data.scene), content::LevelFileError) << board;
  }
}

}  // namespace
