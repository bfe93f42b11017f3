// The page on a phone's network, against a bare SDL2 page: the first part of the figures.
'use strict';

const {launch} = require('./browser');
const {serve} = require('./serve');

/// The mobile profile of a common web audit: 150 ms round trip, 1.6 Mb/s down, 0.75 Mb/s up,
/// the CPU four times slower (the phone's screen is the browser's PHONE).
const PROFILE = {latency: 150, download: 1.6e6 / 8, upload: 0.75e6 / 8, cpu: 4};
const RUNS = 5;
const TIMEOUT_MS = 180000;

const median = (xs) => {
  const s = xs.filter((x) => x !== null).sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : null;
};

/// Serves dir and keeps, for every response, when its request came (ms since the epoch), its
/// path and the bytes of its body as sent (compressed when it was).
async function loggedSite(dir, options) {
  const site = await serve(dir, options);
  site.log = [];
  site.server.prependListener('request', (req, res) => {
    const t = Date.now();
    const writeHead = res.writeHead;
    let bytes = 0;
    res.writeHead = function (status, headers) {
      if (headers && headers['Content-Length'] && req.method !== 'HEAD') {
        bytes = Number(headers['Content-Length']);
      }
      return writeHead.apply(this, arguments);
    };
    res.on('finish', () => site.log.push({t, path: req.url, bytes}));
  });
  return site;
}

/// Puts page on the phone's network and CPU; its CDP session.
async function throttle(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: PROFILE.latency,
    downloadThroughput: PROFILE.download, uploadThroughput: PROFILE.upload});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: PROFILE.cpu});
  return cdp;
}

/// Waits until the server has had no request for quietMs.
async function quiet(site, quietMs = 1500) {
  for (;;) {
    const n = site.log.length;
    await new Promise((r) => setTimeout(r, quietMs));
    if (site.log.length === n) return;
  }
}

// How each page says it has shown its first frame and can be tapped, as ms since navigation.
const GAME = {
  firstFrame: async (page) => {
    await page.waitForFunction('!!(window.cakeshop && window.cakeshop.ready)',
        {timeout: TIMEOUT_MS});
    await page.evaluate(() => window.cakeshop.ready);
    return page.evaluate(() => window.cakeshopPage.state().readyAt);
  },
  // The main menu takes a tap once its first button answers one: the privacy notice's tick
  // while the notice covers the menu, else Play; checked in the page's own frames.
  tappable: (page) => page.evaluate(() => new Promise((resolve) => {
    const find = (handler) => JSON.parse(window.cakeshop.drive(JSON.stringify({op: 'find',
      handler})));
    const takes = (a) => a.object.button && a.object.button.interactable &&
        a.object.active_in_hierarchy;
    const tick = () => {
      const notice = find('ConcentAndPolicy.PrivacyOkay');
      const a = notice.ok && notice.found ? notice : find('MainMenu.Play');
      if (a.ok && a.found && takes(a)) return resolve(performance.now());
      requestAnimationFrame(tick);
    };
    tick();
  })),
  // The offline cache is filled after the first frame: a visit is over once it is.
  settle: (page) => page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready
      .then(() => true)),
};
const BARE = {
  firstFrame: async (page) => {
    await page.waitForFunction('window.bareFirstFrame !== undefined', {timeout: TIMEOUT_MS});
    return page.evaluate(() => window.bareFirstFrame);
  },
  tappable: async () => null,
  settle: async () => true,
};

/// One visit of site's page in chrome's profile: its times and bytes.
async function visit(chrome, site, kind) {
  const page = await chrome.browser.newPage();
  await throttle(page);
  const from = site.log.length;
  const loaded = page.goto(site.url, {waitUntil: 'load', timeout: TIMEOUT_MS});
  const first = await kind.firstFrame(page);
  await loaded;
  const tappable = await kind.tappable(page);
  const origin = await page.evaluate(() => performance.timeOrigin);
  await kind.settle(page);
  await quiet(site);
  await page.close();
  const log = site.log.slice(from);
  const sum = (xs) => xs.reduce((a, e) => a + e.bytes, 0);
  return {first, tappable, before: sum(log.filter((e) => e.t <= origin + first)), all: sum(log)};
}

