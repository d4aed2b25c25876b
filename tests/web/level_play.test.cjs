// The web game in a real browser: a child plays the first level with taps until the win window
// shows, and the stars stay across reloads. Needs the web build (build/web/site) and Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {GamePage} = require('./game_page.cjs');

const SITE = process.env.ROBOT_WEB_SITE || path.join(__dirname, '../../build/web/site');
const GO_RIGHT = 2, DO = 5;  // the game's instruction numbers
const FIRST_LEVEL = 0;

test('the first level is won by taps, and its stars are kept over reloads', async (t) => {
  const game = await GamePage.open(SITE);
  t.after(() => game.close());

  await game.load('?scene=Level00');
  assert.strictEqual(await game.scene(), 'Level00');
  assert.strictEqual(await game.page.evaluate(() => Module.robotAudio || null), null, 'silent before a gesture');
  assert.strictEqual(await game.storedStars(FIRST_LEVEL), 0, 'a new visitor has no stars');

  // Level00 opens with its tutorial: each step lets only its control through, until it is tapped.
  await game.page.waitForTimeout(2000);  // the fader
  for (const step of ['Palette', 'Program', 'PlayButton']) {
    await game.page.waitForTimeout(1000);  // the fader, then the step's words typed out
    await game.tap(await game.rect(step));
  }
  // Level00 is "R#T": one step right, then use the treasure ahead.
  for (const type of [GO_RIGHT, DO]) {
    const tile = await game.until(() => game.paletteTile(type), 5000, `palette tile ${type}`);
    await game.tap(tile);
  }
  // Sound may start only with a gesture of the player; the first taps started it.
  assert.strictEqual(await game.page.evaluate(() => Module.robotAudio && Module.robotAudio.context.state), 'running');
  await game.tap(await game.until(() => game.touchable('PlayButton'), 5000, 'the play button'));
  await game.until(() => game.rect('WinWindow'), 30000, 'the win window');
  const stars = await game.storedStars(FIRST_LEVEL);
  assert.ok(stars >= 1 && stars <= 3, `stars after the win: ${stars}`);
  // Written through at once, while the page is still open.
  const saved = JSON.parse(await game.page.evaluate(() => localStorage.getItem('robot-coder/save-store.json')));
  assert.strictEqual(saved.NoOfStarsPerLevelArray[FIRST_LEVEL], stars);

  // Every reload reads the same stars back from the browser's storage.
  for (let i = 0; i < 20; ++i) {
    await game.reload();
    assert.strictEqual(await game.storedStars(FIRST_LEVEL), stars, `stars after reload ${i + 1}`);
  }
  assert.deepStrictEqual(game.problems, [], 'the console stays free of errors and warnings');
});

test('after the first visit the game starts offline', async (t) => {
  const game = await GamePage.open(SITE);
  t.after(() => game.close());
  await game.load('?scene=Level00');
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.context.setOffline(true);
  await game.reload();
  assert.strictEqual(await game.scene(), 'Level00');
  assert.deepStrictEqual(game.problems, []);
});

test('every finger is a touch of its own', async (t) => {
  const game = await GamePage.open(SITE);
  t.after(() => game.close());
  await game.load('?scene=Level00');
  const a = {id: 1, x: 500, y: 300}, b = {id: 2, x: 600, y: 320};
  await game.touch('touchStart', [a]);
  await game.touch('touchStart', [a, b]);
  await game.frames(2);
  assert.strictEqual(await game.touchesDown(), 2, 'two fingers down');
  await game.touch('touchMove', [{...a, x: 520}, {...b, x: 640}]);
  await game.frames(2);
  assert.strictEqual(await game.touchesDown(), 2, 'both still down after moving');
  await game.touch('touchEnd', [b]);
  await game.frames(2);
  assert.strictEqual(await game.touchesDown(), 1, 'one lifted');
  await game.touch('touchEnd', []);
  await game.frames(2);
  assert.strictEqual(await game.touchesDown(), 0, 'all lifted');
  assert.deepStrictEqual(game.problems, []);
});

test('the game fills the screen of a phone held either way', async (t) => {
  const game = await GamePage.open(SITE, {viewport: {width: 390, height: 844}});
  t.after(() => game.close());
  await game.load('?scene=Level00');
  for (const size of [{width: 390, height: 844}, {width: 844, height: 390}]) {
    await game.page.setViewportSize(size);
    await game.frames(3);
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {width: c.width, height: c.height, ratio: Math.min(2, window.devicePixelRatio)};
    });
    assert.strictEqual(canvas.width, Math.round(size.width * canvas.ratio), `drawing buffer width at ${size.width}x${size.height}`);
    assert.strictEqual(canvas.height, Math.round(size.height * canvas.ratio), `drawing buffer height at ${size.width}x${size.height}`);
    const play = await game.rect('PlayButton');
    assert.ok(play && play.x >= 0 && play.y >= 0 && play.x + play.width <= size.width && play.y + play.height <= size.height,
              `the play button lies on the screen at ${size.width}x${size.height}: ${JSON.stringify(play)}`);
  }
  assert.deepStrictEqual(game.problems, []);
});
