/*
 * Runs the game in an SDL window, from parsing the options to the exit status. The window opens
 * first, then the services, the art and the renderer are set up, and last the runtime with its
 * scenes and sound. Each pass of the loop pumps events, advances the runtime by one time step,
 * renders and presents. With a frame limit the loop runs on a fixed step without waiting;
 * otherwise it follows the real clock. Teardown goes the other way round, so the runtime ends
 * before the renderer and the renderer before the window.
 */
#include "app/desktop_game.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "content/art.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/desktop_os.h"
#include "engine/services/file_save_store.h"
#include "engine/services/files.h"
#include "engine/services/json_lines_analytics.h"
#include "engine/services/services.h"
#include "engine/services/unavailable_purchases.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_window.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace app {

namespace {

// Game time per frame under --frames, whatever the real time, so 60 frames are one second of game
// on a slow machine and a fast one alike.
constexpr float kStep = 1.0f / 60.0f;

struct Options {
  platform::WindowOptions window;
  std::string scene;
  int frames = 0;
  std::string screenshot;
};

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: robot-puzzle [--fullscreen] [--window WIDTHxHEIGHT] [--scene NAME] [--frames N]\n"
      "                    [--screenshot FILE.png]\n"
      "Starts Robot Coder in a window. F11 toggles fullscreen, Escape goes back.\n",
      to);
}

// The whole text must be one number that fits an int: "640px" stops short of the end and fails, as
// do an empty text and an overflowing value.
bool ParseInt(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

/// False (with a message) for a bad option; `help` set for --help.
bool Parse(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so that the loop does not
    // read it as an option again. A value that starts with dashes is taken like any other.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "robot-puzzle: %s needs a value\n", argv[i]);
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--fullscreen") {
      o.window.fullscreen = true;
    } else if (a == "--window") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      // The first x splits the text: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
      // for the height, which ParseInt rejects. The minimum size is tested last, once both numbers
      // have parsed.
      if (x == std::string_view::npos || !ParseInt(v.substr(0, x), o.window.width) ||
          !ParseInt(v.substr(x + 1), o.window.height) || o.window.width < 320 || o.window.height < 240) {
        std::fprintf(stderr, "robot-puzzle: --window wants WIDTHxHEIGHT (at least 320x240), not '%.*s'\n",
                     static_cast<int>(v.size()), v.data());
        return false;
      }
    } else if (a == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!ParseInt(v, o.frames) || o.frames < 1) {
        std::fprintf(stderr, "robot-puzzle: --frames wants a positive number, not '%.*s'\n",
                     static_cast<int>(v.size()), v.data());
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      o.screenshot = v;
    } else {
      std::fprintf(stderr, "robot-puzzle: unknown option '%s'\n", argv[i]);
      return false;
    }
  }
  return true;
}

/// The desktop's services, installed while the game runs.
class DesktopServices {
 public:
  DesktopServices()
      : folder_(engine::Files::PersistentDataPath()),
        store_(engine::Files::PathCombine(folder_, engine::FileSaveStore::kFileName)),
        analytics_(engine::Files::PathCombine(folder_, engine::JsonLinesAnalytics::kFileName)) {}

 private:
  // Declared before the store and the analytics, because members are initialised in this order and
  // both build their file paths from it.
  std::string folder_;
  engine::FileSaveStore store_;
  engine::JsonLinesAnalytics analytics_;
  engine::UnavailablePurchases purchases_;
  engine::DesktopOs os_;
  // Declared last, so it is built after the four services it is given and destroyed before them.
  engine::InstalledServices installed_{store_, analytics_, purchases_, os_};
};

}  // namespace

// --help and -h are left out, so as a first argument they go to the command-line tool; Parse sees
// them when a desktop option comes first. A null argument counts as an empty text and gives false.
bool IsDesktopOption(const char* arg) {
  const std::string_view a = arg ? arg : "";
  return a == "--fullscreen" || a == "--window" || a == "--scene" || a == "--frames" || a == "--screenshot";
}

