// The page on the screens players have: the whole picture fitted with its shape
// kept and centred, at every device pixel ratio, on a phone held either way and
// after a zoom, judged from the page's screenshot; crisp blocks at a whole multiple;
// touch controls beside the picture that play the game (multi-touch); a standard
// pad; the page's own sentence when its files cannot load; the browser's own keys
// let through; play offline after one visit, and a new build taken when served.
//
//   node --test tests/web/        (KRYNDAL_WEB_SITE names the page's folder,
//                                  KRYNDAL_CHROMIUM the browser)
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./support.js');

let browser;
let server;
let url;

before(async () => {
  browser = await web.launch();
  server = await web.serve(web.SITE, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// The picture's own backdrop is a dark blue the bars (black) and the controls
// (grey) never have: its bounding box in the screenshot is where the picture is.
function isBackdrop(data, i) {
  return data[i + 2] >= 12 && data[i + 2] - data[i] >= 8;
}
// The picture's place in the screenshot, in CSS pixels, and the title's green
// letters' place within it (as fractions of the picture), and whether anything
// but black lies outside the picture and the controls.
function judge(shot, ratio, controlRects) {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -1;
  let y1 = -1;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      if (isBackdrop(shot.data, (y * shot.width + x) * 4)) {
        x0 = Math.min(x0, x);
        x1 = Math.max(x1, x);
        y0 = Math.min(y0, y);
        y1 = Math.max(y1, y);
      }
    }
  }
  const box = { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
  let gx0 = Infinity;
  let gy0 = Infinity;
  let gx1 = -1;
  let gy1 = -1;
  let strays = 0;
  const inControl = (x, y) => controlRects.some((r) => x >= r.x * ratio - 2 && x < (r.x + r.w) * ratio + 2 &&
                                                       y >= r.y * ratio - 2 && y < (r.y + r.h) * ratio + 2);
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = (y * shot.width + x) * 4;
      const [r, g, b] = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
      const inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
      if (inside) {
        // The title's letters: bright green, red and blue well below it.
        if (g > 180 && r < 120 && b < 120) {
          gx0 = Math.min(gx0, x);
          gx1 = Math.max(gx1, x);
          gy0 = Math.min(gy0, y);
          gy1 = Math.max(gy1, y);
        }
      } else if (r + g + b > 0 && !inControl(x, y)) {
        ++strays;
      }
    }
  }
  const title = { x0: (gx0 - box.x) / box.w, x1: (gx1 + 1 - box.x) / box.w,
                  y0: (gy0 - box.y) / box.h, y1: (gy1 + 1 - box.y) / box.h };
  return { box, title, strays };
}

// The controls shown, in CSS pixels.
async function controlRects(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#controls button'))
    .filter((b) => !b.hidden && !b.closest('[hidden]'))
    .map((b) => { const r = b.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height, name: b.getAttribute('aria-label') }; }));
}

