// "Menu00" and "Menu01". The menu is a small 3D world: each screen stands at its own place and the
// camera glides between them; the screens' UI stays where its place appears on the screen.
//
//   settings screen (x = -24)   start screen (x = 0)   map screen (x = 24)
//
// Both scenes hold the managers of the whole run and the full map screen. The progress store
// starts in "Menu00" and reads the maps' titles and level counts from that map screen's "Map"
// views before its first frame; later copies of the managers remove themselves.
#include "content/menu_scenes.h"

#include <algorithm>

#include "content/art_names.h"
#include "content/art_sounds.h"
#include "content/menu_ui.h"
#include "engine/animation/particle_effect.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_view.h"
#include "presentation/version_control.h"
#include "presentation/world_screen_anchor.h"
#include "progress/map_level.h"
#include "progress/map_mtg.h"
#include "progress/settings_mtg.h"
#include "shell/menu.h"
#include "shell/menu_mtg.h"
#include "shell/scene_fader.h"

namespace content {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = menu_ui;
namespace colors = menu_ui::colors;

namespace {

using ui::kMiddle;
using MenuButton = ui::ButtonRow<game::MenuMtg>;
using MapButton = ui::ButtonRow<game::MapMtg>;

constexpr float kScreenSpacing = 24;   // world units between screens: one is out of view of the next
constexpr float kScreenDistance = 10;  // from the camera to a screen's plane
constexpr float kMapPageWidth = 3000;  // layout units between map pages: wider than any screen
constexpr Vec2 kTopLeft{0, 1};

Vec3 CameraPositionOf(float screenX) { return {screenX, 0, 0}; }

/// A screen of the menu: its UI panel follows its place in the world; the Menu says where the
/// camera stands to show it.
SceneObject& Screen(engine::Scene& scene, const char* name, SceneObject& canvas, float screenX) {
  SceneObject& screen = ui::Fill(scene, name, &canvas);
  screen.AddComponent<game::Menu>().menuCameraPosition = CameraPositionOf(screenX);
  screen.AddComponent<game::WorldScreenAnchor>().worldPoint = {screenX, 0, kScreenDistance};
  return screen;
}

SceneObject& Title(engine::Scene& scene, SceneObject& parent, const char* text, float fontSize = 120) {
  SceneObject& o = ui::Rect(scene, "Title", &parent, {0.5f, 1}, {0, -120}, {1400, 180});
  ui::Words(o, text, fontSize);
  return o;
}

struct Menu {
  engine::Scene& scene;
  game::MenuMtg& menu;
  Ref<game::MenuMtg> menuRef;
};

// ---------------------------------------------------------------- start screen

constexpr MenuButton kPlay{"Play", kMiddle, {0, -40}, {380, 380}, art::kSpritePlay, &colors::kGreen,
                           &game::MenuMtg::OpenMapMenu};
constexpr MenuButton kShare{"Share", {1, 0}, {-170, 170}, {200, 200}, nullptr, &colors::kOrange,
                            &game::MenuMtg::ShareAppWithParentControlCheck, "Share", 48};

void BuildStartScreen(Menu& m, SceneObject& canvas, const Ref<SceneObject>& settingsScreen) {
  engine::Scene& scene = m.scene;
  SceneObject& screen = Screen(scene, "StartScreen", canvas, 0);
  m.menu.startMenu = &screen;
  Title(scene, screen, "Robot Coder");
  const Ref<game::MenuMtg> menu = m.menuRef;
  ui::MakeButton(scene, screen, kPlay, menu);
  ui::IconButton(scene, "Settings", &screen, {0, 0}, {170, 170}, 200, art::kSpriteMusic, colors::kBlue,
                 [menu, settingsScreen] {
                   if (menu) menu->OpenMenu(settingsScreen.get());
                 });
  ui::MakeButton(scene, screen, kShare, menu);
  // The version label; tapping it many times opens every level for this run.
  SceneObject& version = ui::Rect(scene, "Version", &screen, {0.5f, 0}, {0, 95}, {600, 150});
  auto& label = ui::Words(version, "", 36);
  label.raycastTarget = true;
  auto& control = version.AddComponent<game::VersionControl>();
  control.version = &label;
  control.noOfClicksToUnlock = 10;
  const Ref<game::VersionControl> versionRef(control);
  version.AddComponent<engine::Button>().onClick.persistent.push_back(
      ui::Calls(versionRef, &game::VersionControl::UpdateNoOfClicks));
}

// ---------------------------------------------------------------- settings screen

/// Two faces of a toggle on one place: the one that shows the current state is active.
struct ToggleRow {
  const char* onName;
  const char* offName;
  float y;
  const char* sprite;
  Ref<SceneObject> game::MenuMtg::*onFace;
  Ref<SceneObject> game::MenuMtg::*offFace;
  void (game::MenuMtg::*toggle)();
};
constexpr ToggleRow kToggles[] = {
    {"MusicOn", "MusicOff", 170, art::kSpriteMusic, &game::MenuMtg::musicButtonOn, &game::MenuMtg::musicButtonOff,
     &game::MenuMtg::ToggleMusic},
    {"EffectsOn", "EffectsOff", -110, art::kSpriteSound, &game::MenuMtg::effectButtonOn,
     &game::MenuMtg::effectButtonOff, &game::MenuMtg::ToggleEffectsSound}};

void Toggle(Menu& m, SceneObject& screen, const ToggleRow& row) {
  engine::Scene& scene = m.scene;
  const Ref<game::MenuMtg> menu = m.menuRef;
  Ref<SceneObject>& onFace = m.menu.*row.onFace;
  Ref<SceneObject>& offFace = m.menu.*row.offFace;
  onFace = &ui::IconButton(scene, row.onName, &screen, kMiddle, {-300, row.y}, 220, row.sprite, colors::kGreen,
                           ui::Calls(menu, row.toggle)).object();
  offFace = &ui::IconButton(scene, row.offName, &screen, kMiddle, {-300, row.y}, 220, row.sprite, colors::kGrey,
                            ui::Calls(menu, row.toggle)).object();
  offFace->SetActive(false);
}

constexpr MenuButton kBack{"Back", kTopLeft, {150, -150}, {190, 190}, art::kSpriteBack, &colors::kOrange,
                           &game::MenuMtg::GoBack};
// For grown-ups, behind the parental gate.
constexpr MenuButton kGrownUpButtons[] = {
    {"Rate", kMiddle, {-250, -370}, {440, 160}, nullptr, &colors::kGold,
     &game::MenuMtg::RunRateAppWithParentControlCheck, "Rate us", 56},
    {"Contact", kMiddle, {250, -370}, {440, 160}, nullptr, &colors::kBlue,
     &game::MenuMtg::SendEmailWithParentControlCheck, "Contact", 56}};

SceneObject& BuildSettingsScreen(Menu& m, SceneObject& canvas) {
  engine::Scene& scene = m.scene;
  SceneObject& screen = Screen(scene, "SettingsScreen", canvas, -kScreenSpacing);
  Title(scene, screen, "Settings");
  ui::MakeButton(scene, screen, kBack, m.menuRef);
  for (const ToggleRow& row : kToggles) Toggle(m, screen, row);

  // Master volume, in mixer decibels.
  SceneObject& slider = ui::Rect(scene, "MasterVolume", &screen, kMiddle, {250, 30}, {700, 90});
  ui::Picture(slider, art::kSpritePanel, colors::kGrey, true);
  SceneObject& fill = ui::Fill(scene, "Fill", &slider);
  ui::Picture(fill, art::kSpritePanel, colors::kBlue);
  // The slider stretches the handle over the bar's height: this size is what it adds.
  SceneObject& handle = ui::Rect(scene, "Handle", &slider, {1, 0.5f}, {0, 0}, {110, 40});
  ui::Picture(ui::Rect(scene, "Speaker", &slider, {0, 0.5f}, {-80, 0}, {90, 90}), art::kSpriteSound, colors::kInk);
  ui::Picture(handle, art::kSpriteCircle, colors::kOrange);
  auto& volume = slider.AddComponent<engine::Slider>();
  volume.minValue = -40;  // quieter than this is as good as silent
  volume.maxValue = 0;
  volume.fillRect = fill.GetComponent<engine::RectTransform>();
  volume.handleRect = handle.GetComponent<engine::RectTransform>();
  volume.SetValueWithoutNotify(0);
  m.menu.masterVolume = &volume;

  ui::MakeButtons(scene, screen, kGrownUpButtons, m.menuRef);
  return screen;
}

// ---------------------------------------------------------------- map screen

SceneObject& LevelButton(engine::Scene& scene, SceneObject& page, int level, const Vec2& at) {
  engine::Button& button = ui::MakeButton(scene, ("Level" + engine::IntegerText(level)).c_str(), &page, kMiddle, at,
                                          {230, 230}, art::kSpriteButton, colors::kWhite, nullptr);
  SceneObject& o = button.object();
  auto& mapLevel = o.AddComponent<game::MapLevel>();
  mapLevel.level = level;
  mapLevel.buttonImg = o.GetComponent<engine::Image>();
  // The number under the face, so that it reads on the lock as well.
  mapLevel.levelNoText = &ui::Words(ui::Rect(scene, "Number", &o, {0.5f, 0}, {0, -55}, {230, 100}), "", 80);
  for (int s = 0; s < 3; ++s) {
    SceneObject& star = ui::Rect(scene, ("Star" + engine::IntegerText(s)).c_str(), &o, {0.5f, 1},
                                 {-75.0f + 75.0f * static_cast<float>(s), 40}, {70, 70});
    ui::Picture(star, art::kSpriteStar, colors::kGold);
    star.SetActive(false);
    mapLevel.Stars.emplace_back(&star);
  }
  mapLevel.indicator = &ui::Rect(scene, "Indicator", &o, kMiddle, {0, 0}, {150, 150});
  button.onClick.persistent.push_back(ui::Calls(Ref<game::MapLevel>(mapLevel), &game::MapLevel::StartLevel));
  return o;
}

/// One map: its title and its level buttons in two rows.
SceneObject& MapPage(engine::Scene& scene, SceneObject& strip, std::size_t index, const MapData& map, int& level) {
  SceneObject& page = ui::Fill(scene, ("Map" + engine::IntegerText(index + 1)).c_str(), &strip);
  page.GetComponent<engine::RectTransform>()->SetAnchoredPosition({kMapPageWidth * static_cast<float>(index), 0});
  page.AddComponent<engine::UiView>().category = "Map";
  Title(scene, page, map.title.c_str(), 84);
  const int columns = std::max(1, (map.noOfLevels + 1) / 2);
  const float spacing = std::min(300.0f, 1500.0f / static_cast<float>(columns));
  for (int i = 0; i < map.noOfLevels; ++i, ++level) {
    const int row = i / columns, column = i % columns;
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacing;
    LevelButton(scene, page, level, {x, row == 0 ? 140.0f : -250.0f});
  }
  return page;
}

SceneObject& CurrentLevelMarker(engine::Scene& scene) {
  // A play sign on the face of the level to play next.
  SceneObject& marker = ui::Fill(scene, "CurrentLevel", nullptr);
  ui::Picture(marker, art::kSpritePlay, colors::kGreen);
  return marker;
}

constexpr MapButton kMapButtons[] = {
    {"PrevMap", {0, 0.5f}, {130, -75}, {170, 170}, art::kSpriteBack, &colors::kBlue, &game::MapMtg::ShowPrevMap},
    {"NextMap", {1, 0.5f}, {-130, -75}, {170, 170}, art::kSpriteNext, &colors::kBlue, &game::MapMtg::ShowNextMap},
    {"ComingSoon", {1, 0}, {-150, 120}, {190, 190}, art::kSpriteStar, &colors::kGold,
     &game::MapMtg::CallOpenAvailSoonWindow}};

/// The map controller sits on a full-screen object that stays put, so that the dialog windows
/// opened under it cover the screen; the maps themselves slide with the map screen's place.
void BuildMapScreen(Menu& m, SceneObject& canvas, const std::vector<MapData>& maps) {
  engine::Scene& scene = m.scene;
  SceneObject& root = ui::Fill(scene, "MapScreen", &canvas);
  auto& map = root.AddComponent<game::MapMtg>();
  map.levelOpenImg = art::kSpriteButton;
  map.levelLockedImg = art::kSpriteLock;
  map.currLevelIndicatorPrefab = &LibraryTemplate(scene, "CurrentLevel", CurrentLevelMarker);

  SceneObject& view = Screen(scene, "MapView", canvas, kScreenSpacing);
  view.SetParent(&root, false);
  m.menu.mapMenu = &view;
  SceneObject& strip = ui::Fill(scene, "Maps", &view);
  map.mapStrip = strip.GetComponent<engine::RectTransform>();
  map.mapPageWidth = kMapPageWidth;
  int level = 0;
  for (std::size_t i = 0; i < maps.size(); ++i) map.maps.emplace_back(&MapPage(scene, strip, i, maps[i], level));

  ui::MakeButton(scene, view, kBack, m.menuRef);
  ui::MakeButtons(scene, view, kMapButtons, Ref<game::MapMtg>(map));
}

// ---------------------------------------------------------------- the world and the scenes

void BuildBackdrop(engine::Scene& scene) {
  SceneObject& shelf = scene.CreateObject("Shelf");
  shelf.SetPosition({0, -5, kScreenDistance + 6});
  shelf.SetLocalScale({4 * kScreenSpacing, 1, 30});
  auto& ground = shelf.AddComponent<engine::MeshRenderer>();
  ground.mesh = art::kMeshShelf;
  ground.color = {0.62f, 0.82f, 0.55f};
  const struct {
    const char* mesh;
    Vec3 at;
  } props[] = {{art::kMeshRobot, {-7, -5, kScreenDistance + 5}},
               {art::kMeshTreasure, {7, -5, kScreenDistance + 5}},
               {art::kMeshCup, {kScreenSpacing + 9, -5, kScreenDistance + 5}},
               {art::kMeshInteractive, {-kScreenSpacing + 9, -5, kScreenDistance + 5}}};
  for (const auto& p : props) {
    SceneObject& o = scene.CreateObject(p.mesh);
    o.SetPosition(p.at);
    o.SetLocalScale({2, 2, 2});
    o.SetEulerAngles({0, 200, 0});
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    mesh.mesh = p.mesh;
    mesh.blobShadow = true;
  }
}

SceneObject& BuildCamera(engine::Scene& scene) {
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetPosition(CameraPositionOf(0));
  camera.AddComponent<engine::Camera>();
  SceneObject& trail = scene.CreateObject("GlideParticles", &camera);
  trail.SetLocalPosition({0, -1, 3});
  auto& particles = trail.AddComponent<engine::ParticleEffect>();
  particles.count = 30;
  particles.direction = {0, 0, -1};
  particles.spreadAngle = 60;
  particles.gravity = {0, 0, 0};
  particles.startColor = colors::kGold;
  particles.startSize = 0.15f;
  return camera;
}

SceneObject& BuildCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
  SceneObject& canvas = scene.CreateObject(name);
  auto& c = canvas.AddComponent<engine::Canvas>();
  c.sortingOrder = sortingOrder;
  return canvas;
}

/// The whole menu: camera, backdrop, the three screens and the menu controller.
game::MenuMtg& BuildMenu(engine::Scene& scene, const std::vector<MapData>& maps) {
  SceneObject& camera = BuildCamera(scene);
  BuildBackdrop(scene);
  SceneObject& controller = scene.CreateObject("MenuMtg");
  auto& glide = controller.AddComponent<engine::AudioSource>();
  glide.SetGroup(engine::AudioGroup::Effects);
  glide.SetClip(art::Clip(art::kSoundJump));
  auto& menu = controller.AddComponent<game::MenuMtg>();
  menu.myCamera = &camera;
  menu.cameraMovementParticles = camera.FindChild("GlideParticles")->GetComponent<engine::ParticleEffect>();
  menu.myCameraMoveSpeed = 40;

  SceneObject& canvas = BuildCanvas(scene, "MasterCanvas", 0);
  Menu m{scene, menu, Ref<game::MenuMtg>(menu)};
  SceneObject& settingsScreen = BuildSettingsScreen(m, canvas);
  BuildStartScreen(m, canvas, &settingsScreen);
  BuildMapScreen(m, canvas, maps);  // last: the dialog windows under it cover the screens
  return menu;
}

void BuildLoadingScreen(engine::Scene& scene, game::MenuMtg& menu) {
  SceneObject& canvas = BuildCanvas(scene, "LoadingCanvas", 500);
  SceneObject& screen = ui::Fill(scene, "Loading", &canvas);
  ui::Picture(screen, "", colors::kSky, true);  // opaque, and takes every touch
  Title(scene, screen, "Robot Coder");
  ui::Picture(ui::Rect(scene, "Star", &screen, kMiddle, {0, 60}, {320, 320}), art::kSpriteStar, colors::kGold);
  SceneObject& bar = ui::Rect(scene, "Bar", &screen, kMiddle, {0, -250}, {1000, 70});
  ui::Picture(bar, art::kSpritePanel, colors::kPanel);
  SceneObject& fill = ui::Fill(scene, "Fill", &bar);
  auto& progress = ui::Picture(fill, art::kSpritePanel, colors::kGreen);
  progress.type = engine::ImageType::Filled;
  progress.fillMethod = engine::FillMethod::Horizontal;
  progress.SetFillAmount(0);
  screen.SetActive(false);  // shown by the menu controller
  menu.loadingInterface = &screen;
  menu.loadingProgressBar = &progress;
}

}  // namespace

