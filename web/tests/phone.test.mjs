// The web build in Debian's Chromium as a phone with touch, held upright and
// sideways: the menu (and the page turned), the first-run tutorial by taps into
// "1-1", the stick and the sprint button with two thumbs, the round pause button,
// the tab hidden and shown, the settings screen by touch, what survives a reload,
// the level select; and the start offline after a first visit. Every run must leave
// no uncaught error and no error line in the console. Screenshots of each moment go
// to build/web-test/ (look at them).
//   node --test web/tests/   (scripts/web.sh build first; ./test does both)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';
import { startServer } from '../serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const shots = join(root, 'build', 'web-test');
mkdirSync(shots, { recursive: true });

// Chromium found on PATH unless named; the flags keep it off the network.
const browserPath = process.env.FISH_CHROMIUM ?? '/usr/bin/chromium';
const flags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Playwright starts the browser with a fresh profile of its own (and --no-sandbox).
async function withBrowser(body) {
  const server = await startServer({ port: 0 });
  const browser = await chromium.launch({ executablePath: browserPath, args: flags });
  try {
    await body(browser, `http://127.0.0.1:${server.address().port}/`);
  } finally {
    await browser.close();
    server.close();
  }
}

// One phone page: its console watched, the game asked through fish_web_query.
class Phone {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.errors = [];
    this.lines = [];
    page.on('pageerror', (e) => this.errors.push(`uncaught: ${e.message}`));
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      if (m.type() === 'error' || text.startsWith('[Error]')) this.errors.push(text);
    });
    this.touch = null;
  }
  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.fishFirstFrameAt !== undefined, null, { timeout: 30000 });
  }
  async query(name = '') {
    return this.page.evaluate((n) => JSON.parse(Module.ccall('fish_web_query', 'string', ['string'], [n])), name);
  }
  async setting(key) {
    return this.page.evaluate((k) => Module.ccall('fish_web_setting', 'number', ['string'], [k]), key);
  }
  async waitFor(test, what, timeout = 20000) {
    const until = Date.now() + timeout;
    for (;;) {
      const q = await test();
      if (q) return q;
      if (Date.now() > until) assert.fail(`${this.name}: waited ${timeout} ms for ${what}`);
      await this.page.waitForTimeout(100);
    }
  }
  async scene(name) {
    return this.waitFor(async () => (await this.query()).scene === name, `scene ${name}`);
  }
  // The named control once it is on the page.
  async find(name) {
    return this.waitFor(async () => {
      const q = await this.query(name);
      return q.page ? q : null;
    }, name);
  }
  async gone(name) {
    return this.waitFor(async () => !(await this.query(name)).world, `${name} to go`);
  }
  async tap(name) {
    const { page: [x, y] } = await this.find(name);
    await this.page.touchscreen.tap(x, y);
    await this.page.waitForTimeout(150);
  }
  // Raw touch points through the browser's input layer, several fingers at once.
  async fingers(type, points) {
    this.touch ??= await this.page.context().newCDPSession(this.page);
    await this.touch.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })) });
  }
  async shot(moment) {
    await this.page.screenshot({ path: join(shots, `${this.name}-${moment}.png`) });
  }
}

// Holds the stick pushed by (dx, dy) CSS pixels, and the sprint button with the
// other thumb when asked, for the given time; the distance the fish swam.
async function swim(phone, dx, sprint, ms) {
  const before = (await phone.query('Player')).world;
  const { page: [sx, sy] } = await phone.find('Joystick');
  const thumbs = (x) => (sprint ? [[x, sy], sprint] : [[x, sy]]);
  await phone.fingers('touchStart', thumbs(sx));
  for (let i = 1; i <= 5; ++i) await phone.fingers('touchMove', thumbs(sx + (dx * i) / 5));
  await phone.page.waitForTimeout(ms);
  await phone.fingers('touchEnd', []);
  const after = (await phone.query('Player')).world;
  return after[0] - before[0];
}

