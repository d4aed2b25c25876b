// The browser tests' view of the game page: Chromium (Debian's, headless, software WebGL) driven by
// playwright-core, the page served from 127.0.0.1, touches through the touchscreen, and the game's
// read-only probe (src/app/web_probe.cpp) to find where to touch and what the game shows.
'use strict';
const path = require('path');
const {serve} = require('./server.cjs');

function requirePlaywright() {
  const roots = [process.env.ROBOT_NODE_MODULES, path.join(__dirname, '../../build/node/node_modules')];
  for (const root of roots.filter(Boolean)) {
    try {
      return require(path.join(root, 'playwright-core'));
    } catch (e) {
      // try the next place
    }
  }
  return require('playwright-core');
}

const CHROMIUM_ARGS = ['--disable-gpu', '--disable-background-networking', '--use-gl=swiftshader',
                       '--enable-unsafe-swiftshader', '--no-first-run', '--mute-audio'];
// What the browser's own GPU layer says about software rendering and screenshots is not the game's.
const BROWSER_NOISE = [/GL Driver Message/, /GPU stall due to ReadPixels/, /Automatic fallback to software WebGL/];

class GamePage {
  static async open(site, {viewport = {width: 1024, height: 768}} = {}) {
    const server = await serve(site);
    const {chromium} = requirePlaywright();
    const browser = await chromium.launch({executablePath: process.env.ROBOT_CHROMIUM || '/usr/bin/chromium',
                                           args: CHROMIUM_ARGS});
    const context = await browser.newContext({viewport, hasTouch: true, isMobile: false});
    const page = await context.newPage();
    return new GamePage(server, browser, context, page);
  }

  constructor(server, browser, context, page) {
    this.server = server;
    this.browser = browser;
    this.context = context;
    this.page = page;
    this.problems = [];  // console errors and warnings, page errors
    page.on('console', (m) => {
      if ((m.type() === 'error' || m.type() === 'warning') && !BROWSER_NOISE.some((r) => r.test(m.text())))
        this.problems.push(`console.${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
  }

  url(query = '') {
    return `http://127.0.0.1:${this.server.address().port}/${query}`;
  }

  /// Loads the page and waits until the game is ready: its first frame is on the screen.
  async load(query = '') {
    await this.page.goto(this.url(query));
    await this.waitForFirstFrame();
  }

  /// Reloads the page and waits until the game is ready again; nothing else is waited for.
  async reload() {
    await this.page.reload({waitUntil: 'commit'});
    await this.waitForFirstFrame();
  }

  /// The game's readiness signal: the mark the page sets when the first frame is drawn, after the
  /// game has read its saved progress and started its first scene. Observed, not polled.
  async waitForFirstFrame() {
    await this.page.evaluate(() => new Promise((resolve, reject) => {
      const ready = () => performance.getEntriesByName('robot-first-frame').length > 0;
      if (ready()) return resolve();
      const observer = new PerformanceObserver(() => {
        if (!ready()) return;
        observer.disconnect();
        clearTimeout(timer);
        resolve();
      });
      const timer = setTimeout(() => reject(new Error('the game did not draw its first frame')), 60000);
      observer.observe({type: 'mark'});
    }));
  }

  /// The CSS rectangle of the named control while it is on the screen, else null.
  async rect(name) {
    return this.probeRect(name, false);
  }

  /// As rect, but only while a finger at its middle would reach the control: it lands on the
  /// control or on something inside it (no overlay, such as the scene fader or a tutorial step,
  /// takes the touch; a tutorial step's hole lets it through).
  async touchable(name) {
    return this.probeRect(name, true);
  }

  async probeRect(name, touchable) {
    return this.page.evaluate(([n, t]) => {
      const out = Module._malloc(16);
      const ok = Module.ccall('robot_probe_rect', 'number', ['string', 'number', 'number'], [n, out, t ? 1 : 0]);
      const r = [0, 1, 2, 3].map((i) => Module.getValue(out + 4 * i, 'float'));
      Module._free(out);
      return ok ? {x: r[0], y: r[1], width: r[2], height: r[3]} : null;
    }, [name, touchable]);
  }

  /// The CSS rectangle of the palette's tile of an instruction type (GoRight = 2, Do = 5, ...),
  /// while a finger would reach it.
  async paletteTile(type) {
    return this.page.evaluate((t) => {
      const out = Module._malloc(16);
      const ok = Module._robot_probe_palette_tile(t, out);
      const r = [0, 1, 2, 3].map((i) => Module.getValue(out + 4 * i, 'float'));
      Module._free(out);
      return ok ? {x: r[0], y: r[1], width: r[2], height: r[3]} : null;
    }, type);
  }

  /// The name of what a finger put down at this page point would land on ('' for no UI), as the
  /// game's touch dispatch finds it.
  async touchTarget({x, y}) {
    return this.page.evaluate(([px, py]) => Module.UTF8ToString(Module._robot_probe_touch_target(px, py)), [x, y]);
  }

  /// The tutorial step the child has reached.
  async tutorialStep() {
    return this.page.evaluate(() => Module._robot_probe_tutorial_step());
  }

  /// How many times the game has been started here (it counts and saves each start).
  async sessions() {
    return this.page.evaluate(() => Module._robot_probe_sessions());
  }

  async scene() {
    return this.page.evaluate(() => Module.UTF8ToString(Module._robot_probe_scene()));
  }

  async touchesDown() {
    return this.page.evaluate(() => Module._robot_probe_touches_down());
  }

  /// Sends a touch event with these fingers ({id, x, y} in CSS pixels) through the DevTools
  /// protocol, which, unlike the touchscreen helper, can hold several fingers down.
  async touch(type, fingers) {
    if (!this.cdp) this.cdp = await this.context.newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: fingers});
  }

  async storedStars(level) {
    return this.page.evaluate((l) => Module._robot_probe_stars(l), level);
  }

  /// A finger's tap in the middle of a rectangle, then a few frames for the game to take it.
  async tap(rect) {
    const {x, y} = middle(rect);
    await this.page.touchscreen.tap(x, y);
    await this.frames(3);
  }

  /// Waits until the browser has drawn `n` more animation frames.
  async frames(n) {
    await this.page.evaluate((count) => new Promise((resolve) => {
      const step = (left) => (left <= 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
      step(count);
    }), n);
  }

  /// Waits until `probe` resolves to something truthy, asking again after each drawn frame; gives
  /// up after `ms`.
  async until(probe, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await probe();
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.frames(1);
    }
  }

  async close() {
    await this.browser.close();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

/// The middle of a rectangle.
function middle(rect) {
  return {x: rect.x + rect.width / 2, y: rect.y + rect.height / 2};
}

module.exports = {GamePage, middle};
