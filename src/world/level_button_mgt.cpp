/*
 * Runs the level's buttons and its result windows. While active it listens for the win and lose
 * notifications, which open their windows through the ShowWindow routine, as the exit button does.
 * Play only sets the logic manager's play mode, while restart, next level and quit change the
 * scene, some of them through the fader. The collected panel list serves
 * DeActivateAllSpecialPanels, which may be called before OnStart.
 */
#include "world/level_button_mgt.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "interpreter/execution_states.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "progress/settings_mtg.h"
#include "shell/scene_fader.h"
#include "shell/sound_mtg.h"

namespace game {

namespace {

std::shared_ptr<const engine::AudioClip> MenuMusic() {
  SoundMtg* sound = SoundMtg::instance.get();
  return sound ? sound->MenuMusic() : nullptr;
}

}  // namespace

void LevelButtonMgt::OnActivate() {
  lostToken = WinLost::OnLevelLost.Add([self = engine::Ref<LevelButtonMgt>(this)] {
    if (self) self->ShowLostWindow();
  });
  winToken = WinLost::OnLevelWin.Add([self = engine::Ref<LevelButtonMgt>(this)] {
    if (self) self->ShowWinWindow();
  });
}

void LevelButtonMgt::OnDeactivate() {
  WinLost::OnLevelLost.Remove(lostToken);
  WinLost::OnLevelWin.Remove(winToken);
  lostToken = winToken = 0;
}

void LevelButtonMgt::OnStart() {
  CollectPanels();
  runtime().SetTimeScale(1);  // a tempo chosen in an earlier level scene does not carry over
}

void LevelButtonMgt::CollectPanels() {
  // OnStart collects even if an earlier deactivation already did; without clearing, each panel
  // would be listed twice.
  allPanels.clear();
  for (Panel* p : object().GetComponentsInChildren<Panel>(true)) allPanels.emplace_back(p);
  panelsCollected = true;
}

void LevelButtonMgt::DeActivateAllSpecialPanels() {
  if (!panelsCollected) CollectPanels();  // a panel may be activated before our first frame
  for (const auto& ref : allPanels)
    if (Panel* p = ref.get(); p && p->panelType != PanelType::Instruction) p->DeActivatePanel();
}

bool LevelButtonMgt::RunHasEnded() {
  const LogicManager* logic = LogicManager::instance.get();
  // Without a logic manager, or with no current state, the run counts as not ended, because a
  // dynamic_cast of null gives null.
  return logic && (logic->levelIsOver || dynamic_cast<const WinLost*>(logic->stateMachine.currentState));
}

void LevelButtonMgt::StartLevel() {
  // Setting play mode again after the end would leave the end state, fetch nothing and end the
  // run a second time: a second result sound, window and save.
  if (RunHasEnded()) return;
  SoundMtg::PlayClick();
  if (LogicManager* logic = LogicManager::instance.get()) logic->isPlayMode = true;
}

void LevelButtonMgt::RestartLevel() {
  const std::string scene = runtime().activeSceneName();
  engine::Services::analytics().CustomEvent("UserClickedOn_RestartLevel_For_" + scene);
  runtime().LoadScene(scene);
}

void LevelButtonMgt::OpenNextLevel() {
  SettingsMtg* settings = SettingsMtg::instance.get();
  // Without settings the number comes from the scene's name. From level 4, the scene looked for is
  // the one named for level 5.
  const int current = settings ? settings->GetCurrentLevel()
                               : SettingsMtg::LevelNumberFromSceneName(runtime().activeSceneName());
  const std::string next = SettingsMtg::SceneNameForLevel(current + 1);
  // Asked before the scene lookup, so the last level shows the notice even if a scene for the
  // following number exists.
  if (settings && settings->IsLastLevelInGame()) {
    settings->OpenAvailSoonWindow();
    return;
  }
  if (!runtime().HasScene(next)) {
    // No such level (the map layout is unknown here): the notice that more levels are coming.
    if (settings) settings->OpenAvailSoonWindow();
    else engine::Log::Error("LevelButtonMgt: there is no scene \"" + next + "\"");
    return;
  }
  SceneFader* fader = SceneFader::instance.get();
  // Only the step from one map to the next fades, with the menu music passed along; if the fader
  // is missing, the plain load below still opens the level.
  if (settings && settings->IsLastLevelOnTheMap() && fader) {
    StartRoutine(fader->FadeAndLoadScene(SceneFader::FadeDirection::In, next, MenuMusic()));
    return;
  }
  runtime().LoadScene(next);
}

// Goes back to the first scene, faded when there is a fader. Without one the scene is loaded
// directly, and nothing happens if it does not exist.
void LevelButtonMgt::QuitLevel() {
  if (SceneFader* fader = SceneFader::instance.get()) {
    StartRoutine(fader->FadeAndLoadScene(SceneFader::FadeDirection::In, SettingsMtg::FIRST_SCENE_TO_LOAD,
                                         MenuMusic()));
    return;
  }
  if (runtime().HasScene(SettingsMtg::FIRST_SCENE_TO_LOAD)) runtime().LoadScene(SettingsMtg::FIRST_SCENE_TO_LOAD);
}

void LevelButtonMgt::ShowExitWindow() { StartRoutine(ShowWindow(exitWindow, 0)); }
void LevelButtonMgt::ShowLostWindow() { StartRoutine(ShowWindow(lostWindow, showWindowDelay)); }
void LevelButtonMgt::ShowWinWindow() { StartRoutine(ShowWindow(winWindow, showWindowDelay)); }

// The window is taken as a Ref by value, so the suspended routine keeps its own copy instead of a
// reference to the caller's.
engine::Routine LevelButtonMgt::ShowWindow(engine::Ref<engine::SceneObject> window, float delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  else co_await engine::WaitFrame{};
  // Checked after the wait, since the window may have been destroyed in the meantime.
  if (!window) co_return;
  window->SetActive(true);
  if (auto* sound = window->GetComponent<engine::AudioSource>()) {
    const SettingsMtg* settings = SettingsMtg::instance.get();
    // The mute setting is read at each showing, so a change made during the level applies; without
    // settings the sound is heard.
    sound->SetMute(settings && settings->FxSoundIsOff());
    sound->Play();
  }
  co_await engine::WaitFrame{};
}

}  // namespace game
