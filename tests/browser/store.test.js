// The player's progress in the page: one tab plays and the others never write, saves that fail
// are told and tried again, a first read that fails never leads to a fresh store written over
// the real one, a page that keeps nothing says so, a coarse clock loses no write, a damaged
// store is set aside and the player told once, an earlier version's store is taken over, and
// the page's Content-Security-Policy holds through play.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const fs = require('fs');
const path = require('path');
const {PHONE, sleep, start} = require('./game');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {waitReady} = require(path.join(lib, 'browser'));

const DB = 'cakeshop-progress';
// The store of earlier versions: SQLite's file in emscripten's IDBFS folder database.
const OLD_DB = '/libsdl/cakeshop/cakeshop';
const OLD_FILE = OLD_DB + '/progress.db';
// Made by the desktop's store (tools/web/make_old_store.sh): the values it holds.
const OLD_FIXTURE = path.join(__dirname, '..', 'fixtures', 'web', 'old-progress.db');
const OLD_VALUES = JSON.parse(fs.readFileSync(OLD_FIXTURE + '.json', 'utf8'));
const NOT_KEPT = 'Progress is not kept here';

let game;
let site;
let chrome;
before(async () => {
  game = await start();
  ({site, chrome} = game);
});
after(async () => {
  if (game) await game.close();
});

/// Runs body(ctx) in a fresh profile of its own (storage, locks), as a new player's browser.
async function inProfile(body) {
  const ctx = await chrome.browser.createBrowserContext();
  try {
    await body(ctx);
  } finally {
    await ctx.close();
  }
}

/// Loads the page again, as a player coming back, and waits for the game.
async function reopen(page) {
  await page.reload({waitUntil: 'load'});
  await waitReady(page);
}

/// A tab of ctx on the game's page, with inject run before the page's own scripts; waits for
/// the game when ready is true.
async function tab(ctx, {inject = null, arg = null, ready = true} = {}) {
  const page = await ctx.newPage();
  if (process.env.CAKE_TEST_VERBOSE) {
    page.on('console', (m) => console.error(`page ${m.type()}: ${m.text()}`));
  }
  await page.setViewport(PHONE);
  if (inject) await page.evaluateOnNewDocument(inject, arg);
  await page.goto(site.url, {waitUntil: 'load'});
  if (ready) await waitReady(page);
  return page;
}

async function drive(page, req) {
  return JSON.parse(await page.evaluate((l) => window.cakeshop.drive(l), JSON.stringify(req)));
}

async function prefs(page) {
  return (await drive(page, {op: 'prefs'})).prefs;
}

async function write(page, values) {
  const a = await drive(page, {op: 'setprefs', prefs: values});
  assert.ok(a.ok, JSON.stringify(a));
}

/// Resolves to 'ok' or the rejection's text; 'hung' when it settles in neither within ms.
function flush(page, ms = 8000) {
  return page.evaluate((ms) => Promise.race([
    window.cakeshop.flush().then(() => 'ok', (e) => 'rejected: ' + (e && e.message)),
    new Promise((r) => setTimeout(() => r('hung'), ms))]), ms);
}

/// What the page says about the progress: {state, text, shown, button}.
function keep(page) {
  return page.$eval('#keep', (e) => ({state: e.dataset.state || '', text: e.textContent.trim(),
    shown: !e.hidden, button: !!e.querySelector('button:not([hidden])')}))
      .catch(() => ({state: 'no #keep element', text: '', shown: false, button: false}));
}

async function waitKeep(page, state, ms = 15000) {
  const t0 = Date.now();
  let k;
  while (Date.now() - t0 < ms) {
    k = await keep(page);
    if (k.state === state && (k.shown || state === 'kept')) return k;
    await sleep(100);
  }
  assert.fail(`the page never said "${state}" (it says ${JSON.stringify(k)})`);
}

async function noticeText(page) {
  const a = await drive(page, {op: 'find', name: 'PrivacyText'});
  return a.found ? a.object.text : null;
}

