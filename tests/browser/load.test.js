// A first visit over a phone's network: the bar from the start rising with the bytes, only the
// first frame's files before it, "Try again" when a file does not come, every scene and sound
// with the network off after the first visit, and a deploy copied in name order never mixing
// two builds in the offline cache.
'use strict';

const assert = require('node:assert/strict');
const {describe, it} = require('node:test');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {buildDir, contentIndex, sleep} = require('./game');
const lib = path.join(__dirname, '..', '..', 'tools', 'web', 'lib');
const {launch, waitReady} = require(path.join(lib, 'browser'));
const {serve} = require(path.join(lib, 'serve'));

// A common web audit's mobile network: 150 ms round trip, 1.6 Mb/s down, 0.75 Mb/s up.
const PHONE_NETWORK = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8};

const drive = (page, req) => page.evaluate((l) => JSON.parse(window.cakeshop.drive(l)),
    JSON.stringify(req));

async function withBrowser(dir, options, body) {
  const site = await serve(dir, options);
  const chrome = await launch(null);
  try {
    const page = await chrome.browser.newPage();
    await body(page, site, chrome);
  } finally {
    await chrome.close();
    await site.close();
  }
}

// The bar as the player sees it, sampled until the first frame; and the files asked for by
// then.
function watchBar() {
  window.barSeen = [];
  const look = () => {
    const bar = document.querySelector('progress, [role="progressbar"]');
    const r = bar && bar.getBoundingClientRect();
    const value = bar ? Number(bar.getAttribute('aria-valuenow') || bar.value * 100) : NaN;
    window.barSeen.push({shown: !!(r && r.width > 0 && r.height > 0), value});
  };
  const timer = setInterval(look, 100);
  window.addEventListener('cakeshopready', () => {
    clearInterval(timer);
    look();
    window.beforeFirstFrame = performance.getEntriesByType('resource')
        .map((e) => new URL(e.name).pathname.slice(1));
  });
}

const loadText = (page) => page.$eval('#load', (e) => (e.hidden ? '' : e.textContent.trim()));
const retryShown = (page) => page.$eval('#load-retry', (b) => !b.hidden &&
    b.getBoundingClientRect().width > 0);

const bytesOf = (dir, file) => crypto.createHash('sha256')
    .update(fs.readFileSync(path.join(dir, file))).digest('hex');

