// WebKitGTK driven through WebKitWebDriver under a private Xvfb: a browser and pages shaped like
// the part of puppeteer's Browser and Page that the tests use, so that one test runs in every
// engine. The browser is webkit-browser.py, a bare WebKitGTK window on a profile folder:
// MiniBrowser in automation mode keeps no website data once it closes.
'use strict';

const fs = require('fs');
const path = require('path');
const {Driver} = require('./webdriver');
const {WebKitPage} = require('./webkit-page');
const {startXvfb, XVFB} = require('./xvfb');

const DRIVER = '/usr/bin/WebKitWebDriver';

const BROWSER = path.join(__dirname, 'webkit-browser.py');
const BROWSER_NAME = 'CakeShopWebKit';

/// WebKitGTK's GObject bindings, wherever this machine's multiarch folder put them; null when
/// missing.
function webkitBindings() {
  for (const dir of fs.existsSync('/usr/lib') ? fs.readdirSync('/usr/lib') : []) {
    const f = `/usr/lib/${dir}/girepository-1.0/WebKit2-4.1.typelib`;
    if (fs.existsSync(f)) return f;
  }
  return null;
}

/// A WebKitGTK session: pages() and newPage() as puppeteer's Browser; close() ends it all.
class WebKitBrowser {
  constructor(xvfb, driver, session, viewport) {
    this.xvfb = xvfb;
    this.driver = driver;
    this.session = session;
    this.current = null;
    this.viewport = viewport;
    this.consoleListeners = [];
    this.first = null;
  }

  async pages() {
    return this.first ? [this.first] : [];
  }

  async newPage() {
    const {handle} = await this.session.send('POST', '/window/new', {type: 'tab'});
    const page = new WebKitPage(this, handle);
    if (this.viewport) await page.setViewport(this.viewport);
    return page;
  }

  console(line) {
    const m = {type: () => 'log', text: () => line};
    for (const l of this.consoleListeners) l(m);
  }

  async close() {
    await this.driver.close();
    await this.xvfb.close();
  }
}

/// Starts WebKitGTK on profileDir under a fresh Xvfb, its first window at viewport's size.
async function launchWebKit(profileDir, {viewport = null, log = () => {}} = {}) {
  const xvfb = await startXvfb();
  let browser = null;
  try {
    const env = {...process.env, DISPLAY: xvfb.display, CAKE_WEBKIT_PROFILE: profileDir};
    delete env.WAYLAND_DISPLAY;
    const lines = [];
    const driver = await Driver.start(DRIVER, {env, log: (l) => (browser ? browser.console(l)
        : lines.push(l))});
    const session = await driver.newSession({browserName: BROWSER_NAME,
      'webkitgtk:browserOptions': {binary: BROWSER, args: ['--automation']}});
    await session.send('POST', '/timeouts', {script: 120000, pageLoad: 120000});
    browser = new WebKitBrowser(xvfb, driver, session, viewport);
    lines.forEach(log);
    const handle = await session.send('GET', '/window');
    browser.first = new WebKitPage(browser, handle);
    browser.current = handle;
    if (viewport) await browser.first.setViewport(viewport);
    return browser;
  } catch (err) {
    if (browser) await browser.close();
    else await xvfb.close();
    throw err;
  }
}

module.exports = {launchWebKit, webkitBindings, DRIVER, XVFB};