/// Opens a plain file of the site (no game) in ctx, to reach its IndexedDB from there.
async function bare(ctx) {
  const page = await ctx.newPage();
  await page.goto(site.url + 'manifest.webmanifest');
  return page;
}

/// The record of our store under key (undefined when there is none).
function record(page, key = 'progress') {
  return page.evaluate((db, key) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db, 1);
    open.onupgradeneeded = () => open.result.createObjectStore('store');
    open.onsuccess = () => {
      const req = open.result.transaction('store').objectStore('store').get(key);
      req.onsuccess = () => { open.result.close(); resolve(req.result); };
      req.onerror = () => reject(req.error);
    };
    open.onerror = () => reject(open.error);
  }), DB, key);
}

function keys(page) {
  return page.evaluate((db) => new Promise((resolve) => {
    const open = indexedDB.open(db, 1);
    open.onupgradeneeded = () => open.result.createObjectStore('store');
    open.onsuccess = () => {
      const req = open.result.transaction('store').objectStore('store').getAllKeys();
      req.onsuccess = () => { open.result.close(); resolve(req.result); };
    };
  }), DB);
}

function putRecord(page, value) {
  return page.evaluate((db, value) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db, 1);
    open.onupgradeneeded = () => open.result.createObjectStore('store');
    open.onsuccess = () => {
      const tx = open.result.transaction('store', 'readwrite');
      tx.objectStore('store').put(value, 'progress');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), DB, value);
}

/// Writes bytes as the old build's IDBFS did: the folder and the file in FILE_DATA.
function putOldFile(page, bytes) {
  return page.evaluate((db, file, bytes) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db, 21);
    open.onupgradeneeded = () => {
      const s = open.result.createObjectStore('FILE_DATA');
      s.createIndex('timestamp', 'timestamp', {unique: false});
    };
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      const s = tx.objectStore('FILE_DATA');
      s.put({timestamp: new Date(), mode: 16877}, db);
      s.put({timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes)}, file);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }), OLD_DB, OLD_FILE, Array.from(bytes));
}

function oldFile(page) {
  return page.evaluate((db, file) => new Promise((resolve) => {
    const open = indexedDB.open(db);
    open.onsuccess = () => {
      const req = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      req.onsuccess = () => {
        open.result.close();
        resolve(req.result && Array.from(req.result.contents));
      };
    };
  }), OLD_DB, OLD_FILE);
}

