#pragma once
// A small level built in code: the four panels with their slots (the IF panel's halves under two
// parents), tile templates of every instruction, a board of floor boxes, the robot with its box
// collider, ray source, animator and sounds, a treasure whose "Use" animation ends with
// SetAnimationFinishedState, the score keeper, the interpreter, the progress store and the
// audio manager. Tests drive it frame by frame with the headless runner.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/instruction.h"
#include "engine/core/runtime.h"
#include "engine/services/in_memory_services.h"
#include "interpreter/execution_states.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/player.h"
#include "interpreter/slot.h"
#include "platform/headless/headless_runner.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"
#include "world/level_button_mgt.h"
#include "world/level_manager.h"
#include "world/treasure.h"

namespace test {

struct BoardCell {
  int x, z;
};

class LevelFixture;
/// Adds more to the level scene while it is built (after the panels, board and robot, before the
/// score keeper and the interpreter).
using LevelExtra = std::function<void(LevelFixture&, engine::Scene&)>;

/// What the level holds; tests change it before Build().
struct LevelSetup {
  std::string sceneName = "Level01";
  int slotsPerPanel = 6;
  /// Palette tiles, in order.
  std::vector<game::InstructionType> palette = {
      game::InstructionType::GoUp,      game::InstructionType::GoRight, game::InstructionType::GoDown,
      game::InstructionType::GoLeft,    game::InstructionType::Do,      game::InstructionType::Function1,
      game::InstructionType::If1,       game::InstructionType::WaitUntil};
  /// Floor tiles of the board; the robot starts on (2, 2) facing +z.
  int boardSize = 5;
  BoardCell robotStart{2, 2};
  /// Treasures on the board (each a tile with a treasure on it).
  std::vector<BoardCell> treasures = {{2, 3}};
  float treasureUseSeconds = 0.5f;
  int minNoOfSteps = 3;
  std::optional<std::uint32_t> frameOrderSeed;
  std::vector<LevelExtra> extras;
};

class LevelFixture {
 public:
  explicit LevelFixture(LevelSetup setup = {});
  ~LevelFixture();

  engine::Runtime& runtime() { return *runtime_; }
  platform::HeadlessRunner& run() { return *runner_; }

  // The managers are per runtime: asking the fixture makes its runtime the current one.
  game::LogicManager& logic() {
    runtime_->MakeCurrent();
    return *game::LogicManager::instance;
  }
  game::Player& robot() { return *robot_; }
  game::LevelManager& level() {
    runtime_->MakeCurrent();
    return *game::LevelManager::instance;
  }
  game::Panel& palette() { return *logic().instructionPanel; }
  game::Panel& program() { return *logic().exectutionPanel; }
  game::Panel& function() { return *logic().functionPanel; }
  game::Panel& ifPanel() { return *logic().ifPanel; }
  engine::SceneObject& templateOf(game::InstructionType type) { return *templates_.at(type); }
  engine::SceneObject* treasure(std::size_t i) { return treasures_.at(i).get(); }
  /// The level's canvas (parent of the panels) and the board (parent of floor and items).
  engine::SceneObject& ui() { return *ui_; }
  engine::SceneObject& board() { return *board_; }
  const LevelSetup& setup() const { return setup_; }
  /// A UI object under `parent`, filling it.
  engine::SceneObject& MakeUi(engine::Scene& scene, const std::string& name,
                              engine::SceneObject* parent);
  /// A floor tile (solid box, top at y = 0) under the board.
  engine::SceneObject& MakeFloor(engine::Scene& scene, int x, int z);

  /// Places a new tile made from the template straight into `panel`'s selected half at `pos`.
  game::Instruction& Place(game::Panel& panel, game::InstructionType type, int pos);
  /// Fills the execution panel from position 0 and counts the tiles as the program length.
  void Program(std::initializer_list<game::InstructionType> tiles);
  /// The tile types of a panel's selected half (None for an empty slot).
  std::vector<game::InstructionType> Contents(const game::Panel& panel);

  /// Taps at a screen point (down in one frame, up in the next).
  void TapAt(engine::Vec2 point);
  /// Taps the middle of a UI object.
  void Tap(engine::SceneObject& uiObject);

  void PressPlay() { logic().isPlayMode = true; }
  /// Steps until the run has ended (the end state is current), at most `maxSeconds`.
  bool RunToEnd(float maxSeconds = 30);
  template <class State>
  bool InState() {
    return dynamic_cast<State*>(logic().stateMachine.currentState) != nullptr;
  }

  engine::Vec3 RobotCell() const;

 private:
  void BuildScene(engine::Scene& scene);
  engine::SceneObject& MakePanel(engine::Scene& scene, engine::SceneObject& canvas,
                                 const std::string& name, game::PanelType type, float y,
                                 bool withTrueHalf);
  void MakeSlots(engine::Scene& scene, engine::SceneObject& content, game::PanelType type,
                 game::PanelSubType half, float y);
  void MakeTemplates(engine::Scene& scene);
  void MakeBoard(engine::Scene& scene);
  void MakeRobot(engine::Scene& scene, engine::SceneObject& canvas);

  LevelSetup setup_;
  engine::InMemoryServices services_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<platform::HeadlessRunner> runner_;
  std::map<game::InstructionType, engine::Ref<engine::SceneObject>> templates_;
  std::vector<engine::Ref<engine::SceneObject>> treasures_;
  engine::Ref<game::Player> robot_;
  engine::Ref<engine::SceneObject> ui_;
  engine::Ref<engine::SceneObject> board_;
  int nextTouchId_ = 1;
};

}  // namespace test
