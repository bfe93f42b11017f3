#!/usr/bin/env node
// The browser build's figures, measured in headless Chromium as a landscape phone:
//   - on a phone's network (the mobile profile of a common web audit), the game against a bare
//     SDL2 page built here from the same toolchain and the same SDL2 (tools/web/bare/): time to
//     the first frame and to a tappable main menu, bytes before the first frame and in all, cold
//     (a new profile) and warm (a second visit); both served by the same server, brotli as the
//     browser asks;
//   - bytes sent for a first visit (gzip, as the server sends them) and per file (loopback);
//   - page load to the game's first frame, cold (a new browser profile) and warm (a reload);
//   - frames per second in every scene (on the software GPU);
//   - one frame of game logic inside the page in every scene (driver steps, p50 and p99);
//   - memory of the page.
//
//   tools/web/figures.js [--network|--loopback] [OUT]   (OUT, else $CAKE_WEB_DIR: a build of
//     tools/web/build.sh; --network: the phone's network alone; --loopback: all but that)
// The bare page links the SDL2 of $CAKE_WEB_DEPS, else of the prefix tools/web/deps.sh prints.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {launch, openGame, drive, webDir} = require('./lib/browser');
const {serve} = require('./lib/serve');
const {measureNetwork} = require('./lib/network');

const COLD_RUNS = 3;
const WARM_RUNS = 5;
const FPS_SECONDS = 3;
const SCENES = ['MainMenu', 'SelectionScene', 'CustomerOrder', 'CakeMaking', 'ToppingScene',
  'PackingScene', 'ServingScene'];
const LOGIC_BATCHES = 300;
const LOGIC_BATCH_FRAMES = 10;

const median = (xs) => quantile(xs, 0.5);
function quantile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
}
const mb = (n) => (n / 1e6).toFixed(2);

function row(cells, widths) {
  return cells.map((c, i) => (i ? String(c).padStart(widths[i]) : String(c).padEnd(widths[i])))
      .join(' ');
}

/// Loads the page in a new profile until its offline cache is filled; the server's count of
/// the bytes it sent, by file.
async function firstVisit(chrome, site) {
  const page = await chrome.browser.newPage();
  site.sent.clear();
  await openGame(page, site.url);
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await page.close();
  return new Map(site.sent);
}

function printBytes(dir, sent) {
  console.log('== bytes of a first visit (brotli or gzip on the wire, loopback)');
  const w = [44, 12, 12, 12];
  console.log(row(['file', 'raw KB', 'gzip KB', 'sent KB'], w));
  let raw = 0;
  let gz = 0;
  // The build's .gz and .br copies stand in for their files on the wire: not files of their own.
  const files = fs.readdirSync(dir, {recursive: true}).filter((f) =>
    fs.statSync(path.join(dir, f)).isFile() && !/\.(gz|br)$/.test(f)).sort();
  for (const f of files) {
    const body = fs.readFileSync(path.join(dir, f));
    const z = zlib.gzipSync(body, {level: 9}).length;
    raw += body.length;
    gz += z;
    const s = sent.get(f);
    console.log(row([f, (body.length / 1e3).toFixed(1), (z / 1e3).toFixed(1),
      s === undefined ? '-' : (s / 1e3).toFixed(1)], w));
  }
  const total = [...sent.values()].reduce((a, b) => a + b, 0);
  console.log(row(['all files', (raw / 1e3).toFixed(1), (gz / 1e3).toFixed(1),
    (total / 1e3).toFixed(1)], w));
  console.log(`first visit: ${mb(total)} MB sent (target under 3 MB gzip)`);
}

async function readyAt(page) {
  return page.evaluate(() => window.cakeshopPage.state().readyAt);
}

/// Milliseconds from navigation to the first frame: cold in new profiles, warm on reloads.
async function startTimes(url) {
  const cold = [];
  let warm = [];
  for (let i = 0; i < COLD_RUNS; ++i) {
    const chrome = await launch(null);
    try {
      const page = await chrome.browser.newPage();
      await openGame(page, url);
      cold.push(await readyAt(page));
      if (i === 0) {
        await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
        for (let j = 0; j < WARM_RUNS; ++j) {
          await page.reload({waitUntil: 'load'});
          await openGame(page, page.url());
          warm.push(await readyAt(page));
        }
      }
    } finally {
      await chrome.close();
    }
  }
  return {cold, warm};
}

async function ask(page, req) {
  const a = JSON.parse(await drive(page, JSON.stringify(req)));
  if (!a.ok) throw new Error(`${JSON.stringify(req)}: ${a.error}`);
  return a;
}

/// The game's own frames per second in the live page over secs: the frames it ran (one per
/// animation frame the browser gave it) and the frames it drew a picture in, counted by the
/// game itself, not by the page's animation frames.
async function framesPerSecond(page, secs) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const f0 = window.cakeshop.frames();
    const t0 = performance.now();
    setTimeout(() => {
      const f1 = window.cakeshop.frames();
      const s = (performance.now() - t0) / 1000;
      resolve({run: (f1.run - f0.run) / s, drawn: (f1.drawn - f0.drawn) / s});
    }, ms);
  }), secs * 1000);
}