// Judges the page as it is now against the picture's own layout (the title's
// letters' place in an 800 x 600 view, where the canvas is the picture itself).
async function checkFitted(page, view, reference, what) {
  // The page answers a new view at a later refresh: its canvas takes the box's size
  // in device pixels, which clears it, and the frame after shows the picture whole
  // (on a busy machine a tenth of a second or more later). Judged once that frame is
  // presented, whenever it comes.
  const laidOut = await page.waitForFunction((ratio) => {
    const c = document.getElementById('canvas');
    // The browser keeps the ratio as a 32-bit float (0.8 is 0.800000011920929).
    return Math.abs(devicePixelRatio - ratio) < 1e-3 &&
           Math.abs(c.getBoundingClientRect().width * devicePixelRatio - c.width) < 1 && window.__presents.length;
  }, { timeout: 60000 }, view.deviceScaleFactor);
  const presented = await laidOut.jsonValue();
  await page.waitForFunction((n) => window.__presents.length >= n + 2, { timeout: 60000 }, presented);
  await web.sleep(400);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const rects = await controlRects(page);
  // The page's Fullscreen button (not shown on touch screens) may lie on a bar.
  const button = await page.evaluate(() => {
    const b = document.getElementById('fullscreen');
    const r = b.getBoundingClientRect();
    return getComputedStyle(b).display === 'none' ? [] : [{ x: r.x, y: r.y, w: r.width, h: r.height }];
  });
  const shot = await web.screenshot(page);
  const { box, title, strays } = judge(shot, ratio, [...rects, ...button]);
  const detail = `${what}: picture at ${JSON.stringify(box)} in ${shot.width} x ${shot.height}, ` +
                 `title at ${JSON.stringify(title)}, controls ${JSON.stringify(rects)}`;
  // The shape kept (to a pixel's rounding).
  assert.ok(Math.abs(box.w * 3 - box.h * 4) <= 8, `shape kept: ${detail}`);
  // No control on the picture.
  for (const r of rects) {
    const apart = r.x * ratio >= box.x + box.w || (r.x + r.w) * ratio <= box.x ||
                  r.y * ratio >= box.y + box.h || (r.y + r.h) * ratio <= box.y;
    assert.ok(apart, `${r.name} lies beside the picture: ${detail}`);
  }
  // The area the controls leave: below them in portrait, between them in landscape.
  const width = view.width * ratio;
  const height = view.height * ratio;
  let area = { x: 0, y: 0, w: width, h: height };
  if (rects.length > 0) {
    if (view.height > view.width) {
      area.h = Math.min(...rects.map((r) => r.y)) * ratio;
    } else {
      const left = Math.max(...rects.filter((r) => r.x < view.width / 2).map((r) => r.x + r.w)) * ratio;
      const right = Math.min(...rects.filter((r) => r.x >= view.width / 2).map((r) => r.x)) * ratio;
      area = { x: left, y: 0, w: right - left, h: height };
    }
  }
  // As large as the area allows (less the controls' margins), centred in it.
  const fits = Math.min(area.w, area.h * 4 / 3);
  const margin = rects.length > 0 ? 0.05 * fits : 4;
  assert.ok(box.w >= fits - margin && box.w <= area.w + 1, `as large as the area allows (${fits}): ${detail}`);
  assert.ok(box.x >= area.x - 1 && box.x + box.w <= area.x + area.w + 1 && box.y + box.h <= area.y + area.h + 1,
            `within the area ${JSON.stringify(area)}: ${detail}`);
  if (rects.length === 0) {
    assert.ok(Math.abs(box.x + box.w / 2 - width / 2) <= 2 && Math.abs(box.y + box.h / 2 - height / 2) <= 2,
              `centred: ${detail}`);
  }
  // The whole picture: its title where the picture has it, at its size.
  for (const key of ['x0', 'x1', 'y0', 'y1']) {
    assert.ok(Math.abs(title[key] - reference[key]) < 0.015,
              `the title's ${key} ${title[key].toFixed(3)} as in the picture (${reference[key].toFixed(3)}): ${detail}`);
  }
  assert.strictEqual(strays, 0, `only black bars beside the picture: ${detail}`);
  return { box, shot, ratio };
}

let reference;

// The title's place in the picture itself: an 800 x 600 view at ratio 1, where the
// canvas is the picture.
async function titleInPicture() {
  if (!reference) {
    const page = await web.openPage(browser, { width: 800, height: 600 });
    await web.loadGame(page, url);
    await web.sleep(400);
    const shot = await web.screenshot(page);
    reference = judge(shot, 1, []).title;
    assert.ok(reference.x1 - reference.x0 > 0.2, `the title is drawn: ${JSON.stringify(reference)}`);
    await page.close();
  }
  return reference;
}