describe('one tab plays', {timeout: 240000}, () => {
  // The same story with the browser's locks and with the page's own lease where there are none.
  const cases = [
    {name: 'with navigator.locks', inject: null},
    {name: 'without navigator.locks (the lease in localStorage)', inject: () => {
      Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
    }},
  ];
  for (const c of cases) {
    it(`keeps what the playing tab earned, ${c.name}`, async () => inProfile(async (ctx) => {
      const a = await tab(ctx, {inject: c.inject});
      const b = await tab(ctx, {inject: c.inject, ready: false});
      const said = await waitKeep(b, 'elsewhere');
      assert.ok(said.button && /open in another tab/.test(said.text), JSON.stringify(said));
      await write(a, {level: 6, coin: 900});
      assert.equal(await flush(a), 'ok');
      // The idle tab closed: nothing of it reaches the store.
      await b.close({runBeforeUnload: true});
      await a.close({runBeforeUnload: true});
      const c2 = await tab(ctx, {inject: c.inject});
      assert.deepEqual([(await prefs(c2)).level, (await prefs(c2)).coin], [6, 900],
          'the tab opened after the others closed lost what the first earned');

      // Play here takes the game; the tab it was taken from stops and says so.
      const d = await tab(ctx, {inject: c.inject, ready: false});
      await waitKeep(d, 'elsewhere');
      const nav = d.waitForNavigation({waitUntil: 'load'});
      await d.$eval('#keep button', (b) => b.click());
      await nav;
      await waitReady(d);
      await waitKeep(c2, 'elsewhere');
      assert.equal((await prefs(d)).coin, 900);
      await write(d, {coin: 950});
      assert.equal(await flush(d), 'ok');
      // The stale tab takes the game back: it reads the store afresh, never its old copy.
      await c2.bringToFront();  // the player is on that tab: its frames run
      const nav2 = c2.waitForNavigation({waitUntil: 'load'});
      await c2.$eval('#keep button', (b) => b.click());
      await nav2;
      await waitReady(c2);
      await waitKeep(d, 'elsewhere');
      assert.equal((await prefs(c2)).coin, 950, 'the stale tab played on its old copy');
      await write(c2, {Privacy: 1});
      assert.equal(await flush(c2), 'ok');
      await d.close({runBeforeUnload: true});
      await c2.close({runBeforeUnload: true});
      const e = await tab(ctx, {inject: c.inject});
      const p = await prefs(e);
      assert.deepEqual([p.level, p.coin, p.Privacy], [6, 950, 1]);
    }));
  }
  it('never writes over a record another tab claimed since this one read it', async () =>
    inProfile(async (ctx) => {
      const page = await tab(ctx);
      await write(page, {coin: 5});
      assert.equal(await flush(page), 'ok');
      // As a tab that took the game while this one's lock or lease was not seen would leave it.
      await putRecord(await bare(ctx), {generation: 99, owner: 'another tab', values: {coin: 1234}});
      await page.bringToFront();
      const nav = page.waitForNavigation({waitUntil: 'load'});
      await write(page, {coin: 10});
      await nav;  // the tab stops, and starts again from what the store holds now
      await waitReady(page);
      assert.equal((await prefs(page)).coin, 1234, 'the stale tab wrote over the newer record');
    }));
});

describe('a save that fails', {timeout: 180000}, () => {
  // Armed from the test: the next save of the progress fails once in the given way.
  function failOnce() {
    // What the page said, and when, however soon the next try mends it.
    window.keepSaid = [];
    window.addEventListener('cakeshopkeep', (e) => setTimeout(() => window.keepSaid.push(
        [e.detail.state, document.getElementById('keep').textContent]), 0));
    const ours = (name) => name === 'cakeshop-progress' || name === '/libsdl/cakeshop/cakeshop';
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const how = window.failNextSave;
      if (!how || !ours(this.transaction.db.name) || how === 'closed') return put.apply(this, args);
      window.failNextSave = null;
      if (how === 'full') throw new DOMException('the disk is full', 'QuotaExceededError');
      const r = put.apply(this, args);
      this.transaction.abort();
      return r;
    };
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      if (window.failNextSave === 'closed' && ours(this.name) && args[1] === 'readwrite') {
        window.failNextSave = null;
        this.close();  // as the browser does when it clears the site's storage
      }
      return transaction.apply(this, args);
    };
  }
  for (const how of ['aborted', 'full', 'closed']) {
    it(`is told, tried again and later saves kept (${how})`, async () => inProfile(async (ctx) => {
      const page = await tab(ctx, {inject: failOnce});
      await page.evaluate((h) => { window.failNextSave = h; }, how);
      await write(page, {coin: 5});
      const first = await flush(page);
      assert.match(first, /^rejected: the progress could not be saved/);
      const said = await page.evaluate(() => window.keepSaid);
      assert.ok(said.some(([state, text]) => state === 'failing' && /could not be saved/.test(text)),
          `the page never said the save failed: ${JSON.stringify(said)}`);
      let settled = first;
      for (let i = 0; i < 40 && settled !== 'ok'; ++i) {
        await sleep(250);
        settled = await flush(page);
      }
      assert.equal(settled, 'ok', 'the failed save was never tried again');
      assert.equal((await keep(page)).shown, false, 'the page still says saving fails');
      await write(page, {coin: 10});
      assert.equal(await flush(page), 'ok');
      await reopen(page);
      assert.equal((await prefs(page)).coin, 10);
    }));
  }
});

