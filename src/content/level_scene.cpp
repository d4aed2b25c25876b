#include "content/level_scene.h"
#include "content/level_camera_setup.h"
#include "content/level_tutorial.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/art_names.h"
#include "content/art_sounds.h"
#include "content/instruction_names.h"
#include "content/menu_scenes.h"
#include "content/menu_ui.h"
#include "content/rect_layout.h"
#include "editor/instruction.h"
#include "editor/instruction_drag_and_drop.h"
#include "editor/panel_touch_ctr.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/core/template_library.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_view.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/player.h"
#include "interpreter/slot.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"
#include "world/assign_compass.h"
#include "world/compass_ui.h"
#include "world/cup.h"
#include "world/cup_ui.h"
#include "world/if_bridge_ctr.h"
#include "world/if_two_bridge.h"
#include "world/interactive_object.h"
#include "world/level_button_mgt.h"
#include "world/level_manager.h"
#include "world/set_lost_on_contact.h"
#include "world/speed_ui.h"
#include "world/stairs.h"
#include "world/treasure.h"
#include "world/treasure_ui.h"
#include "world/wall.h"
#include "world/win_ui.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::InstructionType;
using game::PanelSubType;
using game::PanelType;

float YawOf(Facing facing) {
  // The robot's step table: up is −z, right −x, down +z, left +x.
  switch (facing) {
    case Facing::Up: return -180;
    case Facing::Right: return -90;
    case Facing::Down: return 0;
    case Facing::Left: return 90;
  }
  return 0;
}

namespace {

// ---- Layout of the 1920x1080 reference canvas, in its units (lower left is (0, 0)). ----
constexpr float kCanvasWidth = 1920;
constexpr float kMargin = 30;
constexpr float kLargestTile = 140;  // a child's finger needs a large target
constexpr float kSmallestTile = 24;  // only for panels far longer than any real level's
constexpr float kTileGap = 18;
constexpr float kTitleWidth = 150;   // the panel's title picture, which is also its touch area
constexpr float kRowPadding = 12;
constexpr float kPaletteRowY = 100;
constexpr float kSwapButton = 56;       // above a palette slot, clear of its tile
constexpr float kProgramRowY = 322;     // leaves room for the swap buttons above the palette
constexpr float kSpecialRowY = 498;     // the function panel, and the IF panel's False half
constexpr float kIfTrueRowY = 674;      // the IF panel's True half, above its False half
constexpr float kTopBarY = 990;
constexpr float kButton = 130;
constexpr float kPlayButton = 160;

constexpr Color kPaletteColour{0.93f, 0.93f, 0.90f, 1};
constexpr Color kProgramColour{0.74f, 0.86f, 0.98f, 1};
constexpr Color kFunctionColour{0.78f, 0.94f, 0.76f, 1};
constexpr Color kIfColour{1.0f, 0.86f, 0.66f, 1};
constexpr Color kActiveTitle{1.0f, 0.84f, 0.2f, 1};
constexpr Color kHighlight{1.0f, 0.95f, 0.5f, 0.55f};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr const char* kLevelTemplates = "LevelTemplates";
constexpr Color kTrueWay{0.3f, 0.75f, 0.35f, 1};
constexpr Color kFalseWay{0.9f, 0.35f, 0.3f, 1};
constexpr Color kWater{0.30f, 0.62f, 0.98f, 1};  // a tint of the sand shelf

/// Tile size for a row of `slots` tiles that must fit in `width` next to a title.
float TileSizeFor(int slots, float width) {
  if (slots <= 0) return kLargestTile;
  const float fit = (width - kTitleWidth - 2 * kRowPadding) / static_cast<float>(slots) - kTileGap;
  return std::clamp(fit, kSmallestTile, kLargestTile);
}

float RowWidth(int slots, float tile, bool withTitle) {
  return (withTitle ? kTitleWidth : 0) + 2 * kRowPadding + static_cast<float>(slots) * (tile + kTileGap);
}

// Pictures and words on the light buttons, panels and windows: a deep friendly blue and a soft ink,
// since white on a white face cannot be seen.
constexpr Color kIconInk{0.24f, 0.45f, 0.85f, 1};
constexpr Color kTextInk{0.2f, 0.24f, 0.38f, 1};
constexpr Color kWhite = Color::White();
constexpr Color kClear = Color::Clear();
constexpr Color kStarGold{1, 0.85f, 0.1f, 1};
constexpr Color kEmptySlot{1, 1, 1, 0.45f};
constexpr Color kCounterFace{1, 1, 1, 0.85f};
constexpr Color kWindowFace{0.98f, 0.96f, 0.9f, 1};
constexpr Color kNeedle{0.9f, 0.2f, 0.2f, 1};
constexpr Color kChequer{0.85f, 0.9f, 0.85f, 1};
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};

// The builders below take names and pictures as C strings and colours and places by reference:
// the scene code is mostly calls, and each std::string or Vec2 made at a call costs bytes in the
// browser build, once per call. The plain ones are the menus' helpers under the level's names.

SceneObject& Child(engine::Scene& scene, const char* name, SceneObject* parent) {
  return scene.CreateObject(name, parent);
}

/// A UI object centred on `anchor` of its parent, at `position` from it, of `size`.
SceneObject& PlacedChild(engine::Scene& scene, const char* name, SceneObject* parent, const Vec2& anchor,
                         const Vec2& position, const Vec2& size) {
  return menu_ui::Rect(scene, name, parent, anchor, position, size);
}

/// A UI object filling its parent.
SceneObject& StretchedChild(engine::Scene& scene, const char* name, SceneObject* parent) {
  return menu_ui::Fill(scene, name, parent);
}

/// A UI object given by its lower-left corner in the parent's lower-left frame.
SceneObject& CornerChild(engine::Scene& scene, const char* name, SceneObject* parent, float left, float bottom,
                         const Vec2& size) {
  return PlacedChild(scene, name, parent, {0, 0}, {left + size.x / 2, bottom + size.y / 2}, size);
}

engine::Image& AddImage(SceneObject& o, const char* sprite, const Color& colour = kWhite, bool takesTouches = true) {
  return menu_ui::Picture(o, sprite, colour, takesTouches);
}

