#pragma once
// Small builders for the menu's UI in design data: rectangles, panels, labels and buttons laid
// out on the 1920 x 1080 reference canvas, with sizes a child's finger can hit.
#include <functional>
#include <string>

#include "content/rect_layout.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content::menu_ui {

namespace colors {
inline constexpr engine::Color kSky{0.55f, 0.80f, 0.95f};
inline constexpr engine::Color kPanel{1.0f, 0.97f, 0.88f};
inline constexpr engine::Color kInk{0.16f, 0.20f, 0.32f};
inline constexpr engine::Color kGreen{0.35f, 0.75f, 0.35f};
inline constexpr engine::Color kOrange{1.0f, 0.62f, 0.20f};
inline constexpr engine::Color kBlue{0.25f, 0.55f, 0.90f};
inline constexpr engine::Color kGrey{0.62f, 0.64f, 0.68f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.18f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
}  // namespace colors

/// A UI object centred on `anchor` of its parent, at `position` from it, of `size`.
inline engine::SceneObject& Rect(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                 engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::SceneObject& o = scene.CreateObject(name, parent);
  Place(o, anchor, position, size);
  return o;
}

/// A UI object filling its parent.
inline engine::SceneObject& Fill(engine::Scene& scene, const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject& o = scene.CreateObject(name, parent);
  Stretch(o);
  return o;
}

inline engine::Image& Picture(engine::SceneObject& o, const std::string& sprite, engine::Color color,
                              bool takesTouches = false) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = takesTouches;
  return image;
}

inline engine::Text& Label(engine::Scene& scene, engine::SceneObject& parent, const std::string& text,
                           float fontSize, engine::Color color = colors::kInk) {
  auto& label = Fill(scene, "Label", &parent).AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

/// A button with a picture (and a caption when given) that calls `onClick`.
inline engine::Button& MakeButton(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                  engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                  const std::string& sprite, engine::Color color, std::function<void()> onClick,
                                  const std::string& caption = "", float captionSize = 56) {
  engine::SceneObject& o = Rect(scene, name, parent, anchor, position, size);
  Picture(o, sprite, color, true);
  auto& button = o.AddComponent<engine::Button>();
  if (onClick) button.onClick.persistent.push_back(std::move(onClick));
  if (!caption.empty()) Label(scene, o, caption, captionSize, engine::Color::White());
  return button;
}

/// A round-cornered button face with a white icon on it.
inline engine::Button& IconButton(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                  engine::Vec2 anchor, engine::Vec2 position, float size, const std::string& icon,
                                  engine::Color face, std::function<void()> onClick) {
  engine::Button& button = MakeButton(scene, name, parent, anchor, position, {size, size}, "button", face,
                                      std::move(onClick));
  engine::SceneObject& o = Rect(scene, "Icon", &button.object(), {0.5f, 0.5f}, {0, 0}, {size * 0.62f, size * 0.62f});
  Picture(o, icon, engine::Color::White());
  return button;
}

}  // namespace content::menu_ui