describe('a store that cannot be read or kept', {timeout: 180000}, () => {
  function failReads(times) {
    let left = times;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name, ...rest) {
      if (name !== '/cakeshop-rasters' && left > 0) {
        left -= 1;
        throw new DOMException('the disk did not answer', 'UnknownError');
      }
      return open.call(this, name, ...rest);
    };
  }
  function noIndexedDB() {
    Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
  }
  const cases = [
    {name: 'a first read that throws once', inject: failReads, arg: 1, kept: true},
    {name: 'a read that keeps throwing', inject: failReads, arg: 1000, kept: false,
      state: 'unreadable'},
    {name: 'no IndexedDB', inject: noIndexedDB, kept: false, state: 'unavailable'},
  ];
  for (const c of cases) {
    it(`${c.kept ? 'keeps' : 'says it cannot keep'} the progress: ${c.name}`, async () => inProfile(async (ctx) => {
      const first = await tab(ctx);
      await write(first, {level: 6, coin: 900});
      assert.equal(await flush(first), 'ok');
      await first.close({runBeforeUnload: true});

      const page = await tab(ctx, {inject: c.inject, arg: c.arg});
      const p = await prefs(page);
      const notice = await noticeText(page);
      if (c.kept) {
        assert.deepEqual([p.level, p.coin], [6, 900], 'the progress was not read');
        assert.equal((await keep(page)).shown, false);
        assert.ok(!notice.startsWith(NOT_KEPT), notice);
      } else {
        const said = await waitKeep(page, c.state);
        assert.match(said.text, /not kept|could not be read/);
        assert.ok(notice.startsWith(NOT_KEPT), `the notice says "${notice}"`);
      }
      await write(page, {coin: 905});
      const flushed = await flush(page);
      assert.equal(flushed === 'ok', c.kept, `flush: ${flushed}`);
      await page.close({runBeforeUnload: true});
      const again = await tab(ctx);
      assert.equal((await prefs(again)).coin, c.kept ? 905 : 900,
          'a store that could not be read was written over');
    }));
  }
});

describe('the store read while the code comes', {timeout: 120000}, () => {
  // The game starts once its code, the kept pictures and the store are in: the store is read
  // beside the code, not after it. Here the code is held back until the store has been read.
  it('is read before the code has come', async () => inProfile(async (ctx) => {
    const page = await ctx.newPage();
    await page.setViewport(PHONE);
    await page.setRequestInterception(true);
    let release;
    const held = new Promise((r) => { release = r; });
    page.on('request', (req) => {
      if (new URL(req.url()).pathname.endsWith('/cakeshop.wasm')) held.then(() => req.continue());
      else req.continue();
    });
    await page.goto(site.url, {waitUntil: 'domcontentloaded'});
    let state = null;
    for (let i = 0; i < 100 && state !== 'kept'; ++i) {
      await sleep(100);
      state = await page.evaluate(() => window.cakeshop && window.cakeshop.store().state);
    }
    const started = await page.evaluate(() => !!(window.Module && window.Module.calledRun));
    release();
    assert.equal(state, 'kept', 'the store was not read while the code was held back');
    assert.equal(started, false, 'the game started without its code');
    await waitReady(page);
    await page.close();
  }));
});

describe('a coarse clock', {timeout: 180000}, () => {
  it('loses no write made within one tick of another', async () => inProfile(async (ctx) => {
    const page = await tab(ctx, {inject: () => {
      const now = Date.now;
      Date.now = () => Math.floor(now() / 100) * 100;
    }});
    // The second write a moment after the first, inside one tick of the coarse clock. A copy by
    // timestamps loses it when it lands after the first copy read the file: at the longer gaps,
    // some of the tries.
    const gaps = [0, 20, 40, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95];
    let i = 0;
    for (const gap of [...gaps, ...gaps]) {
      i += 1;
      await page.evaluate(async (i, gap) => {
        window.cakeshop.drive(JSON.stringify({op: 'setprefs', prefs: {coin: 10 * i}}));
        await new Promise((r) => setTimeout(r, gap));
        window.cakeshop.drive(JSON.stringify({op: 'setprefs', prefs: {coin: 10 * i + 5}}));
      }, i, gap);
      assert.equal(await flush(page), 'ok');
      await reopen(page);
      assert.equal((await prefs(page)).coin, 10 * i + 5,
          `try ${i}: the write ${gap} ms after another was lost`);
    }
  }));
});