engine::Text& AddText(SceneObject& o, float fontSize) {
  auto& label = o.AddComponent<engine::Text>();
  label.color = kTextInk;
  label.fontSize = fontSize;
  return label;
}

std::string IconOf(InstructionType type) { return std::string(art::kSpriteIconPrefix) + std::string(InstructionTypeName(type)); }

/// A round button with a picture; `action` runs when the child taps it.
SceneObject& MakeButton(engine::Scene& scene, SceneObject& parent, const char* name, const char* sprite,
                        const Vec2& anchor, const Vec2& position, float size, std::function<void()> action) {
  SceneObject& button = PlacedChild(scene, name, &parent, anchor, position, {size, size});
  AddImage(button, art::kSpriteButton);
  AddImage(StretchedChild(scene, "Icon", &button), sprite, kIconInk, false);
  button.AddComponent<engine::Button>().onClick.persistent.push_back(std::move(action));
  return button;
}

// ---- What the level's buttons do: the button manager's operations, reached at the tap. ----

enum class Tap : unsigned char { None, Play, Restart, Quit, Next, ShowExit, HideExit };

struct LevelActions {
  engine::Ref<game::LevelButtonMgt> buttons;

  std::function<void()> Call(void (game::LevelButtonMgt::*operation)()) const {
    return [buttons = buttons, operation] {
      if (game::LevelButtonMgt* manager = buttons.get()) (manager->*operation)();
    };
  }
  std::function<void()> For(Tap tap) const {
    switch (tap) {
      case Tap::Play: return Call(&game::LevelButtonMgt::StartLevel);
      case Tap::Restart: return Call(&game::LevelButtonMgt::RestartLevel);
      case Tap::Quit: return Call(&game::LevelButtonMgt::QuitLevel);
      case Tap::Next: return Call(&game::LevelButtonMgt::OpenNextLevel);
      case Tap::ShowExit: return Call(&game::LevelButtonMgt::ShowExitWindow);
      case Tap::HideExit: return HideExit();
      case Tap::None: break;
    }
    return nullptr;
  }
  /// "No, stay": the exit window goes away.
  std::function<void()> HideExit() const {
    return [buttons = buttons] {
      game::SoundMtg::PlayClick();
      game::LevelButtonMgt* manager = buttons.get();
      if (SceneObject* window = manager ? manager->exitWindow.get() : nullptr) window->SetActive(false);
    };
  }
};

/// A square picture of the level's controls and windows: a round button when it does something
/// on a tap, else a picture in ink that takes no touches.
struct Piece {
  const char* name;
  const char* sprite;
  Vec2 anchor, position;
  float size;
  Tap tap;
};

SceneObject& MakePiece(engine::Scene& scene, SceneObject& parent, const Piece& piece, const LevelActions& actions) {
  if (piece.tap != Tap::None)
    return MakeButton(scene, parent, piece.name, piece.sprite, piece.anchor, piece.position, piece.size,
                      actions.For(piece.tap));
  SceneObject& o = PlacedChild(scene, piece.name, &parent, piece.anchor, piece.position, {piece.size, piece.size});
  AddImage(o, piece.sprite, kIconInk, false);
  return o;
}

template <std::size_t N>
void MakePieces(engine::Scene& scene, SceneObject& parent, const Piece (&pieces)[N], const LevelActions& actions) {
  for (const Piece& piece : pieces) MakePiece(scene, parent, piece, actions);
}

constexpr float kTopBarOffset = kTopBarY - 1080;
constexpr Piece kTopBar[] = {
    {level_ui::kExitButton, art::kSpriteExit, kTopLeft, {kMargin + kButton / 2, kTopBarOffset}, kButton, Tap::ShowExit},
    {level_ui::kPlayButton, art::kSpritePlay, kTopRight, {-kMargin - kPlayButton / 2, kTopBarOffset}, kPlayButton,
     Tap::Play},
    {level_ui::kRestartButton, art::kSpriteRestart, kTopRight, {-kMargin - kPlayButton - 30 - kButton / 2, kTopBarOffset},
     kButton, Tap::Restart}};
constexpr Piece kExitWindowPieces[] = {
    {"Question", art::kSpriteExit, kMiddle, {0, 120}, 200, Tap::None},
    {"ExitYesButton", art::kSpriteExit, kMiddle, {-170, -160}, 180, Tap::Quit},
    {"ExitNoButton", art::kSpriteBack, kMiddle, {170, -160}, 180, Tap::HideExit}};
constexpr Piece kWinWindowButtons[] = {
    {"WinRestartButton", art::kSpriteRestart, kMiddle, {-250, -220}, 150, Tap::Restart},
    {"WinQuitButton", art::kSpriteExit, kMiddle, {0, -220}, 150, Tap::Quit}};
constexpr Piece kNextButton{"NextButton", art::kSpriteNext, kMiddle, {250, -220}, 170, Tap::Next};
constexpr Piece kLostWindowPieces[] = {
    {"Robot", art::kSpriteRestart, kMiddle, {0, 110}, 220, Tap::None},
    {"LostRestartButton", art::kSpriteRestart, kMiddle, {-150, -180}, 180, Tap::Restart},
    {"LostQuitButton", art::kSpriteExit, kMiddle, {150, -180}, 150, Tap::Quit}};

// ---- Animations of the robot and the items. ----

/// A procedural track as plain data: the animations below are tables of these.
struct TrackRow {
  engine::TrackKind kind;
  const char* target;
  Vec3 axis;     // Swing, Bob
  float amount;  // Swing: degrees; Bob: units
  float period;  // Swing, Bob
  Vec3 scaleTo;  // Scale: from the rest scale to this
  engine::Ease ease;
};

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kOne{1, 1, 1};

constexpr TrackRow Bob(const char* target, float amount, float period) {
  return {engine::TrackKind::Bob, target, kUp, amount, period, kOne, engine::Ease::Linear};
}
constexpr TrackRow Swing(const char* target, Vec3 axis, float degrees, float period) {
  return {engine::TrackKind::Swing, target, axis, degrees, period, kOne, engine::Ease::Linear};
}
constexpr TrackRow Scaling(const char* target, Vec3 to, engine::Ease ease) {
  return {engine::TrackKind::Scale, target, kUp, 0, 1, to, ease};
}

