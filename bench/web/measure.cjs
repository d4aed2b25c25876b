// Prints the first load's bytes (raw, gzip, brotli; each file and the total) and the time from
// navigation to the first interactive frame, for the game and for the minimal WebGL page.
//   node bench/web/measure.cjs <game site> <minimal site> [runs]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {GamePage} = require('../../tests/web/game_page.cjs');

const GAME_FILES = ['index.html', 'game.js', 'game.wasm', 'game-font.ttf', 'manifest.webmanifest', 'icon.svg', 'sw.js'];
const MINIMAL_FILES = ['index.html', 'minimal.js', 'minimal.wasm'];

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

/// Milliseconds from navigation start to the first-frame mark, in a fresh browser context each run.
async function firstFrame(site, runs) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const game = await GamePage.open(site);
    try {
      await game.load();
      times.push(await game.page.evaluate(() => performance.getEntriesByName('robot-first-frame')[0].startTime));
    } finally {
      await game.close();
    }
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

(async () => {
  const [gameSite, minimalSite, runsArg] = process.argv.slice(2);
  const runs = Number(runsArg || 3);
  const game = sizes(gameSite, GAME_FILES);
  printSizes('The game\'s first load (bytes)', game);
  printSizes('The minimal WebGL page (bytes)', sizes(minimalSite, MINIMAL_FILES));
  const gameTotal = game[game.length - 1];
  const wasm = game.find((r) => r.name === 'game.wasm');
  console.log(`\ngoals: first load ${gameTotal.brotli} B brotli (<= 256000: ${gameTotal.brotli <= 256000 ? 'met' : 'missed'}), ` +
              `wasm ${wasm.raw} B raw (<= 409600: ${wasm.raw <= 409600 ? 'met' : 'missed'})`);
  const gameMs = await firstFrame(gameSite, runs);
  const minimalMs = await firstFrame(minimalSite, runs);
  console.log(`\nfirst interactive frame, median of ${runs} (headless Chromium, software WebGL, 127.0.0.1):`);
  console.log(`  game ${gameMs.toFixed(0)} ms, minimal page ${minimalMs.toFixed(0)} ms, ratio ${(gameMs / minimalMs).toFixed(2)} (goal <= 2)`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
