#include "content/level_scene.h"
#include "content/level_camera_setup.h"
#include "content/level_tutorial.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "content/art_names.h"
#include "content/art_sounds.h"
#include "content/instruction_names.h"
#include "content/menu_scenes.h"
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

/// A rectangle given by its lower-left corner in the parent's lower-left frame.
void PlaceFromCorner(SceneObject& o, float left, float bottom, Vec2 size) {
  Place(o, {0, 0}, {left + size.x / 2, bottom + size.y / 2}, size);
}

// Pictures and words on the light buttons, panels and windows: a deep friendly blue and a soft ink,
// since white on a white face cannot be seen.
constexpr Color kIconInk{0.24f, 0.45f, 0.85f, 1};
constexpr Color kTextInk{0.2f, 0.24f, 0.38f, 1};

engine::Image& AddImage(SceneObject& o, std::string sprite, Color colour = Color::White(), bool takesTouches = true) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = colour;
  image.raycastTarget = takesTouches;
  return image;
}

engine::Text& AddLabel(engine::Scene& scene, SceneObject& parent, std::string text, float fontSize) {
  SceneObject& o = scene.CreateObject("Label", &parent);
  Stretch(o);
  auto& label = o.AddComponent<engine::Text>();
  label.color = kTextInk;
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

std::string IconOf(InstructionType type) { return std::string(art::kSpriteIconPrefix) + std::string(InstructionTypeName(type)); }

/// A round button with a picture; `action` runs when the child taps it.
SceneObject& MakeButton(engine::Scene& scene, SceneObject& parent, const char* name, const char* sprite,
                        Vec2 anchor, Vec2 position, float size, std::function<void()> action) {
  SceneObject& button = scene.CreateObject(name, &parent);
  Place(button, anchor, position, {size, size});
  AddImage(button, art::kSpriteButton);
  SceneObject& icon = scene.CreateObject("Icon", &button);
  Stretch(icon);
  AddImage(icon, sprite, kIconInk, false);
  button.AddComponent<engine::Button>().onClick.persistent.push_back(std::move(action));
  return button;
}

// ---- What the level's buttons do: the button manager's operations, reached at the tap. ----

struct LevelActions {
  engine::Ref<game::LevelButtonMgt> buttons;

  std::function<void()> Call(void (game::LevelButtonMgt::*operation)()) const {
    return [buttons = buttons, operation] {
      if (game::LevelButtonMgt* manager = buttons.get()) (manager->*operation)();
    };
  }
  std::function<void()> Play() const { return Call(&game::LevelButtonMgt::StartLevel); }
  std::function<void()> Restart() const { return Call(&game::LevelButtonMgt::RestartLevel); }
  std::function<void()> Quit() const { return Call(&game::LevelButtonMgt::QuitLevel); }
  std::function<void()> Next() const { return Call(&game::LevelButtonMgt::OpenNextLevel); }
  std::function<void()> ShowExit() const { return Call(&game::LevelButtonMgt::ShowExitWindow); }
  /// "No, stay": the exit window goes away.
  std::function<void()> HideExit() const {
    return [buttons = buttons] {
      game::SoundMtg::PlayClick();
      game::LevelButtonMgt* manager = buttons.get();
      if (SceneObject* window = manager ? manager->exitWindow.get() : nullptr) window->SetActive(false);
    };
  }
};

// ---- Animations of the robot and the items. ----

std::shared_ptr<const engine::AnimatorController> RobotController() {
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(2).AddTrack(engine::ProceduralTrack::Bob("", 0.02f, 2)))
      .AddState("Walk", engine::AnimationClip::Looping(0.5f).AddTrack(engine::ProceduralTrack::Bob("", 0.05f, 0.5f)))
      .AddState("Run", engine::AnimationClip::Looping(0.3f).AddTrack(engine::ProceduralTrack::Bob("", 0.07f, 0.3f)))
      .AddState("Hit", engine::AnimationClip(0.4f).AddTrack(engine::ProceduralTrack::Swing("", Vec3::Right(), 15, 0.4f)))
      .AddState("Jump", engine::AnimationClip(0.5f).AddTrack(engine::ProceduralTrack::Bob("", 0.25f, 1.0f)))
      .AddState("Die", engine::AnimationClip(1.0f).AddTrack(engine::ProceduralTrack::Scaling(
                           "", Vec3::One(), Vec3{1.2f, 0.3f, 1.2f}, engine::Ease::OutQuad)));
  for (const char* trigger : {"Idle", "Walk", "Run", "Hit", "Jump", "Die"}) c.AddAnyStateTransition(trigger, trigger, false);
  c.AddExitTransition("Hit", "Idle").AddExitTransition("Jump", "Idle");
  return c.Share();
}

