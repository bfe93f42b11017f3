// The phone's page in headless Chromium at a landscape phone's viewport: the canvas's fit (every
// other screen shape: fit.test.js), the turn message upright, standing still while hidden, and
// starting with no network.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PHONE, start, ok, field, startClock, sleep, buildDir, contentIndex, clockDrop, assertRunning,
  tapToGoOn, STILL_SLACK} = require('./game');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {launch, openGame, waitReady} = require(path.join(lib, 'browser'));
const {serve} = require(path.join(lib, 'serve'));

/// Visits the page once, then reloads it with the network off: the game must start.
async function offlineStart(page, mustCache) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction('!!navigator.serviceWorker.controller', {timeout: 10000})
      .catch(() => page.reload({waitUntil: 'load'}));
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const c = await caches.open(names.find((n) => n.startsWith('cakeshop-')));
    return (await c.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const f of mustCache) {
    assert.ok(cached.includes(f), `${f} is not in the offline cache (${cached})`);
  }
  await page.setOfflineMode(true);
  try {
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction('!!(window.cakeshop && window.cakeshop.ready)', {timeout: 30000});
    await page.evaluate(() => window.cakeshop.ready);
    assert.equal(JSON.parse(await page.evaluate(() =>
      window.cakeshop.drive('{"op":"scene"}'))).scene, 'MainMenu');
  } catch (err) {
    assert.fail('with the network off, a reload did not start the game: ' + err.message);
  } finally {
    await page.setOfflineMode(false);
    await page.close();
  }
}

const state = (page) => page.evaluate(() => window.cakeshopPage.state());