int RunDesktopGame(int argc, char** argv, const GameScenes& scenes) {
  Options options;
  bool help = false;
  if (!Parse(argc, argv, options, help)) {
    PrintUsage(stderr);
    return 2;
  }
  if (help) {
    PrintUsage(stdout);
    return 0;
  }
  // A frame limit turns off everything that ties the loop to real time: vsync, the measured step
  // and the delay at the end of a frame.
  const bool timed = options.frames > 0;
  options.window.vsync = !timed;

  // Children's fingers: SDL must not turn touches into mouse clicks as well.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  std::string error;
  auto window = platform::SdlWindow::Open(options.window, error);
  if (!window) {
    std::fprintf(stderr,
                 "robot-puzzle: %s\nThe game needs a graphical desktop with OpenGL ES 2 (on a machine "
                 "without a screen, try: xvfb-run -a robot-puzzle).\n",
                 error.c_str());
    return 3;
  }

  DesktopServices services;
  content::art::InstallArt();
  std::unique_ptr<render::Renderer> renderer;
  try {
    // Made after the window, whose GL context it needs.
    renderer = std::make_unique<render::Renderer>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "robot-puzzle: the renderer cannot start: %s\n", e.what());
    return 4;
  }

  int status = 0;
  {
    // The inner block ends the runtime and the audio output while the services, the renderer and
    // the window still exist.
    engine::Runtime runtime;
    platform::SyncScreen(runtime, *window);
    scenes.registerScenes(runtime);
    const std::string start = options.scene.empty() ? scenes.startScene : options.scene;
    if (!runtime.HasScene(start)) {
      std::fprintf(stderr, "robot-puzzle: there is no scene named '%s'\n", start.c_str());
      status = 2;
    } else {
      std::string audioError;
      // Declared after the runtime: the device stops before the mixer goes.
      platform::SdlAudioOutput audio(runtime.System<engine::AudioMixer>(), audioError);
      if (!audio.running()) engine::Log::Info("robot-puzzle: " + audioError + " (the game plays on in silence)");
      runtime.LoadSceneNow(start);

      Uint64 last = SDL_GetPerformanceCounter();
      const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
      for (int frame = 0;; ++frame) {
        if (!platform::PumpEvents(runtime, *window)) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // A 2.5 s stall advances the game by 0.1 s; in a timed run the measured time is replaced
        // by kStep altogether.
        if (timed || dt > 0.1f) dt = timed ? kStep : 0.1f;  // a stall is not a leap in the game
        runtime.Frame(dt);
        const int w = window->pixelWidth(), h = window->pixelHeight();
        renderer->Render(runtime, w, h);
        // Frames count from 0, so with --frames 3 the last one is frame 2, where 2 + 1 >= 3.
        const bool lastFrame = timed && frame + 1 >= options.frames;
        // The pixels are read before Present, since the back buffer need not keep its image after
        // a swap. A failed write sets the status but still lets the frame finish.
        if (lastFrame && !options.screenshot.empty() &&
            !render::WritePng(render::ReadPixels(w, h), options.screenshot)) {
          std::fprintf(stderr, "robot-puzzle: cannot write %s\n", options.screenshot.c_str());
          status = 1;
        }
        window->Present();
        if (lastFrame || engine::Services::os().QuitRequested()) break;
        if (!timed) {
          // Without a working vsync, do not spin faster than the display needs.
          const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
          // The time spent includes any wait inside Present, so a working 60 Hz vsync skips this.
          // A frame that took 5 ms sleeps for 11 ms, the fraction of 11.67 being cut off.
          if (spent < 0.012) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
      }
    }
  }
  // The window and the audio device quit their own SDL subsystems; a caller's SDL stays as it was.
  renderer.reset();
  // The renderer has to be gone by now, because its GL objects belong to this window's context.
  window.reset();
  return status;
}

}  // namespace app
