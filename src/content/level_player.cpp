/*
 * Runs one level from game start to a result through synthetic touches, so a program passes
 * through the same buttons, panels and slots a finger would use. PlayLevel sets up the log sink,
 * the runtime and the scenes, lets GoToLevel bring the level up, then has Child place the tiles,
 * set the tempo and press play, in that order. Child checks the game's state after its taps and
 * throws PlacementError when one has not had its effect. A frame loop then runs until a window or
 * a limit ends it, and the outcome is read from the level's two managers. OutcomeJson turns that
 * outcome into text.
 */
#include "content/level_player.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/instruction_names.h"
#include "content/level_scene.h"
#include "editor/instruction.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/json_text.h"
#include "engine/ui/rect_transform.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/player.h"
#include "interpreter/slot.h"
#include "platform/headless/headless_runner.h"
#include "engine/ui/image.h"
#include "progress/settings_mtg.h"
#include "shell/scene_fader.h"
#include "world/level_manager.h"

namespace content {

using game::InstructionType;
using game::PanelSubType;
using game::PanelType;

namespace {

/// Sends the game's log lines to the caller while a level plays.
class ForwardingLog final : public engine::LogSink {
 public:
  // The members are initialised in declaration order, so forward_ is ready before SetSink makes
  // this object the receiver of log lines.
  explicit ForwardingLog(std::function<void(engine::LogLevel, std::string_view)> forward)
      : forward_(std::move(forward)), previous_(engine::Log::SetSink(this)) {}
  // Puts the earlier sink back, so these objects must end in the reverse order of their creation.
  ~ForwardingLog() override { engine::Log::SetSink(previous_); }
  // A copy would restore the previous sink a second time when it ended, so copying is ruled out.
  ForwardingLog(const ForwardingLog&) = delete;
  ForwardingLog& operator=(const ForwardingLog&) = delete;

  void Write(engine::LogLevel level, std::string_view line) override {
    if (forward_) {
      forward_(level, line);
    } else if (level == engine::LogLevel::Error) {
      std::cerr << line << '\n';
    }
  }

 private:
  std::function<void(engine::LogLevel, std::string_view)> forward_;
  engine::LogSink* previous_;
};

// Where a program row goes: the type and half are compared with the interpreter's active panel,
// the title is what gets tapped. Panels without halves use PanelSubType::None.
struct PanelTarget {
  PanelType type;
  PanelSubType half;
  const char* title;  // the touch area the child taps to choose this panel
};

PanelTarget TargetOf(ProgramPanel panel) {
  switch (panel) {
    case ProgramPanel::Main: return {PanelType::Execution, PanelSubType::None, level_ui::kProgramTitle};
    case ProgramPanel::Function: return {PanelType::Function, PanelSubType::None, level_ui::kFunctionTitle};
    case ProgramPanel::IfTrue: return {PanelType::If, PanelSubType::True, level_ui::kIfTrueTitle};
    case ProgramPanel::IfFalse: return {PanelType::If, PanelSubType::False, level_ui::kIfFalseTitle};
  }
  // Reached only by a value outside the enum, which is treated as the main program.
  return {PanelType::Execution, PanelSubType::None, level_ui::kProgramTitle};
}

/// The child's hands and eyes on a running level.
class Child {
 public:
  Child(engine::Runtime& runtime, platform::HeadlessRunner& run, const LevelData& level)
      : runtime_(runtime), run_(run), level_(level) {}

  // Rows are filled in the order given. A special panel has to be on the screen before its title
  // can be tapped, so showing comes before choosing, and choosing before the first tile.
  void Place(const ProgramText& program) {
    for (const ProgramRow& row : program.rows) {
      const PanelTarget target = TargetOf(row.panel);
      ShowSpecialPanel(row.panel, target);
      Choose(row.panel, target);
      for (InstructionType tile : row.tiles) {
        PlaceTile(row.panel, target, tile);
        // A Function1 or If1 tapped into the main program opens its own panel for editing.
        if (!IsTarget(target)) Choose(row.panel, target);
      }
    }
  }

  void SetTempo(int tempo) {
    game::LevelManager& level = Level();
    // Makes at most tempo - 1 taps, checking before each one: from tempo 1 to 3 it taps twice, and
    // for tempo 1 not at all.
    for (int i = 1; i < tempo && static_cast<int>(level.gameTempoMultiplier) != tempo; ++i)
      Tap(Control(level_ui::kSpeedButton));
    if (static_cast<int>(level.gameTempoMultiplier) != tempo)
      throw PlacementError("the speed button did not reach tempo " + engine::IntegerText(tempo));
  }