describe('the phone page', {timeout: 240000}, () => {
  let t;
  before(async () => {
    t = await start();
  });
  after(async () => {
    if (t) await t.close();
  });

  it('covers the landscape screen at the device pixel ratio, the frame at 1.5 in the middle',
      async () => {
        const page = await t.open();
        const s = await state(page);
        assert.deepEqual(s.css, [PHONE.width, PHONE.height], `canvas ${s.css} CSS px`);
        const want = s.css.map((v) => Math.round(v * PHONE.deviceScaleFactor));
        assert.deepEqual(s.backing, want, `backing store ${s.backing} should be CSS size x DPR ${want}`);
        const [x, y, w, h] = s.frame;
        assert.ok(Math.abs(w / h - 1.5) < 0.01 && Math.abs(h - PHONE.height) < 0.5,
            `the frame ${w}x${h} does not fill the screen's height at aspect 1.5`);
        assert.ok(Math.abs(x - (PHONE.width - w) / 2) < 1 && y === 0, `frame not centred: ${x}, ${y}`);
        await page.close();
      });

  it('puts the canvas on whole device pixels: the screen shows its picture unblurred', async () => {
    const page = await t.open();
    const shot = await page.screenshot({encoding: 'base64'});
    const worst = await page.evaluate(async (png, dpr) => {
      const pixels = async (src, w, h) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = w || img.width;
        c.height = h || img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g;
      };
      const canvas = document.getElementById('canvas');
      const screen = await pixels('data:image/png;base64,' + png);
      const own = await pixels(canvas.toDataURL());
      const y = Math.floor(canvas.height / 2);
      const mine = own.getImageData(0, y, canvas.width, 1).data;
      const r = canvas.getBoundingClientRect();
      // A row across the screen against the canvas's own, at each placement near where it
      // should be: one must match pixel for pixel.
      let best = 255;
      for (let dx = -1; dx <= 1; ++dx) {
        const x = Math.round(r.left * dpr) + dx;
        const shown = screen.getImageData(x, Math.round(r.top * dpr) + y, canvas.width, 1).data;
        let d = 0;
        for (let i = 0; i < mine.length; ++i) if (i % 4 !== 3) d = Math.max(d, Math.abs(shown[i] - mine[i]));
        best = Math.min(best, d);
      }
      return best;
    }, shot, PHONE.deviceScaleFactor);
    assert.ok(worst <= 2, `the screen does not show the canvas pixel for pixel (off by up to ${worst})`);
    await page.close();
  });

  it('asks for full screen and starts the sound on the first touch', async () => {
    const page = await t.open();
    await page.evaluate(() => {
      window.mouseSeen = 0;
      for (const type of ['mousedown', 'mouseup', 'click']) {
        document.addEventListener(type, () => window.mouseSeen++, true);
      }
    });
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
    await page.waitForFunction(() => window.cakeshopPage.state().audio.length > 0,
        {timeout: 5000}).catch(() => {});
    await sleep(300);
    const s = await state(page);
    assert.ok(s.audio.length > 0, 'the game opened no sound after the first touch');
    assert.ok(s.audio.every((a) => a === 'running'), `sound not running after a touch: ${s.audio}`);
    assert.ok(await page.evaluate(() => !!document.fullscreenElement),
        'the first touch did not ask for full screen');
    assert.equal(await page.evaluate(() => window.mouseSeen), 0,
        'the browser made mouse events up from the touch: the game would see it twice');
    await page.close();
  });

  it('takes a mouse click as the finger too', async () => {
    const page = await t.open();
    await ok(page, {op: 'step', frames: 30});
    await ok(page, {op: 'tap', handler: 'ConcentAndPolicy.PrivacyOkay'});
    await ok(page, {op: 'step', frames: 60});
    const play = await ok(page, {op: 'find', handler: 'MainMenu.Play'});
    await page.mouse.click(...play.screen);
    for (let i = 0; i < 60 && (await ok(page, {op: 'scene'})).scene === 'MainMenu'; ++i) {
      await sleep(50);
    }
    assert.equal((await ok(page, {op: 'scene'})).scene, 'SelectionScene',
        `a click on Play at ${play.screen} did not open the level selection`);
    await page.close();
  });

  it('shows the turn message upright, and the game waits there and resumes on turning back and a tap',
      async () => {
        const page = await t.open();
        await startClock(page);
        await page.setViewport({...PHONE, width: PHONE.height, height: PHONE.width,
          isLandscape: false});
        const shown = await page.evaluate(() => ({
          turn: getComputedStyle(document.getElementById('turn')).display,
          text: document.getElementById('turn').innerText.trim(),
          canvas: getComputedStyle(document.getElementById('canvas')).visibility,
        }));
        assert.equal(shown.turn, 'flex', 'the turn message is not shown in portrait');
        assert.equal(shown.text, 'Turn your phone');
        assert.equal(shown.canvas, 'hidden', 'the game is still shown in portrait');
        await page.waitForFunction(() => window.cakeshopPage.state().paused, {timeout: 3000})
            .catch(() => assert.fail('the game was not paused in portrait'));
        const drop = await clockDrop(page, 1500);
        assert.ok(drop <= STILL_SLACK, `the clock fell ${drop.toFixed(2)} s while upright`);
        await page.setViewport(PHONE);
        assert.equal(await page.$eval('#turn', (e) => getComputedStyle(e).display), 'none',
            'the turn message stays after turning back');
        await tapToGoOn(page, 'after turning back');
        await assertRunning(page, 'after turning back');
        await page.close();
      });

  it('stands still while the tab is hidden and runs again after a tap on return', async () => {
    const page = await t.open();
    await startClock(page);
    await assertRunning(page, 'before hiding');
    const other = await t.chrome.browser.newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden',
        'the browser did not hide the page');
    const t0 = await field(page, 'TimeController.Timer');
    await sleep(2000);
    const hiddenDrop = t0 - (await field(page, 'TimeController.Timer'));
    const s = await state(page);
    assert.ok(s.paused, 'the page did not pause the game when hidden');
    assert.ok(s.audio.every((a) => a !== 'running'), `audio still running while hidden: ${s.audio}`);
    await page.bringToFront();
    await other.close();
    await sleep(300);
    const drop = t0 - (await field(page, 'TimeController.Timer'));
    assert.ok(hiddenDrop <= STILL_SLACK && drop <= STILL_SLACK + 0.5,
        `the clock fell ${hiddenDrop.toFixed(2)} s while hidden for 2 s, ${drop.toFixed(2)} s ` +
        'by 0.3 s after return');
    await tapToGoOn(page, 'after return');
    await assertRunning(page, 'after return');
    await page.close();
  });

  it('starts with no network after the first visit (offline cache)', async () => {
    const packs = contentIndex(buildDir()).packs.map((p) => '/' + p.file);
    await offlineStart(await t.open(),
        ['/index.html', '/cakeshop.js', '/cakeshop.wasm', '/content-index.js', ...packs]);
  });
});

// A folder nobody stamped: the network comes first (a new build must not hide behind the old
// one), and what it gave starts the game offline.
describe('an unstamped build', {timeout: 120000}, () => {
  it('serves a changed file at once and still starts with no network', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-unstamped-'));
    fs.cpSync(buildDir(), dir, {recursive: true});
    fs.rmSync(path.join(dir, 'build-stamp.js'), {force: true});
    const site = await serve(dir, {makeStamp: false});
    const chrome = await launch(null);
    try {
      const page = await chrome.browser.newPage();
      await openGame(page, site.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.reload({waitUntil: 'load'});
      await waitReady(page);
      const marker = '/* a new build */';
      fs.appendFileSync(path.join(dir, 'page.css'), marker);
      const css = await page.evaluate(() => fetch('page.css').then((r) => r.text()));
      assert.ok(css.includes(marker), 'an unstamped build keeps serving the old page.css');
      await offlineStart(page, ['/cakeshop.wasm']);
    } finally {
      await chrome.close();
      await site.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });
});
