/*
 * Runs the main menu as a stack of open screens, with the camera travelling to the position each
 * screen's Menu component gives. Opening pushes a screen and going back takes one off; both run as
 * routines spread over frames, with moveInProgress turning away further requests until the current
 * move ends. In the first scene to load, it shows a loading screen and loads the menu scene
 * instead. The sound switches, the rate prompt and the parent gateway go through the SettingsMtg
 * instance, and are skipped while there is none.
 */
#include "shell/menu_mtg.h"

#include <algorithm>

#include "engine/animation/particle_effect.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/os.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "progress/map_mtg.h"
#include "progress/settings_mtg.h"
#include "shell/menu.h"
#include "shell/sound_mtg.h"

namespace game {

void MenuMtg::OnStart() {
  cameraMoveAudioSource = object().GetComponent<engine::AudioSource>();
  // The listener holds a Ref and tests it, so a slider change arriving after this component is
  // gone does nothing.
  if (masterVolume)
    masterVolume->onValueChanged.AddListener([self = engine::Ref<MenuMtg>(this)](float value) {
      if (self) self->SetMasterVolume(value);
    });
  // This branch returns before OpenMenus gets its first entry, so the back key pressed during
  // loading finds an empty stack and exits the game.
  if (runtime().activeSceneName() == SettingsMtg::FIRST_SCENE_TO_LOAD) {
    ShowLoadingScreen();
    // The load is listed before the routine starts, because LoadingScreen walks scenesToLoad and
    // would end at once on an empty list.
    scenesToLoad.push_back(runtime().LoadSceneAsync(MAIN_MENU));
    StartRoutine(LoadingScreen());
    return;
  }
  // The start menu is pushed even when it is null, so the stack has a bottom entry that GoBack
  // doesn't remove.
  OpenMenus.emplace_back(startMenu);
  if (OpenMenus.back()) OpenMenus.back()->SetActive(true);
  ShowToggleFaces();  // the stored switches, not whatever the design shows
  if (SoundMtg* sound = SoundMtg::instance.get(); sound && sound->musicSource) {
    const SettingsMtg* settings = SettingsMtg::instance.get();
    // Mute is set before the track changes, so music that is switched off isn't heard when the
    // menu track starts. Without settings the music plays.
    sound->musicSource->SetMute(settings && settings->MusicSoundIsOff());
    sound->ChangeMainMusicNow(sound->MenuMusic());
    sound->musicSource->SetVolume(1);
  }
}

void MenuMtg::OnFrame() {
  if (engine::Input::Of(runtime()).backKeyPressed()) GoBack();
}

void MenuMtg::ShowLoadingScreen() {
  if (loadingInterface) loadingInterface->SetActive(true);
}

engine::Routine MenuMtg::LoadingScreen() {
  float total = 0;
  for (const auto& load : scenesToLoad) {
    while (!load->done()) {
      total += load->progress();
      if (loadingProgressBar) loadingProgressBar->SetFillAmount(total / static_cast<float>(scenesToLoad.size()));
      co_await engine::WaitFrame{};
    }
  }
}

void MenuMtg::OpenMapMenu() { OpenMenu(mapMenu.get()); }

void MenuMtg::OpenMenu(engine::SceneObject* menu) {
  if (moveInProgress || !menu) return;
  SoundMtg::PlayClick();
  StartRoutine(GoToMenu(menu));
}

// Status 0 is due from the minimum session count on, status 2 from that minimum times ignoreNo,
// and other statuses never. If the minimum were 5, status 2 with ignoreNo 3 would wait until
// session 15.
bool MenuMtg::RatePromptDue(int rateStatus, int noOfSessions, int ignoreNo) {
  return (rateStatus == 0 && noOfSessions >= SettingsMtg::RATE_MENU_MIN_SHOWUP) ||
         (rateStatus == 2 && noOfSessions >= SettingsMtg::RATE_MENU_MIN_SHOWUP * ignoreNo);
}

// The target is taken as a Ref because the routine outlives the call that started it, and the
// object may go away during a wait.
engine::Routine MenuMtg::GoToMenu(engine::Ref<engine::SceneObject> target) {
  moveInProgress = true;
  if (!OpenMenus.empty() && OpenMenus.back() == target) {
    moveInProgress = false;
    co_return;
  }
  // Pushed before the glide, so the top already names the destination while the camera travels. A
  // target without a Menu is still pushed, but the camera stays put.
  OpenMenus.push_back(target);
  if (const Menu* menu = target ? target->GetComponent<Menu>() : nullptr)
    co_await Glide(menu->menuCameraPosition, true);
  if (const SettingsMtg* settings = SettingsMtg::instance.get();
      settings && RatePromptDue(settings->rateStatus, settings->noOfSessions, settings->ignoreNo)) {
    co_await engine::WaitSeconds{0.3f};
    // The instance is fetched again, since the settings may have gone during the wait.
    if (SettingsMtg* live = SettingsMtg::instance.get()) live->OpenRateWindow();
  }
  moveInProgress = false;
  co_await engine::WaitFrame{};
}

void MenuMtg::GoBack() {
  if (moveInProgress) return;
  SoundMtg::PlayClick();
  if (OpenMenus.size() > 1) StartRoutine(GoBackToMenu());
  else ExitGame();
}

engine::Routine MenuMtg::GoBackToMenu() {
  moveInProgress = true;
  const engine::Ref<engine::SceneObject> top = OpenMenus.back();
  OpenMenus.erase(std::find(OpenMenus.begin(), OpenMenus.end(), top));  // the first entry holding it
  const engine::Ref<engine::SceneObject> target = OpenMenus.empty() ? nullptr : OpenMenus.back();
  if (const Menu* menu = target ? target->GetComponent<Menu>() : nullptr)
    co_await Glide(menu->menuCameraPosition, false);
  moveInProgress = false;
  co_await engine::WaitFrame{};
}

engine::Routine MenuMtg::Glide(engine::Vec3 to, bool forward) {
  if (!myCamera) co_return;
  const engine::Vec3 from = myCamera->position();
  const float distance = (to - from).Length();
  if (SoundMtg* sound = SoundMtg::instance.get()) sound->PlayFXSound(cameraMoveAudioSource.get());
  if (forward && cameraMovementParticles) cameraMovementParticles->Play();
  // A zero distance would divide by zero and a speed of zero would never end the loop, so both
  // cases skip to the final placement.
  if (distance > 0 && myCameraMoveSpeed > 0) {
    // The share of the path covered per pass: distance 10, speed 5 and a fixed step of 0.02 s give
    // 0.01, so about a hundred passes.
    const float step = myCameraMoveSpeed / distance * time().fixedDeltaTime;
    for (float t = 0; t <= 1;) {
      t += step;
      if (!myCamera) co_return;
      // t grows before it is used and can pass 1 on the last pass; the clamp stops the camera
      // overshooting.
      myCamera->SetPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
      co_await engine::WaitEndOfFrame{};
    }
  }
  if (myCamera) myCamera->SetPosition(to);
}

void MenuMtg::ExitGame() {
  SoundMtg::PlayClick();
  engine::Services::os().Quit();
}

void MenuMtg::ShowToggleFaces() {
  const SettingsMtg* settings = SettingsMtg::instance.get();
  if (!settings) return;
  const bool musicOn = !settings->MusicSoundIsOff(), effectsOn = !settings->FxSoundIsOff();
  if (musicButtonOn) musicButtonOn->SetActive(musicOn);
  if (musicButtonOff) musicButtonOff->SetActive(!musicOn);
  if (effectButtonOn) effectButtonOn->SetActive(effectsOn);
  if (effectButtonOff) effectButtonOff->SetActive(!effectsOn);
}

void MenuMtg::ToggleMusic() {
  SettingsMtg* settings = SettingsMtg::instance.get();
  if (!settings) return;
  // Passes the opposite of the current off state: with music on, MusicSoundIsOff() is false and
  // true is sent. The faces are refreshed afterwards because they read the setting back.
  settings->UpdateMusicSound(!settings->MusicSoundIsOff());
  ShowToggleFaces();
}

void MenuMtg::ToggleEffectsSound() {
  SettingsMtg* settings = SettingsMtg::instance.get();
  if (!settings) return;
  settings->UpdateEfxSound(!settings->FxSoundIsOff());
  ShowToggleFaces();
}

void MenuMtg::SetMasterVolume(float value) {
  runtime().System<engine::AudioMixer>().SetFloat(engine::AudioMixer::kMasterVolume, value);
}

// Gives null when the scene has no MapMtg, and the callers below pass that null on as the new
// parent.
engine::SceneObject* MenuMtg::MapControllerObject() const {
  MapMtg* map = runtime().FindObjectOfType<MapMtg>();
  return map ? &map->object() : nullptr;
}

void MenuMtg::OpenParentGatewayMenuFor(engine::SceneObject* newParent, ParentControlCallType callingObjectType) {
  if (SettingsMtg* settings = SettingsMtg::instance.get())
    settings->OpenParentGatewayMenuFor(newParent, callingObjectType);
}

void MenuMtg::SendEmailWithParentControlCheck() {
  OpenParentGatewayMenuFor(MapControllerObject(), ParentControlCallType::Settings_Contact);
}

void MenuMtg::RunRateAppWithParentControlCheck() {
  OpenParentGatewayMenuFor(MapControllerObject(), ParentControlCallType::Settings_Rate);
}

void MenuMtg::ShareAppWithParentControlCheck() {
  OpenParentGatewayMenuFor(MapControllerObject(), ParentControlCallType::MainMenu_Share);
}

}  // namespace game
