/*
 * Builds the basic pieces of a canvas UI: placed or stretched objects, pictures, words and
 * buttons. The functions build on each other: Rect and Fill create an object, Picture and Words
 * add a component to an existing one, and MakeButton and IconButton combine them. No state is kept
 * between calls; the returned reference lets the caller set whatever the parameters leave out.
 */
#include "content/menu_ui.h"

#include "content/rect_layout.h"
#include "shell/sound_mtg.h"

namespace content::menu_ui {

using engine::SceneObject;

void PlayClick() { game::SoundMtg::PlayClick(); }

SceneObject& Rect(engine::Scene& scene, const char* name, SceneObject* parent, const engine::Vec2& anchor,
                  const engine::Vec2& position, const engine::Vec2& size) {
  SceneObject& o = scene.CreateObject(name, parent);
  Place(o, anchor, position, size);
  return o;
}

SceneObject& Fill(engine::Scene& scene, const char* name, SceneObject* parent) {
  SceneObject& o = scene.CreateObject(name, parent);
  Stretch(o);
  return o;
}

engine::Image& Picture(SceneObject& o, const char* sprite, const engine::Color& color, bool takesTouches) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = takesTouches;
  return image;
}

engine::Text& Words(SceneObject& o, const char* text, float fontSize) {
  auto& label = o.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colors::kInk;
  return label;
}

engine::Text& Label(engine::Scene& scene, SceneObject& parent, const char* text, float fontSize,
                    const engine::Color& color) {
  engine::Text& label = Words(Fill(scene, "Label", &parent), text, fontSize);
  // Words has just set the ink colour, so this has to come after it.
  label.color = color;
  return label;
}

engine::Button& MakeButton(engine::Scene& scene, const char* name, SceneObject* parent, const engine::Vec2& anchor,
                           const engine::Vec2& position, const engine::Vec2& size, const char* sprite,
                           const engine::Color& color, std::function<void()> onClick, const char* caption,
                           float captionSize) {
  SceneObject& o = Rect(scene, name, parent, anchor, position, size);
  Picture(o, sprite, color, true);
  auto& button = o.AddComponent<engine::Button>();
  // An empty callback is not stored, so a caller may pass nullptr and add its handler later, as
  // the map's level buttons do once their MapLevel exists.
  if (onClick) button.onClick.persistent.push_back(std::move(onClick));
  // A null or empty caption creates no label child; the null test must come first because the
  // second test reads the character.
  if (caption && *caption) Label(scene, o, caption, captionSize, colors::kWhite);
  return button;
}

engine::Button& IconButton(engine::Scene& scene, const char* name, SceneObject* parent, const engine::Vec2& anchor,
                           const engine::Vec2& position, float size, const char* icon, const engine::Color& face,
                           std::function<void()> onClick) {
  engine::Button& button =
      MakeButton(scene, name, parent, anchor, position, {size, size}, "button", face, std::move(onClick));
  // The icon is a centred child at 62% of the face, so a 200 unit button gets a 124 unit icon.
  Picture(Rect(scene, "Icon", &button.object(), kMiddle, {0, 0}, {size * 0.62f, size * 0.62f}), icon, colors::kWhite);
  return button;
}

}  // namespace content::menu_ui
