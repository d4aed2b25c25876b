// The first screens' glyphs in a real browser: the loading screen and the start screen copy their
// glyph fields from the file the build made (game-glyphs.bin) instead of rasterising them, and the
// atlas comes out byte for byte as the game's own bake makes it when that file is missing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {GamePage} = require('./game_page.cjs');

const SITE = process.env.ROBOT_WEB_SITE || path.join(__dirname, '../../build/web/site');
const ATLAS_BYTES = 1024 * 1024;  // FontAtlas::kAtlasSize squared

/// At the first frame's mark, in the same task as that frame: the glyphs rasterised so far and a
/// copy of the font atlas.
function recordFirstFrame(atlasBytes) {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, options) => {
    if (name === 'robot-first-frame') {
      const at = Module._robot_probe_font_atlas();
      window.firstFrameGlyphs = {rasterised: Module._robot_probe_rasterised_glyphs(),
                                 atlas: Module.HEAPU8.slice(at, at + atlasBytes)};
    }
    return mark(name, options);
  };
}

async function startScreen({withoutReadyFields}) {
  const game = await GamePage.open(SITE);
  try {
    if (withoutReadyFields) await game.page.route('**/game-glyphs.bin', (route) => route.fulfill({status: 404, body: ''}));
    await game.page.addInitScript(recordFirstFrame, ATLAS_BYTES);
    await game.load();
    const first = await game.page.evaluate(async () => {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', window.firstFrameGlyphs.atlas));
      const {rasterised, atlas} = window.firstFrameGlyphs;
      return {rasterised, atlas: Array.from(digest).join(','), inked: atlas.some((b) => b !== 0)};
    });
    assert.ok(first.inked, 'the first frame has glyphs in its atlas');
    await game.until(() => game.touchable('Play'), 20000, 'the start screen');
    await game.frames(10);
    const problems = game.problems.filter((p) => !(withoutReadyFields && /404/.test(p)));
    return {
      firstFrameRasterised: first.rasterised,
      firstFrameAtlas: first.atlas,
      startScreenRasterised: await game.page.evaluate(() => Module._robot_probe_rasterised_glyphs()),
      problems,
    };
  } finally {
    await game.close();
  }
}

test('the first screens copy their glyphs ready-made, into the same atlas as a live bake', async () => {
  const ready = await startScreen({withoutReadyFields: false});
  const live = await startScreen({withoutReadyFields: true});
  assert.deepStrictEqual(ready.problems, []);
  assert.deepStrictEqual(live.problems, [], 'the game starts without the ready fields');
  assert.strictEqual(ready.firstFrameRasterised, 0, 'the loading screen rasterises no glyph');
  assert.strictEqual(ready.startScreenRasterised, 0,
                     'the start screen rasterises no glyph: its texts belong in the ready texts of src/app/web.cmake');
  assert.ok(live.firstFrameRasterised > 0, 'without the file the title is rasterised');
  assert.strictEqual(ready.firstFrameAtlas, live.firstFrameAtlas, 'the first frame\'s atlas, ready-made or live');
});
