// The code in two (tools/web/split.sh): only the first frame's part comes before it, the rest
// right after it; a call into the rest before it has come still runs, fetched there and then;
// and a scene past the main menu waits for it behind the bar.
'use strict';

const assert = require('node:assert/strict');
const {describe, it} = require('node:test');
const path = require('path');
const {buildDir, contentIndex, sleep} = require('./game');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {launch, waitReady} = require(path.join(lib, 'browser'));
const {serve} = require(path.join(lib, 'serve'));
const {realTouch} = require(path.join(lib, 'touch'));

const DEFERRED = 'cakeshop.deferred.wasm';
// Driver requests whose code the first frame and the main menu's first taps never run: one of
// them reaches the deferred code.
const LATER_REQUESTS = [{op: 'prefs'}, {op: 'objects'}, {op: 'ads'}, {op: 'log'}];

const drive = (page, req) => page.evaluate((l) => JSON.parse(window.cakeshop.drive(l)),
    JSON.stringify(req));
const deferredHere = (page) => page.evaluate(() => window.Module.cakeshopDeferred.here());

async function withBrowser(options, body) {
  const site = await serve(buildDir(), options);
  const chrome = await launch(null);
  try {
    const page = await chrome.browser.newPage();
    const said = [];
    page.on('console', (m) => said.push(m.text()));
    await body(page, site.url, said);
  } finally {
    await chrome.close();
    await site.close();
  }
}

async function until(what, check, timeoutMs = 60000) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(20)) {
    if (await check()) return;
  }
  throw new Error('timed out waiting for ' + what);
}

/// Throws at once for a build made in one piece (CAKE_WEB_SPLIT=0), which these tests are not for.
function needSplit() {
  assert.ok(DEFERRED in contentIndex(buildDir()).code,
      `the build's index names no ${DEFERRED}: build it split (tools/web/build.sh, without ` +
      'CAKE_WEB_SPLIT=0)');
}

const errorsLogged = async (page) =>
  (await drive(page, {op: 'log'})).lines.filter((l) => l.level === 'error');

describe('the code in two', {timeout: 300000}, () => {
  it('is split, and its deferred half comes after the first frame', async () => {
    needSplit();
    await withBrowser({}, async (page, url, said) => {
      await page.evaluateOnNewDocument(() => window.addEventListener('cakeshopready', () => {
        window.beforeFirstFrame = performance.getEntriesByType('resource')
            .map((e) => new URL(e.name).pathname.slice(1));
      }));
      await page.goto(url, {waitUntil: 'load'});
      await waitReady(page);
      const early = await page.evaluate(() => window.beforeFirstFrame);
      assert.ok(early.includes('cakeshop.wasm') && !early.includes(DEFERRED),
          `before the first frame came: ${early}`);
      assert.equal(await deferredHere(page), true);
      assert.deepEqual(said.filter((s) => s.includes('needed before it came')), [],
          'the main menu called into the deferred code before it came');
    });
  });

  it('runs a call into the deferred code made before it has come, fetching it there and then',
      async () => {
        needSplit();
        let down = true;
        let drops = 0;
        const drop = (rel) => rel === DEFERRED && down && ++drops > 0;
        await withBrowser({drop}, async (page, url, said) => {
          await page.goto(url, {waitUntil: 'load'});
          await until('the deferred code to be dropped', () => drops > 0);
          // Until the loader tries again (a second later) only a call can fetch it.
          down = false;
          const answers = await page.evaluate((reqs) => {
            const out = [];
            for (const r of reqs) {
              if (window.Module.cakeshopDeferred.here()) break;
              out.push(JSON.parse(window.cakeshop.drive(JSON.stringify(r))));
            }
            return {out, here: window.Module.cakeshopDeferred.here()};
          }, LATER_REQUESTS);
          assert.equal(answers.here, true, 'no driver request reached the deferred code');
          assert.ok(answers.out.every((a) => a.ok), JSON.stringify(answers.out));
          assert.equal(said.filter((s) => s.includes('needed before it came')).length, 1);
          // The loader's own try then finds it in place, and the game plays on.
          await waitReady(page);
          assert.ok((await drive(page, {op: 'load', scene: 'SelectionScene'})).ok);
          await drive(page, {op: 'step', frames: 10});
          assert.equal((await drive(page, {op: 'scene'})).scene, 'SelectionScene');
          assert.deepEqual(await errorsLogged(page), []);
        });
      });

  it('holds the level selection behind the bar until the deferred code has come', async () => {
    needSplit();
    let down = true;
    await withBrowser({drop: (rel) => down && rel === DEFERRED}, async (page, url) => {
      await page.goto(url, {waitUntil: 'load'});
      await page.waitForFunction('window.cakeshop && window.cakeshopPage.state().readyAt',
          {timeout: 60000});
      // As a player: a finger on the notice's tick, then on Play.
      assert.ok(await realTouch(page, {op: 'tap', name: 'PrivacyOkBtn'}));
      assert.ok(await realTouch(page, {op: 'tap', name: 'PlayBtn'}));
      await page.waitForFunction(() => !document.getElementById('load-retry').hidden,
          {timeout: 60000});
      // Only the page is asked meanwhile: the driver's own code may be in the deferred half.
      await sleep(500);
      assert.equal(await page.evaluate(() =>
        window.Module.cakeshopContent.sceneHere('SelectionScene')), false,
      'the level selection would start without its code');
      assert.ok(await page.$eval('#load', (e) => !e.hidden && e.classList.contains('waiting')),
          'the waiting scene shows no bar');
      down = false;
      await page.tap('#load-retry');
      await until('the level selection', async () => {
        await drive(page, {op: 'step', frames: 2});
        return (await drive(page, {op: 'scene'})).scene === 'SelectionScene';
      });
      assert.equal(await deferredHere(page), true);
      assert.deepEqual(await errorsLogged(page), []);
    });
  });
});
