#pragma once
// MenuMtg is the main menu's controller. Every screen stands at its own place in the world and one
// camera glides from screen to screen; the controller keeps the stack of screens opened so far,
// answers the back key, offers the sound toggles and the master volume, and puts the actions that
// leave the game behind the parental gate. In the start-up scene it only shows the loading screen
// while the main menu loads in the background.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "shell/parent_control_call_type.h"

namespace engine {
class AsyncSceneLoad;
class AudioSource;
class Image;
class ParticleEffect;
class Slider;
}  // namespace engine

namespace game {

class MenuMtg : public engine::Component {
 public:
  static constexpr const char* MAIN_MENU = "Menu01";

  // Configured.
  engine::Ref<engine::SceneObject> myCamera;
  engine::Ref<engine::ParticleEffect> cameraMovementParticles;
  /// World units per second (exact when the frame time equals the fixed step).
  float myCameraMoveSpeed = 20;
  engine::Ref<engine::SceneObject> startMenu;
  engine::Ref<engine::SceneObject> mapMenu;
  engine::Ref<engine::Slider> masterVolume;
  engine::Ref<engine::SceneObject> musicButtonOn, musicButtonOff;
  engine::Ref<engine::SceneObject> effectButtonOn, effectButtonOff;
  engine::Ref<engine::SceneObject> loadingInterface;
  engine::Ref<engine::Image> loadingProgressBar;

  /// The screens opened so far; the last one is in view.
  std::vector<engine::Ref<engine::SceneObject>> OpenMenus;
  /// A glide (or its follow-up) runs: navigation is ignored meanwhile.
  bool moveInProgress = false;
  std::vector<std::shared_ptr<const engine::AsyncSceneLoad>> scenesToLoad;
  engine::Ref<engine::AudioSource> cameraMoveAudioSource;

  void OpenMapMenu();
  /// Opens any screen (the settings screen, for example) as OpenMapMenu opens the map.
  void OpenMenu(engine::SceneObject* menu);
  void GoBack();
  void ExitGame();
  void ShowLoadingScreen();
  void ToggleMusic();
  void ToggleEffectsSound();
  void SetMasterVolume(float value);
  void OpenParentGatewayMenuFor(engine::SceneObject* newParent, ParentControlCallType callingObjectType);
  void SendEmailWithParentControlCheck();
  void RunRateAppWithParentControlCheck();
  void ShareAppWithParentControlCheck();

  /// Whether the rating prompt is due after a glide, by the app starts and the rating state.
  static bool RatePromptDue(int rateStatus, int noOfSessions, int ignoreNo);

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine LoadingScreen();
  engine::Routine GoToMenu(engine::Ref<engine::SceneObject> target);
  engine::Routine GoBackToMenu();
  engine::Routine Glide(engine::Vec3 to, bool forward);
  engine::SceneObject* MapControllerObject() const;
  /// Shows the toggles' faces that match the switches.
  void ShowToggleFaces();
};

}  // namespace game
