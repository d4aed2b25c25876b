// The canvas in a real browser: its antialiasing, through the canvas's own multisampled
// framebuffer where the browser has WebGL 2 and through the context's where it has only WebGL 1,
// gives the same picture. Needs the web build (build/web/site) and Chromium.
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
  let drawn = 0, lastFrame = null;
  const raf = window.requestAnimationFrame.bind(window);
  performance.now = () => (drawn * 1000) / 60;
  window.robotFramesDrawn = () => drawn;
  window.requestAnimationFrame = (callback) => raf((frameTime) => {
    if (frameTime !== lastFrame) {
      if (drawn >= frames) return;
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

/// The page's picture once the start menu is shown, with the given WebGL.
async function menuPicture(webgl) {
  const game = await GamePage.open(SITE);
  try {
    await game.page.addInitScript(fixedFrames, {frames: MENU_FRAMES, webgl});
    await game.load();
    // Asked on a timer: the page's animation frames stop at the last one.
    await game.page.waitForFunction((n) => window.robotFramesDrawn() >= n, MENU_FRAMES, {polling: 100, timeout: 60000});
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
