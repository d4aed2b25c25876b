/*
 * Builds a small playable level in code and drives it headlessly, for tests of the game's own
 * components. The constructor registers a scene builder with the runtime and steps one frame; the
 * builder makes the UI panels, tile templates, board and robot, and then the level and logic
 * objects that refer to them. Tests fill panels with copies of the templates, tap on UI objects
 * and step frames until the game reaches its end state. The references kept in the fixture are set
 * while the scene is built, so the helpers rely on that first build.
 */
#include "level_fixture.h"

#include "content/rect_layout.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace test {

using content::Stretch;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::InstructionType;
using game::PanelSubType;
using game::PanelType;

namespace {

// The name is used for both the tile object and its instruction image. The switch has no default,
// so None, like any value outside the enum, falls through to the final return.
const char* NameOf(InstructionType t) {
  switch (t) {
    case InstructionType::GoUp: return "GoUp";
    case InstructionType::GoRight: return "GoRight";
    case InstructionType::GoDown: return "GoDown";
    case InstructionType::GoLeft: return "GoLeft";
    case InstructionType::Do: return "Do";
    case InstructionType::Function1: return "Function1";
    case InstructionType::If1: return "If1";
    case InstructionType::WaitUntil: return "WaitUntil";
    case InstructionType::None: break;
  }
  return "None";
}

// Every state can be entered from any other by a trigger of its own name. The clips carry only
// lengths, which is enough for code that waits on animation state.
std::shared_ptr<const engine::AnimatorController> RobotController() {
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(1))
      .AddState("Walk", engine::AnimationClip::Looping(0.5f))
      .AddState("Run", engine::AnimationClip::Looping(0.3f))
      .AddState("Hit", engine::AnimationClip(0.4f))
      .AddState("Jump", engine::AnimationClip(0.5f))
      .AddState("Die", engine::AnimationClip(1.0f));
  for (const char* trigger : {"Idle", "Walk", "Run", "Hit", "Jump", "Die"})
    c.AddAnyStateTransition(trigger, trigger, false);
  // Hit and Jump go back to Idle by themselves. Die has no way out of its own, so the robot stays
  // down until another trigger is set.
  c.AddExitTransition("Hit", "Idle").AddExitTransition("Jump", "Idle");
  return c.Share();
}

// A treasure's animator: the Use clip raises its event exactly at the end, after useSeconds. A
// test can thus set how long collecting takes through the setup's treasureUseSeconds.
std::shared_ptr<const engine::AnimatorController> ItemController(float useSeconds) {
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(1))
      .AddState("Use", engine::AnimationClip(useSeconds).AddEvent(useSeconds, "SetAnimationFinishedState"))
      .AddAnyStateTransition("Use", "Use", false);
  return c.Share();
}

}  // namespace

// The order matters: the setup is stored first because the builder reads it, and the scene is
// registered before the runner is told to start it by name.
LevelFixture::LevelFixture(LevelSetup setup) : setup_(std::move(setup)) {
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{setup_.frameOrderSeed});
  // The builder keeps a pointer to this fixture, so the fixture has to stay at the same address
  // for as long as the runtime may load the scene.
  runtime_->RegisterScene(setup_.sceneName, [this](engine::Scene& s) { BuildScene(s); });
  runner_ = std::make_unique<platform::HeadlessRunner>(*runtime_, setup_.sceneName);
  runner_->Step(1);  // the starts: the palette is filled, panels are checked
}

LevelFixture::~LevelFixture() = default;