describe('a first visit', {timeout: 420000}, () => {
  it('shows a bar that rises on a phone\'s network; only the first frame\'s files come before it',
      async () => {
        const index = contentIndex(buildDir());
        await withBrowser(buildDir(), {}, async (page, site) => {
          const cdp = await page.createCDPSession();
          await cdp.send('Network.enable');
          await cdp.send('Network.emulateNetworkConditions', PHONE_NETWORK);
          await page.evaluateOnNewDocument(watchBar);
          await page.goto(site.url, {waitUntil: 'domcontentloaded', timeout: 120000});
          await page.waitForFunction('!!window.beforeFirstFrame', {timeout: 120000});
          const seen = await page.evaluate(() => window.barSeen);
          const early = await page.evaluate(() => window.beforeFirstFrame);
          const shown = seen.filter((s) => s.shown);
          assert.ok(shown.length > 0, 'no bar was shown before the first frame');
          const values = shown.map((s) => s.value);
          assert.ok(values.every((v, i) => i === 0 || v >= values[i - 1]),
              `the bar went back: ${values}`);
          assert.ok(new Set(values).size >= 3 && values.at(-1) >= 50,
              `the bar did not rise with the bytes: ${values}`);
          const later = index.packs.slice(1).map((p) => p.file).filter((f) => early.includes(f));
          assert.deepEqual(later, [], 'later packs came before the first frame');
          assert.ok(early.includes(index.packs[0].file), 'the first pack did not come first');
          // The install icons wait for the manifest, linked once the first frame is up.
          assert.deepEqual(early.filter((f) => /^icons\/icon-\d{3}/.test(f)), [],
              'an install icon came before the first frame');
          assert.ok(await page.$('link[rel="manifest"]'),
              'no manifest linked after the first frame');
          // The rest comes in the background, and the bar is gone meanwhile.
          assert.equal(await loadText(page), '');
          assert.ok(await page.$eval('#load', (e) => e.hidden), 'the bar stays after the first frame');
          await page.waitForFunction('window.cakeshopLoader.done()', {timeout: 120000});
        });
      });

  // Each file of the first frame, cut half way once: the bar says so and "Try again" recovers.
  const firstFrameFiles = (index) => [index.packs[0].file, 'cakeshop.wasm', 'cakeshop.js',
    'content-index.js'];
  for (const which of [0, 1, 2, 3]) {
    it(`says so when ${['the first pack', 'the wasm', 'cakeshop.js', 'content-index.js'][which]} ` +
       'does not come, and "Try again" loads what is missing', async () => {
      const file = firstFrameFiles(contentIndex(buildDir()))[which];
      let drops = 1;
      const drop = (rel) => rel === file && drops-- > 0;
      await withBrowser(buildDir(), {drop}, async (page, site) => {
        await page.goto(site.url, {waitUntil: 'load'});
        await page.waitForFunction(() => {
          const b = document.getElementById('load-retry');
          return b && !b.hidden;
        }, {timeout: 60000});
        assert.match(await loadText(page), /network dropped/i);
        assert.equal(await page.evaluate(() => !!window.cakeshopPage.state().readyAt), false);
        await page.tap('#load-retry');
        await waitReady(page);
        assert.equal((await drive(page, {op: 'scene'})).scene, 'MainMenu');
        assert.equal(await retryShown(page), false);
      });
    });
  }

  it('checks the scenes right after the first frame: a broken one stops the game, named',
      async () => {
        // A copy of the build whose serving scene, in the first pack, is no JSON any more.
        const root = fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-broken-'));
        try {
          fs.cpSync(buildDir(), root, {recursive: true});
          const first = contentIndex(root).packs[0];
          let at = 0;
          for (const [file, bytes] of first.files) {
            if (file.endsWith('/scenes/ServingScene.json')) break;
            at += bytes;
          }
          assert.ok(at < first.bytes, 'the first pack holds no serving scene');
          const pack = path.join(root, first.file);
          const body = fs.readFileSync(pack);
          body[at] = 'x'.charCodeAt(0);
          fs.writeFileSync(pack, body);
          for (const copy of ['.gz', '.br']) fs.rmSync(pack + copy);
          await withBrowser(root, {}, async (page, site) => {
            const lines = [];
            page.on('console', (m) => lines.push(m.text()));
            await page.goto(site.url, {waitUntil: 'load'});
            await page.waitForFunction('window.cakeshop && window.cakeshopPage.state().readyAt',
                {timeout: 60000});
            await page.waitForFunction(() => /stopped/.test(
                document.getElementById('status').textContent), {timeout: 30000});
            assert.ok(lines.some((l) => /bad content: scenes\/ServingScene\.json/.test(l)),
                `no line named the broken scene: ${lines.join(' / ')}`);
          });
        } finally {
          fs.rmSync(root, {recursive: true, force: true});
        }
      });

  it('tries a background file again, and a scene that needs it waits with the bar', async () => {
    const index = contentIndex(buildDir());
    const selection = index.packs[index.scenes.SelectionScene].file;
    let down = true;
    await withBrowser(buildDir(), {drop: (rel) => down && rel === selection}, async (page, site) => {
      await page.goto(site.url, {waitUntil: 'load'});
      await page.waitForFunction('window.cakeshop && window.cakeshopPage.state().readyAt',
          {timeout: 60000});
      const notice = await drive(page, {op: 'find', name: 'PrivacyOkBtn'});
      if (notice.found && notice.object.active_in_hierarchy) {
        await drive(page, {op: 'tap', handler: 'ConcentAndPolicy.PrivacyOkay'});
      }
      assert.ok((await drive(page, {op: 'tap', handler: 'MainMenu.Play'})).ok);
      await drive(page, {op: 'step', frames: 5});
      await page.waitForFunction(() => !document.getElementById('load-retry').hidden,
          {timeout: 60000});
      await drive(page, {op: 'step', frames: 30});
      assert.equal((await drive(page, {op: 'scene'})).scene, 'MainMenu',
          'the level selection started without its pictures');
      assert.ok(await page.$eval('#load', (e) => !e.hidden && e.classList.contains('waiting')),
          'a waiting scene shows no bar');
      assert.match(await loadText(page), /network dropped/i);
      down = false;
      await page.tap('#load-retry');
      for (let i = 0; i < 100 && (await drive(page, {op: 'scene'})).scene !== 'SelectionScene';
        ++i) {
        await sleep(50);
        await drive(page, {op: 'step', frames: 2});
      }
      assert.equal((await drive(page, {op: 'scene'})).scene, 'SelectionScene');
      assert.ok(await page.$eval('#load', (e) => e.hidden), 'the bar stays after the scene came');
      const errors = (await drive(page, {op: 'log'})).lines.filter((l) => l.level === 'error');
      assert.deepEqual(errors, []);
    });
  });
});

