// The web game in a real browser: a child plays the first level with taps until the win window
// shows, and every reload restores the progress saved before it. Needs the web build
// (build/web/site) and Chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {GamePage, middle} = require('./game_page.cjs');

const SITE = process.env.ROBOT_WEB_SITE || path.join(__dirname, '../../build/web/site');
const GO_RIGHT = 2, DO = 5;  // the game's instruction numbers
const FIRST_LEVEL = 0;
// Level00's tutorial: the control each step points at; a tap on its overlay ends the step.
const TUTORIAL = ['Palette', 'Program', 'PlayButton'];
const TUTORIAL_OVERLAY = 'Tutorial Overlay';
const RELOADS = Number(process.env.ROBOT_WEB_RELOADS) || 100;

test('the first level is won by taps, and every reload restores the progress saved before it', async (t) => {
  const game = await GamePage.open(SITE);
  t.after(() => game.close());

  await game.load('?scene=Level00');
  assert.strictEqual(await game.scene(), 'Level00');
  assert.strictEqual(await game.page.evaluate(() => Module.robotAudio || null), null, 'silent before a gesture');
  assert.strictEqual(await game.storedStars(FIRST_LEVEL), 0, 'a new visitor has no stars');
  assert.strictEqual(await game.tutorialStep(), 0, 'the level starts its tutorial');

  // Each tutorial step lets nothing through but the tap on its overlay that ends it; the first
  // waits for the scene's fader to uncover the screen.
  for (const [step, control] of TUTORIAL.entries()) {
    const at = middle(await game.until(() => game.rect(control), 5000, control));
    await game.until(async () => (await game.tutorialStep()) === step &&
                                 (await game.touchTarget(at)) === TUTORIAL_OVERLAY,
                     10000, `tutorial step ${step} over the ${control}`);
    await game.tap({...at, width: 0, height: 0});
    await game.until(async () => (await game.tutorialStep()) === step + 1, 5000, `the end of tutorial step ${step}`);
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

  // Reloads in a row, each as soon as the game is ready: every start reads back the stars and the
  // count of starts that the page before it saved, and counts itself. (The tutorial starts again
  // with every start of its level, so its step is no progress.) A small window draws fastest.
  await game.page.setViewportSize({width: 400, height: 300});
  const progress = async () => ({stars: await game.storedStars(FIRST_LEVEL), sessions: await game.sessions()});
  let before = await progress();
  const wrong = [];
  for (let i = 1; i <= RELOADS; ++i) {
    await game.reload();
    const now = await progress();
    const expected = {stars, sessions: before.sessions + 1};
    if (JSON.stringify(now) !== JSON.stringify(expected))
      wrong.push(`reload ${i}: ${JSON.stringify(now)}, not ${JSON.stringify(expected)}`);
    before = now;
  }
  console.log(`gate: browser: ${RELOADS} reloads, ${RELOADS - wrong.length} restored`);
  assert.deepStrictEqual(wrong, [], 'each reload restores the progress saved before it');
  assert.deepStrictEqual(game.problems, [], 'the console stays free of errors and warnings');
});

test('a damaged save is kept aside, and a storage that refuses a write loses nothing it held', async (t) => {
  const game = await GamePage.open(SITE);
  t.after(() => game.close());
  const KEY = 'robot-coder/save-store.json';
  await game.load();
  assert.strictEqual(await game.sessions(), 1);

  const damaged = '{"NoOfSessions": 7, "MusicSoundIsOff": tru';
  await game.page.evaluate(([key, text]) => localStorage.setItem(key, text), [KEY, damaged]);
  await game.reload();
  const kept = await game.page.evaluate((key) => localStorage.getItem(key + '.damaged-1'), KEY);
  assert.strictEqual(kept, damaged, 'the damaged bytes are kept beside the save, unchanged');
  assert.strictEqual(await game.sessions(), 1, 'the game starts from defaults and saves again');
  assert.ok(game.problems.some((p) => p.includes('is damaged') && p.includes('.damaged-1')), game.problems.join('\n'));

  // Full: every write of the page's storage throws. The start still comes up, says so, and
  // the entry from before stays as it was.
  const before = await game.page.evaluate((key) => localStorage.getItem(key), KEY);
  await game.page.addInitScript(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  game.problems.length = 0;
  await game.reload();
  assert.strictEqual(await game.page.evaluate((key) => localStorage.getItem(key), KEY), before);
  assert.ok(game.problems.some((p) => p.includes('not saved')), game.problems.join('\n'));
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
