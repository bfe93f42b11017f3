// Plays the instrumented build (wasm-split --instrument) in headless Chromium to the main
// menu's first frame and a player's first taps there, then visits again, and writes which
// functions ran in each visit: the profiles tools/web/split.sh splits the code by. What runs
// here is fetched before the first frame; everything else comes after it.
//
//     node tools/web/split_profile.js SITE FIRST_VISIT AGAIN
//       (SITE: a build folder with the instrumented wasm; the other two: the profiles to write)
'use strict';

const fs = require('fs');
const path = require('path');
const {launch, nextFrames} = require('./lib/browser');
const {realTouch} = require('./lib/touch');
const {serve} = require('./lib/serve');

// The main menu's first taps, as a new player makes them (after turning the phone upright and
// back): the privacy notice's tick, the music
// and sound switches off and on again, the exit popup opened with the back key and declined,
// then Play, whose level selection waits behind the bar: its pack is held back here, as the
// deferred code holds it back on a phone.
const TAPS = ['PrivacyOkBtn', 'MusicToggle', 'MusicToggle', 'SoundToggle', 'SoundToggle'];
const POPUP_NO = 'NoBtn';
const PLAY = 'PlayBtn';

async function frames(page, n) {
  for (let i = 0; i < n; ++i) await nextFrames(page);
}

// What the page's figures ask the driver at the first frame, to tell when the menu takes a tap
// (tools/web/lib/network.js): measured in the game, not in a blocking fetch of the rest.
const ASKED_AT_ONCE = ['ConcentAndPolicy.PrivacyOkay', 'MainMenu.Play'];

async function play(page) {
  await frames(page, 30);
  for (const handler of ASKED_AT_ONCE) {
    await page.evaluate((h) => window.cakeshop.drive(JSON.stringify({op: 'find', handler: h})),
        handler);
  }
  // The phone turned upright and back: the window's new sizes.
  const phone = page.viewport();
  await page.setViewport({...phone, width: phone.height, height: phone.width, isLandscape: false});
  await frames(page, 10);
  await page.setViewport(phone);
  await frames(page, 10);
  for (const name of TAPS) {
    if (!(await realTouch(page, {op: 'tap', name}))) throw new Error(`no ${name} to tap`);
    await frames(page, 10);
  }
  await page.keyboard.press('Escape');
  await frames(page, 10);
  if (!(await realTouch(page, {op: 'tap', name: POPUP_NO}))) throw new Error('no exit popup');
  await frames(page, 30);
  if (!(await realTouch(page, {op: 'tap', name: PLAY}))) throw new Error('no ' + PLAY);
  await page.waitForFunction(() => document.getElementById('load').classList.contains('waiting'));
  await frames(page, 30);
}

/// The profile's bytes, written by the instrumented module's own export into fresh memory
/// past the game's (the game is not run again after this).
function writeProfile(page) {
  return page.evaluate(() => {
    const asm = window.Module.asm;
    const write = asm.__write_profile;
    if (!write) throw new Error('the wasm is not instrumented (no __write_profile)');
    const memory = Object.values(asm).find((v) => v instanceof WebAssembly.Memory);
    const size = write(0, 0);
    const at = memory.grow(Math.ceil(size / 65536)) * 65536;
    const written = write(at, size);
    return Array.from(new Uint8Array(memory.buffer, at, written));
  });
}

/// The first content pack's file (tools/web/pack.py's index).
function first(site) {
  const text = fs.readFileSync(path.join(site, 'content-index.js'), 'utf8');
  return JSON.parse(text.slice(text.indexOf('=') + 1).trim().replace(/;$/, '')).packs[0].file;
}

async function visit(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction('!!(window.cakeshop && window.cakeshop.ready)', {timeout: 60000});
  await page.evaluate(() => window.cakeshop.ready);
}

async function main([site, firstOut, againOut]) {
  if (!site || !firstOut || !againOut) {
    console.error('usage: node tools/web/split_profile.js SITE FIRST_VISIT AGAIN');
    return 2;
  }
  // Only the first pack comes: the game plays the main menu alone, and the offline cache (which
  // waits for every pack) never starts.
  const server = await serve(site, {drop: (rel) => rel.endsWith('.pack') && rel !== first(site)});
  const chrome = await launch(null);
  try {
    const page = await chrome.browser.newPage();
    await visit(page, server.url);
    await play(page);
    fs.writeFileSync(firstOut, Buffer.from(await writeProfile(page)));
    // A second visit before the offline cache came: the main menu from the kept pictures.
    await visit(page, server.url);
    await frames(page, 30);
    fs.writeFileSync(againOut, Buffer.from(await writeProfile(page)));
    console.error('split: profiles of the main menu\'s first taps and of a second visit');
  } finally {
    await chrome.close();
    await server.close();
  }
  return 0;
}

main(process.argv.slice(2)).then((rc) => process.exit(rc), (err) => {
  console.error('split: ' + err.message);
  process.exit(1);
});
