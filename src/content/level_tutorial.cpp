#include "content/level_tutorial.h"

#include <algorithm>
#include <string_view>

#include "content/art_names.h"
#include "content/level_scene.h"
#include "content/menu_scenes.h"
#include "content/menu_ui.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter_text.h"
#include "tutorial/tutorial_custom_kinds.h"
#include "tutorial/tutorial_mtg.h"

namespace content {
namespace {

using engine::SceneObject;
using game::InstructionType;

/// The level UI's object for a control name of the level file.
const char* ControlObjectName(std::string_view on) {
  static constexpr struct {
    std::string_view control;
    const char* object;
  } kControls[] = {{"palette", level_ui::kPalette},         {"program", level_ui::kProgram},
                   {"function", level_ui::kFunction},       {"if", level_ui::kIf},
                   {"play", level_ui::kPlayButton},         {"restart", level_ui::kRestartButton},
                   {"speed", level_ui::kSpeedButton},       {"exit", level_ui::kExitButton}};
  for (const auto& c : kControls)
    if (c.control == on) return c.object;
  return nullptr;
}

bool Offers(const LevelData& level, InstructionType type) {
  return std::find(level.palette.begin(), level.palette.end(), type) != level.palette.end();
}

/// Whether the level shows the control at all: a special panel only with its tile. A step on a
/// hidden control would never show, and the tutorial would stop there.
bool Shown(const LevelData& level, std::string_view on) {
  if (on == "function") return Offers(level, InstructionType::Function1);
  if (on == "if") return Offers(level, InstructionType::If1);
  return true;
}

SceneObject* FindByName(SceneObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (SceneObject* found = FindByName(*root.GetChild(i), name)) return found;
  return nullptr;
}

/// A speech box at the top of the screen whose words type themselves out (a template).
SceneObject& TextDisplayTemplate(engine::Scene& scene) {
  static constexpr engine::Color kFace{1, 0.98f, 0.9f, 1};
  SceneObject& box = menu_ui::Rect(scene, "TutorialText", nullptr, {0.5f, 1}, {0, -240}, {1500, 150});
  menu_ui::Picture(box, art::kSpritePanel, kFace);
  box.AddComponent<engine::TypewriterText>().charactersPerSecond = 28;

  SceneObject& words = scene.CreateObject("Words", &box);
  auto& wordsRect = words.AddComponent<engine::RectTransform>();
  wordsRect.SetAnchors({0, 0}, {1, 1});
  wordsRect.SetEdgeOffsets(40, 10, 40, 10);
  auto& label = words.AddComponent<engine::Text>();
  label.fontSize = 56;
  label.color = {0.15f, 0.15f, 0.25f, 1};
  return box;
}

game::TutorialBehaviour& AddPresenter(SceneObject& on, TutorialEnd ends) {
  switch (ends) {
    case TutorialEnd::Press:
      return on.AddComponent<game::TutorialCustomMove>();
    case TutorialEnd::Button:
      return on.AddComponent<game::TutorialCustomButton>();
    case TutorialEnd::Tap:
      break;
  }
  return on.AddComponent<game::TutorialCustomClick>();
}

}  // namespace

bool AddLevelTutorial(engine::Scene& scene, const LevelData& level, SceneObject& levelUi) {
  if (level.tutorial.empty()) return false;
  scene.CreateObject("TutorialManager").AddComponent<game::TutorialMtg>().showTutorial = true;
  SceneObject& text = LibraryTemplate(scene, "TutorialText", TextDisplayTemplate);
  int step = 0;
  for (const TutorialStepData& s : level.tutorial) {
    const char* name = ControlObjectName(s.on);
    SceneObject* on = name && Shown(level, s.on) ? FindByName(levelUi, name) : nullptr;
    if (!on) continue;  // the level does not show that control: the next step takes its number
    game::TutorialBehaviour& presenter = AddPresenter(*on, s.ends);
    presenter.Step = step++;
    presenter.Text = s.text;
    presenter.TextPrefab = text;
  }
  return true;
}

}  // namespace content