engine::ProceduralTrack TrackOf(const TrackRow& row) {
  engine::ProceduralTrack track;
  track.kind = row.kind;
  track.target = row.target;
  track.axis = row.axis;
  track.amplitude = row.amount;
  track.period = row.period;
  track.scaleTo = row.scaleTo;
  track.ease = row.ease;
  return track;
}

/// A clip of `duration` seconds playing `count` tracks.
engine::AnimationClip ClipOf(float duration, bool loop, const TrackRow* tracks, std::size_t count) {
  engine::AnimationClip clip(duration, loop);
  for (std::size_t i = 0; i < count; ++i) clip.AddTrack(TrackOf(tracks[i]));
  return clip;
}

/// The robot's moves, each a state of its own with a trigger of the same name; the first is
/// where it starts.
struct RobotMove {
  const char* state;
  float duration;
  bool loop;
  TrackRow track;
};
constexpr RobotMove kRobotMoves[] = {
    {"Idle", 2, true, Bob("", 0.02f, 2)},
    {"Walk", 0.5f, true, Bob("", 0.05f, 0.5f)},
    {"Run", 0.3f, true, Bob("", 0.07f, 0.3f)},
    {"Hit", 0.4f, false, Swing("", {1, 0, 0}, 15, 0.4f)},
    {"Jump", 0.5f, false, Bob("", 0.25f, 1.0f)},
    {"Die", 1.0f, false, Scaling("", {1.2f, 0.3f, 1.2f}, engine::Ease::OutQuad)}};

std::shared_ptr<const engine::AnimatorController> RobotController() {
  engine::AnimatorController c;
  for (const RobotMove& move : kRobotMoves) c.AddState(move.state, ClipOf(move.duration, move.loop, &move.track, 1));
  for (const RobotMove& move : kRobotMoves) c.AddAnyStateTransition(move.state, move.state, false);
  c.AddExitTransition("Hit", "Idle").AddExitTransition("Jump", "Idle");
  return c.Share();
}

/// An item's "Use": plays its clip, reports its end, and goes back to idle for another use.
struct ItemUse {
  float duration;
  std::size_t tracks;
  TrackRow track[2];
};

constexpr TrackRow kItemIdle = Bob("Mesh", 0.03f, 2);
constexpr TrackRow kShrink = Scaling("Mesh", {0.1f, 0.1f, 0.1f}, engine::Ease::InQuad);
constexpr ItemUse kTreasureUse{0.6f, 1, {kShrink}};
constexpr ItemUse kCupUse{1.0f, 2, {Bob("Mesh", 0.4f, 2.0f), kShrink}};
constexpr ItemUse kStairsUse{0.5f, 1, {Bob("Mesh", 0.05f, 0.25f)}};
constexpr ItemUse kLeverUse{0.6f, 1, {Swing("Mesh", {0, 0, 1}, 35, 0.6f)}};

std::shared_ptr<const engine::AnimatorController> UseController(const ItemUse& use) {
  engine::AnimationClip clip = ClipOf(use.duration, false, use.track, use.tracks);
  clip.AddEvent(use.duration, "SetAnimationFinishedState");
  engine::AnimatorController c;
  c.AddState("Idle", ClipOf(2, true, &kItemIdle, 1))
      .AddState("Use", std::move(clip))
      .AddAnyStateTransition("Use", "Use", false)
      .AddExitTransition("Use", "Idle");
  return c.Share();
}

/// A bridge's swing between its two ways: it reports the True way (1) a quarter into each
/// cycle and the False way (0) three quarters in, for as long as it swings.
std::shared_ptr<const engine::AnimatorController> SwingController(const char* trigger) {
  constexpr TrackRow kPlankSwing = Swing("Plank", kUp, 45, 1);
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(1))
      .AddState("Swing", ClipOf(1, true, &kPlankSwing, 1)
                             .AddEvent(0.25f, "FinishAnimation", 1)
                             .AddEvent(0.75f, "FinishAnimation", 0))
      .AddAnyStateTransition(trigger, "Swing", false);
  return c.Share();
}

/// The planks that a bridge with two ways lays over the hole on the side it stopped on, so that
/// the robot can walk on that way and only that one. The bridge itself takes a way by stopping
/// its swing (it disables its animator in the same "FinishAnimation" event, which reaches the
/// bridge first, as it comes first on the object); a report while the swing goes on is ignored.
class BridgeWayDecks : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<SceneObject> trueDeck, falseDeck;

  void OnAnimationEvent(std::string_view name, int way) override {
    if (name != "FinishAnimation" || laid_) return;
    const engine::Animator* swing = animator.get();
    if (swing == nullptr || swing->enabled()) return;  // still swinging: no way taken
    laid_ = true;
    if (SceneObject* deck = (way == 1 ? trueDeck : falseDeck).get()) deck->SetActive(true);
    if (SceneObject* other = (way == 1 ? falseDeck : trueDeck).get()) other->SetActive(false);
  }
  void OnFrame() override {
    // A bridge started again swings again, and lays its planks anew when it stops.
    if (const engine::Animator* swing = animator.get(); swing != nullptr && swing->enabled()) laid_ = false;
  }

 private:
  bool laid_ = false;
};

/// A mesh of the game's art on its own child, so that animations can move it.
SceneObject& AddMesh(engine::Scene& scene, SceneObject& parent, const char* name, const char* mesh, Vec3 local,
                     bool shadow = false) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.SetLocalPosition(local);
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.blobShadow = shadow;
  return o;
}

// ---- The builder. ----

/// The tile templates by InstructionType's value.
constexpr std::size_t kTileSlots = static_cast<std::size_t>(InstructionType::WaitUntil) + 1;
static_assert(std::all_of(std::begin(kAllInstructionTypes), std::end(kAllInstructionTypes),
                          [](InstructionType t) { return static_cast<std::size_t>(t) < kTileSlots; }));

class LevelSceneBuilder {
 public:
  LevelSceneBuilder(engine::Scene& scene, const LevelData& level) : scene_(scene), level_(level) {}

