#pragma once
// The editor's side of the test level: touch areas on the program panels (two on the IF panel,
// one per half), title images with their pictures and tints, the IF panel's half highlights,
// a swap-panel indicator on every palette slot, drag and drop on every tile template, and slots
// that take touches so that a drag can find them.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "level_fixture.h"

namespace test {

struct EditorUi {
  static constexpr engine::Color kActiveColor{1.0f, 0.8f, 0.2f, 1.0f};
  static std::string DefaultTitle(const std::string& panel) { return panel + "Title"; }
  static std::string ActiveTitle(const std::string& panel) { return panel + "TitleActive"; }

  engine::Ref<engine::SceneObject> programTouch, functionTouch, ifFalseTouch, ifTrueTouch;
  engine::Ref<engine::Image> programTitle, functionTitle, ifTitle;
  engine::Ref<engine::Image> trueHighlight, falseHighlight;
  /// One per palette slot, in slot order.
  std::vector<engine::Ref<engine::SceneObject>> indicators;

  /// The extra that builds all of it into the level and fills this record.
  LevelExtra Extra();
};

/// A level setup with the editor's UI added.
LevelSetup EditorSetup(EditorUi& ui, LevelSetup setup = {});

/// The middle of a UI object, in screen pixels.
engine::Vec2 CenterOf(const engine::SceneObject& uiObject);

}  // namespace test
