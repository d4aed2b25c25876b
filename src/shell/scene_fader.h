#pragma once
// SceneFader covers the screen with a full-screen overlay before a scene is left and uncovers it
// when the scene comes up, optionally fading the music along. One fader per scene.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace engine {
class AudioClip;
class Image;
}  // namespace engine

namespace game {

class SceneFader : public engine::Component {
 public:
  enum class FadeDirection : int { In = 0, Out = 1 };

  static inline engine::Singleton<SceneFader> instance;

  // Configured.
  engine::Ref<engine::Image> fadeOutUIImage;
  /// Seconds of a full fade.
  float fadeSpeed = 0.8f;

  /// Covers (In) or uncovers (Out) the screen, then loads `sceneToLoad`. The caller starts the
  /// routine on its own component: if that goes away first, nothing is loaded. `music` only says
  /// whether the music's volume fades along.
  engine::Routine FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad,
                                   std::shared_ptr<const engine::AudioClip> music);
  /// The fade alone.
  engine::Routine Fade(FadeDirection direction, bool withMusic);

  void OnCreate() override;
  void OnActivate() override;

 private:
  void SetColorImage(float& alpha, FadeDirection direction);
  void SetMusic(float& volume, float direction);
};

}  // namespace game
