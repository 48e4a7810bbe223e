// The browser build played in headless Chromium through puppeteer-core: the page
// loads and draws the title on an 800 x 600 canvas, silent; Space starts a game
// (and the page's sound, where the browser holds it until a key), a held Right
// moves the cannon, a shot is heard at the page's audio output, the game
// presents 60 frames a second, and the console holds no error. Prints the page's
// time to its first frame and its CPU while playing, for the README's figures.
//
//   node --test tests/web/        (KRYNDAL_WEB_SITE names the page's folder,
//                                  KRYNDAL_CHROMIUM the browser)
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const { test, before, after } = require('node:test');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../scripts/lib/serve.js');

const SITE = process.env.KRYNDAL_WEB_SITE || path.join(__dirname, '../../build/web/site');
const CHROMIUM = process.env.KRYNDAL_CHROMIUM || '/usr/bin/chromium';
const GREEN = [50, 255, 50];  // the cannon's hull

let server;
let browser;
let page;
const consoleLines = [];

// Installed before the page's own scripts: counts the frames the game presents
// (SDL puts each one on the canvas with putImageData), and taps every audio node
// the page connects to its output with an analyser, whose loudest sample the test
// reads.
function instrument() {
  window.__presents = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.__presents.push(performance.now());
    return put.apply(this, args);
  };
  // The browser's refreshes the page was called back for (the game's loop runs
  // from them).
  window.__refreshes = 0;
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frame((time) => {
    window.__refreshes += 1;
    callback(time);
  });
  window.__taps = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const tap = this.context.createAnalyser();
      tap.fftSize = 2048;
      connect.call(this, tap);
      window.__taps.push(tap);
    }
    return connect.call(this, target, ...rest);
  };
  window.__audioState = () => (window.__taps.length ? window.__taps[0].context.state : 'none');
  window.__peak = () => {
    let peak = 0;
    for (const tap of window.__taps) {
      const samples = new Float32Array(tap.fftSize);
      tap.getFloatTimeDomainData(samples);
      for (const s of samples) peak = Math.max(peak, Math.abs(s));
    }
    return peak;
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The canvas's pixels as the page shows them, RGBA rows of 800.
async function pixels() {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
  });
  return Uint8ClampedArray.from(data);
}

// Pixels of `colour` in rows [top, bottom), and their mean column.
function findColour(rgba, colour, top, bottom) {
  let count = 0;
  let sumX = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = 0; x < 800; ++x) {
      const i = (y * 800 + x) * 4;
      if (rgba[i] === colour[0] && rgba[i + 1] === colour[1] && rgba[i + 2] === colour[2]) {
        ++count;
        sumX += x;
      }
    }
  }
  return { count, meanX: count ? sumX / count : NaN };
}

function litPixels(rgba, top, bottom) {
  let lit = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = 0; x < 800; ++x) {
      const i = (y * 800 + x) * 4;
      if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 200) ++lit;
    }
  }
  return lit;
}

// Audio peaks over `ms`, sampled every 20 ms.
async function loudest(ms) {
  let peak = 0;
  for (let waited = 0; waited < ms; waited += 20) {
    peak = Math.max(peak, await page.evaluate(() => window.__peak()));
    await sleep(20);
  }
  return peak;
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no page in ${SITE}: run bash scripts/web.sh`);
  server = await serve(SITE, 0);
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Sound may start only after a gesture, as in a browser a player uses (headless
    // Chromium runs the page's audio from the start all the same).
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--window-size=1024,768'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => consoleLines.push({ type: 'pageerror', text: String(error) }));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      consoleLines.push({ type: 'error', text: `${response.status()} for ${response.url()}` });
    }
  });
  await page.evaluateOnNewDocument(instrument);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the page loads and shows the title on an 800 x 600 canvas', async () => {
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
  assert.deepStrictEqual([size.width, size.height], [800, 600], 'the canvas keeps 800 x 600 pixels');
  // 1024 x 768 is 4:3 itself: the page scales the canvas to fill it, crisply.
  assert.ok(Math.abs(size.cssWidth / size.cssHeight - 4 / 3) < 0.01, `shape kept: ${JSON.stringify(size)}`);
  assert.ok(size.cssWidth > 1000, `scaled to the view: ${JSON.stringify(size)}`);
  assert.strictEqual(size.rendering, 'pixelated');
  await sleep(500);
  const rgba = await pixels();
  // The title's large letters fill the upper part of the screen.
  assert.ok(litPixels(rgba, 60, 300) > 3000, 'the title is drawn');
  assert.strictEqual(findColour(rgba, GREEN, 540, 600).count, 0, 'no cannon on the title screen');
  assert.strictEqual(await loudest(300), 0, 'the title is silent');
});

test('Space starts a game and a held Right moves the cannon', async () => {
  // The first key both starts the sound and starts the game: nothing is lost to it.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.__audioState() === 'running', { timeout: 5000 });
  await sleep(400);
  const before = findColour(await pixels(), GREEN, 540, 600);
  assert.ok(before.count > 200, `the cannon is on the screen (${before.count} pixels)`);
  await page.keyboard.down('ArrowRight');
  await sleep(500);
  await page.keyboard.up('ArrowRight');
  await sleep(100);
  const moved = findColour(await pixels(), GREEN, 540, 600);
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

test('F11 makes the page fullscreen and the canvas keeps its pixels', async () => {
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height, document.fullscreenElement.id];
  });
  assert.deepStrictEqual(size, [800, 600, 'stage']);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
});

test('the console holds no error', async () => {
  const errors = consoleLines.filter((line) => line.type === 'error' || line.type === 'pageerror');
  assert.deepStrictEqual(errors, []);
});