constexpr engine::Color kBlack = engine::Color::Black();

game::SceneFader& AddSceneFader(engine::Scene& scene) {
  SceneObject& canvas = BuildCanvas(scene, "FaderCanvas", 1000);
  SceneObject& overlay = ui::Fill(scene, "Overlay", &canvas);
  auto& image = ui::Picture(overlay, "", kBlack, true);  // blocks touches while it covers
  auto& fader = canvas.AddComponent<game::SceneFader>();
  fader.fadeOutUIImage = &image;
  return fader;
}

void RegisterMenuScenes(engine::Runtime& runtime, const GameContent& content) {
  const std::vector<MapData> maps = content.maps;
  // The start-up scene: the managers start here and read the map screen behind the loading screen.
  runtime.RegisterScene(game::SettingsMtg::FIRST_SCENE_TO_LOAD, [maps](engine::Scene& scene) {
    AddAppManagers(scene);
    game::MenuMtg& menu = BuildMenu(scene, maps);
    BuildLoadingScreen(scene, menu);
  });
  runtime.RegisterScene(game::MenuMtg::MAIN_MENU, [maps](engine::Scene& scene) {
    AddAppManagers(scene);  // for a run that starts here; otherwise this copy removes itself
    BuildMenu(scene, maps);
    AddSceneFader(scene);
  });
}

}  // namespace content