const pick = (runs) => Object.fromEntries(['first', 'tappable', 'before', 'all'].map((k) =>
  [k, median(runs.map((r) => r[k]))]));

/// For each of sites (with its kind), cold (new profile) and warm (a second visit in it)
/// visits, RUNS of each, the sites taking turns so that the machine's slower and quicker
/// spells fall on each alike; their medians, by site.
async function visits(sites) {
  const runs = sites.map(() => ({cold: [], warm: []}));
  for (let i = 0; i < RUNS; ++i) {
    for (const [k, {site, kind}] of sites.entries()) {
      const chrome = await launch(null);
      try {
        runs[k].cold.push(await visit(chrome, site, kind));
        runs[k].warm.push(await visit(chrome, site, kind));
      } finally {
        await chrome.close();
      }
    }
  }
  return runs.map((r) => ({cold: pick(r.cold), warm: pick(r.warm), runs: r}));
}

function print(game, bare) {
  const ms = (x) => (x === null ? '-' : x.toFixed(0));
  const kb = (x) => (x === null ? '-' : (x / 1e3).toFixed(1));
  const ratio = (a, b) => (a === null || b === null || !b ? '-' : (a / b).toFixed(2));
  const rows = [
    ['cold: first frame (ms)', game.cold.first, bare.cold.first, ms, 'within 2x'],
    ['cold: tappable main menu (ms)', game.cold.tappable, bare.cold.first, ms, '-'],
    ['cold: KB before the first frame', game.cold.before, bare.cold.before, kb, '-'],
    ['cold: KB in all', game.cold.all, bare.cold.all, kb, '-'],
    ['warm: first frame (ms)', game.warm.first, bare.warm.first, ms, 'within 1.5x'],
    ['warm: tappable main menu (ms)', game.warm.tappable, bare.warm.first, ms, '-'],
    ['warm: KB before the first frame', game.warm.before, bare.warm.before, kb, '-'],
    ['warm: KB in all', game.warm.all, bare.warm.all, kb, '-'],
  ];
  const w = [34, 10, 10, 7, 12];
  const line = (c) => c.map((x, i) => (i ? String(x).padStart(w[i]) : String(x).padEnd(w[i])))
      .join(' ');
  console.log('== on a phone\'s network: 150 ms round trip, 1.6 Mb/s down, 0.75 Mb/s up, CPU ' +
    '4x slower, 844x390 at DPR 3; brotli, as the browser asks');
  console.log(line(['measure', 'game', 'bare', 'ratio', 'target']));
  for (const [name, g, b, f, target] of rows) console.log(line([name, f(g), f(b), ratio(g, b), target]));
  console.log(`(medians of ${RUNS} new profiles each, the game's and the bare page's in turn;` +
    ' warm: a second visit in the same profile; the bare page\'s tappable is its first frame;');
  console.log(['cold', 'warm'].map((k) => ` ${k} first frames, game: ` +
    `${game.runs[k].map((r) => ms(r.first)).join(', ')}; bare: ` +
    `${bare.runs[k].map((r) => ms(r.first)).join(', ')}`).join(';\n') + ')');
}

/// Measures the game's build in dir and the bare page in bareDir, and prints them side by side.
async function measureNetwork(dir, bareDir) {
  const game = await loggedSite(dir);
  const bare = await loggedSite(bareDir, {makeStamp: false});
  try {
    const [g, b] = await visits([{site: game, kind: GAME}, {site: bare, kind: BARE}]);
    print(g, b);
    return {game: g, bare: b};
  } finally {
    await game.close();
    await bare.close();
  }
}

module.exports = {PROFILE, throttle, measureNetwork};