describe('a damaged store', {timeout: 180000}, () => {
  const cases = [
    {name: 'a record that is no store', record: 'cakes'},
    {name: 'a value that is no number',
      record: {generation: 3, owner: 'x', values: {coin: 'lots', level: 4}}},
    {name: "an earlier version's file that is not SQLite's", old: Buffer.from('not a store at all')},
    {name: "an earlier version's file cut short", old: fs.readFileSync(OLD_FIXTURE).subarray(0, 2000)},
  ];
  for (const c of cases) {
    it(`is kept aside and the player told once: ${c.name}`, async () => inProfile(async (ctx) => {
      const setup = await bare(ctx);
      if (c.record !== undefined) await putRecord(setup, c.record);
      if (c.old) await putOldFile(setup, c.old);
      const page = await tab(ctx);
      const said = await waitKeep(page, 'damaged');
      assert.match(said.text, /damaged/);
      assert.equal((await prefs(page)).coin, undefined, 'the damaged store was read');
      if (c.record !== undefined) {
        const aside = (await keys(setup)).filter((k) => k.startsWith('broken-'));
        assert.equal(aside.length, 1, `kept aside: ${aside}`);
        assert.deepEqual(await record(setup, aside[0]), c.record);
      } else {
        assert.deepEqual(await oldFile(setup), Array.from(c.old), 'the old file was changed');
      }
      await write(page, {coin: 5});
      assert.equal(await flush(page), 'ok');
      await reopen(page);
      assert.equal((await keep(page)).shown, false, 'the player was told twice');
      assert.equal((await prefs(page)).coin, 5);
    }));
  }
});

describe("an earlier version's store", {timeout: 120000}, () => {
  it('is taken over once and left as it was', async () => inProfile(async (ctx) => {
    const setup = await bare(ctx);
    const bytes = fs.readFileSync(OLD_FIXTURE);
    await putOldFile(setup, bytes);
    const page = await tab(ctx);
    const p = await prefs(page);
    for (const [k, v] of Object.entries(OLD_VALUES)) assert.equal(p[k], v, `key ${k}`);
    assert.equal((await keep(page)).shown, false);
    await write(page, {coin: OLD_VALUES.coin + 5});
    assert.equal(await flush(page), 'ok');
    await reopen(page);
    assert.equal((await prefs(page)).coin, OLD_VALUES.coin + 5, 'the old store was read again');
    assert.deepEqual(await oldFile(setup), Array.from(bytes), 'the old store was changed');
  }));
});

describe('the Content-Security-Policy', {timeout: 180000}, () => {
  it('holds, and nothing in play breaks it', async () => inProfile(async (ctx) => {
    const page = await tab(ctx, {inject: () => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation',
          (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
    }});
    for (const scene of ['SelectionScene', 'CustomerOrder', 'CakeMaking', 'ToppingScene',
      'PackingScene', 'ServingScene', 'MainMenu']) {
      const a = await drive(page, {op: 'load', scene});
      assert.ok(a.ok, JSON.stringify(a));
      await drive(page, {op: 'step', frames: 30});
    }
    await page.mouse.click(400, 200);
    await sleep(500);
    assert.deepEqual(await page.evaluate(() => window.violations), [],
        'play broke the page\'s policy');
    // The policy is there: an inline script is refused, and reported.
    const ran = await page.evaluate(async () => {
      const s = document.createElement('script');
      s.textContent = 'window.inlineRan = true';
      document.body.appendChild(s);
      await new Promise((r) => setTimeout(r, 100));
      return !!window.inlineRan;
    });
    assert.equal(ran, false, 'an inline script ran: the page has no policy');
    assert.equal((await page.evaluate(() => window.violations)).length, 1);
  }));
});