  void Build() {
    MakeSingletons();
    MakeCamera();
    MakeTemplates();
    MakeUi();
    MakeBoard();
    MakeRobot();
    MakeHud();
    MakeTutorialContainer();
    MakeWindows();  // last: in front of every other control
    AddLevelTutorial(scene_, level_, *canvas_);
    AddCameraGestures(scene_, *camera_, *canvas_);
    MakeLevel();
  }

 private:
  // The managers of the whole run (a copy of this scene's is dropped when the run has them) and
  // the fader that the level's way out runs through.
  void MakeSingletons() {
    AddAppManagers(scene_);
    AddSceneFader(scene_);
  }

  // From the near side of the board and above, a little to the near side so that the board
  // sits in the upper part of the screen, clear of the panels.
  void MakeCamera() {
    const float cols = static_cast<float>(level_.columns());
    const float rows = static_cast<float>(level_.rows());
    const Vec3 centre{-(cols - 1) / 2, 0, (rows - 1) / 2};
    const float size = std::max(cols, rows * 1.3f);
    const float distance = 3.0f + size * 1.1f;
    // The function and IF panels stand on the right above the program: the board then keeps to
    // the left (screen right is −x), clear of them.
    const bool specialPanel = std::any_of(level_.palette.begin(), level_.palette.end(), [](const auto& tile) {
      return tile && (*tile == InstructionType::Function1 || *tile == InstructionType::If1);
    });
    const float aside = specialPanel ? distance * 0.3f : 0.0f;
    const Vec3 target = centre + Vec3{-aside, 0, rows * 0.2f + 1.0f};
    const Vec3 eye = target + Vec3{0, distance * 0.95f, distance * 0.8f};
    SceneObject& camera = Child(scene_, "Main Camera", nullptr);
    camera.SetPosition(eye);
    camera.SetRotation(engine::Quat::LookRotation(target - eye));
    camera.AddComponent<engine::Camera>().fieldOfView = 50;
    camera_ = &camera;
  }

  // Tiles and the compass are copied from templates in the runtime's library, outside every
  // scene: made by the first level scene of the run, and the same for every level.
  void MakeTemplates() {
    engine::TemplateLibrary& library = scene_.runtime().templates();
    SceneObject* shelf = library.Find(kLevelTemplates);
    if (!shelf) shelf = &MakeTemplateShelf(library);
    for (InstructionType type : kAllInstructionTypes)
      templates_[static_cast<std::size_t>(type)] = shelf->FindChild(TileTemplateName(type));
    compassTemplate_ = shelf->FindChild("Compass");
  }

  static std::string TileTemplateName(InstructionType type) { return "Tile" + std::string(InstructionTypeName(type)); }

  static SceneObject& MakeTemplateShelf(engine::TemplateLibrary& library) {
    engine::Scene& scene = library.scene();
    SceneObject& shelf = library.Create(kLevelTemplates);
    for (InstructionType type : kAllInstructionTypes) {
      SceneObject& tile = PlacedChild(scene, TileTemplateName(type).c_str(), &shelf, kMiddle, {0, 0},
                                      {kLargestTile, kLargestTile});
      const std::string icon = IconOf(type);
      auto& image = AddImage(tile, icon.c_str());
      auto& instruction = tile.AddComponent<game::Instruction>();
      instruction.instructionType = type;
      instruction.instructionImage = icon;
      instruction.imageComponet = &image;
      tile.AddComponent<game::InstructionDragAndDrop>();
    }
    SceneObject& compass = StretchedChild(scene, "Compass", &shelf);
    AddImage(compass, art::kSpriteCompass, kWhite, false);
    SceneObject& needle = StretchedChild(scene, "Needle", &compass);
    AddImage(needle, art::kSpriteNext, kNeedle, false);
    compass.AddComponent<game::CompassUI>().objectToRotate = &needle;
    return shelf;
  }

  void MakeUi() {
    SceneObject& ui = Child(scene_, level_ui::kCanvas, nullptr);
    canvas_ = &ui;
    ui.AddComponent<engine::Canvas>();
    Stretch(ui);
    buttons_ = &ui.AddComponent<game::LevelButtonMgt>();

    const SlotCounts& slots = level_.slots;
    const float width = kCanvasWidth - 2 * kMargin;
    MakeRowPanel(ui, level_ui::kPalette, PanelType::Instruction, slots.palette, kPaletteRowY, false, kPaletteColour);
    MakeRowPanel(ui, level_ui::kProgram, PanelType::Execution, slots.execution, kProgramRowY, false, kProgramColour);
    // The special panels sit on the right, above the program; only one of them shows at a time.
    const float specialWidth = width * 0.62f;
    MakeRowPanel(ui, level_ui::kFunction, PanelType::Function, slots.function, kSpecialRowY, true, kFunctionColour,
                 specialWidth);
    MakeIfPanel(ui, specialWidth);
    MakePieces(scene_, ui, kTopBar, LevelActions{buttons_});
  }

  /// Slots in one row under `content`, from `left`, vertically centred in a row of `height`.
  void MakeSlots(SceneObject& content, PanelType type, PanelSubType half, int count, float tile, float left,
                 float height) {
    for (int i = 0; i < count; ++i) {
      SceneObject& slotObject =
          CornerChild(scene_, ("Slot" + engine::IntegerText(i)).c_str(), &content,
                      left + static_cast<float>(i) * (tile + kTileGap) + kTileGap / 2, (height - tile) / 2, {tile, tile});
      // Slots take touches: a tile dropped or tapped finds its slot under the finger.
      AddImage(slotObject, art::kSpriteButton, kEmptySlot);
      auto& slot = slotObject.AddComponent<game::Slot>();
      slot.panelType = type;
      slot.panelSubType = half;
      if (type == PanelType::Instruction) MakeSwapIndicator(slotObject, slot);
    }
  }

  /// The small button on a palette slot that shows the other special panel, when the palette
  /// offers both the function and the IF tile.
  /// It sits above the slot: a tile in the slot lies in front of everything inside it.
  void MakeSwapIndicator(SceneObject& slotObject, game::Slot& slot) {
    engine::Ref<game::Slot> target(slot);
    SceneObject& indicator = MakeButton(scene_, slotObject, level_ui::kSwapIndicator, art::kSpriteNext, {0.5f, 1},
                                        {0, kRowPadding + kSwapButton / 2 + 4}, kSwapButton, [target] {
                                          game::SoundMtg::PlayClick();
                                          if (game::Slot* s = target.get()) s->OpenSpecialPanel();
                                        });
    indicator.SetActive(false);
    slot.swapPanelButtonIndicator = &indicator;
  }