describe('the offline cache', {timeout: 300000}, () => {
  it('holds every file after a first visit: every scene plays with no network, sounds too',
      async () => {
        const dir = buildDir();
        const index = contentIndex(dir);
        await withBrowser(dir, {}, async (page, site) => {
          await page.goto(site.url, {waitUntil: 'load'});
          await waitReady(page);
          await page.evaluate(() => navigator.serviceWorker.ready);
          await page.waitForFunction('!!navigator.serviceWorker.controller', {timeout: 20000})
              .catch(() => page.reload({waitUntil: 'load'}));
          await page.setOfflineMode(true);
          await page.reload({waitUntil: 'load'});
          await waitReady(page);
          // The first touch lets the sound play.
          await page.touchscreen.tap(422, 40);
          await page.waitForFunction(() => window.cakeshopPage.state().audio.includes('running'),
              {timeout: 10000});
          for (const scene of Object.keys(index.scenes)) {
            assert.ok((await drive(page, {op: 'load', scene})).ok, scene);
            await drive(page, {op: 'step', frames: 20});
          }
          // Every sound the game has is in, and the music plays with the network off.
          const sounds = index.packs.flatMap((p) => p.files.map((f) => f[0]))
              .filter((f) => f.includes('/sounds/')).map((f) => f.replace(/^\/content\//, ''));
          assert.ok(sounds.length > 0);
          const missing = await page.evaluate((all) => all.filter((f) =>
            !window.Module.cakeshopContent.fileHere(f)), sounds);
          assert.deepEqual(missing, [], 'sounds that did not come with the network off');
          const errors = (await drive(page, {op: 'log'})).lines.filter((l) => l.level === 'error');
          assert.deepEqual(errors, [], 'with the network off something was missing');
          assert.equal(await page.evaluate(() => window.cakeshopLoader.done()), true);
          await page.setOfflineMode(false);
        });
      });

  it('never mixes two builds when a deploy is copied in name order', async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-deploy-'));
    const live = path.join(root, 'live');
    const next = path.join(root, 'next');
    try {
      fs.cpSync(buildDir(), live, {recursive: true});
      // The next build: other code (a changed cakeshop.js), stamped anew.
      fs.cpSync(buildDir(), next, {recursive: true});
      fs.appendFileSync(path.join(next, 'cakeshop.js'), '\n// the next build\n');
      for (const d of [live, next]) {
        for (const f of fs.readdirSync(d)) {
          if (/\.(gz|br)$/.test(f)) fs.rmSync(path.join(d, f));
        }
      }
      require('child_process').execFileSync('python3',
          [path.join(__dirname, '..', '..', 'tools', 'web', 'stamp.py'), next]);
      await withBrowser(live, {}, async (page, site) => {
        const cached = () => page.evaluate(async () => {
          const out = {};
          for (const name of await caches.keys()) {
            const c = await caches.open(name);
            out[name] = {};
            for (const req of await c.keys()) {
              const buf = await (await c.match(req)).arrayBuffer();
              const d = new Uint8Array(await crypto.subtle.digest('SHA-256', buf));
              out[name][new URL(req.url).pathname.slice(1)] =
                  Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
            }
          }
          return out;
        });
        const stampOf = (d) => {
          const t = fs.readFileSync(path.join(d, 'build-stamp.js'), 'utf8');
          return JSON.parse(t.slice(t.indexOf('=') + 1).trim().replace(/;$/, ''));
        };
        const visit = async () => {
          await page.goto(site.url, {waitUntil: 'load'});
          await waitReady(page);
          await page.evaluate(() => navigator.serviceWorker.ready);
          // Let an update install (or fail to) before looking.
          await page.evaluate(() => navigator.serviceWorker.getRegistration()
              .then((r) => r.update()).catch(() => {}));
          await sleep(1500);
        };
        await visit();
        // Copied in name order: build-stamp.js before cakeshop.js; the visit comes between.
        const names = fs.readdirSync(next).sort();
        const at = names.indexOf('cakeshop.js');
        for (const f of names.slice(0, at)) {
          if (fs.statSync(path.join(next, f)).isFile()) {
            fs.copyFileSync(path.join(next, f), path.join(live, f));
          }
        }
        await visit();
        for (const f of names.slice(at)) {
          const from = path.join(next, f);
          if (fs.statSync(from).isFile()) fs.copyFileSync(from, path.join(live, f));
          else fs.cpSync(from, path.join(live, f), {recursive: true});
        }
        await visit();
        await visit();
        const stamps = {[stampOf(buildDir()).stamp]: stampOf(buildDir()),
          [stampOf(next).stamp]: stampOf(next)};
        const caches = await cached();
        for (const [name, files] of Object.entries(caches)) {
          const build = stamps[name.replace(/^cakeshop-/, '')];
          assert.ok(build, `a cache of no build: ${name}`);
          for (const [file, sha] of Object.entries(files)) {
            assert.equal(sha, build.sha256[file], `${name} holds ${file} of another build`);
          }
        }
        const now = caches['cakeshop-' + stampOf(next).stamp];
        assert.ok(now, 'the new build was never cached');
        assert.equal(now['cakeshop.js'], bytesOf(next, 'cakeshop.js'));
      });
    } finally {
      fs.rmSync(root, {recursive: true, force: true});
    }
  });
});