// Builds the whole scene from the setup. Templates and robot come before the level and logic
// objects, which take references to them at the end.
void LevelFixture::BuildScene(engine::Scene& scene) {
  // The two singletons of the whole run.
  SceneObject& settings = scene.CreateObject("Settings");
  settings.AddComponent<game::SettingsMtg>();
  auto& sound = settings.AddComponent<game::SoundMtg>();
  auto makeSource = [&](const char* name, engine::AudioGroup group) {
    SceneObject& o = scene.CreateObject(name, &settings);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetGroup(group);
    source.SetClip(engine::MakeTone(name, 440, 0.1f));
    return engine::Ref<engine::AudioSource>(source);
  };
  sound.musicSource = makeSource("Music", engine::AudioGroup::Music);
  sound.menuClickSource = makeSource("Click", engine::AudioGroup::Effects);
  sound.instructionSource = makeSource("InstructionSound", engine::AudioGroup::Effects);

  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetPosition({2, 7, -3});
  // Looks from the camera's place towards (2, 0, 2), that is along (0, -7, 5): steeply down onto
  // the board.
  camera.SetRotation(engine::Quat::LookRotation(Vec3{2, 0, 2} - Vec3{2, 7, -3}));
  camera.AddComponent<engine::Camera>();

  SceneObject& ui = scene.CreateObject("LevelUI");
  ui_ = &ui;
  ui.AddComponent<engine::Canvas>();
  Stretch(ui);
  auto& buttons = ui.AddComponent<game::LevelButtonMgt>();
  SceneObject& exitWindow = MakeUi(scene, "ExitWindow", &ui);
  exitWindow.AddComponent<engine::Image>();
  // Hidden at first, so a test can see it being opened.
  exitWindow.SetActive(false);
  buttons.exitWindow = &exitWindow;

  MakePanel(scene, ui, "Palette", PanelType::Instruction, 100, false);
  MakePanel(scene, ui, "Program", PanelType::Execution, 300, false);
  MakePanel(scene, ui, "Function", PanelType::Function, 500, false);
  // Only the If panel gets a second row of slots, at 700 + 150 = 850, clear of the rows at 100,
  // 300 and 500.
  MakePanel(scene, ui, "If", PanelType::If, 700, true);

  MakeTemplates(scene);
  MakeBoard(scene);
  MakeRobot(scene, ui);
  // Extras run once the panels, board and robot exist, so they can add to them, but before the
  // level and logic objects are made.
  for (const LevelExtra& extra : setup_.extras) extra(*this, scene);

  SceneObject& levelObject = scene.CreateObject("Level");
  auto& level = levelObject.AddComponent<game::LevelManager>();
  // Taken from the same list that MakeBoard places, so the number needed to win matches the
  // treasures on the board.
  level.totalNoOfTreasures = static_cast<int>(setup_.treasures.size());
  level.minNoOfSteps = setup_.minNoOfSteps;
  // Looking a tile up with at() throws for a type without a template, so a palette containing None
  // fails here at once.
  for (InstructionType t : setup_.palette) level.levelAvailableInstructions.emplace_back(templates_.at(t).get());

  auto& logic = levelObject.AddComponent<game::LogicManager>();
  logic.player = robot_;
  logic.levelManager = &level;
  logic.activePanelType = PanelType::Execution;
}

SceneObject& LevelFixture::MakeUi(engine::Scene& scene, const std::string& name, SceneObject* parent) {
  SceneObject& o = scene.CreateObject(name, parent);
  Stretch(o);
  return o;
}

// Makes a panel with its row of slots. For a panel with two halves, the main content is the False
// half and a second content object holds the True half; other panels mark their slots None.
SceneObject& LevelFixture::MakePanel(engine::Scene& scene, SceneObject& canvas, const std::string& name,
                                     PanelType type, float y, bool withTrueHalf) {
  SceneObject& panelObject = MakeUi(scene, name, &canvas);
  auto& panel = panelObject.AddComponent<game::Panel>();
  panel.panelType = type;
  SceneObject& content = MakeUi(scene, "Content", &panelObject);
  panel.content = &content;
  MakeSlots(scene, content, type, withTrueHalf ? PanelSubType::False : PanelSubType::None, y);
  if (withTrueHalf) {
    SceneObject& trueHalf = MakeUi(scene, "ContentIfTrue", &panelObject);
    panel.contentIfTrue = &trueHalf;
    MakeSlots(scene, trueHalf, type, PanelSubType::True, y + 150);
  }
  return panelObject;
}