test('the whole picture fitted at every pixel ratio and on a phone held either way', async () => {
  await titleInPicture();
  const views = [
    { width: 1024, height: 768, deviceScaleFactor: 1 },
    { width: 1024, height: 768, deviceScaleFactor: 1.25 },
    { width: 1024, height: 768, deviceScaleFactor: 1.5 },
    { width: 1024, height: 768, deviceScaleFactor: 2 },
    { width: 1024, height: 768, deviceScaleFactor: 3 },
    { width: 1280, height: 600, deviceScaleFactor: 1.5 },  // wide: bars at the sides
    { width: 640, height: 700, deviceScaleFactor: 1 },     // smaller than the picture
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true },  // a tablet
  ];
  for (const view of views) {
    const page = await web.openPage(browser, view);
    await web.loadGame(page, url);
    const what = `${view.width} x ${view.height} at ${view.deviceScaleFactor}${view.hasTouch ? ', touch' : ''}`;
    const fitted = await checkFitted(page, view, reference, what);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: r.width, ratio: devicePixelRatio,
               rendering: getComputedStyle(c).imageRendering,
               touch: !document.getElementById('controls').hidden };
    });
    // The canvas holds device pixels, shown one for one, and is the picture's box:
    // nothing of it lies beyond.
    assert.ok(Math.abs(canvas.width - canvas.cssWidth * canvas.ratio) < 1, `${what}: ${JSON.stringify(canvas)}`);
    assert.ok(Math.abs(canvas.cssWidth * canvas.ratio - fitted.box.w) <= 2,
              `${what}: the canvas is the picture's box: ${JSON.stringify(canvas)}, ${JSON.stringify(fitted.box)}`);
    assert.notStrictEqual(canvas.rendering, 'pixelated', `${what}: no pixelated downscale`);
    assert.strictEqual(canvas.touch, Boolean(view.hasTouch), `${what}: touch controls on a touch screen only`);
    await page.close();
  }
});

test('a whole multiple shows crisp blocks, any other size smooth ones', async () => {
  const blocks = async (view) => {
    const page = await web.openPage(browser, view);
    await web.loadGame(page, url);
    await web.sleep(400);
    const shot = await web.screenshot(page);
    await page.close();
    // The share of 2 x 2 blocks (on even pixels) with more than one colour, above
    // the page's Fullscreen button.
    let mixed = 0;
    let all = 0;
    for (let y = 0; y + 1 < shot.height * 0.9; y += 2) {
      for (let x = 0; x + 1 < shot.width; x += 2) {
        const at = (dx, dy) => ((y + dy) * shot.width + x + dx) * 4;
        const a = at(0, 0);
        let same = true;
        for (const [dx, dy] of [[1, 0], [0, 1], [1, 1]]) {
          const b = at(dx, dy);
          for (let c = 0; c < 3; ++c) if (shot.data[a + c] !== shot.data[b + c]) same = false;
        }
        ++all;
        if (!same) ++mixed;
      }
    }
    return mixed / all;
  };
  // 800 x 600 at ratio 2 is the picture twice over: every pixel a 2 x 2 block.
  assert.strictEqual(await blocks({ width: 800, height: 600, deviceScaleFactor: 2 }), 0);
  // At 1.25 the picture is scaled smoothly: blocks of one colour are not the rule.
  assert.ok(await blocks({ width: 800, height: 600, deviceScaleFactor: 1.25 }) > 0.01);
});

test('the picture stays fitted when the zoom or the pixel ratio changes after load', async () => {
  const view = { width: 1024, height: 768, deviceScaleFactor: 1 };
  await titleInPicture();
  const page = await web.openPage(browser, view);
  await web.loadGame(page, url);
  await checkFitted(page, view, reference, 'at load');
  // Browser zoom: the ratio grows and the view, in CSS pixels, shrinks with it.
  for (const zoom of [1.25, 2, 0.8, 1]) {
    const zoomed = { width: Math.round(1024 / zoom), height: Math.round(768 / zoom), deviceScaleFactor: zoom };
    await page.setViewport(zoomed);
    await checkFitted(page, zoomed, reference, `zoomed to ${zoom * 100} %`);
  }
  // The window dragged to a denser screen: the ratio alone changes.
  const denser = { width: 1024, height: 768, deviceScaleFactor: 2 };
  await page.setViewport(denser);
  await checkFitted(page, denser, reference, 'on a screen of ratio 2');
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, devicePixelRatio]);
  assert.deepStrictEqual(canvas, [2048, 2]);
  await page.close();
});

// Touches through the browser's own input, as a touch screen gives them.
async function touch(session, type, points) {
  await session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}
async function centreOf(page, label) {
  return page.evaluate((name) => {
    const r = document.querySelector(`#controls button[aria-label="${name}"]`).getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  }, label);
}

