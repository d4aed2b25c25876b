/*
 * Builds the objects that surround the levels straight in code, so tests can use progress, sound
 * and the map screen without loading content. The managers and the map screen are made by separate
 * calls, and both put their templates in the runtime's library, not in the scene being played. A
 * template found there by name is used again, so building another scene in the same runtime adds
 * no second copy. The remaining helpers read the finished map buttons back for checks.
 */
#include "app_scene.h"

#include "content/rect_layout.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_view.h"
#include "presentation/floating_text.h"

namespace test {

using engine::SceneObject;

namespace {

// Makes a stretched UI object; a null parent puts it at the top of the scene.
SceneObject& Ui(engine::Scene& scene, const std::string& name, SceneObject* parent) {
  SceneObject& o = scene.CreateObject(name, parent);
  content::Stretch(o);
  return o;
}

}  // namespace

SceneObject& AddAppManagers(engine::Scene& scene) {
  SceneObject& managers = scene.CreateObject("AppManagers");
  managers.AddComponent<game::SettingsMtg>();
  auto& sound = managers.AddComponent<game::SoundMtg>();
  // Makes a child object with a short tone as its clip. The name serves both object and tone, so a
  // test can look a source up by it.
  auto source = [&](const char* name, engine::AudioGroup group) {
    SceneObject& o = scene.CreateObject(name, &managers);
    auto& s = o.AddComponent<engine::AudioSource>();
    s.SetGroup(group);
    s.SetClip(engine::MakeTone(name, 440, 0.1f));
    return engine::Ref<engine::AudioSource>(s);
  };
  sound.musicSource = source("MenuMusic", engine::AudioGroup::Music);
  sound.menuClickSource = source("Click", engine::AudioGroup::Effects);
  sound.instructionSource = source("InstructionSound", engine::AudioGroup::Effects);

  engine::TemplateLibrary& library = scene.runtime().templates();
  SceneObject* floating = library.Find("FloatingText");
  if (!floating) {
    floating = &Ui(library.scene(), "FloatingText", nullptr);
    auto& label = floating->AddComponent<engine::Text>();
    label.fontSize = 48;
    floating->AddComponent<game::FloatingText>().colorText = &label;
  }
  // Set outside the branch above, because a new settings component needs the template even when
  // the library already had it.
  managers.GetComponent<game::SettingsMtg>()->floatingTextPrefab = floating;
  return managers;
}

game::MapMtg& AddMapScreen(engine::Scene& scene, const std::vector<int>& levelsPerMap) {
  SceneObject& canvas = Ui(scene, "MasterCanvas", nullptr);
  canvas.AddComponent<engine::Canvas>();
  SceneObject& screen = Ui(scene, "MapScreen", &canvas);
  auto& map = screen.AddComponent<game::MapMtg>();
  map.levelOpenImg = "open";
  map.levelLockedImg = "locked";
  engine::TemplateLibrary& library = scene.runtime().templates();
  SceneObject* marker = library.Find("CurrentLevel");
  map.currLevelIndicatorPrefab = marker ? marker : &Ui(library.scene(), "CurrentLevel", nullptr);

  // Runs on across the pages and starts at 0: with {3, 2}, the first page gets levels 0 to 2 and
  // the second 3 and 4.
  int level = 0;
  for (std::size_t m = 0; m < levelsPerMap.size(); ++m) {
    SceneObject& page = Ui(scene, "Map" + std::to_string(m + 1), &screen);
    page.AddComponent<engine::UiView>().category = "Map";
    map.maps.emplace_back(&page);
    Ui(scene, "Title", &page).AddComponent<engine::Text>().text = "Map " + std::to_string(m + 1);
    for (int i = 0; i < levelsPerMap[m]; ++i, ++level) {
      SceneObject& b = Ui(scene, "Level" + std::to_string(level), &page);
      auto& button = b.AddComponent<game::MapLevel>();
      button.level = level;
      button.buttonImg = &b.AddComponent<engine::Image>();
      button.levelNoText = &Ui(scene, "Number", &b).AddComponent<engine::Text>();
      for (int s = 0; s < 3; ++s) {
        SceneObject& star = Ui(scene, "Star" + std::to_string(s), &b);
        // Stars start hidden, so StarsShown gives 0 until the code under test turns some on.
        star.SetActive(false);
        button.Stars.emplace_back(&star);
      }
      button.indicator = &Ui(scene, "Indicator", &b);
    }
  }
  return map;
}

std::vector<game::MapLevel*> LevelButtons(engine::Runtime& runtime) {
  return runtime.FindObjectsOfType<game::MapLevel>(true);
}

int StarsShown(const game::MapLevel& button) {
  int n = 0;
  // An empty star reference counts as 0.
  for (const auto& star : button.Stars) n += star && star->activeSelf();
  return n;
}

bool HasIndicator(const game::MapLevel& button) {
  // The marker counts as present when anything has been placed under the button's anchor; a
  // missing anchor gives false.
  return button.indicator && button.indicator->childCount() > 0;
}

}  // namespace test
