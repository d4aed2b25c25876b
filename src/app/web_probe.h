#pragma once
// What the browser tests may ask the running game, from the page's JavaScript: where a control is
// on the page, what a touch at a point would land on, which scene runs, and the progress the game
// holds (a level's stars, the count of starts, the tutorial step), and how many glyphs it had to
// rasterise. Read-only: a probe never
// changes the game, so the tests play it only through touches, as a child does.
namespace engine {
class Runtime;
}
namespace platform {
class WebCanvas;
}
namespace render {
class FontAtlas;
}

namespace app {

/// Makes the probe answer about this runtime and canvas (both live as long as the page) and the
/// renderer's font.
void InstallWebProbe(engine::Runtime& runtime, const platform::WebCanvas& canvas, const render::FontAtlas& font);
/// The font of a renderer made anew, or null while there is none (a lost WebGL context).
void SetWebProbeFont(const render::FontAtlas* font);

}  // namespace app
