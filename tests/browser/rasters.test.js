// The rasterised pictures kept in the page's IndexedDB: a second load reads its first frame's
// pictures from there instead of rasterising them; a damaged one, a changed picture and another
// pixel ratio are rasterised anew, never shown from what was kept.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PHONE, buildDir} = require('./game');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {launch, waitReady} = require(path.join(lib, 'browser'));
const {serve} = require(path.join(lib, 'serve'));

// The kept pictures' database: emscripten's IDBFS names it by the folder it is mounted on.
const DB = '/cakeshop-rasters';
// A picture of the main menu's first frame, changed in the build below.
const CHANGED = path.join(__dirname, '..', '..', 'content', 'images', 'UI', 'Play.svg');

/// Loads the page anew (from the network: the build may have changed under it) and waits until
/// what it made is in IndexedDB; where the first frame's pictures came from.
async function load(page) {
  await page.reload({waitUntil: 'load'});
  await waitReady(page);
  const counts = await page.evaluate(() => window.firstFrameRasters);
  await page.evaluate(() => window.cakeshop.flush());
  return counts;
}

/// The kept files in IndexedDB as [path, bytes], largest first.
function keptFiles(page) {
  return page.evaluate((db) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const out = [];
      const req = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      req.onsuccess = () => {
        const c = req.result;
        if (!c) {
          open.result.close();
          resolve(out.sort((a, b) => b[1] - a[1]));
          return;
        }
        if (c.value.contents) out.push([c.key, c.value.contents.length]);
        c.continue();
      };
    };
  }), DB);
}

/// Flips one byte among the pixels of the kept file at key (its last, in a short one), in
/// IndexedDB itself.
function damage(page, key) {
  return page.evaluate((db, key) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      store.get(key).onsuccess = (e) => {
        const entry = e.target.result;
        entry.contents = new Uint8Array(entry.contents);
        entry.contents[Math.min(48 + 1000, entry.contents.length - 1)] ^= 0x40;
        store.put(entry, key);
      };
      tx.oncomplete = () => {
        open.result.close();
        resolve();
      };
      tx.onerror = () => reject(tx.error);
    };
  }), DB, key);
}

/// Changes one colour digit of the picture file inside the build's packed content, in place.
function changePicture(dir) {
  const svg = fs.readFileSync(CHANGED);
  const data = fs.readdirSync(dir).filter((f) => f.endsWith('.pack')).map((f) => path.join(dir, f))
      .find((f) => fs.readFileSync(f).includes(svg));
  assert.ok(data, `${CHANGED} is not in the packed content`);
  // The compressed copies would still carry the old picture.
  for (const ext of ['.gz', '.br']) fs.rmSync(data + ext, {force: true});
  const packed = fs.readFileSync(data);
  const at = packed.indexOf(svg);
  const hash = packed.indexOf('fill="#', at) + 'fill="#'.length;
  assert.ok(hash > at && hash < at + svg.length, 'the picture has no fill colour to change');
  packed[hash] = packed[hash] === 0x30 ? 0x31 : 0x30;
  fs.writeFileSync(data, packed);
}

describe('the kept pictures', {timeout: 300000}, () => {
  let dir;
  let site;
  let chrome;
  let page;
  let first;
  let firstReadEarly;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-rasters-'));
    fs.cpSync(buildDir(), dir, {recursive: true});
    site = await serve(dir);
    chrome = await launch(null);
    page = await chrome.browser.newPage();
    await page.setBypassServiceWorker(true);
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(() => window.addEventListener('cakeshopready', () => {
      window.firstFrameRasters = window.cakeshop.rasters();
    }));
    await page.goto(site.url, {waitUntil: 'load'});
    await waitReady(page);
    first = await page.evaluate(() => window.firstFrameRasters);
    firstReadEarly = await page.evaluate(() => window.Module.cakeshopKeptReadEarly);
    await page.evaluate(() => window.cakeshop.flush());
  });
  after(async () => {
    if (chrome) await chrome.close();
    if (site) await site.close();
    if (dir) fs.rmSync(dir, {recursive: true, force: true});
  });

  it('are rasterised on the first visit and read from IndexedDB on the next', async () => {
    assert.equal(first.fromCache, 0, 'a new profile had kept pictures');
    assert.ok(first.rasterised > 5, `the first frame rasterised only ${first.rasterised}`);
    const kept = await keptFiles(page);
    assert.ok(kept.length >= first.rasterised, `${kept.length} files kept in IndexedDB`);
    const again = await load(page);
    assert.deepEqual(again, {fromCache: first.rasterised, rasterised: 0},
        'the second load did not read its first frame from the kept pictures');
    // Read while the code came, not once it had; on the first visit there was nothing to read.
    assert.equal(firstReadEarly, false);
    assert.equal(await page.evaluate(() => window.Module.cakeshopKeptReadEarly), true,
        'the kept pictures were read after the code came');
  });

  it('makes damaged ones anew, and keeps them again', async () => {
    // Every one: the first frame reads a large picture's half-size raster, its own later.
    for (const [key] of await keptFiles(page)) await damage(page, key);
    assert.deepEqual(await load(page), {fromCache: 0, rasterised: first.rasterised},
        'a damaged picture was not made anew');
    assert.deepEqual(await load(page), {fromCache: first.rasterised, rasterised: 0},
        'the pictures made anew were not kept');
  });

  it('rasterises a picture of another pixel ratio anew and keeps both', async () => {
    await page.setViewport({...PHONE, deviceScaleFactor: 2});
    const other = await load(page);
    assert.equal(other.fromCache + other.rasterised, first.rasterised);
    // Only rasters of the same size in pixels at both ratios are shared: the shade, a flat
    // colour made small, and a large picture's quick one (a third of its size at 3, half at 2).
    assert.ok(other.rasterised >= first.rasterised - 2,
        `at pixel ratio 2, ${other.fromCache} pictures came from those made at 3`);
    await page.setViewport(PHONE);
    assert.deepEqual(await load(page), {fromCache: first.rasterised, rasterised: 0});
  });

  it('keeps them when a picture goes while they are copied out', async () => {
    const errors = [];
    const said = (m) => m.type() === 'error' && errors.push(m.text());
    page.on('console', said);
    try {
      // The game lets a raster go (its file removed) while a copy is reading the folder.
      await page.evaluate(async () => {
        FS.writeFile('/cakeshop-rasters/gone-soon', 'x');
        cakeshopRasters.sync();
        FS.unlink('/cakeshop-rasters/gone-soon');
        FS.writeFile('/cakeshop-rasters/made-after', 'y');
        cakeshopRasters.sync();
        await window.cakeshop.flush();
      });
    } finally {
      page.off('console', said);
    }
    assert.deepEqual(errors, []);
    const kept = (await keptFiles(page)).map(([key]) => key);
    assert.ok(kept.includes('/cakeshop-rasters/made-after'), 'what came after was not kept');
    assert.ok(!kept.includes('/cakeshop-rasters/gone-soon'), 'a file gone was kept');
  });

  it('rasterises a changed picture anew, never taking the one kept before', async () => {
    changePicture(dir);
    assert.deepEqual(await load(page), {fromCache: first.rasterised - 1, rasterised: 1},
        'the changed picture was taken from what the old build kept');
  });
});
