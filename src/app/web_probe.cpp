#include "app/web_probe.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "interpreter/logic_manager.h"
#include "interpreter/panel.h"
#include "interpreter/slot.h"
#include "editor/instruction.h"
#include "platform/web/web_canvas.h"
#include "progress/settings_mtg.h"
#include "render/font_atlas.h"
#include "tutorial/player_session.h"

namespace {

engine::Runtime* g_runtime = nullptr;
const platform::WebCanvas* g_canvas = nullptr;
const render::FontAtlas* g_font = nullptr;

/// A page point (CSS pixels from the top left) in the game's screen pixels (from the bottom left).
engine::Vec2 ScreenPoint(float cssX, float cssY) {
  const float ratio = static_cast<float>(g_canvas->pixelRatio());
  return {cssX * ratio, static_cast<float>(g_canvas->pixelHeight()) - cssY * ratio};
}

/// The object a finger put down at this screen point lands on: the front-most UI element that
/// takes touches there (an overlay such as the fader or a tutorial step's included, unless a hole's
/// touch filter lets the touch through to what lies below). Its pointer handlers, or the nearest
/// ones above it, and the gestures limited to it or to an object above it get the touch; null
/// when the touch lands on no UI.
engine::SceneObject* TouchTarget(engine::Vec2 point) {
  static std::vector<engine::UiHit> hits;
  engine::UiRaycast(*g_runtime, point, hits);
  return hits.empty() ? nullptr : hits.front().object;
}

/// Whether a finger at the point would reach the object: it lands on the object or on something
/// inside it.
bool Reachable(const engine::SceneObject& object, engine::Vec2 point) {
  for (const engine::SceneObject* o = TouchTarget(point); o; o = o->parent())
    if (o == &object) return true;
  return false;
}

/// A UI object's rectangle in CSS pixels from the page's top left: left, top, width, height.
/// With `touchable`, only while a tap at its middle reaches it: the middle is on the screen (the
/// menu's other screens stand beside it in the world) and the tap lands on the object.
int WriteCssRect(const engine::SceneObject& object, float* out, bool touchable) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect || !object.activeInHierarchy()) return 0;
  const engine::Rect r = rect->WorldRect();
  const float width = static_cast<float>(g_canvas->pixelWidth());
  const float height = static_cast<float>(g_canvas->pixelHeight());
  const engine::Vec2 middle = r.center();
  const bool onScreen = middle.x >= 0 && middle.x < width && middle.y >= 0 && middle.y < height;
  if (touchable && !(onScreen && Reachable(object, middle))) return 0;
  const float ratio = static_cast<float>(g_canvas->pixelRatio());
  out[0] = r.min.x / ratio;
  out[1] = (height - r.max.y) / ratio;
  out[2] = r.width() / ratio;
  out[3] = r.height() / ratio;
  return 1;
}

}  // namespace

extern "C" {

/// The rectangle of the active object of this name; 0 when there is none on the screen (or, with
/// `touchable`, when a tap at its middle would not reach it).
EMSCRIPTEN_KEEPALIVE int robot_probe_rect(const char* name, float* out, int touchable) {
  if (!g_runtime) return 0;
  const engine::SceneObject* object = g_runtime->FindObject(name);
  return object ? WriteCssRect(*object, out, touchable != 0) : 0;
}

/// The rectangle of the palette's tile of an instruction type (the game's numbering), while a tap
/// at its middle reaches it.
EMSCRIPTEN_KEEPALIVE int robot_probe_palette_tile(int type, float* out) {
  if (!g_runtime || !game::LogicManager::instance.get()) return 0;
  const game::Panel* palette = game::LogicManager::FindPanel(game::PanelType::Instruction);
  if (!palette) return 0;
  for (const auto& ref : palette->slots) {
    const game::Slot* slot = ref.get();
    const game::Instruction* tile = slot ? slot->GetInstruction() : nullptr;
    if (tile && static_cast<int>(tile->instructionType) == type) return WriteCssRect(tile->object(), out, true);
  }
  return 0;
}

/// The name of the object a finger put down at this page point (CSS pixels) lands on, or an
/// empty string when it lands on no UI (a pointer into the game's memory, valid until the
/// next call).
EMSCRIPTEN_KEEPALIVE const char* robot_probe_touch_target(float x, float y) {
  static std::string name;
  const engine::SceneObject* target = g_runtime ? TouchTarget(ScreenPoint(x, y)) : nullptr;
  name = target ? target->name : std::string();
  return name.c_str();
}

/// The running scene's name (a pointer into the game's memory, valid until the next frame).
EMSCRIPTEN_KEEPALIVE const char* robot_probe_scene() {
  static std::string name;
  name = g_runtime ? g_runtime->activeSceneName() : std::string();
  return name.c_str();
}

/// The fingers (and the mouse) down in the last frame.
EMSCRIPTEN_KEEPALIVE int robot_probe_touches_down() {
  if (!g_runtime) return 0;
  int down = 0;
  for (const engine::Touch& touch : engine::Input::Of(*g_runtime).touches()) down += touch.down() ? 1 : 0;
  return down;
}

/// The stars stored for a level (0 when none are).
EMSCRIPTEN_KEEPALIVE int robot_probe_stars(int level) {
  const std::vector<int> stars = engine::Services::saveStore().LoadIntArray(
      game::SettingsMtg::NO_OF_STARS_COLLECTED_PER_LEVEL_ARRAY, {});
  return level >= 0 && level < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(level)] : 0;
}

/// The number of times the game has been started, as the game holds it (it counts each start).
EMSCRIPTEN_KEEPALIVE int robot_probe_sessions() {
  return engine::Services::saveStore().LoadInt(game::SettingsMtg::NO_OF_SESSIONS, 0);
}

/// The tutorial step the child has reached, as the game holds it.
EMSCRIPTEN_KEEPALIVE int robot_probe_tutorial_step() { return game::PlayerSession::GetTutorialStep(); }

/// The glyphs rasterised in the browser so far, rather than copied from the build's ready fields.
EMSCRIPTEN_KEEPALIVE int robot_probe_rasterised_glyphs() { return g_font ? g_font->rasterisedGlyphs() : 0; }

/// The font atlas's bytes (FontAtlas::kAtlasSize² of them, row 0 at the top); null before the game starts.
EMSCRIPTEN_KEEPALIVE const unsigned char* robot_probe_font_atlas() { return g_font ? g_font->pixels().data() : nullptr; }

}  // extern "C"

namespace app {

void InstallWebProbe(engine::Runtime& runtime, const platform::WebCanvas& canvas, const render::FontAtlas& font) {
  g_runtime = &runtime;
  g_canvas = &canvas;
  g_font = &font;
}

void SetWebProbeFont(const render::FontAtlas* font) { g_font = font; }

}  // namespace app
