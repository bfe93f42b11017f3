// Debian's Chromium, headless, as a landscape phone, opening the game's page.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

/// A landscape phone: 844 x 390 CSS pixels at a pixel ratio of 3, touch (screens.json's first).
const PHONE = (() => {
  const s = require('./screens.json').shapes[0];
  return {width: s.width, height: s.height, deviceScaleFactor: s.dpr, isMobile: true,
    hasTouch: true, isLandscape: true};
})();
const CHROMIUM = process.env.CAKE_CHROMIUM || '/usr/lib/chromium/chromium';

/// The build folder: the flag's value, else $CAKE_WEB_DIR; an error text when neither holds
/// a build.
function webDir(flag) {
  const dir = flag || process.env.CAKE_WEB_DIR;
  if (!dir) return {error: 'no build folder: give --web DIR or set CAKE_WEB_DIR'};
  if (!fs.existsSync(path.join(dir, 'cakeshop.wasm'))) {
    return {error: `${dir} holds no cakeshop.wasm (build it with tools/web/build.sh ${dir})`};
  }
  return {dir: path.resolve(dir)};
}

/// Starts the browser on profileDir (a fresh temporary one when null, removed by close()).
async function launch(profileDir) {
  const temp = !profileDir;
  const userDataDir = profileDir || fs.mkdtempSync(path.join(os.tmpdir(), 'cakeshop-web-'));
  fs.mkdirSync(userDataDir, {recursive: true});
  const args = ['--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check',
    '--mute-audio'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, userDataDir,
    args, defaultViewport: PHONE});
  return {
    browser,
    userDataDir,
    close: async () => {
      await browser.close().catch(() => {});
      if (temp) fs.rmSync(userDataDir, {recursive: true, force: true});
    },
  };
}

/// Opens url in page and waits until the game has loaded its store and run its first frame.
async function openGame(page, url, timeoutMs = 60000) {
  await page.goto(url, {waitUntil: 'load', timeout: timeoutMs});
  await waitReady(page, timeoutMs);
}

/// Waits for window.cakeshop.ready; throws with the page's own words when it never comes.
async function waitReady(page, timeoutMs = 60000) {
  try {
    await page.waitForFunction('!!(window.cakeshop && window.cakeshop.ready)', {timeout: timeoutMs});
    await page.evaluate(() => window.cakeshop.ready);
  } catch (err) {
    const status = await page.$eval('#status', (e) => e.textContent).catch(() => '?');
    throw new Error(`the game did not become ready (page says "${status}"): ${err.message}`);
  }
}

/// One request line to the game in the page; its reply line.
function drive(page, line) {
  return page.evaluate((l) => window.cakeshop.drive(l), line);
}

/// One request line; {reply, ended}, ended telling that the game is over (a quit, or the
/// player left through the exit popup), as the desktop game's process would have exited.
function driveAndLook(page, line) {
  return page.evaluate(async (l) => {
    const reply = window.cakeshop.drive(l);
    // The page hears of the end a moment later, in its own promise callbacks.
    await null;
    await null;
    const s = window.cakeshopPage ? window.cakeshopPage.state() : {};
    return {reply, ended: !!s.ended};
  }, line);
}

/// Waits until the page has drawn two more frames (so the game has run at least one).
function nextFrames(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() =>
    requestAnimationFrame(() => r()))));
}

module.exports = {PHONE, webDir, launch, openGame, waitReady, drive, driveAndLook, nextFrames};
