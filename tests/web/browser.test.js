// The browser build played in headless Chromium through puppeteer-core: the page
// loads and draws the title on a canvas of the view's own pixels, silent; Space starts a game
// (and the page's sound, where the browser holds it until a key), a held Right
// moves the cannon, a shot is heard at the page's audio output, the game
// presents 60 frames a second, and the console holds no error. Prints the page's
// time to its first frame and its CPU while playing, for the README's figures.
//
//   node --test tests/web/        (KRYNDAL_WEB_SITE names the page's folder,
//                                  KRYNDAL_CHROMIUM the browser)
'use strict';
const assert = require('node:assert');
const { test, before, after } = require('node:test');
const web = require('./support.js');

const { GREEN, sleep } = web;
let server;
let browser;
let page;
const consoleLines = [];

// The canvas's pixels and the picture's scale on it.
const pixels = () => web.canvasPixels(page);
function litPixels(image, top, bottom) {
  let lit = 0;
  for (let y = Math.floor(top); y < bottom; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      if (image.data[i] + image.data[i + 1] + image.data[i + 2] > 200) ++lit;
    }
  }
  return lit;
}
const loudest = (ms) => web.loudest(page, ms);

before(async () => {
  server = await web.serve(web.SITE, 0);
  browser = await web.launch();
  page = await web.openPage(browser, { width: 1024, height: 768 }, consoleLines);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the page loads and shows the title on a canvas of the view\'s pixels', async () => {
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__presents.length > 0, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.__presents[0]);
  console.log(`figure: first frame ${Math.round(firstFrame)} ms after navigation start ` +
              `(${Date.now() - started} ms from the test's request)`);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
             rendering: getComputedStyle(canvas).imageRendering };
  });
  // 1024 x 768 is 4:3 itself: the canvas fills it, one canvas pixel a view pixel.
  assert.deepStrictEqual([size.width, size.height, size.cssWidth, size.cssHeight], [1024, 768, 1024, 768],
                         `the canvas holds the view's pixels: ${JSON.stringify(size)}`);
  await sleep(500);
  const image = await pixels();
  // The title's large letters fill the upper part of the screen.
  assert.ok(litPixels(image, image.height * 60 / 600, image.height * 300 / 600) > 3000, 'the title is drawn');
  assert.strictEqual((await web.cannon(page)).count, 0, 'no cannon on the title screen');
  assert.strictEqual(await loudest(300), 0, 'the title is silent');
});

test('Space starts a game and a held Right moves the cannon', async () => {
  // The first key both starts the sound and starts the game: nothing is lost to it.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.__audioState() === 'running', { timeout: 5000 });
  await sleep(400);
  const before = await web.cannon(page);
  assert.ok(before.count > 200, `the cannon is on the screen (${before.count} pixels)`);
  await page.keyboard.down('ArrowRight');
  await sleep(500);
  await page.keyboard.up('ArrowRight');
  await sleep(100);
  const moved = await web.cannon(page);
  assert.ok(moved.meanX > before.meanX + 50,
            `the cannon moved right: from ${before.meanX.toFixed(1)} to ${moved.meanX.toFixed(1)}`);
});

test('a shot is heard', async () => {
  await sleep(300);
  await page.keyboard.press('Space');
  const peak = await loudest(600);
  console.log(`figure: audio output peaked at ${peak.toFixed(2)} after a shot`);
  assert.ok(peak > 0.05, `the page's audio output after a shot peaked at ${peak}`);
});

test('the game presents 60 frames a second (its CPU printed)', async () => {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async (name) => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((m) => m.name === name).value;
  };
  const counts = () => page.evaluate(() => [window.__presents.length, window.__refreshes]);
  const [presentsFrom, refreshesFrom] = await counts();
  const busyFrom = await metric('TaskDuration');
  const wallFrom = Date.now();
  await sleep(4000);
  const [presentsTo, refreshesTo] = await counts();
  const busy = (await metric('TaskDuration')) - busyFrom;
  const wall = (Date.now() - wallFrom) / 1000;
  const rate = (presentsTo - presentsFrom) / wall;
  const refreshRate = (refreshesTo - refreshesFrom) / wall;
  console.log(`figure: ${rate.toFixed(1)} presents a second at ${refreshRate.toFixed(1)} refreshes; ` +
              `the page's main thread busy ${(100 * busy / wall).toFixed(1)} % of the time`);
  // At a 60 Hz refresh every callback has a new frame, so each one presents once.
  const perRefresh = rate / refreshRate;
  assert.ok(perRefresh > 0.95 && perRefresh < 1.05, `presents per refresh: ${perRefresh}`);
  // A machine too busy to give the page its 60 refreshes a second cannot see more
  // presents than refreshes; short of that, the page presents 60 a second.
  assert.ok((rate > 55 && rate < 65) || (refreshRate < 57 && rate < 65),
            `presents a second: ${rate} at ${refreshRate} refreshes`);
});

test('F11 makes the page fullscreen, the picture fitted to it', async () => {
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await sleep(200);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const view = document.documentElement;
    return { width: canvas.width, height: canvas.height, fits: Math.min(view.clientWidth, view.clientHeight * 4 / 3),
             cssWidth: box.width, stage: document.fullscreenElement.id };
  });
  assert.strictEqual(size.stage, 'stage');
  assert.ok(Math.abs(size.cssWidth - size.fits) <= 1 && size.width === Math.floor(size.fits),
            `fitted to the fullscreen view: ${JSON.stringify(size)}`);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
});

test('the console holds no error', async () => {
  const errors = consoleLines.filter((line) => line.type === 'error' || line.type === 'pageerror');
  assert.deepStrictEqual(errors, []);
});