  /// The panel's title: its picture, in the row's left end, inside the panel's touch area.
  engine::Image& MakeTitle(SceneObject& parent, const char* name, const char* icon, float height,
                           const Color& iconColour) {
    SceneObject& title = CornerChild(scene_, name, &parent, kRowPadding, kRowPadding,
                                     {kTitleWidth - kRowPadding, height - 2 * kRowPadding});
    auto& image = AddImage(title, art::kSpriteButton);
    AddImage(StretchedChild(scene_, "Icon", &title), icon, iconColour, false);
    return image;
  }

  void Decorate(game::Panel& panel, engine::Image& title) {
    panel.titleImage = &title;
    panel.defaultTitleImageSprite = art::kSpriteButton;
    panel.activeTitleSprite = art::kSpriteCircle;
    panel.activeColor = kActiveTitle;
  }

  void MakeRowPanel(SceneObject& ui, const char* name, PanelType type, int count, float y, bool rightAligned,
                    const Color& colour, float width = kCanvasWidth - 2 * kMargin) {
    const bool withTitle = type != PanelType::Instruction;
    const float tile = TileSizeFor(count, width);
    const float rowWidth = RowWidth(count, tile, withTitle);
    const float height = tile + 2 * kRowPadding;
    const float left = rightAligned ? kCanvasWidth - kMargin - rowWidth : kMargin;

    SceneObject& panelObject = CornerChild(scene_, name, &ui, left, y - height / 2, {rowWidth, height});
    AddImage(panelObject, art::kSpritePanel, colour);
    auto& panel = panelObject.AddComponent<game::Panel>();
    panel.panelType = type;
    if (withTitle) {
      // The function's icon is a whole coloured tile; the program's play sign is a bare shape,
      // drawn in ink so that it shows on the light title button.
      const bool isFunction = type == PanelType::Function;
      const std::string icon = isFunction ? IconOf(InstructionType::Function1) : art::kSpritePlay;
      Decorate(panel, MakeTitle(panelObject, (std::string(name) + "Title").c_str(), icon.c_str(), height,
                                isFunction ? kWhite : kIconInk));
      panelObject.AddComponent<game::PanelTouchCtr>().activePanelSubType = PanelSubType::None;
    }
    SceneObject& content = StretchedChild(scene_, "Content", &panelObject);
    panel.content = &content;
    MakeSlots(content, type, PanelSubType::None, count, tile, (withTitle ? kTitleWidth : 0) + kRowPadding, height);
  }

  /// The IF panel: its True half above its False half, each a touch area of its own.
  void MakeIfPanel(SceneObject& ui, float width) {
    const int count = std::max(level_.slots.ifTrue, level_.slots.ifFalse);
    const float tile = TileSizeFor(count, width);
    const float rowWidth = RowWidth(count, tile, true);
    const float height = tile + 2 * kRowPadding;
    const float left = kCanvasWidth - kMargin - rowWidth;
    const float bottom = kSpecialRowY - height / 2;
    const float top = kIfTrueRowY + height / 2;

    SceneObject& panelObject = CornerChild(scene_, level_ui::kIf, &ui, left, bottom, {rowWidth, top - bottom});
    AddImage(panelObject, art::kSpritePanel, kIfColour);
    auto& panel = panelObject.AddComponent<game::Panel>();
    panel.panelType = PanelType::If;
    const std::string fork = IconOf(InstructionType::If1);

    auto half = [&](PanelSubType sub, float rowY, int slots) -> SceneObject& {
      const bool isTrue = sub == PanelSubType::True;
      SceneObject& halfObject =
          CornerChild(scene_, isTrue ? "IfTrue" : "IfFalse", &panelObject, 0, rowY - height / 2 - bottom, {rowWidth, height});
      AddImage(halfObject, "", kClear);  // takes the taps between the slots
      halfObject.AddComponent<game::PanelTouchCtr>().activePanelSubType = sub;
      auto& highlightImage = AddImage(StretchedChild(scene_, "Highlight", &halfObject), art::kSpritePanel, kHighlight, false);
      highlightImage.SetEnabled(false);
      (isTrue ? panel.truePanelImage : panel.falsePanelImage) = &highlightImage;
      // The fork sign on both halves, green for the True way and red for the False way.
      engine::Image& title = MakeTitle(halfObject, isTrue ? level_ui::kIfTrueTitle : level_ui::kIfFalseTitle,
                                       fork.c_str(), height, isTrue ? kTrueWay : kFalseWay);
      if (isTrue) Decorate(panel, title);
      SceneObject& content = StretchedChild(scene_, isTrue ? "ContentIfTrue" : "Content", &halfObject);
      (isTrue ? panel.contentIfTrue : panel.content) = &content;
      MakeSlots(content, PanelType::If, sub, slots, tile, kTitleWidth + kRowPadding, height);
      return halfObject;
    };
    half(PanelSubType::True, kIfTrueRowY, level_.slots.ifTrue);
    half(PanelSubType::False, kSpecialRowY, level_.slots.ifFalse);
  }

  /// A full-screen window over a dimmed level (the dim takes every touch below it), shown by
  /// the navigation events `shownBy` (and `alsoShownBy`), with the sound it plays when it opens.
  SceneObject& MakeWindow(const char* name, const char* shownBy, const char* alsoShownBy, const char* sound,
                          SceneObject*& box) {
    SceneObject& window = StretchedChild(scene_, name, canvas_.get());
    AddImage(window, "", kDim);
    auto& view = window.AddComponent<engine::UiView>();
    view.category = "LevelWindow";
    view.showOn.emplace_back(shownBy);
    if (alsoShownBy) view.showOn.emplace_back(alsoShownBy);
    box = &PlacedChild(scene_, "Box", &window, kMiddle, {0, 0}, {900, 640});
    AddImage(*box, art::kSpritePanel, kWindowFace);
    if (sound) {
      auto& source = window.AddComponent<engine::AudioSource>();
      source.SetGroup(engine::AudioGroup::Effects);
      source.SetClip(art::Clip(sound));
    }
    return window;
  }

