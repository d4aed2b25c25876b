#pragma once
// The tutorial steps of the first levels: a tutorial manager and the step presenters on the
// level's own controls, and the text display they show their words in.
#include "content/level_data.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

/// Adds the level's tutorial to its scene, when the level has one; `levelUi` is the level's
/// canvas with its controls. Answers whether it added one.
bool AddLevelTutorial(engine::Scene& scene, const LevelData& level, engine::SceneObject& levelUi);

}  // namespace content
