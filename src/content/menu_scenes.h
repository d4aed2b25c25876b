#pragma once
// The scenes around the levels: "Menu00", the start-up scene with the loading screen, and
// "Menu01", the main menu with its start, settings and map screens. Both hold the managers that
// live for the whole run and the map screen, so that the progress store, which starts in the
// first of them, reads the maps' layout from the map screen.
#include <string_view>

#include "content/game_scenes.h"

namespace engine {
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class SceneFader;
}

namespace content {

/// Registers "Menu00" and "Menu01" for the maps of `content`.
void RegisterMenuScenes(engine::Runtime& runtime, const GameContent& content);

/// The progress store and the audio manager with their sounds and the dialog windows' templates
/// (parental gate, rating prompt, availability notice, floating text). A scene the app may start
/// in adds them; a later copy removes itself, so there is one of each per runtime.
engine::SceneObject& AddAppManagers(engine::Scene& scene);

/// The runtime's template of this name, made by `build` in the template library the first time.
engine::SceneObject& LibraryTemplate(engine::Scene& scene, std::string_view name,
                                     engine::SceneObject& (*build)(engine::Scene&));

/// The scene's fader: a full-screen overlay on a canvas in front of every other.
game::SceneFader& AddSceneFader(engine::Scene& scene);

}  // namespace content
