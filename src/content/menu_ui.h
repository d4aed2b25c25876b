#pragma once
// Small builders for the menu's UI in design data: rectangles, panels, labels and buttons laid
// out on the 1920 x 1080 reference canvas, with sizes a child's finger can hit. Names, pictures
// and captions come as C strings and colours and places by reference, so that a call site makes
// no temporaries: the menus are mostly these calls.
#include <functional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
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
inline constexpr engine::Color kWhite = engine::Color::White();
}  // namespace colors

inline constexpr engine::Vec2 kMiddle{0.5f, 0.5f};

/// A UI object centred on `anchor` of its parent, at `position` from it, of `size`.
engine::SceneObject& Rect(engine::Scene& scene, const char* name, engine::SceneObject* parent,
                          const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size);

/// A UI object filling its parent.
engine::SceneObject& Fill(engine::Scene& scene, const char* name, engine::SceneObject* parent);

engine::Image& Picture(engine::SceneObject& o, const char* sprite, const engine::Color& color,
                       bool takesTouches = false);

/// A label filling `parent`.
engine::Text& Label(engine::Scene& scene, engine::SceneObject& parent, const char* text, float fontSize,
                    const engine::Color& color = colors::kInk);

/// A text of `fontSize` in ink on `o`.
engine::Text& Words(engine::SceneObject& o, const char* text, float fontSize);

/// A button with a picture (and a caption when given) that calls `onClick`.
engine::Button& MakeButton(engine::Scene& scene, const char* name, engine::SceneObject* parent,
                           const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                           const char* sprite, const engine::Color& color, std::function<void()> onClick,
                           const char* caption = nullptr, float captionSize = 56);

/// A round-cornered button face with a white icon on it.
engine::Button& IconButton(engine::Scene& scene, const char* name, engine::SceneObject* parent,
                           const engine::Vec2& anchor, const engine::Vec2& position, float size, const char* icon,
                           const engine::Color& face, std::function<void()> onClick);

/// What a tap on a menu button does: `operation` of `target`, while it lives.
template <class T>
std::function<void()> Calls(const engine::Ref<T>& target, void (T::*operation)()) {
  return [target, operation] {
    if (T* t = target.get()) (t->*operation)();
  };
}

/// The menu's click sound.
void PlayClick();

/// The same, after the click sound: for buttons that close a window, which plays no sound itself.
template <class T>
std::function<void()> ClicksThenCalls(const engine::Ref<T>& target, void (T::*operation)()) {
  return [target, operation] {
    PlayClick();
    if (T* t = target.get()) (t->*operation)();
  };
}

/// A row of a table of buttons: a square face with an icon, or a wide face with a caption.
template <class T>
struct ButtonRow {
  const char* name;
  engine::Vec2 anchor, position, size;  // a square of size.x when there is no caption
  const char* icon;                     // nullptr: a wide button with `caption`
  const engine::Color* face;
  void (T::*operation)();
  const char* caption = nullptr;
  float captionSize = 56;
  bool clicks = false;  // plays the click sound before the operation
};

template <class T>
engine::Button& MakeButton(engine::Scene& scene, engine::SceneObject& parent, const ButtonRow<T>& row,
                           const engine::Ref<T>& target) {
  std::function<void()> press = row.clicks ? ClicksThenCalls(target, row.operation) : Calls(target, row.operation);
  if (row.icon)
    return IconButton(scene, row.name, &parent, row.anchor, row.position, row.size.x, row.icon, *row.face,
                      std::move(press));
  return MakeButton(scene, row.name, &parent, row.anchor, row.position, row.size, "button", *row.face,
                    std::move(press), row.caption, row.captionSize);
}

template <class T, std::size_t N>
void MakeButtons(engine::Scene& scene, engine::SceneObject& parent, const ButtonRow<T> (&rows)[N],
                 const engine::Ref<T>& target) {
  for (const ButtonRow<T>& row : rows) MakeButton(scene, parent, row, target);
}

}  // namespace content::menu_ui
