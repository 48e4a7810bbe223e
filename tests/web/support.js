// What the browser tests share: the page served from 127.0.0.1, headless
// Chromium, the page's instruments (frames presented, sound at the output), and the
// page's screenshot decoded to pixels for judging what a player sees.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../scripts/lib/serve.js');

const SITE = process.env.KRYNDAL_WEB_SITE || path.join(__dirname, '../../build/web/site');
const CHROMIUM = process.env.KRYNDAL_CHROMIUM || '/usr/bin/chromium';
const GREEN = [50, 255, 50];  // the cannon's hull
const PICTURE = { width: 800, height: 600 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Installed before the page's own scripts: counts the frames the game presents
// (each puts the places it changed on the canvas with putImageData: the first put
// of a refresh is the frame's present), and taps every audio node
// the page connects to its output with an analyser, whose loudest sample the test
// reads.
function instrument() {
  window.__presents = [];
  let presentedAt = -1;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (presentedAt !== window.__refreshes) {
      presentedAt = window.__refreshes;
      window.__presents.push(performance.now());
    }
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

async function launch(extraArgs = []) {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no page in ${SITE}: run bash scripts/web.sh`);
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Sound may start only after a gesture, as in a browser a player uses (headless
    // Chromium runs the page's audio from the start all the same).
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--window-size=1024,768',
           ...extraArgs],
  });
}

// A page of its own, instrumented, its console kept; `view` as for setViewport.
async function openPage(browser, view, lines = []) {
  const page = await browser.newPage();
  await page.setViewport(view);
  page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => lines.push({ type: 'pageerror', text: String(error) }));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      lines.push({ type: 'error', text: `${response.status()} for ${response.url()}` });
    }
  });
  await page.evaluateOnNewDocument(instrument);
  return page;
}

// Loads the page and waits for the game's first frame.
async function loadGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__presents.length > 0, { timeout: 60000 });
}

// A copy of the site in a folder of its own, for the tests that break or change it.
function copySite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kryndal-site-'));
  for (const file of fs.readdirSync(SITE)) fs.copyFileSync(path.join(SITE, file), path.join(dir, file));
  return dir;
}

// ----- Pixels -----

// The canvas's own pixels: { width, height, data } (RGBA rows).
async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return { width: copy.width, height: copy.height,
             data: Array.from(context.getImageData(0, 0, copy.width, copy.height).data) };
  });
  return { width, height, data: Uint8ClampedArray.from(data) };
}

// A PNG (8-bit RGB or RGBA, not interlaced, as Chromium writes its screenshots)
// decoded to { width, height, data } (RGBA rows).
function decodePng(bytes) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.strictEqual(body[8], 8, 'an 8-bit screenshot');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, 'an RGB or RGBA screenshot, not interlaced');
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = value & 0xff;
    }
  }
  const data = new Uint8ClampedArray(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    data[p * 4] = rows[p * channels];
    data[p * 4 + 1] = rows[p * channels + 1];
    data[p * 4 + 2] = rows[p * channels + 2];
    data[p * 4 + 3] = channels === 4 ? rows[p * channels + 3] : 255;
  }
  return { width, height, data };
}

// What the player sees: the page's screenshot at the display's own pixels.
async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
}

// Pixels of `colour` in the image's rows [top, bottom), and their mean column.
function findColour(image, colour, top, bottom) {
  let count = 0;
  let sumX = 0;
  for (let y = Math.max(0, Math.floor(top)); y < Math.min(image.height, bottom); ++y) {
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      if (image.data[i] === colour[0] && image.data[i + 1] === colour[1] && image.data[i + 2] === colour[2]) {
        ++count;
        sumX += x;
      }
    }
  }
  return { count, meanX: count ? sumX / count : NaN };
}

// The cannon's hull on the canvas, in picture pixels: the hull's pixels counted
// at the picture's scale and their mean column.
async function cannon(page) {
  const image = await canvasPixels(page);
  const scale = image.width / PICTURE.width;
  const found = findColour(image, GREEN, image.height * 540 / 600, image.height);
  return { count: found.count / (scale * scale), meanX: found.meanX / scale };
}

// Audio peaks over `ms`, sampled every 20 ms.
async function loudest(page, ms) {
  let peak = 0;
  for (let waited = 0; waited < ms; waited += 20) {
    peak = Math.max(peak, await page.evaluate(() => window.__peak()));
    await sleep(20);
  }
  return peak;
}

module.exports = {
  SITE, GREEN, PICTURE, sleep, instrument, serve, launch, openPage, loadGame, copySite, canvasPixels,
  screenshot, decodePng, findColour, cannon, loudest,
};