/// Frames the page draws per second over a few seconds in each scene, and the game logic of
/// one frame inside the page (driver steps timed in batches: the page's clock is coarse), with
/// the page's memory at the end.
async function scenes(chrome, url) {
  const page = await chrome.browser.newPage();
  await openGame(page, url);
  const rows = [];
  for (const scene of SCENES) {
    await ask(page, {op: 'load', scene});
    await ask(page, {op: 'step', frames: 30});
    const rate = await framesPerSecond(page, FPS_SECONDS);
    await page.evaluate(() => window.cakeshop.drawWhole(true));
    const whole = await framesPerSecond(page, FPS_SECONDS);
    await page.evaluate(() => window.cakeshop.drawWhole(false));
    const perFrame = await page.evaluate((batches, frames) => {
      const line = JSON.stringify({op: 'step', frames});
      const out = [];
      for (let i = 0; i < batches; ++i) {
        const t0 = performance.now();
        window.cakeshop.drive(line);
        out.push(((performance.now() - t0) * 1000) / frames);
      }
      return out;
    }, LOGIC_BATCHES, LOGIC_BATCH_FRAMES);
    rows.push({scene, fps: rate.run, drawn: rate.drawn, whole: whole.drawn,
      p50: median(perFrame), p99: quantile(perFrame, 0.99)});
  }
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
      .map((m) => [m.name, m.value]));
  const memory = await page.evaluate(async () => {
    const heap = typeof Module !== 'undefined' && Module.HEAPU8 ? Module.HEAPU8.length : null;
    let total = null;
    if (self.crossOriginIsolated && performance.measureUserAgentSpecificMemory) {
      total = (await performance.measureUserAgentSpecificMemory()).bytes;
    }
    return {heap, total};
  });
  await page.close();
  return {rows, js: metrics.JSHeapUsedSize, ...memory};
}

function printScenes(s) {
  console.log('\n== the page in each scene (844x390 at DPR 3, software GPU)');
  const w = [16, 8, 9, 10, 14, 14];
  console.log(row(['scene', 'fps', 'drawn/s', 'whole fps', 'logic p50 us', 'logic p99 us'], w));
  for (const r of s.rows) {
    console.log(row([r.scene, r.fps.toFixed(1), r.drawn.toFixed(1), r.whole.toFixed(1),
      r.p50.toFixed(1), r.p99.toFixed(1)], w));
  }
  console.log('(fps: the game\'s frames per second in the live page, target 60; drawn/s: those ' +
    'it drew a picture in, only what changed;\n whole fps: frames per second with every frame ' +
    'drawn whole, as if all of the scene moved; logic: one driver-stepped frame)');
  console.log('memory: JS heap %s MB, WebAssembly memory %s MB, whole page %s MB', mb(s.js),
      s.heap === null ? '-' : mb(s.heap), s.total === null ? '-' : mb(s.total));
}

/// Builds the bare SDL2 page into a temporary folder; its path.
function buildBare() {
  const here = __dirname;
  const prefix = process.env.CAKE_WEB_DEPS ||
      execFileSync(path.join(here, 'deps.sh'), {stdio: ['ignore', 'pipe', 'inherit']})
          .toString().trim().split('\n').pop();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-bare-'));
  execFileSync('emcc', [path.join(here, 'bare', 'bare.c'), '-o', path.join(dir, 'bare.js'),
    '-Oz', '-flto', '-sENVIRONMENT=web', '-sALLOW_MEMORY_GROWTH=1', '-sMINIFY_HTML=0',
    '-isystem', path.join(prefix, 'include'), path.join(prefix, 'lib', 'libSDL2.a')],
  {stdio: 'inherit', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
  fs.copyFileSync(path.join(here, 'bare', 'index.html'), path.join(dir, 'index.html'));
  return dir;
}

async function main() {
  const args = process.argv.slice(2);
  const networkOnly = args[0] === '--network';
  const loopbackOnly = args[0] === '--loopback';
  if (networkOnly || loopbackOnly) args.shift();
  const web = webDir(args[0]);
  if (web.error) {
    console.error('figures: ' + web.error);
    return 2;
  }
  if (!loopbackOnly) {
    const bare = buildBare();
    try {
      await measureNetwork(web.dir, bare);
    } finally {
      fs.rmSync(bare, {recursive: true, force: true});
    }
    if (networkOnly) return 0;
    console.log('');
  }
  // Cross-origin isolated: timers fine enough for a frame's logic, whole-page memory.
  const site = await serve(web.dir, {isolate: true});
  try {
    const chrome = await launch(null);
    let sent;
    let sc;
    try {
      sent = await firstVisit(chrome, site);
      sc = await scenes(chrome, site.url);
    } finally {
      await chrome.close();
    }
    printBytes(web.dir, sent);
    const {cold, warm} = await startTimes(site.url);
    console.log('\n== page load to first frame (loopback, ms)');
    console.log(`cold (new profile): median ${median(cold).toFixed(0)} of ${cold.map((t) =>
      t.toFixed(0)).join(', ')} (target under 1000)`);
    console.log(`warm (reload):      median ${median(warm).toFixed(0)} of ${warm.map((t) =>
      t.toFixed(0)).join(', ')} (target under 500)`);
    printScenes(sc);
  } finally {
    await site.close();
  }
  return 0;
}

main().then((c) => process.exit(c), (err) => {
  console.error('figures: ' + (err && err.stack ? err.stack : err));
  process.exit(1);
});