/// An item's "Use": plays `clip`, reports its end, and goes back to idle for another use.
std::shared_ptr<const engine::AnimatorController> UseController(engine::AnimationClip clip) {
  const float end = clip.duration;
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(2).AddTrack(engine::ProceduralTrack::Bob("Mesh", 0.03f, 2)))
      .AddState("Use", std::move(clip.AddEvent(end, "SetAnimationFinishedState")))
      .AddAnyStateTransition("Use", "Use", false)
      .AddExitTransition("Use", "Idle");
  return c.Share();
}

/// A bridge's swing between its two ways: it reports the True way (1) a quarter into each
/// cycle and the False way (0) three quarters in, for as long as it swings.
std::shared_ptr<const engine::AnimatorController> SwingController(const char* trigger) {
  engine::AnimatorController c;
  c.AddState("Idle", engine::AnimationClip::Looping(1))
      .AddState("Swing", engine::AnimationClip::Looping(1)
                             .AddEvent(0.25f, "FinishAnimation", 1)
                             .AddEvent(0.75f, "FinishAnimation", 0)
                             .AddTrack(engine::ProceduralTrack::Swing("Plank", Vec3::Up(), 45, 1)))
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
    SceneObject& camera = scene_.CreateObject("Main Camera");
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
      templates_[type] = shelf->FindChild(TileTemplateName(type));
    compassTemplate_ = shelf->FindChild("Compass");
  }

  static std::string TileTemplateName(InstructionType type) { return "Tile" + std::string(InstructionTypeName(type)); }

  static SceneObject& MakeTemplateShelf(engine::TemplateLibrary& library) {
    engine::Scene& scene = library.scene();
    SceneObject& shelf = library.Create(kLevelTemplates);
    for (InstructionType type : kAllInstructionTypes) {
      SceneObject& tile = scene.CreateObject(TileTemplateName(type), &shelf);
      Place(tile, {0.5f, 0.5f}, {0, 0}, {kLargestTile, kLargestTile});
      auto& image = AddImage(tile, IconOf(type));
      auto& instruction = tile.AddComponent<game::Instruction>();
      instruction.instructionType = type;
      instruction.instructionImage = IconOf(type);
      instruction.imageComponet = &image;
      tile.AddComponent<game::InstructionDragAndDrop>();
    }
    SceneObject& compass = scene.CreateObject("Compass", &shelf);
    Stretch(compass);
    AddImage(compass, art::kSpriteCompass, Color::White(), false);
    SceneObject& needle = scene.CreateObject("Needle", &compass);
    Stretch(needle);
    AddImage(needle, art::kSpriteNext, Color{0.9f, 0.2f, 0.2f, 1}, false);
    compass.AddComponent<game::CompassUI>().objectToRotate = &needle;
    return shelf;
  }

  void MakeUi() {
    SceneObject& ui = scene_.CreateObject(level_ui::kCanvas);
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

    LevelActions actions{buttons_};

    const Vec2 topLeft{0, 1}, topRight{1, 1};
    MakeButton(scene_, ui, level_ui::kExitButton, art::kSpriteExit, topLeft, {kMargin + kButton / 2, kTopBarY - 1080},
               kButton, actions.ShowExit());
    MakeButton(scene_, ui, level_ui::kPlayButton, art::kSpritePlay, topRight,
               {-kMargin - kPlayButton / 2, kTopBarY - 1080}, kPlayButton, actions.Play());
    MakeButton(scene_, ui, level_ui::kRestartButton, art::kSpriteRestart, topRight,
               {-kMargin - kPlayButton - 30 - kButton / 2, kTopBarY - 1080}, kButton, actions.Restart());
  }

  /// Slots in one row under `content`, from `left`, vertically centred in a row of `height`.
  void MakeSlots(SceneObject& content, PanelType type, PanelSubType half, int count, float tile, float left,
                 float height) {
    for (int i = 0; i < count; ++i) {
      SceneObject& slotObject = scene_.CreateObject("Slot" + std::to_string(i), &content);
      PlaceFromCorner(slotObject, left + static_cast<float>(i) * (tile + kTileGap) + kTileGap / 2,
                      (height - tile) / 2, {tile, tile});
      // Slots take touches: a tile dropped or tapped finds its slot under the finger.
      AddImage(slotObject, art::kSpriteButton, Color{1, 1, 1, 0.45f});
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
  engine::Image& MakeTitle(SceneObject& parent, const std::string& name, const std::string& icon, float height,
                           Color iconColour = Color::White()) {
    SceneObject& title = scene_.CreateObject(name, &parent);
    PlaceFromCorner(title, kRowPadding, kRowPadding, {kTitleWidth - kRowPadding, height - 2 * kRowPadding});
    auto& image = AddImage(title, art::kSpriteButton);
    SceneObject& iconObject = scene_.CreateObject("Icon", &title);
    Stretch(iconObject);
    AddImage(iconObject, icon, iconColour, false);
    return image;
  }

  void Decorate(game::Panel& panel, engine::Image& title) {
    panel.titleImage = &title;
    panel.defaultTitleImageSprite = art::kSpriteButton;
    panel.activeTitleSprite = art::kSpriteCircle;
    panel.activeColor = kActiveTitle;
  }

  void MakeRowPanel(SceneObject& ui, const char* name, PanelType type, int count, float y, bool rightAligned,
                    Color colour, float width = kCanvasWidth - 2 * kMargin) {
    const bool withTitle = type != PanelType::Instruction;
    const float tile = TileSizeFor(count, width);
    const float rowWidth = RowWidth(count, tile, withTitle);
    const float height = tile + 2 * kRowPadding;
    const float left = rightAligned ? kCanvasWidth - kMargin - rowWidth : kMargin;

    SceneObject& panelObject = scene_.CreateObject(name, &ui);
    PlaceFromCorner(panelObject, left, y - height / 2, {rowWidth, height});
    AddImage(panelObject, art::kSpritePanel, colour);
    auto& panel = panelObject.AddComponent<game::Panel>();
    panel.panelType = type;
    if (withTitle) {
      // The function's icon is a whole coloured tile; the program's play sign is a bare shape,
      // drawn in ink so that it shows on the light title button.
      const bool isFunction = type == PanelType::Function;
      const std::string icon = isFunction ? IconOf(InstructionType::Function1) : art::kSpritePlay;
      Decorate(panel, MakeTitle(panelObject, std::string(name) + "Title", icon, height,
                                isFunction ? Color::White() : kIconInk));
      panelObject.AddComponent<game::PanelTouchCtr>().activePanelSubType = PanelSubType::None;
    }
    SceneObject& content = scene_.CreateObject("Content", &panelObject);
    Stretch(content);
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

    SceneObject& panelObject = scene_.CreateObject(level_ui::kIf, &ui);
    PlaceFromCorner(panelObject, left, bottom, {rowWidth, top - bottom});
    AddImage(panelObject, art::kSpritePanel, kIfColour);
    auto& panel = panelObject.AddComponent<game::Panel>();
    panel.panelType = PanelType::If;

    auto half = [&](PanelSubType sub, float rowY, int slots) -> SceneObject& {
      const bool isTrue = sub == PanelSubType::True;
      SceneObject& halfObject = scene_.CreateObject(isTrue ? "IfTrue" : "IfFalse", &panelObject);
      PlaceFromCorner(halfObject, 0, rowY - height / 2 - bottom, {rowWidth, height});
      AddImage(halfObject, "", Color::Clear());  // takes the taps between the slots
      halfObject.AddComponent<game::PanelTouchCtr>().activePanelSubType = sub;
      SceneObject& highlight = scene_.CreateObject("Highlight", &halfObject);
      Stretch(highlight);
      auto& highlightImage = AddImage(highlight, art::kSpritePanel, kHighlight, false);
      highlightImage.SetEnabled(false);
      (isTrue ? panel.truePanelImage : panel.falsePanelImage) = &highlightImage;
      // The fork sign on both halves, green for the True way and red for the False way.
      engine::Image& title = MakeTitle(halfObject, isTrue ? level_ui::kIfTrueTitle : level_ui::kIfFalseTitle,
                                       IconOf(InstructionType::If1), height, isTrue ? kTrueWay : kFalseWay);
      if (isTrue) Decorate(panel, title);
      SceneObject& content = scene_.CreateObject(isTrue ? "ContentIfTrue" : "Content", &halfObject);
      Stretch(content);
      (isTrue ? panel.contentIfTrue : panel.content) = &content;
      MakeSlots(content, PanelType::If, sub, slots, tile, kTitleWidth + kRowPadding, height);
      return halfObject;
    };
    half(PanelSubType::True, kIfTrueRowY, level_.slots.ifTrue);
    half(PanelSubType::False, kSpecialRowY, level_.slots.ifFalse);
  }

  /// A full-screen window over a dimmed level (the dim takes every touch below it), shown by
  /// the navigation events it lists.
  SceneObject& MakeWindow(SceneObject& ui, const char* name, std::vector<std::string> showOn,
                          std::vector<std::string> hideOn, SceneObject*& box) {
    SceneObject& window = scene_.CreateObject(name, &ui);
    Stretch(window);
    AddImage(window, "", kDim);
    auto& view = window.AddComponent<engine::UiView>();
    view.category = "LevelWindow";
    view.showOn = std::move(showOn);
    view.hideOn = std::move(hideOn);
    SceneObject& panel = scene_.CreateObject("Box", &window);
    Place(panel, {0.5f, 0.5f}, {0, 0}, {900, 640});
    AddImage(panel, art::kSpritePanel, Color{0.98f, 0.96f, 0.9f, 1});
    box = &panel;
    return window;
  }

  void AddWindowSound(SceneObject& window, const char* clip) {
    auto& source = window.AddComponent<engine::AudioSource>();
    source.SetGroup(engine::AudioGroup::Effects);
    source.SetClip(art::Clip(clip));
  }

  /// A small display of the win window: a picture and a label, hidden until revealed.
  SceneObject& MakeResult(SceneObject& box, const char* name, const char* sprite, Vec2 position) {
    SceneObject& o = scene_.CreateObject(name, &box);
    Place(o, {0.5f, 0.5f}, position, {260, 110});
    SceneObject& icon = scene_.CreateObject("Icon", &o);
    PlaceFromCorner(icon, 0, 5, {100, 100});
    AddImage(icon, sprite, Color::White(), false);
    SceneObject& text = scene_.CreateObject("Value", &o);
    PlaceFromCorner(text, 110, 5, {150, 100});
    auto& value = text.AddComponent<engine::Text>();
    value.fontSize = 56;
    value.color = kTextInk;
    o.SetActive(false);
    return o;
  }

  /// Tutorial overlays go here: above the controls, below the windows.
  void MakeTutorialContainer() {
    SceneObject& container = scene_.CreateObject(level_ui::kTutorialContainer, canvas_.get());
    Stretch(container);
    buttons_->tutContainer = &container;
  }

  void MakeWindows() {
    SceneObject& ui = *canvas_;
    LevelActions actions{buttons_};
    SceneObject* box = nullptr;

    // The exit window asks whether to leave the level; while it shows, tiles ignore taps.
    SceneObject& exitWindow = MakeWindow(ui, level_ui::kExitWindow, {"Exit"}, {}, box);
    exitWindow_ = &exitWindow;
    buttons_->exitWindow = &exitWindow;
    SceneObject& question = scene_.CreateObject("Question", box);
    Place(question, {0.5f, 0.5f}, {0, 120}, {200, 200});
    AddImage(question, art::kSpriteExit, kIconInk, false);
    MakeButton(scene_, *box, "ExitYesButton", art::kSpriteExit, {0.5f, 0.5f}, {-170, -160}, 180, actions.Quit());
    MakeButton(scene_, *box, "ExitNoButton", art::kSpriteBack, {0.5f, 0.5f}, {170, -160}, 180, actions.HideExit());
    exitWindow.SetActive(false);

    // The win window: stars, points, treasures and cups are revealed one after the other.
    SceneObject& winWindow = MakeWindow(ui, level_ui::kWinWindow, {"Win", "WinMap"}, {}, box);
    AddWindowSound(winWindow, art::kSoundHappy);
    for (int i = 0; i < 3; ++i) {
      SceneObject& star = scene_.CreateObject("Star" + std::to_string(i + 1), box);
      Place(star, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 190.0f, 170 + (i == 1 ? 30.0f : 0.0f)}, {170, 170});
      AddImage(star, art::kSpriteStar, Color{1, 0.85f, 0.1f, 1}, false);
      star.SetActive(false);
    }
    SceneObject& score = scene_.CreateObject("Score", box);
    Place(score, {0.5f, 0.5f}, {0, 30}, {400, 90});
    auto& points = score.AddComponent<engine::Text>();
    points.fontSize = 72;
    points.color = kTextInk;
    score.SetActive(false);
    auto& reveal = winWindow.AddComponent<game::WinUI>();
    for (int i = 0; i < 3; ++i) reveal.stars.emplace_back(box->FindChild("Star" + std::to_string(i + 1)));
    reveal.scoreUI = &score;
    reveal.treasureUI = &MakeResult(*box, "TreasureResult", art::kSpriteTreasure, {-150, -80});
    reveal.cupUI = &MakeResult(*box, "CupResult", art::kSpriteCup, {150, -80});
    MakeButton(scene_, *box, "WinRestartButton", art::kSpriteRestart, {0.5f, 0.5f}, {-250, -220}, 150, actions.Restart());
    MakeButton(scene_, *box, "WinQuitButton", art::kSpriteExit, {0.5f, 0.5f}, {0, -220}, 150, actions.Quit());
    SceneObject& next = MakeButton(scene_, *box, "NextButton", art::kSpriteNext, {0.5f, 0.5f}, {250, -220}, 170,
                                   actions.Next());
    // On the last level of a map the next button leads to a new map.
    SceneObject& mapHint = scene_.CreateObject(level_ui::kNextMapHint, &next);
    Place(mapHint, {1, 1}, {0, 0}, {80, 80});
    AddImage(mapHint, art::kSpriteStar, Color::White(), false);
    auto& hintView = mapHint.AddComponent<engine::UiView>();
    hintView.category = "LevelWindow";
    hintView.showOn = {"WinMap"};
    hintView.hideOn = {"Win"};
    mapHint.SetActive(false);
    winWindow.SetActive(false);
    buttons_->winWindow = &winWindow;

    SceneObject& lostWindow = MakeWindow(ui, level_ui::kLostWindow, {"Lost"}, {}, box);
    AddWindowSound(lostWindow, art::kSoundSad);
    SceneObject& sad = scene_.CreateObject("Robot", box);
    Place(sad, {0.5f, 0.5f}, {0, 110}, {220, 220});
    AddImage(sad, art::kSpriteRestart, kIconInk, false);
    MakeButton(scene_, *box, "LostRestartButton", art::kSpriteRestart, {0.5f, 0.5f}, {-150, -180}, 180,
               actions.Restart());
    MakeButton(scene_, *box, "LostQuitButton", art::kSpriteExit, {0.5f, 0.5f}, {150, -180}, 150, actions.Quit());
    lostWindow.SetActive(false);
    buttons_->lostWindow = &lostWindow;
  }

  void MakeHud() {
    SceneObject& ui = *canvas_;
    const Vec2 topLeft{0, 1};
    auto counter = [&](const char* name, const char* sprite, float x) -> engine::Text& {
      SceneObject& o = scene_.CreateObject(name, &ui);
      Place(o, topLeft, {x, kTopBarY - 1080}, {260, 120});
      AddImage(o, art::kSpritePanel, Color{1, 1, 1, 0.85f}, false);
      SceneObject& icon = scene_.CreateObject("Icon", &o);
      PlaceFromCorner(icon, 10, 10, {100, 100});
      AddImage(icon, sprite, Color::White(), false);
      SceneObject& text = scene_.CreateObject("Value", &o);
      PlaceFromCorner(text, 115, 10, {140, 100});
      auto& label = text.AddComponent<engine::Text>();
      label.color = kTextInk;
      label.fontSize = 56;
      return label;
    };
    engine::Text& treasures = counter(level_ui::kTreasureCounter, art::kSpriteTreasure, 330);
    treasures.object().parent()->AddComponent<game::TreasureUI>().treasureText = &treasures;
    engine::Text& cups = counter(level_ui::kCupCounter, art::kSpriteCup, 620);
    cups.object().parent()->AddComponent<game::CupUI>().cupText = &cups;

    // The speed button shows the tempo; each tap moves it one up.
    SceneObject& speed = scene_.CreateObject(level_ui::kSpeedButton, &ui);
    Place(speed, {1, 1}, {-kMargin - kPlayButton - 60 - kButton - kButton / 2 - 20, kTopBarY - 1080},
          {kButton + 20, kButton});
    AddImage(speed, art::kSpriteButton);
    engine::Text& speedLabel = AddLabel(scene_, speed, "x1", 56);
    auto& speedUi = speed.AddComponent<game::SpeedUI>();
    speedUi.speedText = &speedLabel;
    engine::Ref<game::SpeedUI> target(speedUi);
    speed.AddComponent<engine::Button>().onClick.persistent.push_back([target] {
      if (game::SpeedUI* s = target.get()) s->ChangeGameTempo();
    });

    SceneObject& compass = scene_.CreateObject(level_ui::kCompassContainer, &ui);
    Place(compass, {0.5f, 1}, {0, kTopBarY - 1080}, {130, 130});
    buttons_->compassContainer = &compass;
  }

  // ---- The board. ----

  Vec3 At(BoardCell cell, float y) const {
    const CellPosition p = CellCentre(cell);
    return {p.x, y, p.z};
  }

  void MakeBoard() {
    SceneObject& board = scene_.CreateObject("Board");
    board_ = &board;
    std::map<std::pair<int, int>, BridgeSettings> overrides;
    for (const BridgeSettings& b : level_.bridges) overrides[{b.at.column, b.at.row}] = b;

    for (int r = 0; r < level_.rows(); ++r) {
      for (int c = 0; c < level_.columns(); ++c) {
        const BoardCell cell{c, r};
        const Cell kind = level_.at(cell);
        if (kind == Cell::None) continue;
        // A bridge's deck is its tile's top: drawn over an open gap, it carries the robot alone.
        MakeFloor(cell, kind != Cell::Bridge && kind != Cell::BridgeCtr);
        switch (kind) {
          case Cell::Robot: robotStart_ = cell; ++robots_; break;
          case Cell::Treasure: MakeTreasure(cell); break;
          case Cell::Cup: MakeCup(cell); break;
          case Cell::Stairs: MakeUsable<game::Stairs>(cell, "Stairs", art::kMeshStairs, StairsUse()); break;
          case Cell::Interactive:
            MakeUsable<game::InteractiveObject>(cell, "Lever", art::kMeshInteractive, LeverUse());
            break;
          case Cell::Hazard: MakeHazard(cell); break;
          case Cell::Bridge: MakeBridge<game::IfTwoBridge>(cell, "Use", art::kMeshBridge, overrides); break;
          case Cell::BridgeCtr: MakeBridge<game::IFBridgeCtr>(cell, "Start", art::kMeshBridgeCtr, overrides); break;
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
    SceneObject& floor = scene_.CreateObject("Floor", board_.get());
    floor.SetPosition(At(cell, 0));
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.center = {0, -0.5f, 0};
    if (!drawn) return;
    auto& renderer = floor.AddComponent<engine::MeshRenderer>();
    renderer.mesh = art::kMeshFloor;
    // A chequered board helps a child count the steps.
    renderer.color = (cell.column + cell.row) % 2 == 0 ? Color::White() : Color{0.85f, 0.9f, 0.85f, 1};
  }

  void MakeWall(BoardCell cell) {
    SceneObject& wall = scene_.CreateObject("Wall", board_.get());
    wall.SetPosition(At(cell, 0));
    wall.AddComponent<engine::BoxCollider>().center = {0, 0.5f, 0};
    wall.AddComponent<engine::MeshRenderer>().mesh = art::kMeshWall;
    wall.AddComponent<game::Wall>();
  }

  /// An item box centred half a tile above the floor; its mesh stands on the floor.
  SceneObject& MakeItem(BoardCell cell, const char* name, const char* mesh, bool trigger) {
    SceneObject& item = scene_.CreateObject(name, board_.get());
    item.SetPosition(At(cell, 0.5f));
    auto& box = item.AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 0.6f, 0.6f};
    box.isTrigger = trigger;
    AddMesh(scene_, item, "Mesh", mesh, {0, -0.5f, 0}, true);
    return item;
  }

  static engine::AnimationClip TreasureUse() {
    return engine::AnimationClip(0.6f).AddTrack(
        engine::ProceduralTrack::Scaling("Mesh", Vec3::One(), Vec3{0.1f, 0.1f, 0.1f}, engine::Ease::InQuad));
  }
  static engine::AnimationClip CupUse() {
    return engine::AnimationClip(1.0f)
        .AddTrack(engine::ProceduralTrack::Bob("Mesh", 0.4f, 2.0f))
        .AddTrack(engine::ProceduralTrack::Scaling("Mesh", Vec3::One(), Vec3{0.1f, 0.1f, 0.1f}, engine::Ease::InQuad));
  }
  static engine::AnimationClip StairsUse() {
    return engine::AnimationClip(0.5f).AddTrack(engine::ProceduralTrack::Bob("Mesh", 0.05f, 0.25f));
  }
  static engine::AnimationClip LeverUse() {
    return engine::AnimationClip(0.6f).AddTrack(engine::ProceduralTrack::Swing("Mesh", Vec3::Forward(), 35, 0.6f));
  }

  void MakeTreasure(BoardCell cell) {
    SceneObject& item = MakeItem(cell, "Treasure", art::kMeshTreasure, false);
    item.AddComponent<engine::Animator>(UseController(TreasureUse()));
    item.AddComponent<game::Treasure>();
  }

  void MakeCup(BoardCell cell) {
    // A trigger: the robot walking into it picks it up; the look-ahead ray still finds it.
    SceneObject& item = MakeItem(cell, "Cup", art::kMeshCup, true);
    item.AddComponent<engine::Animator>(UseController(CupUse()));
    item.AddComponent<game::Cup>();
  }

  template <class Item>
  void MakeUsable(BoardCell cell, const char* name, const char* mesh, engine::AnimationClip use) {
    SceneObject& item = MakeItem(cell, name, mesh, false);
    item.AddComponent<engine::Animator>(UseController(std::move(use)));
    item.AddComponent<Item>();
  }

  void MakeHazard(BoardCell cell) {
    MakeItem(cell, "Hazard", art::kMeshHazard, true).AddComponent<game::SetLostOnContact>();
  }

  template <class Bridge>
  void MakeBridge(BoardCell cell, const char* trigger, const char* mesh,
                  const std::map<std::pair<int, int>, BridgeSettings>& overrides) {
    // A flat trigger on the floor: the robot walks into it and is held while it swings.
    SceneObject& bridge = scene_.CreateObject("Bridge", board_.get());
    bridge.SetPosition(At(cell, 0.25f));
    auto& box = bridge.AddComponent<engine::BoxCollider>();
    box.size = {0.8f, 0.5f, 0.8f};
    box.isTrigger = true;
    AddMesh(scene_, bridge, "Plank", mesh, {0, -0.25f, 0});
    auto& animator = bridge.AddComponent<engine::Animator>(SwingController(trigger));
    animator.SetEnabled(false);  // still until the robot arrives
    auto& component = bridge.AddComponent<Bridge>();
    BridgeSettings settings;
    if (auto it = overrides.find({cell.column, cell.row}); it != overrides.end()) settings = it->second;
    component.randomTimeDelayMin = settings.randomTimeDelayMin;
    component.randomTimeDelayMax = settings.randomTimeDelayMax;
    if constexpr (std::is_same_v<Bridge, game::IfTwoBridge>) component.animStartEndDelay = settings.animStartEndDelay;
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

      SceneObject& deck = scene_.CreateObject(isTrue ? "TrueWayDeck" : "FalseWayDeck", board_.get());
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
    SceneObject& plane = scene_.CreateObject(level_board::kHazardPlane);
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
    SceneObject& robotObject = scene_.CreateObject(level_board::kRobot);
    robotObject.tag = "Player";
    robotObject.SetPosition(At(robotStart_, 0.5f));
    robotObject.SetRotation(engine::Quat::Euler(0, YawOf(level_.facing), 0));
    // The first child carries the animator, as the robot expects.
    SceneObject& model = AddMesh(scene_, robotObject, "Model", art::kMeshRobot, {0, -0.5f, 0}, true);
    model.AddComponent<engine::Animator>(RobotController());
    SceneObject& raySource = scene_.CreateObject("RaySource", &robotObject);
    // Tiles that reach the robot land on this small card above its head, drawn in the world.
    SceneObject& bubble = scene_.CreateObject("Bubble", &robotObject);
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
    SceneObject& levelObject = scene_.CreateObject("Level");
    auto& level = levelObject.AddComponent<game::LevelManager>();
    level.totalNoOfTreasures = level_.totalNoOfTreasures();
    level.totalNoOfCups = level_.totalNoOfCups();
    level.minNoOfSteps = level_.minNoOfSteps;
    level.levelMusic = art::Clip(level_.music.empty() ? art::kMusicMeadow : level_.music);
    for (const auto& entry : level_.palette) {
      if (entry) {
        level.levelAvailableInstructions.emplace_back(templates_.at(*entry).get());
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
  std::map<InstructionType, engine::Ref<SceneObject>> templates_;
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
