#!/usr/bin/env node
// Where a start's time goes on the phone profile of the figures (tools/web/lib/network.js): a
// cold visit (new profile) and a warm one (the second visit), each as the files' timeline (asked
// for, first byte, last byte, bytes on the wire) and the page's main-thread tasks of over 8 ms
// up to the first frame, each with what took most of it. A build made with
// LDFLAGS=--profiling-funcs names the game's own functions in Chromium's traces.
//
//   tools/web/startup.js [OUT]   (OUT, else $CAKE_WEB_DIR: a build of tools/web/build.sh)
'use strict';

const {launch, webDir} = require('./lib/browser');
const {serve} = require('./lib/serve');
const {throttle} = require('./lib/network');

const TIMEOUT_MS = 180000;
const LONG_TASK_US = 8000;
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8',
  'v8.wasm', 'blink', 'loading'];

/// The trace's events from navigation to the first frame, and the files' timeline.
async function traced(chrome, url) {
  const page = await chrome.browser.newPage();
  const cdp = await throttle(page);
  const events = [];
  cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {categories: CATEGORIES.join(','),
    transferMode: 'ReportEvents'});
  await page.goto(url, {waitUntil: 'load', timeout: TIMEOUT_MS});
  await page.waitForFunction('!!(window.cakeshop && window.cakeshop.ready)',
      {timeout: TIMEOUT_MS});
  await page.evaluate(() => window.cakeshop.ready);
  const ready = await page.evaluate(() => window.cakeshopPage.state().readyAt);
  const files = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => ({
    name: new URL(e.name).pathname.slice(1), start: e.startTime, first: e.responseStart,
    end: e.responseEnd, wire: e.transferSize})));
  await cdp.send('Tracing.end');
  await complete;
  // The offline cache is filled after the first frame: the next visit is a warm one.
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await page.close();
  return {events, ready, files};
}

// The renderer's main thread: the one that ran the most tasks.
function mainThread(events) {
  const busy = new Map();
  for (const e of events) {
    if (e.name !== 'RunTask' || e.ph !== 'X') continue;
    const key = `${e.pid}:${e.tid}`;
    busy.set(key, (busy.get(key) || 0) + e.dur);
  }
  return [...busy.entries()].sort((a, b) => b[1] - a[1])[0][0];
}

function label(e) {
  const data = (e.args && e.args.data) || {};
  const what = data.url ? new URL(data.url, 'http://x/').pathname.slice(1) : data.functionName;
  return what ? `${e.name}(${what})` : e.name;
}

function print(tag, {events, ready, files}) {
  const ms = (x) => x.toFixed(0).padStart(6);
  console.log(`== ${tag}: first frame at ${ready.toFixed(0)} ms`);
  console.log('  file                                      asked  1st byte  last byte   wire KB');
  for (const f of files.sort((a, b) => a.start - b.start)) {
    console.log(`  ${f.name.padEnd(38)} ${ms(f.start)}    ${ms(f.first)}     ${ms(f.end)}` +
      `  ${(f.wire / 1e3).toFixed(1).padStart(8)}`);
  }
  const sent = events.filter((e) => e.name === 'ResourceSendRequest').map((e) => e.ts);
  const t0 = Math.min(...sent);
  const main = mainThread(events);
  const mine = events.filter((e) => `${e.pid}:${e.tid}` === main && e.ph === 'X' &&
    e.ts >= t0 && e.ts <= t0 + ready * 1000);
  console.log('  main-thread task (ms from the first request, length): what took most of it');
  for (const task of mine.filter((e) => e.name === 'RunTask' && e.dur > LONG_TASK_US)) {
    const inside = mine.filter((e) => e !== task && e.name !== 'RunTask' && e.ts >= task.ts &&
      e.ts + e.dur <= task.ts + task.dur).sort((a, b) => b.dur - a.dur).slice(0, 3);
    console.log(`  ${ms((task.ts - t0) / 1000)} +${ms(task.dur / 1000)}  ` +
      inside.map((e) => `${label(e)} ${(e.dur / 1000).toFixed(0)}`).join(' | '));
  }
}

async function main() {
  const web = webDir(process.argv[2]);
  if (web.error) {
    console.error('startup: ' + web.error);
    return 2;
  }
  const site = await serve(web.dir);
  const chrome = await launch(null);
  try {
    print('cold (a new profile)', await traced(chrome, site.url));
    print('warm (a second visit)', await traced(chrome, site.url));
  } finally {
    await chrome.close();
    await site.close();
  }
  return 0;
}

main().then((c) => process.exit(c), (err) => {
  console.error('startup: ' + (err && err.stack ? err.stack : err));
  process.exit(1);
});