test('on a phone the touch controls start a game, move and fire, two fingers at once', async () => {
  const view = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await web.openPage(browser, view);
  await web.loadGame(page, url);
  const session = await page.createCDPSession();
  const [fireX, fireY] = await centreOf(page, 'Fire');
  const [rightX, rightY] = await centreOf(page, 'Right');
  // Fire on the title starts a game, as Space does; its touchend starts the sound.
  await touch(session, 'touchStart', [[fireX, fireY, 1]]);
  await touch(session, 'touchEnd', []);
  await page.waitForFunction(() => Module.screen === 'play', { timeout: 5000 });
  await page.waitForFunction(() => window.__audioState() === 'running', { timeout: 5000 });
  await web.sleep(400);
  const start = await web.cannon(page);
  assert.ok(start.count > 200, `the cannon is on the screen (${start.count})`);
  // Right held moves the cannon right.
  await touch(session, 'touchStart', [[rightX, rightY, 2]]);
  await web.sleep(400);
  const held = await web.cannon(page);
  assert.ok(held.meanX > start.meanX + 30, `Right held moves the cannon: ${start.meanX} to ${held.meanX}`);
  // A second finger taps Fire while the first stays on Right: a shot, and the
  // cannon goes on moving.
  await touch(session, 'touchStart', [[rightX, rightY, 2], [fireX, fireY, 3]]);
  await web.sleep(50);
  await touch(session, 'touchMove', [[rightX, rightY, 2]]);
  const during = await web.cannon(page);
  const peak = await web.loudest(page, 400);
  assert.ok(peak > 0.05, `a shot is heard while Right is held (peak ${peak})`);
  const after = await web.cannon(page);
  assert.ok(after.meanX > during.meanX + 30, `still moving right: ${during.meanX} to ${after.meanX}`);
  await touch(session, 'touchEnd', []);
  await web.sleep(200);
  const stopped = await web.cannon(page);
  await web.sleep(300);
  assert.ok(Math.abs((await web.cannon(page)).meanX - stopped.meanX) < 2, 'let go, the cannon stops');
  // A key puts the controls away and gives the picture the whole view; the next
  // touch brings them back.
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction(() => document.getElementById('controls').hidden);
  await touch(session, 'touchStart', [[200, 700, 4]]);
  await touch(session, 'touchEnd', []);
  await page.waitForFunction(() => !document.getElementById('controls').hidden);
  // Nothing of the page scrolls, zooms, selects or opens a menu under a finger.
  const styles = await page.evaluate(() => [document.body, document.querySelector('#controls button')]
    .map((e) => { const s = getComputedStyle(e); return [s.touchAction, s.userSelect]; }));
  assert.deepStrictEqual(styles, [['none', 'none'], ['none', 'none']]);
  await page.close();
});

test('in landscape the controls lie at the picture\'s sides and play as well', async () => {
  const view = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  await titleInPicture();
  const page = await web.openPage(browser, view);
  await web.loadGame(page, url);
  await checkFitted(page, view, reference, 'landscape');
  const session = await page.createCDPSession();
  const [fireX, fireY] = await centreOf(page, 'Fire');
  const [leftX, leftY] = await centreOf(page, 'Left');
  await touch(session, 'touchStart', [[fireX, fireY, 1]]);
  await touch(session, 'touchEnd', []);
  await page.waitForFunction(() => Module.screen === 'play', { timeout: 5000 });
  await web.sleep(300);
  const start = await web.cannon(page);
  await touch(session, 'touchStart', [[leftX, leftY, 2]]);
  await web.sleep(400);
  await touch(session, 'touchEnd', []);
  const moved = await web.cannon(page);
  assert.ok(moved.meanX < start.meanX - 30, `Left held moves the cannon left: ${start.meanX} to ${moved.meanX}`);
  await page.close();
});

// A standard-mapping pad the page's navigator answers with; the test presses its
// buttons and moves its stick.
function fakePad() {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.__setPad = (pressed, axes = [0, 0, 0, 0]) => {
    pad.buttons.forEach((button, i) => {
      button.pressed = pressed.includes(i);
      button.touched = button.pressed;
      button.value = button.pressed ? 1 : 0;
    });
    pad.axes = axes.slice();
    pad.timestamp += 1;
  };
  Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null] });
}

