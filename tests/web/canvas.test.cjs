// The canvas in a real browser: its antialiasing, through the canvas's own multisampled
// framebuffer where the browser has WebGL 2 and through the context's where it has only WebGL 1,
// gives the same picture; a context the browser takes away and gives back is drawn into again.
// Needs the web build (build/web/site) and Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {GamePage} = require('./game_page.cjs');

const SITE = process.env.ROBOT_WEB_SITE || path.join(__dirname, '../../build/web/site');
/// Frames of 1/60 s until the start menu has faded in and its robot stands on the board.
const MENU_FRAMES = 90;

/// Runs in the page before its scripts: a clock that advances 1/60 s per animation frame and
/// stops the frames at `frames`, so that every load draws the same frames; and the WebGL the
/// browser offers: `webgl` 2 (as it is), 1 (no WebGL 2), or 0 (no WebGL 2, and a WebGL 1
/// context without antialiasing).
function fixedFrames({frames, webgl}) {
  let drawn = 0, lastFrame = null, limit = frames;
  const raf = window.requestAnimationFrame.bind(window);
  performance.now = () => (drawn * 1000) / 60;
  window.robotFramesDrawn = () => drawn;
  window.robotDrawUntil = (n) => { limit = n; };
  window.requestAnimationFrame = (callback) => raf((frameTime) => {
    if (frameTime !== lastFrame) {
      if (drawn >= limit) {
        // Asked again at the next frame, so that a raised limit lets the frames go on.
        window.requestAnimationFrame(callback);
        return;
      }
      lastFrame = frameTime;
      ++drawn;
    }
    callback(performance.now());
  });
  if (webgl === 2) return;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    if (type === 'webgl2') return null;
    return getContext.call(this, type, webgl === 0 ? {...attributes, antialias: false} : attributes);
  };
}

/// Asked on a timer: the page's animation frames stop at the last one.
function framesDrawn(game, n) {
  return game.page.waitForFunction((n) => window.robotFramesDrawn() >= n, n, {polling: 100, timeout: 60000});
}

/// The page's picture once the start menu is shown, with the given WebGL.
async function menuPicture(webgl, frames = MENU_FRAMES) {
  const game = await GamePage.open(SITE);
  try {
    await game.page.addInitScript(fixedFrames, {frames, webgl});
    await game.load();
    await framesDrawn(game, frames);
    const context = await game.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const gl1 = HTMLCanvasElement.prototype.getContext.call(canvas, 'webgl');
      return gl1 ? (gl1.getContextAttributes().antialias ? 'webgl1' : 'webgl1 aliased') : 'webgl2';
    });
    const picture = await game.page.screenshot();
    assert.deepStrictEqual(game.problems, [], `the console stays free of errors and warnings (${context})`);
    return {context, picture};
  } finally {
    await game.close();
  }
}

test('the menu looks the same antialiased by the canvas (WebGL 2) and by the context (WebGL 1)', async () => {
  const own = await menuPicture(2);
  const theirs = await menuPicture(1);
  const aliased = await menuPicture(0);
  assert.deepStrictEqual([own.context, theirs.context, aliased.context], ['webgl2', 'webgl1', 'webgl1 aliased']);
  assert.ok(own.picture.equals(theirs.picture), 'the same pixels through either antialiasing');
  // The picture holds edges that antialiasing changes, so the comparison above sees it.
  assert.ok(!own.picture.equals(aliased.picture), 'without antialiasing the edges differ');
});

for (const webgl of [2, 1]) {
  test(`a WebGL ${webgl} context the browser takes away and gives back is drawn into as before`, async () => {
    const LOST_FRAMES = 5, AFTER = 30;
    const game = await GamePage.open(SITE);
    try {
      await game.page.addInitScript(fixedFrames, {frames: MENU_FRAMES, webgl});
      await game.load();
      await framesDrawn(game, MENU_FRAMES);
      const lose = (what) => game.page.evaluate((what) => {
        const canvas = document.getElementById('canvas');
        const done = new Promise((resolve) => canvas.addEventListener(`webglcontext${what}`, resolve, {once: true}));
        // A lost context offers no extension: the one that took it away gives it back.
        if (what === 'lost') {
          const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
          window.robotLoseContext = gl.getExtension('WEBGL_lose_context');
          window.robotLoseContext.loseContext();
        } else {
          window.robotLoseContext.restoreContext();
        }
        // A loss that the page did not claim is never given back.
        const late = new Promise((_, reject) => setTimeout(() => reject(new Error(`no webglcontext${what} event`)), 10000));
        return Promise.race([done, late]);
      }, what);
      await lose('lost');
      // Frames go on while the context is away; the game waits for it (its clock stands still).
      await game.page.evaluate((n) => window.robotDrawUntil(n), MENU_FRAMES + LOST_FRAMES);
      await framesDrawn(game, MENU_FRAMES + LOST_FRAMES);
      await lose('restored');
      await game.page.evaluate((n) => window.robotDrawUntil(n), MENU_FRAMES + LOST_FRAMES + AFTER);
      await framesDrawn(game, MENU_FRAMES + LOST_FRAMES + AFTER);
      const picture = await game.page.screenshot();
      assert.deepStrictEqual(game.problems, [], 'the console stays free of errors and warnings');
      const unbroken = await menuPicture(webgl, MENU_FRAMES + AFTER);
      assert.ok(picture.equals(unbroken.picture), 'the same picture as a page whose context was never lost');
    } finally {
      await game.close();
    }
  });
}
