// The templates that the progress store makes its dialog windows and floating texts from. They
// live in the runtime's template library: made once, they outlive every scene load.
#include "content/art_names.h"
#include "content/art_sounds.h"
#include "content/menu_scenes.h"
#include "content/menu_ui.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "presentation/floating_text.h"
#include "progress/available_soon_menu.h"
#include "progress/buy_coffee.h"
#include "progress/iap_manager.h"
#include "progress/rate_menu.h"
#include "progress/settings_mtg.h"
#include "shell/parent_gateway_control.h"
#include "shell/sound_mtg.h"

namespace content {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
namespace ui = menu_ui;
namespace colors = menu_ui::colors;

namespace {

using ui::kMiddle;
constexpr Vec2 kTopRight{1, 1};

/// A dimmed full-screen backdrop that takes every touch, with a panel in the middle.
SceneObject& Window(engine::Scene& scene, const char* name, SceneObject*& box, const Vec2& boxSize) {
  // The window is made without a parent. Its controlling component goes on this root and its
  // contents into `box`, so hiding the root hides the whole dialog.
  SceneObject& window = ui::Fill(scene, name, nullptr);
  ui::Picture(window, "", colors::kDim, true);
  box = &ui::Rect(scene, "Box", &window, kMiddle, {0, 0}, boxSize);
  ui::Picture(*box, art::kSpritePanel, colors::kPanel, true);
  return window;
}

// Adds a text centred in the box, `y` above its middle. It is 80 narrower than the box, a margin
// of 40 on each side, and 1.6 times the font size high: in the 1500 wide gate, a title of size 60
// gets 1420 x 96. The box must already have its RectTransform, since the width is read from it
// without a check.
SceneObject& Caption(engine::Scene& scene, SceneObject& box, const char* name, const char* text, float y,
                     float fontSize) {
  SceneObject& o = ui::Rect(scene, name, &box, kMiddle, {0, y},
                            {box.GetComponent<engine::RectTransform>()->sizeDelta().x - 80, fontSize * 1.6f});
  ui::Words(o, text, fontSize);
  return o;
}

/// The closing button in a window's upper right corner.
template <class T>
constexpr ui::ButtonRow<T> CloseButton(void (T::*close)()) {
  // Centred 20 left of and 20 below the corner, the 130 square reaches 45 past the box's top and
  // right edges. As an icon is given, the caption size goes unused; the last value asks for the
  // click sound before `close` runs.
  return {"Close", kTopRight, {-20, -20}, {130, 130}, art::kSpriteBack, &colors::kOrange, close, nullptr, 56, true};
}

SceneObject& ParentGateTemplate(engine::Scene& scene) {
  SceneObject* box = nullptr;
  SceneObject& gate = Window(scene, "ParentGateway", box, {1500, 860});
  auto& control = gate.AddComponent<game::ParentGatewayControl>();
  Caption(scene, *box, "Title", "For grown-ups: press and hold the answer", 300, 60);  // child 0
  control.equation = &Caption(scene, *box, "Equation", "", 120, 140);                  // child 1
  control.requiredHoldTime = 2;
  const Ref<game::ParentGatewayControl> gateRef(control);
  // Nine digits in one row, without a zero: n = 1 lies at x = -640, n = 5 at 0 and n = 9 at 640.
  // The step of 160 leaves 20 between faces 140 wide, and the row ends at 710, inside the box's
  // half width of 750.
  for (int n = 1; n <= 9; ++n) {
    const std::string digitText = engine::IntegerText(n);
    engine::Button& digit = ui::MakeButton(scene, ("Number" + digitText).c_str(), box, kMiddle,
                                           {-640.0f + 160.0f * static_cast<float>(n - 1), -160}, {140, 140},
                                           art::kSpriteButton, colors::kBlue, nullptr, digitText.c_str(), 80);
    // The digits have no click handler, because an answer is held: the control hears of the press
    // and of the release separately. The Ref is tested on every call, as the control may be gone
    // by then.
    digit.onPointerDown.persistent.push_back([gateRef, n] {
      if (gateRef) gateRef->onPress(n);
    });
    digit.onPointerUp.persistent.push_back([gateRef, n] {
      if (gateRef) gateRef->onRelease(n);
    });
  }
  const Ref<SceneObject> gateObject(gate);
  // Closing hides the gate and does not destroy it. The handler plays the click itself, since
  // IconButton has no `clicks` setting as a ButtonRow does.
  ui::IconButton(scene, "Close", box, kTopRight, {-20, -20}, 130, art::kSpriteBack, colors::kOrange, [gateObject] {
    game::SoundMtg::PlayClick();
    if (gateObject) gateObject->SetActive(false);
  });
  return gate;
}

// Inside a level the notice closes the level too: there is nothing more to play there. Behind
// the parental gate, for grown-ups: the donation dialog.
constexpr ui::ButtonRow<game::AvailableSoonMenu> kAvailSoonButtons[] = {
    {"Ok", kMiddle, {-230, -250}, {360, 170}, nullptr, &colors::kGreen, &game::AvailableSoonMenu::Exit, "OK", 80, true},
    {"SupportUs", kMiddle, {230, -250}, {360, 170}, nullptr, &colors::kGold,
     &game::AvailableSoonMenu::OpenBuyCoffeeMenu, "Support us", 60}};

SceneObject& AvailSoonTemplate(engine::Scene& scene) {
  SceneObject* box = nullptr;
  SceneObject& notice = Window(scene, "AvailSoonMenu", box, {1300, 760});
  // The component has to exist before the buttons, because each row of the table becomes a call
  // through this Ref.
  const Ref<game::AvailableSoonMenu> menu(notice.AddComponent<game::AvailableSoonMenu>());
  ui::Rect(scene, "Robot", box, kMiddle, {0, 170}, {220, 220}).AddComponent<engine::Image>().sprite = art::kSpriteStar;
  Caption(scene, *box, "Text", "New levels are coming soon!", -20, 80);
  ui::MakeButtons(scene, *box, kAvailSoonButtons, menu);
  return notice;
}

constexpr ui::ButtonRow<game::BuyCoffee> kCoffeeButtons[] = {
    {"OtherProduct", kMiddle, {0, -300}, {1000, 130}, nullptr, &colors::kBlue, &game::BuyCoffee::OpenNookeryLink,
     "Our other product", 52},
    CloseButton(&game::BuyCoffee::Exit)};

SceneObject& BuyCoffeeTemplate(engine::Scene& scene) {
  SceneObject* box = nullptr;
  SceneObject& window = Window(scene, "BuyCoffeeMenu", box, {1400, 900});
  auto& dialog = window.AddComponent<game::BuyCoffee>();
  const Ref<game::BuyCoffee> coffee(dialog);
  Caption(scene, *box, "Text", "Buy the makers a cup of coffee", 340, 64);
  struct Cup {
    const char* name;
    float y;
    const char* caption;  // the price follows when the dialog starts
    Ref<engine::Text>* label;
    void (game::BuyCoffee::*buy)();
  };
  // This table is local, unlike kCoffeeButtons, because it holds the addresses of this dialog's
  // own label fields. The rows lie 150 apart, which leaves 20 between buttons 130 high and room
  // for the other product at -300.
  const Cup cups[] = {
      {"SmallCoffee", 170, game::BuyCoffee::SMALL_COFFEE_TXT, &dialog.smallCoffeeText, &game::BuyCoffee::BuySmallCoffee},
      {"MediumCoffee", 20, game::BuyCoffee::MEDIUM_COFFEE_TXT, &dialog.mediumCoffeeText, &game::BuyCoffee::BuyMediumCoffee},
      {"BigCoffee", -130, game::BuyCoffee::BIG_COFFEE_TXT, &dialog.bigCoffeeText, &game::BuyCoffee::BuyBigCoffee}};
  for (const Cup& cup : cups) {
    // The caption must not be null: the Text looked up below the button is the label the dialog
    // keeps for adding the price.
    engine::Button& button = ui::MakeButton(scene, cup.name, box, kMiddle, {0, cup.y}, {1000, 130}, art::kSpriteButton,
                                            colors::kGold, ui::Calls(coffee, cup.buy), cup.caption, 52);
    *cup.label = button.object().GetComponentInChildren<engine::Text>();
  }
  ui::MakeButtons(scene, *box, kCoffeeButtons, coffee);
  return window;
}

constexpr ui::ButtonRow<game::RateMenu> kRateButtons[] = {
    {"RateNow", kMiddle, {-260, -200}, {420, 170}, nullptr, &colors::kGold, &game::RateMenu::RateNow, "Rate", 70},
    {"Later", kMiddle, {260, -200}, {420, 170}, nullptr, &colors::kGrey, &game::RateMenu::Exit, "Later", 70}};

SceneObject& RateTemplate(engine::Scene& scene) {
  SceneObject* box = nullptr;
  SceneObject& window = Window(scene, "RateMenu", box, {1300, 760});
  const Ref<game::RateMenu> rate(window.AddComponent<game::RateMenu>());
  // Five stars 130 apart, from x = -260 through 0 to 260, with 10 between pictures 120 wide. They
  // have no handlers; rating goes through the buttons below.
  for (int i = 0; i < 5; ++i)
    ui::Picture(ui::Rect(scene, "Star", box, kMiddle, {-260.0f + 130.0f * static_cast<float>(i), 210}, {120, 120}),
                art::kSpriteStar, colors::kWhite);
  Caption(scene, *box, "Text", "Do you enjoy Robot Coder? Please rate it!", 40, 64);
  ui::MakeButtons(scene, *box, kRateButtons, rate);
  return window;
}

// Unlike the windows, this has no backdrop, and its picture is not set to take touches.
SceneObject& FloatingTextTemplate(engine::Scene& scene) {
  // A light card behind the message, so that it reads over any button.
  SceneObject& o = ui::Rect(scene, "FloatingText", nullptr, kMiddle, {0, 0}, {1300, 170});
  ui::Picture(o, art::kSpritePanel, colors::kPanel.WithAlpha(0.92f));
  auto& label = ui::Label(scene, o, "", 72, colors::kInk);
  engine::AnimatorController pop;
  // The card grows from 0.6 of its size to full size in 0.35 s; OutBack carries it slightly past
  // full size before it settles.
  pop.AddState("Pop", engine::AnimationClip(0.35f).AddTrack(
                          engine::ProceduralTrack::Scaling("", {0.6f, 0.6f, 1}, {1, 1, 1}, engine::Ease::OutBack)));
  auto& floating = o.AddComponent<game::FloatingText>();
  floating.animator = &o.AddComponent<engine::Animator>(pop.Share());
  floating.colorText = &label;
  return o;
}

engine::AudioSource& Source(engine::Scene& scene, SceneObject& parent, const char* name, const char* clip,
                            engine::AudioGroup group, bool loop = false) {
  auto& source = scene.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
  source.SetGroup(group);
  source.SetClip(art::Clip(clip));
  source.SetLoop(loop);
  return source;
}

}  // namespace

// Returns the template called `name`, building it only when the library has none. The build goes
// into the library's own scene; `scene` serves just to reach the runtime. `build` is not told the
// name, so `name` must equal the one it gives its root object, or Find would miss the template and
// each call would build another.
SceneObject& LibraryTemplate(engine::Scene& scene, std::string_view name, SceneObject& (*build)(engine::Scene&)) {
  engine::TemplateLibrary& library = scene.runtime().templates();
  if (SceneObject* made = library.Find(name)) return *made;
  return build(library.scene());
}

// Each call makes a new managers object in `scene`, with the audio sources as its children. The
// dialog templates are shared: a later call finds them in the library and only points the new
// settings at them.
SceneObject& AddAppManagers(engine::Scene& scene) {
  SceneObject& managers = scene.CreateObject("AppManagers");
  auto& settings = managers.AddComponent<game::SettingsMtg>();
  auto& sound = managers.AddComponent<game::SoundMtg>();
  managers.AddComponent<game::IAPManager>();  // the store wrapper, for the donation dialog's prices
  sound.musicSource = &Source(scene, managers, "Music", art::kMusicMenu, engine::AudioGroup::Music, true);
  sound.menuClickSource = &Source(scene, managers, "Click", art::kSoundClick, engine::AudioGroup::Effects);
  sound.instructionSource = &Source(scene, managers, "Instruction", art::kSoundTile, engine::AudioGroup::Effects);

  settings.parentGatewayMenuPrefab = &LibraryTemplate(scene, "ParentGateway", ParentGateTemplate);
  settings.availSoonMenuPrefab = &LibraryTemplate(scene, "AvailSoonMenu", AvailSoonTemplate);
  settings.rateMenuPrefab = &LibraryTemplate(scene, "RateMenu", RateTemplate);
  settings.buyCoffeeMenuPrefab = &LibraryTemplate(scene, "BuyCoffeeMenu", BuyCoffeeTemplate);
  settings.floatingTextPrefab = &LibraryTemplate(scene, "FloatingText", FloatingTextTemplate);
  return managers;
}

}  // namespace content