  /// A picture next to a value: a counter of the top bar, or a result of the win window.
  engine::Text& MakeCount(SceneObject& o, const char* sprite, float iconLeft, float bottom, float textLeft,
                          float textWidth) {
    AddImage(CornerChild(scene_, "Icon", &o, iconLeft, bottom, {100, 100}), sprite, kWhite, false);
    return AddText(CornerChild(scene_, "Value", &o, textLeft, bottom, {textWidth, 100}), 56);
  }

  /// A small display of the win window: a picture and a label, hidden until revealed.
  SceneObject& MakeResult(SceneObject& box, const char* name, const char* sprite, const Vec2& position) {
    SceneObject& o = PlacedChild(scene_, name, &box, kMiddle, position, {260, 110});
    MakeCount(o, sprite, 0, 5, 110, 150);
    o.SetActive(false);
    return o;
  }

  /// Tutorial overlays go here: above the controls, below the windows.
  void MakeTutorialContainer() {
    buttons_->tutContainer = &StretchedChild(scene_, level_ui::kTutorialContainer, canvas_.get());
  }

  void MakeWindows() {
    const LevelActions actions{buttons_};
    SceneObject* box = nullptr;

    // The exit window asks whether to leave the level; while it shows, tiles ignore taps.
    SceneObject& exitWindow = MakeWindow(level_ui::kExitWindow, "Exit", nullptr, nullptr, box);
    exitWindow_ = &exitWindow;
    buttons_->exitWindow = &exitWindow;
    MakePieces(scene_, *box, kExitWindowPieces, actions);
    exitWindow.SetActive(false);

    // The win window: stars, points, treasures and cups are revealed one after the other.
    SceneObject& winWindow = MakeWindow(level_ui::kWinWindow, "Win", "WinMap", art::kSoundHappy, box);
    SceneObject* stars[3];
    for (int i = 0; i < 3; ++i) {
      SceneObject& star = PlacedChild(scene_, ("Star" + engine::IntegerText(i + 1)).c_str(), box, kMiddle,
                                      {static_cast<float>(i - 1) * 190.0f, 170 + (i == 1 ? 30.0f : 0.0f)}, {170, 170});
      AddImage(star, art::kSpriteStar, kStarGold, false);
      star.SetActive(false);
      stars[i] = &star;
    }
    SceneObject& score = PlacedChild(scene_, "Score", box, kMiddle, {0, 30}, {400, 90});
    AddText(score, 72);
    score.SetActive(false);
    auto& reveal = winWindow.AddComponent<game::WinUI>();
    for (SceneObject* star : stars) reveal.stars.emplace_back(star);
    reveal.scoreUI = &score;
    reveal.treasureUI = &MakeResult(*box, "TreasureResult", art::kSpriteTreasure, {-150, -80});
    reveal.cupUI = &MakeResult(*box, "CupResult", art::kSpriteCup, {150, -80});
    MakePieces(scene_, *box, kWinWindowButtons, actions);
    SceneObject& next = MakePiece(scene_, *box, kNextButton, actions);
    // On the last level of a map the next button leads to a new map.
    SceneObject& mapHint = PlacedChild(scene_, level_ui::kNextMapHint, &next, kTopRight, {0, 0}, {80, 80});
    AddImage(mapHint, art::kSpriteStar, kWhite, false);
    auto& hintView = mapHint.AddComponent<engine::UiView>();
    hintView.category = "LevelWindow";
    hintView.showOn.emplace_back("WinMap");
    hintView.hideOn.emplace_back("Win");
    mapHint.SetActive(false);
    winWindow.SetActive(false);
    buttons_->winWindow = &winWindow;

    SceneObject& lostWindow = MakeWindow(level_ui::kLostWindow, "Lost", nullptr, art::kSoundSad, box);
    MakePieces(scene_, *box, kLostWindowPieces, actions);
    lostWindow.SetActive(false);
    buttons_->lostWindow = &lostWindow;
  }

  /// A counter of the top bar: a picture and the count.
  engine::Text& MakeCounter(const char* name, const char* sprite, float x) {
    SceneObject& o = PlacedChild(scene_, name, canvas_.get(), kTopLeft, {x, kTopBarOffset}, {260, 120});
    AddImage(o, art::kSpritePanel, kCounterFace, false);
    return MakeCount(o, sprite, 10, 10, 115, 140);
  }

  void MakeHud() {
    SceneObject& ui = *canvas_;
    engine::Text& treasures = MakeCounter(level_ui::kTreasureCounter, art::kSpriteTreasure, 330);
    treasures.object().parent()->AddComponent<game::TreasureUI>().treasureText = &treasures;
    engine::Text& cups = MakeCounter(level_ui::kCupCounter, art::kSpriteCup, 620);
    cups.object().parent()->AddComponent<game::CupUI>().cupText = &cups;

    // The speed button shows the tempo; each tap moves it one up.
    SceneObject& speed = PlacedChild(scene_, level_ui::kSpeedButton, &ui, kTopRight,
                                     {-kMargin - kPlayButton - 60 - kButton - kButton / 2 - 20, kTopBarOffset},
                                     {kButton + 20, kButton});
    AddImage(speed, art::kSpriteButton);
    engine::Text& speedLabel = AddText(StretchedChild(scene_, "Label", &speed), 56);
    speedLabel.text = "x1";
    auto& speedUi = speed.AddComponent<game::SpeedUI>();
    speedUi.speedText = &speedLabel;
    engine::Ref<game::SpeedUI> target(speedUi);
    speed.AddComponent<engine::Button>().onClick.persistent.push_back([target] {
      if (game::SpeedUI* s = target.get()) s->ChangeGameTempo();
    });

    buttons_->compassContainer = &PlacedChild(scene_, level_ui::kCompassContainer, &ui, {0.5f, 1}, {0, kTopBarOffset},
                                              {130, 130});
  }

  // ---- The board. ----

  Vec3 At(BoardCell cell, float y) const {
    const CellPosition p = CellCentre(cell);
    return {p.x, y, p.z};
  }

