// What the browser tests share: a served build, a phone-sized browser (headless Chromium unless
// another engine is named), the game's page, and a few driver requests put plainly.
'use strict';

const assert = require('node:assert/strict');
const path = require('path');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {openGame, drive, webDir, PHONE} = require(path.join(lib, 'browser'));
const {launch} = require(path.join(lib, 'engines'));
const {serve} = require(path.join(lib, 'serve'));

/// The build under test: $CAKE_WEB_DIR; throws with what to do when there is none.
function buildDir() {
  const w = webDir(null);
  if (w.error) throw new Error(w.error);
  return w.dir;
}

/// A server and a browser (engine: 'chromium', 'firefox' or 'webkit') on a fresh profile;
/// close() ends both.
async function start({engine = 'chromium'} = {}) {
  const site = await serve(buildDir());
  let chrome;
  try {
    chrome = await launch(null, {engine});
  } catch (err) {
    await site.close();
    throw err;
  }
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

// The clock must fall by at least this share of real time while the game runs, and by no more
// than this many seconds while it stands still (a frame or two on the way in and out).
const RUNNING_SHARE = 0.5;
const STILL_SLACK = 0.2;

/// How far the level's clock falls in ms of real time.
async function clockDrop(page, ms) {
  const t0 = await field(page, 'TimeController.Timer');
  await sleep(ms);
  return t0 - (await field(page, 'TimeController.Timer'));
}

async function assertRunning(page, what) {
  const drop = await clockDrop(page, 1000);
  assert.ok(drop >= RUNNING_SHARE, `${what}: the clock fell ${drop.toFixed(2)} s in 1 s of real ` +
      'time; it should run');
}

/// Back from a pause, a work scene waits under "Tap to go on": the clock stands until a tap.
async function tapToGoOn(page, what) {
  const o = await ok(page, {op: 'find', name: 'GoOnCanvas'});
  assert.ok(o.found && o.object.active_in_hierarchy, `${what}: no "Tap to go on" overlay`);
  const drop = await clockDrop(page, 800);
  assert.ok(drop <= STILL_SLACK, `${what}: the clock fell ${drop.toFixed(2)} s before the tap`);
  await ok(page, {op: 'tap', name: 'GoOnShade'});
}

module.exports = {PHONE, start, ok, field, startClock, sleep, buildDir, contentIndex, clockDrop,
  assertRunning, tapToGoOn, STILL_SLACK};