void LevelFixture::MakeSlots(engine::Scene& scene, SceneObject& content, PanelType type,
                             PanelSubType half, float y) {
  for (int i = 0; i < setup_.slotsPerPanel; ++i) {
    SceneObject& slotObject = scene.CreateObject("Slot" + std::to_string(i), &content);
    // Slots are 100 wide and 120 apart, which leaves gaps of 20: slot 2 has x = 340. Taps aimed at
    // a slot's centre therefore cannot land on its neighbour.
    content::Place(slotObject, {0, 0}, {100.0f + 120.0f * static_cast<float>(i), y}, {100, 100});
    slotObject.AddComponent<engine::Image>().raycastTarget = false;
    auto& slot = slotObject.AddComponent<game::Slot>();
    slot.panelType = type;
    slot.panelSubType = half;
  }
}

// Makes one template per instruction type and remembers it by type, for the palette and for Place
// to copy.
void LevelFixture::MakeTemplates(engine::Scene& scene) {
  // Tile templates live in the runtime's library, outside the scene: only their copies run.
  if (!templates_.empty() && templates_.begin()->second) return;  // a reload keeps them
  SceneObject& shelf = runtime().templates().Create("Tiles");
  // The eight real instruction types; None gets no template.
  for (int t = 1; t <= 8; ++t) {
    const auto type = static_cast<InstructionType>(t);
    SceneObject& tile = scene.CreateObject(std::string("Tile") + NameOf(type), &shelf);
    content::Place(tile, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& image = tile.AddComponent<engine::Image>();
    auto& instruction = tile.AddComponent<game::Instruction>();
    instruction.instructionType = type;
    instruction.instructionImage = NameOf(type);
    instruction.imageComponet = &image;
    templates_[type] = &tile;
  }
}

// Lays a square floor with one object per cell, then the treasures. A cell's x and z are used
// directly as world coordinates, so cell (2, 3) is at x = 2, z = 3.
void LevelFixture::MakeBoard(engine::Scene& scene) {
  SceneObject& board = scene.CreateObject("Board");
  board_ = &board;
  for (int x = 0; x < setup_.boardSize; ++x)
    for (int z = 0; z < setup_.boardSize; ++z) MakeFloor(scene, x, z);
  for (const BoardCell& cell : setup_.treasures) {
    SceneObject& t = scene.CreateObject("Treasure", &board);
    t.SetPosition({static_cast<float>(cell.x), 0.5f, static_cast<float>(cell.z)});
    // Smaller than the one-unit spacing of the cells, so a treasure's box does not reach into the
    // next cell.
    t.AddComponent<engine::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
    t.AddComponent<engine::Animator>(ItemController(setup_.treasureUseSeconds));
    t.AddComponent<game::Treasure>();
    treasures_.emplace_back(&t);
  }
}

SceneObject& LevelFixture::MakeFloor(engine::Scene& scene, int x, int z) {
  SceneObject& floor = scene.CreateObject("Floor", board_.get());
  // Floors are centred half a unit below zero, while the robot and the treasures are centred half
  // a unit above it.
  floor.SetPosition({static_cast<float>(x), -0.5f, static_cast<float>(z)});
  floor.AddComponent<engine::BoxCollider>();
  return floor;
}

// Makes the robot with its model, ray source and bubble as children, and keeps a reference that
// BuildScene then gives to the logic object. The order of the children matters, as the model has
// to come first.
void LevelFixture::MakeRobot(engine::Scene& scene, SceneObject& canvas) {
  (void)canvas;
  SceneObject& robotObject = scene.CreateObject("Robot");
  robotObject.tag = "Player";
  robotObject.SetPosition({static_cast<float>(setup_.robotStart.x), 0.5f, static_cast<float>(setup_.robotStart.z)});
  SceneObject& model = scene.CreateObject("Model", &robotObject);  // first child: the animator
  model.AddComponent<engine::Animator>(RobotController());
  SceneObject& raySource = scene.CreateObject("RaySource", &robotObject);
  SceneObject& bubble = scene.CreateObject("Bubble", &robotObject);  // the arrived tiles' card
  bubble.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
  bubble.SetLocalPosition({0, 1.0f, 0});
  Stretch(bubble);

  robotObject.AddComponent<engine::BoxCollider>().size = {0.6f, 1.0f, 0.6f};
  auto& source = robotObject.AddComponent<engine::AudioSource>();
  source.SetGroup(engine::AudioGroup::Effects);
  auto& robot = robotObject.AddComponent<game::Player>();
  robot.rayCastSource = &raySource;
  robot.movementSpeed = 2;
  robot.rotationSpeed = 10;
  robot.walkSound = engine::MakeTone("walk", 220, 0.3f);
  robot.jumpSound = engine::MakeTone("jump", 660, 0.3f);
  robot.happySound = engine::MakeTone("happy", 880, 0.2f);
  robot.sadSound = engine::MakeTone("sad", 110, 0.5f);
  robot_ = &robot;
}

// Puts a copy of a tile straight into a slot, without any taps. It goes to the half the panel has
// active, so to fill the True half a test must switch the panel first. A position past the last
// slot throws from at().
game::Instruction& LevelFixture::Place(game::Panel& panel, InstructionType type, int pos) {
  const auto& half = panel.activePanelSubType == PanelSubType::True ? panel.slotsIfTrue : panel.slots;
  game::Slot& slot = *half.at(static_cast<std::size_t>(pos));
  SceneObject& tile = runtime().Instantiate(templateOf(type), &slot.object());
  auto& instruction = *tile.GetComponent<game::Instruction>();
  // The copy is already a child of the slot; this call lets the instruction take over the slot as
  // its place.
  instruction.UpdateInstructionTransform(slot);
  return instruction;
}

// Fills the main program from its first slot. None leaves a slot empty but still takes up a
// position: {GoRight, None, Do} fills slots 0 and 2.
void LevelFixture::Program(std::initializer_list<InstructionType> tiles) {
  int pos = 0;
  for (InstructionType t : tiles) {
    if (t != InstructionType::None) Place(program(), t, pos);
    ++pos;
  }
  int placed = 0;
  for (InstructionType t : tiles) placed += t != InstructionType::None;
  // The logic is given the number of tiles, not of slots: 2 in that example. The count covers this
  // call only, so tiles placed before it are not included.
  logic().SetNoOfSteps(placed);
}

// Lists the active half with one entry per slot and None for an empty one, so gaps show up in the
// same form that Program takes.
std::vector<InstructionType> LevelFixture::Contents(const game::Panel& panel) {
  std::vector<InstructionType> out;
  const auto& half = panel.activePanelSubType == PanelSubType::True ? panel.slotsIfTrue : panel.slots;
  for (std::size_t i = 0; i < half.size(); ++i) {
    const game::Instruction* tile = panel.GetInstruction(static_cast<int>(i));
    out.push_back(tile ? tile->instructionType : InstructionType::None);
  }
  return out;
}

// Press and release are fed in separate frames, so the game sees the touch begin before it ends.
// Each tap takes a new touch id and so cannot be mistaken for the continuation of an earlier one.
void LevelFixture::TapAt(Vec2 point) {
  auto& input = engine::Input::Of(runtime());
  const int id = nextTouchId_++;
  input.FeedTouch(id, engine::TouchPhase::Began, point);
  run().Step(1);
  input.FeedTouch(id, engine::TouchPhase::Ended, point);
  run().Step(1);
}

// Taps the middle of the object's rectangle as it is laid out now. The object must have a
// RectTransform, since the pointer is used without a check.
void LevelFixture::Tap(SceneObject& uiObject) {
  const auto* rect = uiObject.GetComponent<engine::RectTransform>();
  TapAt(rect->WorldRect().center());
}

// Steps until the logic is in the WinLost state or the limit is reached. The limit assumes 60
// steps a second, so 2.5 seconds become 150 steps, and a fraction of a step is cut off.
bool LevelFixture::RunToEnd(float maxSeconds) {
  return run().RunUntil([this] { return InState<game::WinLost>(); },
                        static_cast<int>(maxSeconds * 60));
}

// Gives the robot's exact world position, not rounded to a cell: in the middle of a move it lies
// between two cells.
Vec3 LevelFixture::RobotCell() const { return robot_->object().position(); }

}  // namespace test