  void MakeBoard() {
    SceneObject& board = Child(scene_, "Board", nullptr);
    board_ = &board;

    for (int r = 0; r < level_.rows(); ++r) {
      for (int c = 0; c < level_.columns(); ++c) {
        const BoardCell cell{c, r};
        const Cell kind = level_.at(cell);
        if (kind == Cell::None) continue;
        // A bridge's deck is its tile's top: drawn over an open gap, it carries the robot alone.
        MakeFloor(cell, kind != Cell::Bridge && kind != Cell::BridgeCtr);
        switch (kind) {
          case Cell::Robot: robotStart_ = cell; ++robots_; break;
          case Cell::Treasure:
            MakeUsable(cell, "Treasure", art::kMeshTreasure, false, kTreasureUse).AddComponent<game::Treasure>();
            break;
          // A trigger: the robot walking into it picks it up; the look-ahead ray still finds it.
          case Cell::Cup: MakeUsable(cell, "Cup", art::kMeshCup, true, kCupUse).AddComponent<game::Cup>(); break;
          case Cell::Stairs:
            MakeUsable(cell, "Stairs", art::kMeshStairs, false, kStairsUse).AddComponent<game::Stairs>();
            break;
          case Cell::Interactive:
            MakeUsable(cell, "Lever", art::kMeshInteractive, false, kLeverUse).AddComponent<game::InteractiveObject>();
            break;
          case Cell::Hazard: MakeHazard(cell); break;
          case Cell::Bridge: MakeBridge(cell, false); break;
          case Cell::BridgeCtr: MakeBridge(cell, true); break;
          case Cell::Wall: MakeWall(cell); break;
          case Cell::Floor:
          case Cell::None: break;
        }
      }
    }
    MakeHazardPlane();
  }

  void MakeFloor(BoardCell cell, bool drawn) {
    // The object stands at the tile's top; its box fills the tile below.
    SceneObject& floor = Child(scene_, "Floor", board_.get());
    floor.SetPosition(At(cell, 0));
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.center = {0, -0.5f, 0};
    if (!drawn) return;
    auto& renderer = floor.AddComponent<engine::MeshRenderer>();
    renderer.mesh = art::kMeshFloor;
    // A chequered board helps a child count the steps.
    renderer.color = (cell.column + cell.row) % 2 == 0 ? kWhite : kChequer;
  }

  void MakeWall(BoardCell cell) {
    SceneObject& wall = Child(scene_, "Wall", board_.get());
    wall.SetPosition(At(cell, 0));
    wall.AddComponent<engine::BoxCollider>().center = {0, 0.5f, 0};
    wall.AddComponent<engine::MeshRenderer>().mesh = art::kMeshWall;
    wall.AddComponent<game::Wall>();
  }