  void PressPlay() {
    Tap(Control(level_ui::kPlayButton));
    if (!Logic().isPlayMode) throw PlacementError("the play button did not start the program");
  }

  // Looked up afresh on each call instead of being kept. A missing manager is a fault of the
  // level, not of the program, hence runtime_error and not PlacementError.
  game::LogicManager& Logic() const {
    game::LogicManager* logic = game::LogicManager::instance.get();
    if (!logic) throw std::runtime_error(level_.file + ": the level scene has no interpreter");
    return *logic;
  }
  game::LevelManager& Level() const {
    game::LevelManager* level = game::LevelManager::instance.get();
    if (!level) throw std::runtime_error(level_.file + ": the level scene has no score keeper");
    return *level;
  }

 private:
  engine::SceneObject& Control(const char* name) const {
    engine::SceneObject* o = runtime_.FindObject(name);
    if (!o) throw PlacementError(std::string("the level shows no ") + name);
    return *o;
  }

  // One full tap at the middle of the control. Press and release each get a frame of their own, so
  // the game sees both phases and has run a frame after the release by the time the caller checks
  // the effect.
  void Tap(const engine::SceneObject& control) {
    const auto* rect = control.GetComponent<engine::RectTransform>();
    const engine::Vec2 point = rect->WorldRect().center();
    auto& input = engine::Input::Of(runtime_);
    const int id = nextTouch_++;
    input.FeedTouch(id, engine::TouchPhase::Began, point);
    run_.Step(1);
    input.FeedTouch(id, engine::TouchPhase::Ended, point);
    run_.Step(1);
  }

  game::Panel& PanelOf(PanelType type) const {
    game::Panel* panel = game::LogicManager::FindPanel(type);
    if (!panel) throw std::runtime_error(level_.file + ": the level scene lacks a panel");
    return *panel;
  }

  // The two IF halves share one panel type, so for them the half must match as well; for other
  // panels the type alone decides.
  bool IsTarget(const PanelTarget& target) const {
    const game::LogicManager& logic = Logic();
    if (logic.activePanelType != target.type) return false;
    return target.type != PanelType::If || PanelOf(PanelType::If).activePanelSubType == target.half;
  }

  /// The palette slot holding a tile of this type; none when the palette offers none.
  game::Slot* PaletteSlotOf(InstructionType type) const {
    // Empty palette slots are passed over, and the first match wins when a tile is offered twice.
    for (const auto& ref : PanelOf(PanelType::Instruction).slots) {
      game::Slot* slot = ref.get();
      const game::Instruction* tile = slot ? slot->GetInstruction() : nullptr;
      if (tile && tile->instructionType == type) return slot;
    }
    return nullptr;
  }

  /// The function and IF panels take turns on the screen; the swap button on the palette's
  /// special tile brings the other one back.
  void ShowSpecialPanel(ProgramPanel row, const PanelTarget& target) {
    // The main program's panel takes no turns with the others, so there is nothing to bring up.
    if (target.type == PanelType::Execution) return;
    game::Panel& panel = PanelOf(target.type);
    if (panel.object().activeInHierarchy()) return;
    // The swap button sits on the palette slot of the tile that belongs to the wanted panel, so
    // that tile leads to it.
    const InstructionType opener = target.type == PanelType::If ? InstructionType::If1 : InstructionType::Function1;
    if (game::Slot* slot = PaletteSlotOf(opener)) {
      engine::SceneObject* swap = slot->swapPanelButtonIndicator.get();
      if (swap && swap->activeInHierarchy()) Tap(*swap);
    }
    // Checked again after the tap: this catches a missing palette tile, a hidden swap button and a
    // tap without effect alike.
    if (!panel.object().activeInHierarchy())
      throw PlacementError(std::string(PanelName(row)) + ": " + level_.scene + " shows no " +
                           (target.type == PanelType::If ? "IF" : "function") + " panel (its palette has no " +
                           std::string(InstructionTypeName(opener)) + " tile)");
  }

  void Choose(ProgramPanel row, const PanelTarget& target) {
    Tap(Control(target.title));
    if (!IsTarget(target)) throw PlacementError(std::string(PanelName(row)) + ": tapping the panel did not choose it");
  }

  // The IF panel keeps its True half in slotsIfTrue and its False half in slots, which is also
  // where the panels without halves keep theirs.
  static int TilesIn(const game::Panel& panel, PanelSubType half) {
    int n = 0;
    for (const auto& ref : half == PanelSubType::True ? panel.slotsIfTrue : panel.slots)
      if (const game::Slot* slot = ref.get(); slot && !slot->IsEmpty()) ++n;
    return n;
  }

