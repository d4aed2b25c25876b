// The back key in a real browser: Escape and the browser's back gesture each take the child from
// the level map back to the start screen, and the page stays where it is (the game keeps a
// history entry of its own for the gesture to pop). Needs the web build (build/web/site) and
// Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {GamePage} = require('./game_page.cjs');

const SITE = process.env.ROBOT_WEB_SITE || path.join(__dirname, '../../build/web/site');

/// Waits until the camera has come to rest at the screen that shows control `name`: a finger
/// reaches it and it stands where it stood a frame before. The menu takes no back key while the
/// camera glides.
async function cameraAt(game, name) {
  let last = null;
  await game.until(async () => {
    const here = await game.touchable(name);
    const still = here && last && here.x === last.x && here.y === last.y;
    last = here;
    return still ? here : null;
  }, 10000, `the screen of ${name}`);
  return last;
}

test('Escape and the browser\'s back gesture both lead from the map back to the start screen', async (t) => {
  const game = await GamePage.open(SITE);
  t.after(() => game.close());
  await game.load();
  const url = game.page.url();
  const ways = [['Escape', () => game.page.keyboard.press('Escape')], ['the back gesture', () => game.page.goBack()]];
  for (const [way, goBack] of ways) {
    await game.tap(await cameraAt(game, 'Play'));
    await cameraAt(game, 'NextMap');
    await goBack();
    await cameraAt(game, 'Play');
    assert.strictEqual(game.page.url(), url, `the page stays after ${way}`);
    assert.strictEqual(await game.scene(), 'Menu01');
  }
  assert.deepStrictEqual(game.problems, [], 'the console stays free of errors and warnings');
});
