// The three browser engines the page is tested in, behind one launch: Chromium and Firefox ESR
// through puppeteer, WebKitGTK through WebKitWebDriver. Each gives a browser with pages() and
// newPage(), and pages with puppeteer's goto, reload, evaluate, waitForFunction, $eval,
// touchscreen, mouse, setViewport, screenshot, bringToFront, on('console') and close.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {PHONE, launch: launchChromium} = require('./browser');
const {launchWebKit, webkitBindings, DRIVER, XVFB} = require('./webkit');

const INSTALL = 'tools/web/engines.sh';

/// What each engine needs and what its automation can do: real touch events (else the finger
/// is the mouse), switching the network off, how a page is hidden, and whether its sound runs
/// on a machine without a sound card (Firefox's stays suspended there, as it has no device).
const ENGINES = {
  chromium: {binaries: () => [process.env.CAKE_CHROMIUM || '/usr/lib/chromium/chromium'],
    packages: 'chromium', touch: true, offline: true, hides: 'a second tab in front',
    sound: true},
  firefox: {binaries: () => ['/usr/bin/firefox-esr'], packages: 'firefox-esr', touch: true,
    offline: true, hides: 'a second tab in front', sound: false},
  webkit: {binaries: () => [DRIVER, XVFB, '/usr/bin/python3',
    webkitBindings() || 'WebKit2-4.1.typelib'],
    packages: 'webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi xvfb xauth', touch: false,
    offline: false,
    hides: 'the window minimised', sound: true},
};

/// The engine named by $CAKE_WEB_ENGINE, else Chromium.
function engineFromEnv() {
  return process.env.CAKE_WEB_ENGINE || 'chromium';
}

/// Throws, with the line that installs it, when this machine lacks the engine.
function need(name) {
  const e = ENGINES[name];
  if (!e) throw new Error(`no engine ${name}: choose one of ${Object.keys(ENGINES).join(', ')}`);
  const missing = e.binaries().filter((b) => !fs.existsSync(b));
  if (missing.length) {
    throw new Error(`${name} is not installed here (${missing.join(', ')} missing): install it ` +
        `with ${INSTALL} (apt-get install ${e.packages})`);
  }
  return e;
}

async function launchFirefox(userDataDir, viewport) {
  const browser = await puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
    headless: true, userDataDir, defaultViewport: viewport});
  // The default viewport reaches new pages only, not the window it starts with.
  for (const page of await browser.pages()) await page.setViewport(viewport);
  return browser;
}

/// Starts engine on profileDir (a fresh temporary folder when null, removed by close()).
/// Resolves to {engine, browser, userDataDir, close(), hide(page), show(page), offline(page, on)}.
async function launch(profileDir, {engine = 'chromium', viewport = PHONE, log = () => {}} = {}) {
  const e = need(engine);
  if (engine === 'chromium') return withEngine(await launchChromium(profileDir), engine, e);
  const temp = !profileDir;
  const userDataDir = profileDir || fs.mkdtempSync(path.join(os.tmpdir(), `cakeshop-${engine}-`));
  fs.mkdirSync(userDataDir, {recursive: true});
  let browser;
  try {
    browser = engine === 'firefox' ? await launchFirefox(userDataDir, viewport)
                                   : await launchWebKit(userDataDir, {viewport, log});
  } catch (err) {
    if (temp) fs.rmSync(userDataDir, {recursive: true, force: true});
    throw new Error(`${engine} did not start: ${err.message}`);
  }
  return withEngine({browser, userDataDir, close: async () => {
    await browser.close().catch(() => {});
    if (temp) fs.rmSync(userDataDir, {recursive: true, force: true});
  }}, engine, e);
}

/// Adds the engine's own ways to hide a page and to switch the network off.
function withEngine(b, engine, e) {
  let other = null;
  return Object.assign(b, {
    engine,
    touch: e.touch,
    sound: e.sound,
    canGoOffline: e.offline,
    hides: e.hides,
    /// Hides page: another tab in front, or its window minimised.
    async hide(page) {
      if (page.minimise) return page.minimise();
      other = await b.browser.newPage();
      await other.bringToFront();
    },
    /// Brings page back in front.
    async show(page) {
      await page.bringToFront();
      if (other) await other.close();
      other = null;
    },
    /// Switches the network off (true) or on for page; false when the automation cannot.
    async offline(page, on) {
      if (!e.offline) return false;
      await page.setOfflineMode(on);
      return true;
    },
  });
}

module.exports = {ENGINES, launch, need, engineFromEnv, INSTALL};