for (const [orientation, device] of [['portrait', devices['Pixel 7']], ['landscape', devices['Pixel 7 landscape']]]) {
  test(`a phone held ${orientation} plays from the menu into 1-1 by touch`, { timeout: 240000 }, async () => {
    await withBrowser(async (browser, url) => {
      const context = await browser.newContext({ ...device });
      const phone = new Phone(await context.newPage(), orientation);
      await phone.open(url + '?verbose');
      await phone.scene('Menu');
      await phone.find('PlayButton');
      await phone.page.waitForTimeout(500);
      await phone.shot('1-menu');
      const size = await phone.page.evaluate(() => [innerWidth, innerHeight,
        document.getElementById('canvas').width, document.getElementById('canvas').height,
        devicePixelRatio, document.scrollingElement.scrollTop]);
      // In device pixels, within the rounding of a fractional pixel ratio.
      assert.ok(Math.abs(size[2] - size[0] * size[4]) <= 1, `the canvas is as wide as the page (${size})`);
      assert.ok(Math.abs(size[3] - size[1] * size[4]) <= 1, `and as tall (${size})`);

      // Turned the other way: the canvas and the layout follow at once.
      const turned = { width: device.viewport.height, height: device.viewport.width };
      await phone.page.setViewportSize(turned);
      await phone.page.waitForTimeout(400);
      const canvasWidth = await phone.page.evaluate(() => document.getElementById('canvas').width);
      assert.ok(Math.abs(canvasWidth - turned.width * device.deviceScaleFactor) <= 1, `turned canvas ${canvasWidth}`);
      const { page: [playX] } = await phone.find('PlayButton');
      assert.ok(Math.abs(playX - turned.width / 2) < 2, `the menu is laid out for the turned page (${playX})`);
      await phone.shot('1-menu-turned');
      await phone.page.setViewportSize(device.viewport);
      await phone.page.waitForTimeout(400);

      // The first run: the tutorial's pages by taps, then the level.
      await phone.tap('PlayButton');
      await phone.scene('1-1');
      await phone.find('TutorialNextButton');
      await phone.page.waitForTimeout(1500); // the level fades in behind the tutorial
      await phone.shot('2-tutorial');
      const sound = await phone.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
        Module.SDL2.audioContext.state);
      assert.equal(sound, 'running', 'the sound started with the first touch');
      for (let page = 0; page < 3; ++page) await phone.tap('TutorialNextButton');
      await phone.tap('TutorialStartButton');
      await phone.gone('TutorialPanel');
      assert.equal(await phone.setting('HasSeenTutorial'), 1);
      assert.equal(await phone.setting('Option_ControlMode'), -1, 'no control mode stored: touch picks the stick');
      await phone.page.waitForTimeout(1500);

      // Two thumbs: the stick alone, then the stick with sprint held.
      const sprint = (await phone.find('HighSpeedButton')).page;
      const left = await swim(phone, -60, null, 800);
      assert.ok(left < -0.3, `the stick pushed left swims left (${left})`);
      await phone.shot('3-swim');
      const right = await swim(phone, 60, sprint, 800);
      assert.ok(right > -left * 1.15, `sprint held with the other thumb swims faster (${right} vs ${-left})`);

      // The round pause button pauses and resumes.
      await phone.tap('PauseButton');
      await phone.find('PausePanel');
      await phone.shot('4-paused');
      await phone.tap('ContinueButton');
      await phone.gone('PausePanel');

      // The tab hidden: the level pauses and the sound stops; back, the pause panel is there.
      const hide = (hidden) => phone.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await hide(true);
      await phone.waitFor(async () => phone.lines.some((l) => l.includes('AppLifecycle: in the background')),
        'the level to hear of the hidden tab', 5000);
      await hide(false);
      await phone.find('PausePanel');
      await phone.shot('5-back-from-hidden');

      // The settings screen by touch: a choice and a slider.
      await phone.tap('PauseSettingsButton');
      await phone.find('SettingsPanel');
      await phone.tap('ForgivingChoice1');
      const { page: [kx, ky] } = await phone.find('SensitivitySlider');
      await phone.fingers('touchStart', [[kx, ky]]);
      for (let i = 1; i <= 5; ++i) await phone.fingers('touchMove', [[kx - i * 30, ky]]);
      await phone.fingers('touchEnd', []);
      await phone.page.waitForTimeout(300);
      await phone.shot('6-settings');
      assert.equal(await phone.setting('Option_Forgiving'), 1);
      const sensitivity = await phone.setting('Option_Sensitivity');
      assert.ok(sensitivity > 0 && sensitivity < 1, `the slider moved under the finger (${sensitivity})`);
      await phone.page.waitForTimeout(500); // IndexedDB takes the save in the background

      // A reload keeps the choice and the tutorial flag; the level select opens a level.
      await phone.open(url + '?verbose');
      await phone.scene('Menu');
      assert.equal(await phone.setting('Option_Forgiving'), 1, 'the choice survived the reload');
      assert.equal(await phone.setting('HasSeenTutorial'), 1, 'the tutorial flag survived the reload');
      await phone.tap('LevelSelectButton');
      await phone.scene('LevelSelect');
      await phone.find('LevelButton_1-1');
      await phone.shot('7-level-select');
      await phone.tap('LevelButton_1-1');
      await phone.scene('1-1');
      await phone.find('PauseButton');
      await phone.page.waitForTimeout(1500);
      assert.ok(!(await phone.query('TutorialPanel')).world, 'no tutorial the second time');
      await phone.shot('8-level-from-select');
      assert.deepEqual(phone.errors, [], 'no error in the console');
      await context.close();
    });
  });
}

test('after the first visit the game starts offline, from the service worker\'s cache', { timeout: 120000 }, async () => {
  await withBrowser(async (browser, url) => {
    const context = await browser.newContext({ ...devices['Pixel 7 landscape'] });
    const phone = new Phone(await context.newPage(), 'offline');
    await phone.open(url);
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    const manifest = await (await phone.page.request.get(url + 'manifest.webmanifest')).json();
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    for (const size of [192, 512]) assert.ok(manifest.icons.some((i) => i.sizes === `${size}x${size}`), `${size} icon`);
    await context.setOffline(true);
    await phone.open(url);
    await phone.scene('Menu');
    await phone.find('PlayButton');
    await phone.shot('menu');
    assert.deepEqual(phone.errors, [], 'no error in the console');
    await context.close();
  });
});