test('a standard pad plays: Start, the D-pad, the stick, A to fire, Back to quit', async () => {
  const BUTTON = { A: 0, BACK: 8, START: 9, RIGHT: 15 };
  // A touch screen, so the pad's first use is seen putting the controls away.
  const view = { width: 1024, height: 768, deviceScaleFactor: 1, hasTouch: true };
  const page = await web.openPage(browser, view);
  await page.evaluateOnNewDocument(fakePad);
  await web.loadGame(page, url);
  const pad = async (buttons, axes) => {
    await page.evaluate((b, a) => window.__setPad(b, a), buttons, axes);
    await web.sleep(120);
  };
  assert.strictEqual(await page.evaluate(() => document.getElementById('controls').hidden), false);
  await pad([BUTTON.START]);
  await pad([]);
  await page.waitForFunction(() => Module.screen === 'play', { timeout: 5000 });
  assert.strictEqual(await page.evaluate(() => document.getElementById('controls').hidden), true,
                     'a pad in use puts the touch controls away');
  await web.sleep(300);
  const start = await web.cannon(page);
  await pad([BUTTON.RIGHT]);
  await web.sleep(400);
  const dpad = await web.cannon(page);
  assert.ok(dpad.meanX > start.meanX + 30, `the D-pad moves right: ${start.meanX} to ${dpad.meanX}`);
  await pad([], [-1, 0, 0, 0]);
  await web.sleep(400);
  const stick = await web.cannon(page);
  assert.ok(stick.meanX < dpad.meanX - 30, `the stick moves left: ${dpad.meanX} to ${stick.meanX}`);
  await page.close();
  // A starts a game as well.
  const other = await web.openPage(browser, view);
  await other.evaluateOnNewDocument(fakePad);
  await web.loadGame(other, url);
  await other.evaluate((a) => window.__setPad([a]), BUTTON.A);
  await web.sleep(120);
  await other.evaluate(() => window.__setPad([]));
  await other.waitForFunction(() => Module.screen === 'play', { timeout: 5000 });
  await other.close();
  // Back on a title shown for a second quits, as Q does.
  const second = await web.openPage(browser, view);
  await second.evaluateOnNewDocument(fakePad);
  await web.loadGame(second, url);
  await web.sleep(1300);
  await second.evaluate((back) => window.__setPad([back]), BUTTON.BACK);
  await web.sleep(120);
  await second.evaluate(() => window.__setPad([]));
  await second.waitForFunction(() => /has ended/.test(document.getElementById('status').textContent),
                               { timeout: 5000 });
  await second.close();
});

