// Prints the first load's bytes (raw, gzip, brotli; each file and the total) and the time from
// navigation to the first interactive frame, for the game and for the minimal WebGL page.
//   node bench/web/measure.cjs <game site> <minimal site> [runs]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {GamePage} = require('../../tests/web/game_page.cjs');

const GAME_FILES = ['index.html', 'game.js', 'game.wasm', 'game-font.ttf', 'game-glyphs.bin', 'manifest.webmanifest', 'icon.svg', 'sw.js'];
const MINIMAL_FILES = ['index.html', 'minimal.js', 'minimal.wasm'];
/// The start screen's main control, which the first interactive frame must let a finger reach.
const START_CONTROL = 'Play';

function sizes(folder, files) {
  const rows = files.map((name) => {
    const data = fs.readFileSync(path.join(folder, name));
    return {
      name,
      raw: data.length,
      gzip: zlib.gzipSync(data, {level: 9}).length,
      brotli: zlib.brotliCompressSync(data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length,
    };
  });
  const total = rows.reduce((t, r) => ({name: 'total', raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli}),
                            {name: 'total', raw: 0, gzip: 0, brotli: 0});
  return rows.concat([total]);
}

function printSizes(title, rows) {
  console.log(`\n${title}\n${'file'.padEnd(22)}${'raw'.padStart(10)}${'gzip'.padStart(10)}${'brotli'.padStart(10)}`);
  for (const r of rows)
    console.log(`${r.name.padEnd(22)}${String(r.raw).padStart(10)}${String(r.gzip).padStart(10)}${String(r.brotli).padStart(10)}`);
}

/// Marks "robot-shown" at the first animation frame after the page's first-frame mark: the browser
/// has shown the game's first frame and its main thread is free again, so the first frame's GPU
/// work and the page's compositing are counted. Marks "robot-menu-touchable" at the first frame in
/// which `control` (a name for the game's probe; null for the minimal page) takes a touch: for the
/// game that comes after its start-up scene's loading screen and the fade into the menu.
function markInteractive(control) {
  const mark = performance.mark.bind(performance);
  const touchable = () => {
    if (!control) return true;
    const out = Module._malloc(16);
    const ok = Module.ccall('robot_probe_rect', 'number', ['string', 'number', 'number'], [control, out, 1]);
    Module._free(out);
    return ok !== 0;
  };
  performance.mark = (name, options) => {
    const entry = mark(name, options);
    if (name === 'robot-first-frame') {
      const check = () => (touchable() ? mark('robot-menu-touchable') : requestAnimationFrame(check));
      requestAnimationFrame(() => {
        mark('robot-shown');
        check();
      });
    }
    return entry;
  };
}

/// The medians, over fresh browser contexts, of the milliseconds from navigation start to the
/// first-frame mark, to the first frame shown and to the start screen taking a touch.
async function firstFrame(site, runs, control) {
  const frames = [], shown = [], touchable = [];
  for (let i = 0; i < runs; ++i) {
    const game = await GamePage.open(site);
    try {
      await game.page.addInitScript(markInteractive, control);
      await game.load();
      await game.page.waitForFunction(() => performance.getEntriesByName('robot-menu-touchable').length > 0, null,
                                      {timeout: 60000});
      const [frame, onScreen, ready] = await game.page.evaluate(
          () => ['robot-first-frame', 'robot-shown', 'robot-menu-touchable'].map((n) => performance.getEntriesByName(n)[0].startTime));
      frames.push(frame);
      shown.push(onScreen);
      touchable.push(ready);
    } finally {
      await game.close();
    }
  }
  const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  return {frame: median(frames), shown: median(shown), touchable: median(touchable)};
}

(async () => {
  const [gameSite, minimalSite, runsArg] = process.argv.slice(2);
  const runs = Number(runsArg || 3);
  const game = sizes(gameSite, GAME_FILES);
  printSizes('The game\'s first load (bytes)', game);
  printSizes('The minimal WebGL page (bytes)', sizes(minimalSite, MINIMAL_FILES));
  const gameTotal = game[game.length - 1];
  const wasm = game.find((r) => r.name === 'game.wasm');
  console.log(`\ngoals: first load ${gameTotal.brotli} B brotli (<= 250000: ${gameTotal.brotli <= 250000 ? 'met' : 'missed'}), ` +
              `wasm ${wasm.raw} B raw (<= 400000: ${wasm.raw <= 400000 ? 'met' : 'missed'})`);
  // Taken in turns, so that a busy machine slows both alike.
  const game1 = await firstFrame(gameSite, Math.ceil(runs / 2), START_CONTROL);
  const minimal1 = await firstFrame(minimalSite, Math.ceil(runs / 2), null);
  const game2 = await firstFrame(gameSite, Math.floor(runs / 2) || 1, START_CONTROL);
  const minimal2 = await firstFrame(minimalSite, Math.floor(runs / 2) || 1, null);
  const both = (a, b, key) => (a[key] + b[key]) / 2;
  const gameMs = both(game1, game2, 'shown'), minimalMs = both(minimal1, minimal2, 'shown');
  console.log(`\nfirst interactive frame: the first frame on the screen, its drawing done and the page free to`);
  console.log(`take input; median of ${runs} (headless Chromium, software WebGL, 127.0.0.1):`);
  console.log(`  game ${gameMs.toFixed(0)} ms, minimal page ${minimalMs.toFixed(0)} ms, ratio ${(gameMs / minimalMs).toFixed(2)} (goal <= 2)`);
  const gameMark = both(game1, game2, 'frame'), minimalMark = both(minimal1, minimal2, 'frame');
  console.log(`  (the first frame's commands sent: game ${gameMark.toFixed(0)} ms, minimal page ${minimalMark.toFixed(0)} ms)`);
  console.log(`  the menu's "${START_CONTROL}" taking a touch, after the start-up loading screen and the fade: ` +
              `${both(game1, game2, 'touchable').toFixed(0)} ms`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
