// What the browser tests share: a served build, a phone-sized headless Chromium, the game's
// page, and a few driver requests put plainly.
'use strict';

const path = require('path');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {launch, openGame, drive, webDir, PHONE} = require(path.join(lib, 'browser'));
const {serve} = require(path.join(lib, 'serve'));

/// The build under test: $CAKE_WEB_DIR; throws with what to do when there is none.
function buildDir() {
  const w = webDir(null);
  if (w.error) throw new Error(w.error);
  return w.dir;
}

/// A server and a browser on a fresh profile; close() ends both.
async function start() {
  const site = await serve(buildDir());
  const chrome = await launch(null);
  return {
    site,
    chrome,
    async open() {
      const page = await chrome.browser.newPage();
      await openGame(page, site.url);
      return page;
    },
    async close() {
      await chrome.close();
      await site.close();
    },
  };
}

/// Sends one request; the answer, which must be ok.
async function ok(page, req) {
  const a = JSON.parse(await drive(page, JSON.stringify(req)));
  if (!a.ok) throw new Error(`${JSON.stringify(req)} failed: ${a.error}`);
  return a;
}

async function field(page, name) {
  return (await ok(page, {op: 'get', field: name})).value;
}

/// Picks level 1 from the level selection and waits until the customer's clock runs, closing
/// the advert that the level selection shows first, as a player would.
async function startClock(page) {
  await ok(page, {op: 'load', scene: 'SelectionScene'});
  await ok(page, {op: 'step', frames: 60});
  await ok(page, {op: 'tap', handler: 'SelectionScene.SelectLevel', arg: 1});
  for (let i = 0; i < 120; ++i) {
    if (await field(page, 'TimeController.TimerStop')) return field(page, 'TimeController.Timer');
    const close = await ok(page, {op: 'find', name: 'AdCloseBtn'});
    if (close.found && close.object.active_in_hierarchy) {
      await ok(page, {op: 'tap', name: 'AdCloseBtn'});
    }
    await ok(page, {op: 'step', frames: 10});
  }
  throw new Error('the clock never started after choosing level 1');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// The build's content-index.js (tools/web/pack.py): its packs, what each holds, and the last
/// pack each scene waits for.
function contentIndex(dir) {
  const text = require('fs').readFileSync(path.join(dir, 'content-index.js'), 'utf8');
  return JSON.parse(text.slice(text.indexOf('=') + 1).trim().replace(/;$/, ''));
}

module.exports = {PHONE, start, ok, field, startClock, sleep, buildDir, contentIndex};
