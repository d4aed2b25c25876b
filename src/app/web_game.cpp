// Robot Coder in the browser: the canvas, the renderer, sound, the browser's services, and the
// frame loop. The browser's animation frame drives the same Runtime::Frame as every platform;
// nothing here blocks. The page (web/index.html) has fetched the wasm and the font before main.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/web_probe.h"
#include "content/art.h"
#include "content/game_scenes.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/file_save_store.h"
#include "engine/services/files.h"
#include "engine/services/services.h"
#include "engine/services/unavailable_purchases.h"
#include "platform/web/web_analytics.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"
#include "platform/web/web_log.h"
#include "platform/web/web_os.h"
#include "platform/web/web_storage.h"
#include "render/renderer.h"

// The page's hooks: the loading bar goes when the first frame is on the screen; a fault that
// stops the game replaces the canvas with a short message for the grown-up.
EM_JS(void, robot_page_first_frame, (), {
  performance.mark("robot-first-frame");
  if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, robot_page_stopped, (const char* why), {
  if (Module.onStopped) Module.onStopped(UTF8ToString(why));
});
// The start scene a link asks for ("?scene=Level03"), or an empty string; malloc'ed.
EM_JS(char*, robot_page_scene, (), {
  const scene = new URLSearchParams(location.search).get("scene") || "";
  const size = lengthBytesUTF8(scene) + 1;
  const out = _malloc(size);
  stringToUTF8(scene, out, size);
  return out;
});

namespace {

constexpr const char* kStartScene = "Menu00";
constexpr const char* kFirstLevel = "Level00";
/// Written by the page before main starts (web/index.html); the glyph fields only when they came.
constexpr const char* kFontFile = "/game-font.ttf";
constexpr const char* kGlyphsFile = "/game-glyphs.bin";
/// A longer gap (a hidden tab, a debugger) is not a leap in the game.
constexpr double kMaxFrameSeconds = 0.1;

struct WebGame {
  platform::WebLogSink log;
  platform::WebOs os;
  platform::WebAnalytics analytics;
  engine::UnavailablePurchases purchases;
  // Made in order by main and kept for the whole visit, never freed (the page never ends the
  // program): plain pointers, so that no destructor of a runtime is built into the wasm for the
  // assignment that would replace one. The renderer alone is made again, after a lost context.
  engine::FileSaveStore* store = nullptr;
  platform::WebCanvas* canvas = nullptr;
  render::Renderer* renderer = nullptr;
  engine::Runtime* runtime = nullptr;
  platform::WebInput* input = nullptr;
  platform::WebAudioOutput* audio = nullptr;
  double lastTime = 0;
  bool firstFrameShown = false;
  bool stopped = false;
};

/// A whole file, read with stdio: a file stream would pull libc++'s locale machinery (some 70 KB
/// of wasm) into the build. Empty when it cannot be read.
std::vector<unsigned char> ReadFile(const char* path) {
  std::vector<unsigned char> bytes;
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return bytes;
  // The page's files are in memory and never change while they are read: their size is known.
  if (std::fseek(in, 0, SEEK_END) == 0) {
    const long size = std::ftell(in);
    if (size > 0 && std::fseek(in, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<std::size_t>(size));
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    }
  }
  std::fclose(in);
  return bytes;
}

/// The font the page wrote, with the build's ready-made fields of the first screens' glyphs
/// (render/bake_glyphs.cpp), which spare the first frame their rasterising. Without them, or when
/// they were made from another font, the glyphs are baked live. Throws as FontAtlas::Load does
/// when the font is missing.
render::FontAtlas LoadFont() {
  std::vector<unsigned char> ttf = ReadFile(kFontFile);
  if (ttf.empty()) throw std::runtime_error(std::string("no font could be read (tried ") + kFontFile + ")");
  render::FontAtlas font(std::move(ttf), kFontFile);
  font.UseReadyFields(ReadFile(kGlyphsFile));
  return font;
}

void Stop(WebGame& game, const std::string& why) {
  game.stopped = true;
  emscripten_cancel_main_loop();
  engine::Log::Error("Robot Coder stopped: " + why);
  robot_page_stopped(why.c_str());
}

/// The renderer's GL objects went with the lost context: dropped now, while the GL ignores what
/// is asked of it. Frame makes a new renderer when the context is back.
void OnContextLost(void* user) {
  auto& game = *static_cast<WebGame*>(user);
  app::SetWebProbeFont(nullptr);
  delete game.renderer;
  game.renderer = nullptr;
}

/// A renderer for the context that came back: its programs, atlases and buffers made again, from
/// the same font and glyph files as at the start.
void RemakeRenderer(WebGame& game) {
  game.renderer = new render::Renderer(&LoadFont);
  app::SetWebProbeFont(&game.renderer->font());
}

void OnGesture(void* user) {
  auto& game = *static_cast<WebGame*>(user);
  game.audio->Unlock();
  platform::WebStorage::AskToPersistOnce();
}

void Frame(void* user) {
  auto& game = *static_cast<WebGame*>(user);
  if (game.stopped) return;
  const double now = emscripten_get_now() / 1000.0;
  double dt = now - game.lastTime;
  game.lastTime = now;
  if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
  if (dt < 0) dt = 0;
  try {
    if (game.canvas->contextLost()) return;  // the browser gives it back (see WebCanvas); draw then
    if (game.canvas->TakeRestored() || !game.renderer) RemakeRenderer(game);
    game.input->PollBack();
    game.canvas->SyncScreen(*game.runtime);
    game.audio->Pump();
    game.runtime->Frame(static_cast<float>(dt));
    game.canvas->BeginFrame();
    game.renderer->Render(*game.runtime, game.canvas->pixelWidth(), game.canvas->pixelHeight());
    game.canvas->EndFrame();
  } catch (const std::exception& e) {
    Stop(game, e.what());
    return;
  }
  if (engine::Services::os().QuitRequested()) {
    Stop(game, "the game was closed");
    return;
  }
  if (!game.firstFrameShown) {
    game.firstFrameShown = true;
    robot_page_first_frame();
  }
}

}  // namespace

int main() {
  // Lives for the whole visit: the browser keeps calling Frame after main returns.
  auto* game = new WebGame();
  engine::Log::SetSink(&game->log);
  // The context first: the GPU's part of the start (its programs, its buffers) begins the sooner.
  std::string error;
  game->canvas = new platform::WebCanvas(error);
  if (!game->canvas->valid()) {
    Stop(*game, error);
    return 0;
  }
  game->canvas->SetLossHandler(&OnContextLost, game);
  platform::WebStorage::Mount();
  engine::Services::SetOs(&game->os);
  engine::Services::SetAnalytics(&game->analytics);
  engine::Services::SetPurchases(&game->purchases);
  game->store = new engine::FileSaveStore(
      engine::Files::PathCombine(engine::Files::PersistentDataPath(), engine::FileSaveStore::kFileName));
  engine::Services::SetSaveStore(game->store);
  try {
    // The GL readies the first frame's drawing while the game sets itself up and builds the start
    // scene: the programs go off to compile first, the font and the art are made while they do,
    // and they are asked about before the canvas's buffers are made (an answer waits for all sent
    // before the question, and the GPU takes a while over tens of megabytes of buffers).
    game->renderer = new render::Renderer(&LoadFont);
    content::art::InstallArt();
    game->renderer->ReadyPrograms();
    game->canvas->BeginWarmUp();
    game->renderer->WarmUp(game->canvas->pixelWidth(), game->canvas->pixelHeight());
    game->canvas->EndWarmUp();

    game->runtime = new engine::Runtime();
    game->input = new platform::WebInput(*game->runtime, *game->canvas);
    game->audio = new platform::WebAudioOutput(game->runtime->System<engine::AudioMixer>());
    game->input->SetGestureHandler(&OnGesture, game);
    game->canvas->SyncScreen(*game->runtime);
    content::RegisterBuiltInScenes(*game->runtime);
    app::InstallWebProbe(*game->runtime, *game->canvas, game->renderer->font());

    char* asked = robot_page_scene();
    std::string start = asked;
    std::free(asked);
    if (start.empty() || !game->runtime->HasScene(start)) start = kStartScene;
    // Without its menus the game starts at its first level.
    if (!game->runtime->HasScene(start)) start = kFirstLevel;
    game->runtime->LoadSceneNow(start);
  } catch (const std::exception& e) {
    Stop(*game, e.what());
    return 0;
  }
  game->lastTime = emscripten_get_now() / 1000.0;
  emscripten_set_main_loop_arg(&Frame, game, 0, EM_FALSE);
  return 0;
}
