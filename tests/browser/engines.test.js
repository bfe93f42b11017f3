// The phone's page in the engine that $CAKE_WEB_ENGINE names (firefox or webkit; CTest runs one
// test per engine): it shows the main menu, the first tap wakes the sound, a hidden page holds
// the clock, it fills a tablet and a wide phone, and after a first visit it starts with the
// network gone.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const path = require('path');
const {start, ok, startClock, sleep, clockDrop, assertRunning, tapToGoOn,
  STILL_SLACK} = require('./game');
const fit = require('./fit');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {ENGINES, engineFromEnv} = require(path.join(lib, 'engines'));
const {waitReady} = require(path.join(lib, 'browser'));

const engine = engineFromEnv();
const state = (page) => page.evaluate(() => window.cakeshopPage.state());

/// How many colours a row across the middle of the screen shows (a blank page shows one).
async function coloursShown(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const row = g.getImageData(0, Math.floor(img.height / 2), img.width, 1).data;
    const seen = new Set();
    for (let i = 0; i < row.length; i += 4) seen.add((row[i] << 16) | (row[i + 1] << 8) | row[i + 2]);
    return seen.size;
  }, shot);
}

// One page for every case, as one tab plays at a time: a closed tab may hold the game's store
// a moment after it goes.
describe(`the phone page in ${engine}`, {timeout: 300000}, () => {
  let t;
  let page;
  before(async () => {
    t = await start({engine});
    page = await t.open();
  });
  after(async () => {
    if (t) await t.close();
  });

  it('shows the main menu', async () => {
    assert.equal((await ok(page, {op: 'scene'})).scene, 'MainMenu');
    const colours = await coloursShown(page);
    // Without WebGL (headless Firefox) a high-DPI canvas once showed the picture in its
    // top-left third only, leaving the middle of the screen bare.
    assert.ok(colours >= 8, `the screen shows ${colours} colours across its middle: the menu is ` +
        'not drawn over the whole canvas');
  });

  it('wakes the sound on the first tap', async () => {
    const tick = await ok(page, {op: 'find', handler: 'ConcentAndPolicy.PrivacyOkay'});
    await page.touchscreen.tap(...tick.screen);
    await page.waitForFunction(() => window.cakeshopPage.state().audio.length > 0,
        {timeout: 5000}).catch(() => {});
    await sleep(300);
    const s = await state(page);
    assert.ok(s.audio.length > 0, 'the game opened no sound after the first tap');
    if (t.chrome.sound) {
      assert.ok(s.audio.every((a) => a === 'running'), `sound not running after a tap: ${s.audio}`);
    }
    assert.equal((await ok(page, {op: 'prefs'})).prefs.Privacy, 1,
        `the tap at ${tick.screen} did not reach the privacy notice's tick`);
  });

  it(`holds the clock while hidden (${(ENGINES[engine] || {}).hides})`, async () => {
    await startClock(page);
    await assertRunning(page, 'before hiding');
    await t.chrome.hide(page);
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden',
        `${t.chrome.hides} did not hide the page`);
    const drop = await clockDrop(page, 2000);
    const s = await state(page);
    assert.ok(s.paused, 'the page did not pause the game when hidden');
    assert.ok(drop <= STILL_SLACK, `the clock fell ${drop.toFixed(2)} s while hidden for 2 s`);
    await t.chrome.show(page);
    await page.waitForFunction(() => document.visibilityState === 'visible', {timeout: 5000});
    await tapToGoOn(page, 'after return');
    await assertRunning(page, 'after return');
  });

  // The screen shapes of fit.js at a pixel ratio of 1: neither engine's automation here gives a
  // page another (WebKitGTK's is the X screen's). The tablet first: Firefox's automation does
  // not answer a viewport of the size the page already has.
  it('fills a 4:3 tablet and a 19.5:9 phone', async () => {
    const shapes = fit.SHAPES.filter((s) => /^(tablet 4:3|phone 19\.5:9)/.test(s.name))
        .sort((a, b) => b.width - a.width).map((s) => ({...s, dpr: 1}));
    assert.equal(shapes.length, 2, 'fit.js lists no tablet or phone shape');
    // The checks look at the main menu, past its notice, as in Chromium.
    await ok(page, {op: 'load', scene: 'MainMenu'});
    await ok(page, {op: 'step', frames: 60});
    const h = {
      evaluate: (fn, ...args) => page.evaluate(fn, ...args),
      screenshot: () => page.screenshot({type: 'png'}).then((b) => Buffer.from(b)),
      tap: (x, y) => page.mouse.click(x, y),
    };
    for (const shape of shapes) {
      await page.setViewport({width: shape.width, height: shape.height, deviceScaleFactor: 1});
      await fit.settle(h);
      await fit.checkFit(h, shape);
      await fit.barTouchReachesNothing(h, shape);
    }
  });

  // Last: the build's server goes away for good. Where the automation can, the browser's
  // network is switched off too.
  it('starts with the network gone after the first visit', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    // A first visit may finish before the worker takes the page: the next load is its own.
    const taken = await page.waitForFunction('!!navigator.serviceWorker.controller',
        {timeout: 10000}).then(() => true, () => false);
    if (!taken) {
      await page.reload();
      await waitReady(page);
    }
    await page.evaluate(() => window.cakeshop.flush && window.cakeshop.flush());
    await t.site.close();
    const off = await t.chrome.offline(page, true);
    try {
      await page.reload();
      await waitReady(page, 30000);
      assert.equal((await ok(page, {op: 'scene'})).scene, 'MainMenu');
    } catch (err) {
      assert.fail(`with the server gone${off ? ' and the network off' : ''}, a reload did not ` +
          'start the game: ' + err.message);
    } finally {
      if (off) await t.chrome.offline(page, false);
    }
  });
});