  /// An item box centred half a tile above the floor; its mesh stands on the floor.
  SceneObject& MakeItem(BoardCell cell, const char* name, const char* mesh, bool trigger) {
    SceneObject& item = Child(scene_, name, board_.get());
    item.SetPosition(At(cell, 0.5f));
    auto& box = item.AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 0.6f, 0.6f};
    box.isTrigger = trigger;
    AddMesh(scene_, item, "Mesh", mesh, {0, -0.5f, 0}, true);
    return item;
  }

  /// A treasure, a cup, stairs or a lever: the robot uses it, and it plays its use.
  SceneObject& MakeUsable(BoardCell cell, const char* name, const char* mesh, bool trigger, const ItemUse& use) {
    SceneObject& item = MakeItem(cell, name, mesh, trigger);
    item.AddComponent<engine::Animator>(UseController(use));
    return item;
  }

  void MakeHazard(BoardCell cell) {
    MakeItem(cell, "Hazard", art::kMeshHazard, true).AddComponent<game::SetLostOnContact>();
  }

  /// The settings of the bridge on `cell`: the level's last override for it, else the defaults.
  BridgeSettings SettingsAt(BoardCell cell) const {
    for (std::size_t i = level_.bridges.size(); i-- > 0;)
      if (level_.bridges[i].at.column == cell.column && level_.bridges[i].at.row == cell.row) return level_.bridges[i];
    return {};
  }

  /// A bridge that swings between its two ways when the robot arrives (`controlled`: one whose
  /// swing a lever or the program starts).
  void MakeBridge(BoardCell cell, bool controlled) {
    const char* mesh = controlled ? art::kMeshBridgeCtr : art::kMeshBridge;
    // A flat trigger on the floor: the robot walks into it and is held while it swings.
    SceneObject& bridge = Child(scene_, "Bridge", board_.get());
    bridge.SetPosition(At(cell, 0.25f));
    auto& box = bridge.AddComponent<engine::BoxCollider>();
    box.size = {0.8f, 0.5f, 0.8f};
    box.isTrigger = true;
    AddMesh(scene_, bridge, "Plank", mesh, {0, -0.25f, 0});
    auto& animator = bridge.AddComponent<engine::Animator>(SwingController(controlled ? "Start" : "Use"));
    animator.SetEnabled(false);  // still until the robot arrives
    const BridgeSettings settings = SettingsAt(cell);
    if (controlled) {
      auto& component = bridge.AddComponent<game::IFBridgeCtr>();
      component.randomTimeDelayMin = settings.randomTimeDelayMin;
      component.randomTimeDelayMax = settings.randomTimeDelayMax;
    } else {
      auto& component = bridge.AddComponent<game::IfTwoBridge>();
      component.randomTimeDelayMin = settings.randomTimeDelayMin;
      component.randomTimeDelayMax = settings.randomTimeDelayMax;
      component.animStartEndDelay = settings.animStartEndDelay;
    }
    if (const BridgeWays* ways = level_.WaysAt(cell)) MakeBridgeWays(bridge, cell, *ways, mesh, animator);
  }

  /// A bridge with two ways: a green and a red mark on the sides its ways leave by (the colours of
  /// the IF panel's True and False halves), and for each way the planks over the hole there,
  /// laid when the bridge stops on that way.
  void MakeBridgeWays(SceneObject& bridge, BoardCell cell, const BridgeWays& ways, const char* mesh,
                      engine::Animator& animator) {
    auto& decks = bridge.AddComponent<BridgeWayDecks>();
    decks.animator = &animator;
    for (bool isTrue : {true, false}) {
      const Facing way = isTrue ? ways.trueWay : ways.falseWay;
      const BoardCell hole = StepFrom(cell, way);
      const Vec3 toward = At(hole, 0) - At(cell, 0);
      const bool across = way == Facing::Left || way == Facing::Right;  // the plank mesh runs along z

      SceneObject& mark = AddMesh(scene_, bridge, isTrue ? "TrueWayMark" : "FalseWayMark", art::kMeshShelf,
                                  Vec3{0, -0.17f, 0} + toward * 0.56f);
      mark.SetLocalScale(across ? Vec3{0.2f, 1.0f, 0.75f} : Vec3{0.75f, 1.0f, 0.2f});
      mark.GetComponent<engine::MeshRenderer>()->color = isTrue ? kTrueWay : kFalseWay;

      SceneObject& deck = Child(scene_, isTrue ? "TrueWayDeck" : "FalseWayDeck", board_.get());
      deck.SetPosition(At(hole, 0));
      deck.AddComponent<engine::BoxCollider>().center = {0, -0.5f, 0};
      SceneObject& planks = AddMesh(scene_, deck, "Planks", mesh, {});
      if (across) planks.SetLocalRotation(engine::Quat::Euler(0, 90, 0));
      deck.SetActive(false);  // a hole until the bridge stops on this way
      (isTrue ? decks.trueDeck : decks.falseDeck) = &deck;
    }
  }

  // Wide and solid under the whole board: a robot that leaves the board lands on it, and the
  // touch ends the run.
  void MakeHazardPlane() {
    const float cols = static_cast<float>(level_.columns());
    const float rows = static_cast<float>(level_.rows());
    SceneObject& plane = Child(scene_, level_board::kHazardPlane, nullptr);
    plane.SetPosition({-(cols - 1) / 2, -level_board::kHazardPlaneDepth, (rows - 1) / 2});
    // Far wider than any view of the board, so that no camera angle or zoom shows its edge.
    const Vec3 size{cols + 400, 1, rows + 400};
    auto& box = plane.AddComponent<engine::BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = size;
    plane.AddComponent<game::SetLostOnContact>();
    // The shelf mesh is one tile wide, its top at y = 0: scaled on a child of its own, so that
    // the collider keeps its size.
    SceneObject& mesh = AddMesh(scene_, plane, "Mesh", art::kMeshShelf, {0, 0, 0});
    mesh.SetLocalScale({size.x, 1, size.z});
    // Calm deep water far below, not a sand tile: the shelf's sand tinted towards the sea, so
    // that a hole reads as a place to fall into and the light panels stand out against it.
    mesh.GetComponent<engine::MeshRenderer>()->color = kWater;
  }

  void MakeRobot() {
    if (robots_ != 1)
      throw LevelFileError(level_.file + ": board: " + (robots_ == 0 ? "no robot" : "more than one robot"));
    SceneObject& robotObject = Child(scene_, level_board::kRobot, nullptr);
    robotObject.tag = "Player";
    robotObject.SetPosition(At(robotStart_, 0.5f));
    robotObject.SetRotation(engine::Quat::Euler(0, YawOf(level_.facing), 0));
    // The first child carries the animator, as the robot expects.
    SceneObject& model = AddMesh(scene_, robotObject, "Model", art::kMeshRobot, {0, -0.5f, 0}, true);
    model.AddComponent<engine::Animator>(RobotController());
    SceneObject& raySource = Child(scene_, "RaySource", &robotObject);
    // Tiles that reach the robot land on this small card above its head, drawn in the world.
    SceneObject& bubble = Child(scene_, "Bubble", &robotObject);
    bubble.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    bubble.SetLocalPosition({0, 1.0f, 0});
    Stretch(bubble);

    robotObject.AddComponent<engine::BoxCollider>().size = {0.6f, 1.0f, 0.6f};
    robotObject.AddComponent<engine::Rigidbody>();  // falls where no tile carries it
    auto& source = robotObject.AddComponent<engine::AudioSource>();
    source.SetGroup(engine::AudioGroup::Effects);
    auto& robot = robotObject.AddComponent<game::Player>();
    robot.rayCastSource = &raySource;
    robot.movementSpeed = 2;
    robot.rotationSpeed = 10;
    robot.walkSound = art::Clip(art::kSoundStep);
    robot.jumpSound = art::Clip(art::kSoundJump);
    robot.happySound = art::Clip(art::kSoundHappy);
    robot.sadSound = art::Clip(art::kSoundSad);
    robot_ = &robot;
    robotObject.AddComponent<game::AssignCompass>().CompassUIObjectPrefab = compassTemplate_;
  }

  void MakeLevel() {
    SceneObject& levelObject = Child(scene_, "Level", nullptr);
    auto& level = levelObject.AddComponent<game::LevelManager>();
    level.totalNoOfTreasures = level_.totalNoOfTreasures();
    level.totalNoOfCups = level_.totalNoOfCups();
    level.minNoOfSteps = level_.minNoOfSteps;
    level.levelMusic = art::Clip(level_.music.empty() ? art::kMusicMeadow : level_.music);
    for (const auto& entry : level_.palette) {
      if (entry) {
        level.levelAvailableInstructions.emplace_back(templates_[static_cast<std::size_t>(*entry)].get());
      } else {
        level.levelAvailableInstructions.emplace_back();
      }
    }
    auto& logic = levelObject.AddComponent<game::LogicManager>();
    logic.player = robot_;
    logic.levelManager = &level;
    logic.activePanelType = PanelType::Execution;
  }

  engine::Scene& scene_;
  const LevelData& level_;
  engine::Ref<SceneObject> templates_[kTileSlots];  // by InstructionType
  engine::Ref<SceneObject> compassTemplate_;
  engine::Ref<SceneObject> canvas_;
  engine::Ref<SceneObject> camera_;
  engine::Ref<SceneObject> board_;
  engine::Ref<SceneObject> exitWindow_;
  game::LevelButtonMgt* buttons_ = nullptr;
  engine::Ref<game::Player> robot_;
  BoardCell robotStart_;
  int robots_ = 0;
};

}  // namespace

void BuildLevelScene(engine::Scene& scene, const LevelData& level) {
  LevelSceneBuilder(scene, level).Build();
}

}  // namespace content
