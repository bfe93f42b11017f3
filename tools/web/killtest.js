#!/usr/bin/env node
// The kill test of the page: Chromium is killed with SIGKILL at random moments after the game
// wrote its progress, over and over on one browser profile, and after every kill the next start
// must find a sound store (never reset, never set aside as damaged) that holds every write made
// at least a second before the kill.
//
//   tools/web/killtest.js [--kills N] [--seed S] [--web DIR]     (CI: 30 kills; try --kills 300)
//
// Each run starts the browser on the profile, opens the game and reads its store; then writes
// the coins a few times (a random number of writes, random gaps) through the driver, waits a
// random moment (0 to 1.5 s) and kills the whole browser. One run in ten is killed while the
// page is still starting. Prints one summary line and exits 0, or the seed and the run that
// failed and exits 1. The same seed replays the same runs.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {launch, waitReady, webDir} = require('./lib/browser');
const {serve} = require('./lib/serve');

function parse(argv) {
  const o = {kills: 30, seed: 1, web: null};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--kills') o.kills = Number(value());
    else if (a === '--seed') o.seed = Number(value());
    else if (a === '--web') o.web = value();
    else throw new Error(`unknown argument ${a}`);
  }
  if (!Number.isInteger(o.kills) || o.kills < 1) throw new Error('--kills needs a whole number');
  return o;
}

// A small seeded generator (mulberry32): the same seed gives the same runs.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Failure extends Error {}

function killBrowser(chrome) {
  const proc = chrome.browser.process();
  try {
    process.kill(-proc.pid, 'SIGKILL');  // the browser and every process it started
  } catch {
    proc.kill('SIGKILL');
  }
  return new Promise((r) => (proc.exitCode !== null || proc.signalCode ? r() : proc.once('exit', r)));
}

async function drive(page, req) {
  return JSON.parse(await page.evaluate((l) => window.cakeshop.drive(l), JSON.stringify(req)));
}

/// The store as the new start found it; a Failure when it is not sound.
async function startAndCheck(page, url, seen) {
  await page.goto(url, {waitUntil: 'load'});
  await waitReady(page);
  const store = await page.evaluate(() => window.cakeshop.store());
  if (store.state !== 'kept') {
    const text = await page.$eval('#keep', (e) => e.textContent).catch(() => '');
    throw new Failure(`the store started as "${store.state}" (${store.reason}): ${text}`);
  }
  const prefs = (await drive(page, {op: 'prefs'})).prefs;
  const coin = prefs.coin || 0;
  if (coin < seen.mustHave) {
    throw new Failure(`coin ${coin}: the write of ${seen.mustHave}, more than a second before ` +
        'the kill, was lost' + (coin === 0 ? ' (the store was reset)' : ''));
  }
  if (coin > seen.written) throw new Failure(`coin ${coin} was never written (last ${seen.written})`);
  if (seen.written && prefs.level !== 6) throw new Failure(`level ${prefs.level}: the store was reset`);
  return coin;
}

async function oneRun(o, rng, site, profile, seen, counts) {
  const chrome = await launch(profile);
  try {
    const page = (await chrome.browser.pages())[0] || (await chrome.browser.newPage());
    if (rng() < 0.1) {
      const wait = rng() * 1500;
      page.goto(site.url).catch(() => {});
      await sleep(wait);
      counts.starting += 1;
      seen.mustHave = Math.max(seen.mustHave, seen.confirmed);
      return;
    }
    const coin = await startAndCheck(page, site.url, seen);
    seen.confirmed = coin;
    seen.mustHave = coin;
    seen.written = Math.max(seen.written, coin);
    const writes = 1 + Math.floor(rng() * 12);
    const log = [];
    for (let i = 0; i < writes; ++i) {
      const next = seen.written + 5;
      const a = await drive(page, {op: 'setprefs', prefs: {coin: next, level: 6}});
      if (!a.ok) throw new Failure(`the write failed: ${JSON.stringify(a)}`);
      log.push([Date.now(), next]);
      seen.written = next;
      await sleep(rng() * 300);
    }
    await sleep(rng() * 1500);
    const killedAt = Date.now();
    await killBrowser(chrome);
    for (const [at, value] of log) if (at <= killedAt - 1000) seen.mustHave = value;
    counts.afterWrites += 1;
  } finally {
    await killBrowser(chrome).catch(() => {});
    await chrome.close().catch(() => {});
  }
}

async function main() {
  let o;
  try {
    o = parse(process.argv.slice(2));
  } catch (err) {
    console.error(`killtest: ${err.message}\nusage: killtest.js [--kills N] [--seed S] [--web DIR]`);
    return 2;
  }
  const web = webDir(o.web);
  if (web.error) {
    console.error('killtest: ' + web.error);
    return 2;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-killtest-'));
  const site = await serve(web.dir);
  const rng = random(o.seed);
  const seen = {written: 0, confirmed: 0, mustHave: 0};
  const counts = {starting: 0, afterWrites: 0};
  const t0 = Date.now();
  let run = 0;
  try {
    for (run = 1; run <= o.kills; ++run) await oneRun(o, rng, site, profile, seen, counts);
    const chrome = await launch(profile);
    try {
      const page = (await chrome.browser.pages())[0] || (await chrome.browser.newPage());
      seen.confirmed = await startAndCheck(page, site.url, seen);
    } finally {
      await chrome.close();
    }
  } catch (err) {
    console.log(`web killtest FAILED in run ${run} with seed ${o.seed}: ${err.message}`);
    console.log(`reproduce: tools/web/killtest.js --seed ${o.seed} --kills ${run}`);
    return 1;
  } finally {
    await site.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(`web killtest: ${o.kills} kills (${counts.starting} while starting, ` +
      `${counts.afterWrites} after writes), final coin ${seen.confirmed} of ${seen.written} ` +
      `written, ${((Date.now() - t0) / 1000).toFixed(1)} s (seed ${o.seed})`);
  return 0;
}

main().then((code) => process.exit(code), (err) => {
  console.error('killtest: ' + (err && err.stack ? err.stack : err));
  process.exit(1);
});