  void PlaceTile(ProgramPanel row, const PanelTarget& target, InstructionType type) {
    game::Slot* source = PaletteSlotOf(type);
    if (!source)
      throw PlacementError(std::string(PanelName(row)) + ": " + level_.scene + "'s palette offers no " +
                           std::string(InstructionTypeName(type)) + " tile");
    game::Panel& panel = PanelOf(target.type);
    const PanelSubType half = target.type == PanelType::If ? target.half : PanelSubType::None;
    // The count before the tap is the measure of success: with 2 tiles in the half, exactly 3 must
    // be there afterwards.
    const int before = TilesIn(panel, half);
    // Asked before tapping, so that a full panel gets its own message and is not reported as a tap
    // that failed.
    if (!panel.GetNextEmptySlot())
      throw PlacementError(std::string(PanelName(row)) + ": the panel is full (" + engine::IntegerText(before) +
                           " slots)");
    Tap(source->GetInstruction()->object());
    if (TilesIn(panel, half) != before + 1)
      throw PlacementError(std::string(PanelName(row)) + ": tapping the palette's " + std::string(InstructionTypeName(type)) +
                           " tile did not place it");
  }

  engine::Runtime& runtime_;
  platform::HeadlessRunner& run_;
  const LevelData& level_;
  // Goes up with each tap, so no two taps of a run share a touch id.
  int nextTouch_ = 1;
};

// The level builds its windows at the start and switches them off, so this tells whether one is
// showing only as long as FindObject passes over inactive objects.
bool Shown(engine::Runtime& runtime, const char* name) { return runtime.FindObject(name) != nullptr; }

/// Starts the game as a player would: the first scene, the main menu, then the level.
void GoToLevel(engine::Runtime& runtime, platform::HeadlessRunner& run, const std::string& scene) {
  const std::string& first = game::SettingsMtg::FIRST_SCENE_TO_LOAD;
  // Without a first scene the level is loaded directly. With one, the menu and the level each get
  // up to 1800 frames, 30 seconds at 60 a second, and only the level's failure to arrive is an
  // error.
  if (runtime.HasScene(first)) {
    runtime.LoadSceneNow(first);
    // The first scene loads the main menu in the background; the progress store then knows the maps.
    run.RunUntil([&] { return runtime.activeSceneName() == game::SettingsMtg::MAIN_MENU; }, 60 * 30);
    runtime.LoadScene(scene);
    if (!run.RunUntil([&] { return runtime.activeSceneName() == scene; }, 60 * 30))
      throw std::runtime_error("the game did not reach " + scene);
  } else {
    runtime.LoadSceneNow(scene);
  }
  run.Step(1);  // the level's first frame: the palette is filled, the panels are checked
  // The child waits until the fader has uncovered the level.
  run.RunUntil(
      [] {
        // A missing fader or cover counts as uncovered. After 300 frames the run goes on even if
        // the cover is still there.
        const game::SceneFader* fader = game::SceneFader::instance.get();
        const engine::Image* cover = fader ? fader->fadeOutUIImage.get() : nullptr;
        return !cover || !cover->isActiveAndEnabled();
      },
      60 * 5);
}

/// The robot may still glide onto a treasure's tile when the window shows; its place at the end
/// is where it comes to rest (at most a second later).
void SettleRobot(platform::HeadlessRunner& run, const game::LogicManager& logic) {
  const game::Player* robot = logic.player.get();
  if (!robot) return;
  engine::Vec3 last = robot->object().position();
  int still = 0;
  // Rest means three frames in a row that each move the robot by less than 0.0001; a larger move
  // starts the count again. Comparing with the frame before, not with the start, lets a long glide
  // finish first.
  for (int i = 0; i < 60 && still < 3; ++i) {
    run.Step(1);
    // A frame may remove the robot, so the reference is tested again before the plain pointer is
    // used.
    if (!logic.player) return;
    const engine::Vec3 now = robot->object().position();
    still = engine::Distance(now, last) < 1e-4f ? still + 1 : 0;
    last = now;
  }
}

// The larger of the two ground components decides, and a tie goes to Up or Down. Right is −x on
// this board: (−0.9, 0, 0.3) has the larger x, which is negative, and gives Right.
Facing FacingOf(engine::Vec3 forward) {
  if (std::fabs(forward.z) >= std::fabs(forward.x)) return forward.z >= 0 ? Facing::Down : Facing::Up;
  return forward.x < 0 ? Facing::Right : Facing::Left;
}

}  // namespace

PlayOutcome PlayLevel(const GameContent& content, const LevelData& level, const ProgramText& program,
                      const PlayOptions& options) {
  // Declared before the runtime and so destroyed after it: lines logged while the runtime shuts
  // down still reach the caller.
  ForwardingLog log(options.log);
  engine::Runtime runtime(engine::RuntimeOptions{options.orderSeed});
  // Seeded before any scene is loaded, so that random draws made while scenes start follow the
  // seed too.
  if (options.seed) runtime.random().Seed(*options.seed);
  RegisterGameScenes(runtime, content);
  // The level played may differ from the shipped one of the same name (a file from elsewhere).
  // It is played as by a child who knows it: without the tutorial's steps in the way.
  LevelData played = level;
  played.tutorial.clear();
  // Registered after the game's own scenes, so that this level is meant to stand under its name.
  // The lambda holds its own copy of the level, as the scene is built later, when it loads.
  runtime.RegisterScene(level.scene, [played](engine::Scene& scene) { BuildLevelScene(scene, played); });
  platform::HeadlessRunner run(runtime);
  GoToLevel(runtime, run, level.scene);

  Child child(runtime, run, level);
  child.Place(program);
  child.SetTempo(options.tempo);
  child.PressPlay();

  PlayOutcome out;
  out.level = level.scene;
  // Read after PressPlay, so the two frames of the play tap count neither as time nor as frames.
  const double start = runtime.time().time;
  // Every tempo runs game time at least as fast as real time, so this many frames always reach
  // the limit; it also guards against a stopped clock.
  const auto maxFrames = static_cast<std::uint64_t>(std::ceil(options.maxSeconds * 60)) + 1;
  while (out.frames < maxFrames && runtime.time().time - start < options.maxSeconds) {
    run.Step(1);
    ++out.frames;
    // Tested after the count, so the frame that brings up the window is included.
    if (Shown(runtime, level_ui::kWinWindow) || Shown(runtime, level_ui::kLostWindow)) break;
  }
  // Rounded to milliseconds, 12.3456 becoming 12.346, and taken before SettleRobot, whose extra
  // frames would move the clock on.
  out.gameSeconds = std::round((runtime.time().time - start) * 1000) / 1000;
  // A run ended by its game time settles as well; one that used up its frames does not get more.
  if (out.frames < maxFrames) SettleRobot(run, child.Logic());

  // Read after settling, so a window that opens in those last frames still counts. Lost is asked
  // first and wins if both show; with neither, the result stays Unfinished and the event empty.
  if (Shown(runtime, level_ui::kLostWindow)) {
    out.result = PlayResult::Lost;
    out.event = "Lost";
  } else if (Shown(runtime, level_ui::kWinWindow)) {
    out.result = PlayResult::Won;
    // The hint is shown by the "WinMap" event and hidden by "Win", so it tells the two wins apart.
    out.event = Shown(runtime, level_ui::kNextMapHint) ? "WinMap" : "Win";
  }
  const game::LevelManager& score = child.Level();
  out.stars = score.noOfScoreStars;
  out.points = score.userScore;
  out.treasures = score.noOfTreasuresCollected;
  out.totalTreasures = score.totalNoOfTreasures;
  out.cups = score.noOfCupCollected;
  out.totalCups = score.totalNoOfCups;
  const game::LogicManager& logic = child.Logic();
  out.steps = logic.NoOfSteps();
  if (const game::Player* robot = logic.player.get()) {
    const engine::Vec3 at = robot->object().position();
    // Columns run towards −x, hence the sign: a robot at x = −3.02, z = 1.98 is in column 3, row
    // 2. Without a robot the cell and facing keep their defaults.
    out.robot = {static_cast<int>(std::lround(-at.x)), static_cast<int>(std::lround(at.z))};
    out.facing = FacingOf(robot->object().forward());
  }
  return out;
}

std::string OutcomeJson(const PlayOutcome& o) {
  // The ordered variant keeps keys in the order they are added, so the order of these lines is the
  // order of the output.
  nlohmann::ordered_json j;
  j["level"] = o.level;
  j["result"] = o.result == PlayResult::Won ? "won" : o.result == PlayResult::Lost ? "lost" : "unfinished";
  // An empty event becomes null, not an empty string.
  j["event"] = o.event.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.event);
  j["stars"] = o.stars;
  j["points"] = o.points;
  // A pair of numbers in braces becomes an array, collected first: 2 of 3 treasures gives [2,3].
  j["treasures"] = {o.treasures, o.totalTreasures};
  j["cups"] = {o.cups, o.totalCups};
  j["steps"] = o.steps;
  j["robot"] = {o.robot.column, o.robot.row};
  j["facing"] = std::string(FacingName(o.facing));
  j["gameSeconds"] = o.gameSeconds;
  j["frames"] = o.frames;
  return engine::JsonText(j);
}

}  // namespace content