test('the page says in one sentence what to do when its files cannot load', async () => {
  const cases = [
    { what: 'kryndal.wasm missing', change: (dir) => fs.rmSync(path.join(dir, 'kryndal.wasm')),
      says: /kryndal\.wasm could not be loaded \(404/ },
    { what: 'kryndal.data missing', change: (dir) => fs.rmSync(path.join(dir, 'kryndal.data')),
      says: /kryndal\.data could not be loaded \(404/ },
    { what: 'kryndal.wasm cut short', change: (dir) => fs.truncateSync(path.join(dir, 'kryndal.wasm'), 100000),
      says: /kryndal\.wasm is damaged/ },
    { what: 'kryndal.data cut short', change: (dir) => fs.truncateSync(path.join(dir, 'kryndal.data'), 1000),
      says: /could not start \(.*\): upload the game's files to the host again/ },
    { what: 'no WebAssembly', change: () => {}, before: () => { delete window.WebAssembly; },
      says: /has no WebAssembly/ },
    { what: 'opened as a file', change: () => {}, file: true, says: /cannot run from a file/ },
  ];
  for (const item of cases) {
    const dir = web.copySite();
    // The .gz copies would be sent in place of the broken files.
    for (const file of fs.readdirSync(dir)) if (file.endsWith('.gz')) fs.rmSync(path.join(dir, file));
    item.change(dir);
    const broken = await web.serve(dir, 0);
    const page = await web.openPage(browser, { width: 1024, height: 768 });
    if (item.before) await page.evaluateOnNewDocument(item.before);
    await page.goto(item.file ? `file://${dir}/index.html` : `http://127.0.0.1:${broken.address().port}/`);
    await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
                               { timeout: 20000 }, item.says.source)
      .catch(async () => {
        const said = await page.evaluate(() => document.getElementById('status').textContent);
        assert.fail(`${item.what}: the page says "${said}"`);
      });
    const said = await page.evaluate(() => document.getElementById('status').textContent);
    assert.ok(/\.\s*$/.test(said) && said.split(/[.!?](?:\s|$)/).filter((s) => s.trim()).length === 1,
              `${item.what}: one sentence ("${said}")`);
    await page.close();
    broken.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the browser keeps its own keys; the game\'s keys are the game\'s', async () => {
  const page = await web.openPage(browser, { width: 1024, height: 768 });
  await web.loadGame(page, url);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.screen === 'play', { timeout: 5000 });
  // Each key sent as the browser sends it to the page; whether anything took the
  // browser's default away is the event's defaultPrevented.
  const prevented = await page.evaluate(() => {
    const keys = [
      ['ArrowLeft', 'ArrowLeft', 37], ['ArrowRight', 'ArrowRight', 39], [' ', 'Space', 32],
      ['r', 'KeyR', 82], ['q', 'KeyQ', 81], ['F11', 'F11', 122],
      ['F5', 'F5', 116], ['r', 'KeyR', 82, { ctrlKey: true }], ['=', 'Equal', 187, { ctrlKey: true }],
      ['-', 'Minus', 189, { ctrlKey: true }], ['0', 'Digit0', 48, { ctrlKey: true }],
      ['l', 'KeyL', 76, { ctrlKey: true }], ['F12', 'F12', 123], ['Escape', 'Escape', 27],
      ['ArrowUp', 'ArrowUp', 38], ['Tab', 'Tab', 9],
    ];
    const result = {};
    for (const [key, code, keyCode, extra = {}] of keys) {
      const name = `${extra.ctrlKey ? 'Ctrl+' : ''}${code}`;
      const down = new KeyboardEvent('keydown', { key, code, keyCode, bubbles: true, cancelable: true, ...extra });
      if (down.keyCode !== keyCode) Object.defineProperty(down, 'keyCode', { value: keyCode });
      window.dispatchEvent(down);
      const up = new KeyboardEvent('keyup', { key, code, keyCode, bubbles: true, cancelable: true, ...extra });
      if (up.keyCode !== keyCode) Object.defineProperty(up, 'keyCode', { value: keyCode });
      window.dispatchEvent(up);
      result[name] = down.defaultPrevented;
    }
    return result;
  });
  assert.deepStrictEqual(prevented, {
    ArrowLeft: true, ArrowRight: true, Space: true, KeyR: true, KeyQ: true, F11: true,
    F5: false, 'Ctrl+KeyR': false, 'Ctrl+Equal': false, 'Ctrl+Minus': false, 'Ctrl+Digit0': false,
    'Ctrl+KeyL': false, F12: false, Escape: false, ArrowUp: false, Tab: false,
  });
  await page.close();
});

test('after one visit the page plays offline, and takes a new build when one is served', async () => {
  const dir = web.copySite();
  const own = await web.serve(dir, 0);
  const address = `http://127.0.0.1:${own.address().port}/`;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument(web.instrument);
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  // The network gone: the host stops.
  own.closeAllConnections();
  await new Promise((resolve) => own.close(resolve));
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.__presents && window.__presents.length > 0, { timeout: 20000 });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.screen === 'play', { timeout: 5000 });
  await web.sleep(300);
  assert.ok((await web.cannon(page)).count > 200, 'offline, a game is played');
  // A new build on the host: its page and its worker differ.
  const page2 = fs.readFileSync(path.join(dir, 'index.html'), 'utf8').replace('<title>', '<title data-build="new">');
  fs.writeFileSync(path.join(dir, 'index.html'), page2);
  fs.rmSync(path.join(dir, 'index.html.gz'));
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').replace(/kryndal-([0-9a-f]+)/, 'kryndal-$1-new');
  fs.writeFileSync(path.join(dir, 'sw.js'), worker);
  fs.rmSync(path.join(dir, 'sw.js.gz'));
  const again = await web.serve(dir, Number(new URL(address).port));
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(async () => {
    const keys = await caches.keys();
    return keys.some((key) => key.endsWith('-new')) && keys.length === 1;
  }, { timeout: 20000 });
  await page.reload({ waitUntil: 'load' });
  assert.strictEqual(await page.evaluate(() => document.title && document.querySelector('title').dataset.build), 'new');
  await context.close();
  again.close();
  fs.rmSync(dir, { recursive: true, force: true });
});
